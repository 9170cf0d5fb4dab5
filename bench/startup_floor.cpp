// The floor yardstick of the start-up benchmark: the least a real window pays for, a
// File menu, one tool bar with one themed icon (Breeze as the fallback theme, as the
// program has it) and a label as central widget, so fonts and an icon theme are set up.
// Given a width and a height, the window takes that size: the program's own in the start
// it is compared with, since the window's pixels count in the peak memory.
//
//   bench_startup_floor [width height]
#include "firstpaint.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QAction *open = file->addAction(QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("&Open"));
    window.addToolBar(QStringLiteral("Main"))->addAction(open);
    window.setCentralWidget(new QLabel(QStringLiteral("Page marker setup utility")));
    const QStringList size = app.arguments().mid(1);
    if (size.size() == 2)
        window.resize(size.at(0).toInt(), size.at(1).toInt());
    new FirstPaintReporter(&window);
    window.show();
    return app.exec();
}

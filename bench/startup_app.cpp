// The program's start-up as its main() runs it, ending at the first paint of the main window.
#include "firstpaint.h"

#include "app/mainwindow.h"
#include "platform/keldintegration.h"
#include "platform/singleapplication.h"

#include <QIcon>

int main(int argc, char **argv)
{
    SingleApplication app(argc, argv);
    if (app.isRunning())
        return 1;
    keldInit(QStringLiteral("3.3.4"), QStringLiteral("Page marker setup utility for Keld"));
    MainWindow window;
    app.setActivationWindow(&window, true);
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("accessories-text-editor")));
    new FirstPaintReporter(&window);
    window.show();
    return app.exec();
}

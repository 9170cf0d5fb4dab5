// The yardstick of the start-up benchmark: a bare main window, shown and painted once.
#include "firstpaint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    new FirstPaintReporter(&window);
    window.show();
    return app.exec();
}

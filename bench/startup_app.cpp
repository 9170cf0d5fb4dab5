// The program's start-up as its main() runs it, ending at the first paint of the main window.
#include "firstpaint.h"

#include "app/mainwindow.h"
#include "app/startup.h"
#include "platform/singleapplication.h"

#include <QEvent>

/**
 * Hands the main window to a FirstPaintReporter when it is shown, which comes
 * before its first paint; the program's own start-up runs untouched, and this
 * filter leaves the application as soon as it has done so.
 */
class MainWindowWatcher : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *window = qobject_cast<MainWindow *>(watched)) {
                new FirstPaintReporter(window);
                qApp->removeEventFilter(this);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

int main(int argc, char **argv)
{
    SingleApplication app(argc, argv);
    if (app.isRunning())
        return 1;
    MainWindowWatcher watcher;
    app.installEventFilter(&watcher);
    return runMainWindow(app);
}

#include "startup.h"

#include "app/mainwindow.h"
#include "platform/keldintegration.h"
#include "platform/singleapplication.h"

#include <QIcon>

int runMainWindow(SingleApplication &app)
{
    // Before any window exists: the window's help menu and settings use what this sets.
    keldInit(QStringLiteral("3.3.4"),
             QCoreApplication::translate("main", "Page marker setup utility for Keld<p>Allows to configure page marker layout and contents."));

    MainWindow window;
    app.setActivationWindow(&window, true);
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("accessories-text-editor")));
    // Further arguments are ignored; a failure is reported by the window and start-up goes on.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        window.openFile(arguments.at(1));
    window.show();
    return app.exec();
}

#include "app/mainwindow.h"
#include "platform/keldintegration.h"
#include "platform/singleapplication.h"

#include <QIcon>

int main(int argc, char **argv)
{
    SingleApplication app(argc, argv);
    if (app.isRunning()) {
        // Whether the first instance got it or not, this start has nothing more to do.
        app.sendMessage(QStringLiteral("raise"), 5000);
        return 1;
    }
    keldInit(QStringLiteral("3.3.4"),
             QCoreApplication::translate("main", "Page marker setup utility for Keld<p>Allows to configure page marker layout and contents."));

    MainWindow window;
    app.setActivationWindow(&window, true);
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("accessories-text-editor")));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        window.openFile(arguments.at(1));
    window.show();
    return app.exec();
}

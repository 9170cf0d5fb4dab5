#include "app/cupsdconfcommand.h"
#include "app/findingsoutput.h"
#include "app/instancemessage.h"
#include "app/rendercommand.h"
#include "app/startup.h"
#include "check/markerfilecheck.h"
#include "platform/singleapplication.h"

#include <QDir>
#include <QTextStream>

namespace
{
// Needs no display: a plain core application.
int runCheck(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runWithFindingsOutput([](QTextStream &out, QTextStream &err) {
        const QStringList files = QCoreApplication::arguments().mid(2);
        if (files.isEmpty()) {
            err << "Usage: keld-admin-marker --check FILE...\n";
            return int(CheckUnreadable);
        }
        return checkMarkerFiles(files, out, err);
    });
}
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--check") == 0)
        return runCheck(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--cupsd-conf") == 0)
        return cupsdConfMain(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--render") == 0)
        return renderMain(argc, argv);
    SingleApplication app(argc, argv);
    if (app.isRunning()) {
        // The file goes to the running instance; whether it got it or not, this start has nothing more to do.
        app.sendMessage(InstanceMessage::forArguments(QCoreApplication::arguments(), QDir::currentPath()), 5000);
        return 1;
    }
    return runMainWindow(app);
}

#include "app/cupsdconfcommand.h"
#include "app/instancemessage.h"
#include "app/rendercommand.h"
#include "app/startup.h"
#include "check/markerfilecheck.h"
#include "platform/singleapplication.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>

namespace
{
// Needs no display: a plain core application, and the reader's log lines
// silenced, since every one of them is printed as a finding.
int runCheck(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("keld-admin-marker.warning=false"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");
    const QStringList files = QCoreApplication::arguments().mid(2);
    if (files.isEmpty()) {
        err << "Usage: keld-admin-marker --check FILE...\n";
        return CheckUnreadable;
    }
    return checkMarkerFiles(files, out, err);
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

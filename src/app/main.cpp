#include "app/startup.h"
#include "platform/singleapplication.h"

int main(int argc, char **argv)
{
    SingleApplication app(argc, argv);
    if (app.isRunning()) {
        // Whether the first instance got it or not, this start has nothing more to do.
        app.sendMessage(QStringLiteral("raise"), 5000);
        return 1;
    }
    return runMainWindow(app);
}

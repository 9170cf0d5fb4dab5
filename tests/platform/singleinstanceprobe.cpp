// A second program for the single-instance test: started with an application id
// and an optional message. As the first instance it prints "ready", then prints
// what it receives and quits; as a later one it sends the message and exits
// with 1 when it was delivered, 2 when not.
#include "platform/singleapplication.h"

#include <QTextStream>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 3;
    const QString id = QString::fromLocal8Bit(argv[1]);
    const QString message = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("raise");
    SingleApplication app(argc, argv, id);
    if (app.isRunning())
        return app.sendMessage(message, 5000) ? 1 : 2;

    QWidget window;
    app.setActivationWindow(&window, true);
    QTextStream out(stdout);
    QObject::connect(&app, &SingleApplication::messageReceived, &app, [&](const QString &text) {
        out << "received " << text << " visible=" << window.isVisible() << Qt::endl;
        app.quit();
    });
    out << "ready" << Qt::endl;
    return app.exec();
}

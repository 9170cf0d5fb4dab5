#pragma once

#include <QApplication>
#include <QPointer>

class LocalMessageServer;

/**
 * A QApplication that allows one running instance per user and display session.
 *
 * The first instance locks a file and listens on a local socket, both named
 * after the application id, the user id and the display session; a later start
 * finds the file locked and may hand a text to the first instance with
 * `sendMessage`. The kernel drops the lock when its owner dies, so the socket
 * left behind by a crashed instance is taken over by the next start.
 */
class SingleApplication : public QApplication
{
    Q_OBJECT

public:
    /// The application id is the executable's file name. The GUI is always enabled.
    SingleApplication(int &argc, char **argv);
    SingleApplication(int &argc, char **argv, const QString &appId);
    ~SingleApplication() override;

    QString id() const;
    /// True when another instance of this id runs in the same user and display session.
    bool isRunning() const;
    /// Hands `message` to the running instance; true once it confirmed receipt within `timeout` ms.
    bool sendMessage(const QString &message, int timeout = 5000);

    QWidget *activationWindow() const;
    void setActivationWindow(QWidget *window, bool activateOnMessage = true);

    /// The socket and lock name for an id, a user and a session description.
    static QString serverName(const QString &appId, uint uid, const QString &session);
    /// The display session of this process: DISPLAY, WAYLAND_DISPLAY and XDG_SESSION_ID.
    static QString currentSession();

public Q_SLOTS:
    void activateWindow();

Q_SIGNALS:
    void messageReceived(const QString &message);

private:
    void startInstance();
    QString socketPath() const;

    QString m_id;
    int m_lockFd = -1;
    LocalMessageServer *m_server = nullptr;
    bool m_running = false;
    QPointer<QWidget> m_activationWindow;
};

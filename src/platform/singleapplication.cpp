/*
 * Makes one instance of the application per user and session the server, and lets later instances
 * pass it text messages. The first instance takes an exclusive lock on a file beside a socket path
 * in the runtime directory and listens on that path. A later instance finds the lock held, marks
 * itself as running and sends through the socket instead. Received messages are re-emitted as
 * messageReceived and can raise a chosen window. The lock is kept until destruction, and the
 * server goes before the lock is released.
 */
#include "singleapplication.h"

#include "localmessageserver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
bool isSafeInFileName(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '.' || u == '-';
}

// Every character but [A-Za-z0-9_.-] becomes "_"; one "_" for a character outside the BMP, as a regular expression would do.
QString safeFileName(const QString &text)
{
    QString name;
    name.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair counts as one character: its low half is skipped, and the high half,
        // being outside the safe set, yields a single underscore.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        name.append(isSafeInFileName(c) ? c : QLatin1Char('_'));
    }
    return name;
}
}

// Without an explicit id the executable's file name is used, so differently named copies of the
// program do not share an instance.
SingleApplication::SingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_id(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
{
    startInstance();
}

SingleApplication::SingleApplication(int &argc, char **argv, const QString &appId)
    : QApplication(argc, argv)
    , m_id(appId)
{
    startInstance();
}

SingleApplication::~SingleApplication()
{
    // Close the socket while still holding the lock: closing removes the socket
    // file, which after an unlock could already belong to the next instance.
    delete m_server;
    m_server = nullptr;
    // Closing the descriptor releases the flock, which lets the next instance become the server.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleApplication::id() const
{
    return m_id;
}

bool SingleApplication::isRunning() const
{
    return m_running;
}

QString SingleApplication::serverName(const QString &appId, uint uid, const QString &session)
{
    QString name = safeFileName(appId);
    // A socket path is limited to about a hundred bytes.
    name.truncate(40);
    // The session string is hashed to 16 hex characters, so display names of any length add a
    // fixed amount to the path; the id part is capped at 40.
    const QByteArray sessionHash = QCryptographicHash::hash(session.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // Example: id "my app" and uid 1000 give "my_app-1000-" followed by the 16 hex characters.
    return QStringLiteral("%1-%2-%3").arg(name).arg(uid).arg(QString::fromLatin1(sessionHash));
}

QString SingleApplication::currentSession()
{
    // An unset variable contributes an empty value. Instances on different displays or login
    // sessions therefore get different socket names.
    return QStringLiteral("DISPLAY=%1;WAYLAND_DISPLAY=%2;XDG_SESSION_ID=%3")
        .arg(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_ID"));
}

QString SingleApplication::socketPath() const
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The real user id is part of the name as well as of the directory.
    return directory + QLatin1Char('/') + serverName(m_id, ::getuid(), currentSession());
}

void SingleApplication::startInstance()
{
    const QString path = socketPath();
    // Close-on-exec, so programs we start never keep the lock after we are gone.
    m_lockFd = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0) {
        qWarning("SingleApplication: cannot open the lock file %s.lock", qPrintable(path));
    } else if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        // Another instance holds the lock, so this one only sends messages and creates no server.
        if (errno == EWOULDBLOCK) {
            m_running = true;
            return;
        }
        // Any other lock failure, like an unopenable lock file, still lets this instance become
        // the server, so start-up never stops on the lock alone.
        qWarning("SingleApplication: cannot lock %s.lock", qPrintable(path));
    }
    // A crashed instance leaves its socket file behind; the lock says it is ours now.
    ::unlink(QFile::encodeName(path).constData());
    m_server = new LocalMessageServer(this);
    // A listen failure is only logged; the instance keeps running but receives no messages.
    if (!m_server->listen(path))
        qWarning("SingleApplication: cannot listen on %s", qPrintable(path));
    connect(m_server, &LocalMessageServer::messageReceived, this, &SingleApplication::messageReceived);
}

bool SingleApplication::sendMessage(const QString &message, int timeout)
{
    // Only a later instance sends; the one holding the lock gets false without any connection
    // attempt.
    return m_running && LocalMessageServer::send(socketPath(), message, timeout);
}

QWidget *SingleApplication::activationWindow() const
{
    return m_activationWindow;
}

void SingleApplication::setActivationWindow(QWidget *window, bool activateOnMessage)
{
    m_activationWindow = window;
    // Disconnecting first means repeated calls never connect activateWindow more than once.
    disconnect(this, &SingleApplication::messageReceived, this, &SingleApplication::activateWindow);
    if (activateOnMessage)
        connect(this, &SingleApplication::messageReceived, this, &SingleApplication::activateWindow);
}

void SingleApplication::activateWindow()
{
    if (!m_activationWindow)
        return;
    // Clears only the minimised flag and keeps the others, such as maximised, before showing,
    // raising and asking for focus.
    m_activationWindow->setWindowState(m_activationWindow->windowState() & ~Qt::WindowMinimized);
    m_activationWindow->show();
    m_activationWindow->raise();
    m_activationWindow->activateWindow();
}

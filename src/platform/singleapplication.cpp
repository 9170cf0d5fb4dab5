#include "singleapplication.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <QtEndian>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
// Only our own user can connect, but a message still must not grow without bound.
constexpr quint32 MaxMessageSize = 64 * 1024;
constexpr char Acknowledge = '\x06';
constexpr int HeaderSize = sizeof(quint32);

QByteArray frame(const QString &message)
{
    const QByteArray text = message.toUtf8();
    QByteArray data(HeaderSize, Qt::Uninitialized);
    qToBigEndian<quint32>(text.size(), data.data());
    return data + text;
}

bool connectWithin(QLocalSocket &socket, const QString &path, const QDeadlineTimer &deadline)
{
    // The first instance takes its lock a moment before it listens; keep trying until the deadline.
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}
}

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
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    QString name = appId;
    name.replace(unsafe, QStringLiteral("_"));
    // A socket path is limited to about a hundred bytes.
    name.truncate(40);
    const QByteArray sessionHash = QCryptographicHash::hash(session.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("%1-%2-%3").arg(name).arg(uid).arg(QString::fromLatin1(sessionHash));
}

QString SingleApplication::currentSession()
{
    return QStringLiteral("DISPLAY=%1;WAYLAND_DISPLAY=%2;XDG_SESSION_ID=%3")
        .arg(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_ID"));
}

QString SingleApplication::socketPath() const
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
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
        if (errno == EWOULDBLOCK) {
            m_running = true;
            return;
        }
        qWarning("SingleApplication: cannot lock %s.lock", qPrintable(path));
    }
    // A crashed instance leaves its socket file behind; the lock says it is ours now.
    QLocalServer::removeServer(path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path))
        qWarning("SingleApplication: cannot listen on %s: %s", qPrintable(path), qPrintable(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, &SingleApplication::acceptConnection);
}

bool SingleApplication::sendMessage(const QString &message, int timeout)
{
    if (!m_running)
        return false;
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    if (!connectWithin(socket, socketPath(), deadline))
        return false;
    socket.write(frame(message));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == Acknowledge;
}

void SingleApplication::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            readMessage(socket);
        });
        readMessage(socket);
    }
}

void SingleApplication::readMessage(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < HeaderSize)
        return;
    const quint32 size = qFromBigEndian<quint32>(socket->peek(HeaderSize).constData());
    if (size > MaxMessageSize) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(HeaderSize + size))
        return;
    socket->skip(HeaderSize);
    const QString message = QString::fromUtf8(socket->read(size));
    socket->putChar(Acknowledge);
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT messageReceived(message);
}

QWidget *SingleApplication::activationWindow() const
{
    return m_activationWindow;
}

void SingleApplication::setActivationWindow(QWidget *window, bool activateOnMessage)
{
    m_activationWindow = window;
    disconnect(this, &SingleApplication::messageReceived, this, &SingleApplication::activateWindow);
    if (activateOnMessage)
        connect(this, &SingleApplication::messageReceived, this, &SingleApplication::activateWindow);
}

void SingleApplication::activateWindow()
{
    if (!m_activationWindow)
        return;
    m_activationWindow->setWindowState(m_activationWindow->windowState() & ~Qt::WindowMinimized);
    m_activationWindow->show();
    m_activationWindow->raise();
    m_activationWindow->activateWindow();
}

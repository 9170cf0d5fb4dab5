#include "localmessageserver.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// Only our own user can connect, but a message still must not grow without bound.
constexpr quint32 MaxMessageSize = 64 * 1024;
constexpr char Acknowledge = '\x06';
constexpr int HeaderSize = sizeof(quint32);
constexpr int RetryInterval = 50;

enum class FrameState { Incomplete, Complete, Invalid };

QByteArray frame(const QByteArray &text)
{
    QByteArray data(HeaderSize, Qt::Uninitialized);
    qToBigEndian<quint32>(text.size(), data.data());
    return data + text;
}

quint32 frameLength(const QByteArray &buffer)
{
    return qFromBigEndian<quint32>(buffer.constData());
}

FrameState frameState(const QByteArray &buffer)
{
    if (buffer.size() < HeaderSize)
        return FrameState::Incomplete;
    const quint32 length = frameLength(buffer);
    if (length > MaxMessageSize)
        return FrameState::Invalid;
    return buffer.size() >= HeaderSize + int(length) ? FrameState::Complete : FrameState::Incomplete;
}

bool socketAddress(const QByteArray &file, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (file.size() >= int(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, file.constData(), file.size() + 1);
    return true;
}

bool isOwnUser(int fd)
{
    ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// True when `fd` is ready for `events` (or failed, which the next call reports); false at the deadline.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd entry = {fd, events, 0};
        const int ready = ::poll(&entry, 1, int(deadline.remainingTime()));
        if (ready >= 0)
            return ready > 0;
        if (errno != EINTR)
            return false;
    }
}

// A connected client socket, or -1 once the deadline passed.
int connectWithin(const sockaddr_un &address, const QDeadlineTimer &deadline)
{
    // The first instance takes its lock a moment before it listens; keep trying until the deadline.
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return -1;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return fd;
        ::close(fd);
        if (deadline.hasExpired())
            return -1;
        QThread::msleep(std::min(QDeadlineTimer(RetryInterval), deadline).remainingTime());
    }
}

bool writeAll(int fd, const QByteArray &data, const QDeadlineTimer &deadline)
{
    int written = 0;
    while (written < data.size()) {
        // MSG_NOSIGNAL: a server that dropped us must not kill us with SIGPIPE.
        const ssize_t count = ::send(fd, data.constData() + written, data.size() - written, MSG_NOSIGNAL);
        if (count >= 0)
            written += int(count);
        else if (errno != EINTR && (errno != EAGAIN || !waitFor(fd, POLLOUT, deadline)))
            return false;
    }
    return true;
}

bool readAcknowledge(int fd, const QDeadlineTimer &deadline)
{
    for (;;) {
        char answer = 0;
        const ssize_t count = ::recv(fd, &answer, 1, 0);
        if (count >= 0)
            return count == 1 && answer == Acknowledge;
        if (errno != EINTR && (errno != EAGAIN || !waitFor(fd, POLLIN, deadline)))
            return false;
    }
}
}

LocalMessageServer::LocalMessageServer(QObject *parent)
    : QObject(parent)
{
}

LocalMessageServer::~LocalMessageServer()
{
    // Notifiers go before their descriptors, so Qt never watches a closed one.
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        delete it->notifier;
        ::close(it.key());
    }
    if (m_fd < 0)
        return;
    delete m_acceptNotifier;
    ::close(m_fd);
    ::unlink(m_file.constData());
}

bool LocalMessageServer::listen(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address;
    if (m_fd >= 0 || !socketAddress(file, address)) {
        qWarning("LocalMessageServer: cannot listen on %s: already listening or too long a path", file.constData());
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        qWarning("LocalMessageServer: cannot bind %s: %s", file.constData(), std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    // Nobody can connect before listen(), so restricting the file first leaves other users no moment to get in.
    if (::chmod(file.constData(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        qWarning("LocalMessageServer: cannot listen on %s: %s", file.constData(), std::strerror(errno));
        ::close(fd);
        ::unlink(file.constData());
        return false;
    }
    m_fd = fd;
    m_file = file;
    m_acceptNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &LocalMessageServer::acceptConnections);
    return true;
}

bool LocalMessageServer::send(const QString &path, const QString &message, int timeoutMs)
{
    const QByteArray text = message.toUtf8();
    sockaddr_un address;
    if (quint32(text.size()) > MaxMessageSize || !socketAddress(QFile::encodeName(path), address))
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    const int fd = connectWithin(address, deadline);
    if (fd < 0)
        return false;
    const bool confirmed = writeAll(fd, frame(text), deadline) && readAcknowledge(fd, deadline);
    ::close(fd);
    return confirmed;
}

void LocalMessageServer::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0 && (errno == EINTR || errno == ECONNABORTED))
            continue;
        if (fd < 0)
            return;
        // The file mode keeps other users out; the peer's credentials also cover a file made reachable by mistake.
        if (isOwnUser(fd))
            addConnection(fd);
        else
            ::close(fd);
    }
}

void LocalMessageServer::addConnection(int fd)
{
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, fd] {
        readFrom(fd);
    });
    m_connections.insert(fd, Connection{notifier, QByteArray()});
}

void LocalMessageServer::readFrom(int fd)
{
    QByteArray &buffer = m_connections[fd].buffer;
    for (;;) {
        char chunk[4096];
        const ssize_t count = ::recv(fd, chunk, sizeof chunk, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN)
            return;
        if (count <= 0) {
            // Gone or failed before a whole message.
            drop(fd);
            return;
        }
        buffer.append(chunk, int(count));
        switch (frameState(buffer)) {
        case FrameState::Incomplete:
            continue;
        case FrameState::Invalid:
            drop(fd);
            return;
        case FrameState::Complete:
            deliver(fd);
            return;
        }
    }
}

void LocalMessageServer::deliver(int fd)
{
    const QByteArray buffer = m_connections.value(fd).buffer;
    const QString message = QString::fromUtf8(buffer.constData() + HeaderSize, int(frameLength(buffer)));
    // We have sent nothing before, so the one byte fits; a peer that already left needs no answer.
    while (::send(fd, &Acknowledge, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
    drop(fd);
    // Last, as a receiver may well delete this server.
    Q_EMIT messageReceived(message);
}

void LocalMessageServer::drop(int fd)
{
    const Connection connection = m_connections.take(fd);
    // The notifier may be the sender of the current call: switch it off now, delete it later.
    connection.notifier->setEnabled(false);
    connection.notifier->deleteLater();
    ::close(fd);
}

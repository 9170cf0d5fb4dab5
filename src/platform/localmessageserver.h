#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;

/**
 * Text messages over a Unix stream socket that only the own user can use.
 *
 * A message travels as a 4-byte big-endian length and that many bytes of UTF-8,
 * at most 64 KiB; the server answers with the single byte 0x06 and closes. The
 * server never blocks: a peer that sends something else, too much or nothing
 * holds up no one.
 */
class LocalMessageServer : public QObject
{
    Q_OBJECT

public:
    explicit LocalMessageServer(QObject *parent = nullptr);
    /// Closes every connection and removes the socket file.
    ~LocalMessageServer() override;

    /// Creates the socket file at `path` (mode 0600) and accepts connections; once per object.
    bool listen(const QString &path);
    /// Hands `message` to the server at `path`; true once it confirmed receipt within `timeoutMs`.
    static bool send(const QString &path, const QString &message, int timeoutMs);

Q_SIGNALS:
    void messageReceived(const QString &message);

private:
    struct Connection {
        QSocketNotifier *notifier = nullptr;
        QByteArray buffer;
    };

    void acceptConnections();
    void addConnection(int fd);
    void readFrom(int fd);
    void deliver(int fd);
    void drop(int fd);

    int m_fd = -1;
    QByteArray m_file;
    QSocketNotifier *m_acceptNotifier = nullptr;
    QHash<int, Connection> m_connections;
};

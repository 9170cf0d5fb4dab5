/*
 * Tests LocalMessageServer over a Unix stream socket in a fresh temporary folder for each test. A
 * message travels as a frame: a four-byte big-endian length, then UTF-8 text of at most 64 KiB.
 * The server acknowledges a delivered message with one 0x06 byte and then closes. The real client,
 * LocalMessageServer::send, runs in a second thread because the server answers from this thread's
 * event loop. Raw helpers write arbitrary bytes to see how malformed, slow or vanished peers are
 * handled, and descriptor listings from /proc/self/fd check the cleanup.
 */
#include "platform/localmessageserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Largest accepted message length in bytes; rows at exactly this size pass and rows one byte over
// are refused.
constexpr int MaxMessageSize = 64 * 1024;

// Builds the length prefix in network order, e.g. 5 becomes 00 00 00 05. It is also used alone to
// send headers that lie about the length or are cut off.
QByteArray header(quint32 length)
{
    QByteArray data(4, Qt::Uninitialized);
    qToBigEndian<quint32>(length, data.data());
    return data;
}

QByteArray frame(const QByteArray &text)
{
    return header(text.size()) + text;
}

// The file name is copied with its terminating zero, so the path must be shorter than sun_path.
sockaddr_un addressOf(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, file.constData(), file.size() + 1);
    return address;
}

// A client that sends whatever the test wants, unlike LocalMessageServer::send.
int connectRaw(const QString &path)
{
    const sockaddr_un address = addressOf(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // On a failed connect the socket is closed and -1 returned, which every caller checks with
    // QVERIFY.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeRaw(int fd, const QByteArray &data)
{
    // MSG_NOSIGNAL turns a write to a peer that already closed into an error instead of SIGPIPE. A
    // short write also counts as failure.
    return ::send(fd, data.constData(), data.size(), MSG_NOSIGNAL) == data.size();
}

// What the server did with a raw peer within `waitMs` of running the event loop:
// "answered" (the acknowledge byte, then closed), "dropped" (closed without a word) or "open".
QString fateOf(int fd, int waitMs)
{
    QByteArray received;
    const QDeadlineTimer deadline(waitMs);
    // Polls without blocking and runs the event loop between tries, so the server in this thread
    // can read and answer meanwhile. End of stream after exactly one 0x06 byte means answered; any
    // other bytes come back as hex so a failed comparison shows them.
    while (!deadline.hasExpired()) {
        char chunk[16];
        const ssize_t count = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (count == 0)
            return received.isEmpty() ? QStringLiteral("dropped") : received == "\x06" ? QStringLiteral("answered") : QString::fromLatin1(received.toHex());
        if (count > 0)
            received.append(chunk, int(count));
        else
            QTest::qWait(5);
    }
    return received.isEmpty() ? QStringLiteral("open") : QString::fromLatin1(received.toHex());
}

// The server answers from this thread's event loop, so the client runs in another thread.
std::unique_ptr<QThread> startSender(const QString &path, const QString &message, int timeoutMs, bool &delivered)
{
    // delivered is captured by reference and written from the thread, so callers may read it only
    // after finish().
    std::unique_ptr<QThread> thread(QThread::create([=, &delivered] {
        delivered = LocalMessageServer::send(path, message, timeoutMs);
    }));
    thread->start();
    return thread;
}

void finish(QThread &thread)
{
    // Runs the event loop while waiting instead of blocking in wait(), because the sender needs
    // the server in this thread to answer.
    while (!thread.isFinished())
        QTest::qWait(5);
    thread.wait();
}

bool sendFromThread(const QString &path, const QString &message, int timeoutMs = 5000)
{
    bool delivered = false;
    finish(*startSender(path, message, timeoutMs, delivered));
    return delivered;
}

QSet<int> openDescriptors()
{
    QSet<int> descriptors;
    // Each entry name is one open descriptor number. QDir::System keeps entries such as sockets,
    // whose links point to no file.
    const QStringList entries = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &entry : entries)
        descriptors.insert(entry.toInt());
    return descriptors;
}

int fileStatusFlags(int fd)
{
    QFile info(QStringLiteral("/proc/self/fdinfo/%1").arg(fd));
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : info.readAll().split('\n')) {
        if (line.startsWith("flags:"))
            return line.mid(6).trimmed().toInt(nullptr, 8);
    }
    return -1;
}
}

class TestLocalMessageServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void deliversWholeMessage_data();
    void deliversWholeMessage();
    void dropsBadPeerAndServesOthers_data();
    void dropsBadPeerAndServesOthers();
    void sendGivesUpAtTheDeadline_data();
    void sendGivesUpAtTheDeadline();
    void sendWaitsForALateListener();
    void socketFileIsPrivate_data();
    void socketFileIsPrivate();
    void dropsPeerOfOtherUser();
    void descriptorsAreCloseOnExecAndNonBlocking();
    void leavesNothingBehind();

private:
    // Recreated in init() for every test function and row, so each server gets a socket path no
    // earlier server used.
    std::unique_ptr<QTemporaryDir> m_directory;
    QString m_path;
};

void TestLocalMessageServer::init()
{
    m_directory = std::make_unique<QTemporaryDir>();
    QVERIFY(m_directory->isValid());
    m_path = m_directory->filePath(QStringLiteral("socket"));
}

void TestLocalMessageServer::deliversWholeMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<bool>("delivered");

    // A piece size of 0 sends with LocalMessageServer::send, any other splits the frame into raw writes of that size.
    QTest::newRow("send: short") << QStringLiteral("raise") << 0 << true;
    // An empty message still makes a frame of length 0 and must arrive as one signal with empty
    // text.
    QTest::newRow("send: empty") << QString() << 0 << true;
    // Text beyond Latin-1, including a character outside the BMP, checks that the message
    // round-trips through UTF-8.
    QTest::newRow("send: beyond Latin-1") << QStringLiteral("Grüße \u2713 \U0001F600") << 0 << true;
    QTest::newRow("send: exactly 64 KiB") << QString(MaxMessageSize, QLatin1Char('x')) << 0 << true;
    // One byte over the limit must not be delivered, and no signal may fire.
    QTest::newRow("send: one byte over 64 KiB") << QString(MaxMessageSize + 1, QLatin1Char('x')) << 0 << false;
    QTest::newRow("raw: byte by byte") << QStringLiteral("hello world") << 1 << true;
    // Pieces of 3 bytes end the first write inside the four-byte header, so the server must keep a
    // partial length between reads.
    QTest::newRow("raw: header split") << QStringLiteral("hello world") << 3 << true;
    // Each emoji is four UTF-8 bytes, so the frame is 4 + 8 = 12 bytes. 5-byte pieces cut it at 5
    // and 10, splitting both characters, so decoding must wait for the whole frame.
    QTest::newRow("raw: character split") << QStringLiteral("\U0001F600\U0001F600") << 5 << true;
    QTest::newRow("raw: 64 KiB in pieces") << QString(MaxMessageSize, QLatin1Char('y')) << 10000 << true;
}

void TestLocalMessageServer::deliversWholeMessage()
{
    QFETCH(QString, message);
    QFETCH(int, pieceSize);
    QFETCH(bool, delivered);
    LocalMessageServer server;
    QVERIFY(server.listen(m_path));
    QSignalSpy received(&server, &LocalMessageServer::messageReceived);

    if (pieceSize == 0) {
        QCOMPARE(sendFromThread(m_path, message), delivered);
    } else {
        const int fd = connectRaw(m_path);
        QVERIFY(fd >= 0);
        const QByteArray data = frame(message.toUtf8());
        for (int offset = 0; offset < data.size(); offset += pieceSize) {
            QVERIFY(writeRaw(fd, data.mid(offset, pieceSize)));
            // Let the server see every piece on its own.
            QTest::qWait(2);
        }
        // Even when the frame came in many pieces, the server must acknowledge it and then close.
        QCOMPARE(fateOf(fd, 5000), QStringLiteral("answered"));
        ::close(fd);
    }
    // A delivered message fires the signal once with the decoded text; a refused one fires it
    // never.
    QCOMPARE(received.count(), delivered ? 1 : 0);
    if (delivered)
        QCOMPARE(received.first().first().toString(), message);
}

void TestLocalMessageServer::dropsBadPeerAndServesOthers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("fate");

    // The server must drop these on the header alone, since no text follows.
    QTest::newRow("length just over 64 KiB") << header(MaxMessageSize + 1) << false << QStringLiteral("dropped");
    QTest::newRow("largest length") << header(0xffffffff) << false << QStringLiteral("dropped");
    // Its first four bytes "GET " read as a big-endian length of 0x47455420, far above 64 KiB, so
    // this peer is dropped like any oversized frame.
    QTest::newRow("text instead of a frame") << QByteArray("GET / HTTP/1.0\r\n\r\n") << false << QStringLiteral("dropped");
    // Incomplete or empty input leaves the peer open: the server waits rather than drops, and must
    // still serve the next client meanwhile.
    QTest::newRow("silent") << QByteArray() << false << QStringLiteral("open");
    QTest::newRow("waits within the header") << header(5).left(2) << false << QStringLiteral("open");
    QTest::newRow("waits within the message") << header(10) + "abc" << false << QStringLiteral("open");
    // Rows that close have no fate to check; they only show that a vanished peer does not hold up
    // the next sender.
    QTest::newRow("closes at once") << QByteArray() << true << QString();
    QTest::newRow("closes within the header") << header(5).left(2) << true << QString();
    QTest::newRow("closes within the message") << header(10) + "abc" << true << QString();
}

void TestLocalMessageServer::dropsBadPeerAndServesOthers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, closes);
    QFETCH(QString, fate);
    LocalMessageServer server;
    QVERIFY(server.listen(m_path));
    QSignalSpy received(&server, &LocalMessageServer::messageReceived);

    const int bad = connectRaw(m_path);
    QVERIFY(bad >= 0);
    QVERIFY(writeRaw(bad, bytes));
    if (closes)
        ::close(bad);
    // Gives the server's event loop time to take in the bad bytes before the real sender connects.
    QTest::qWait(20);

    QVERIFY2(sendFromThread(m_path, QStringLiteral("after")), "a bad peer kept the next message out");
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toString(), QStringLiteral("after"));
    if (!closes) {
        QCOMPARE(fateOf(bad, 200), fate);
        ::close(bad);
    }
    // Only the accept notifier and that of a peer still connected are left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Rows that closed have an empty fate and so expect only the accept notifier.
    QCOMPARE(server.findChildren<QSocketNotifier *>().size(), fate == QLatin1String("open") ? 2 : 1);
}

void TestLocalMessageServer::sendGivesUpAtTheDeadline_data()
{
    QTest::addColumn<QString>("listener");
    QTest::newRow("no socket file") << QStringLiteral("none");
    QTest::newRow("socket file nobody listens on") << QStringLiteral("stale");
    QTest::newRow("listener that never answers") << QStringLiteral("mute");
}

void TestLocalMessageServer::sendGivesUpAtTheDeadline()
{
    QFETCH(QString, listener);
    // One raw socket stands for all three cases. Unbound leaves no file. Bound but not listening
    // leaves a file that refuses connections. Listening without accepting never answers.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(m_path);
    if (listener != QLatin1String("none"))
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    if (listener == QLatin1String("mute"))
        QCOMPARE(::listen(fd, 8), 0);

    QElapsedTimer timer;
    timer.start();
    // In every case, send must keep trying until its 300 ms timeout instead of failing at the
    // first refused connect.
    QVERIFY(!LocalMessageServer::send(m_path, QStringLiteral("raise"), 300));
    const qint64 elapsed = timer.elapsed();
    ::close(fd);
    // The bounds check that send took roughly its timeout: at least 250 ms and well under 2 s.
    QVERIFY2(elapsed >= 250, "gave up before the deadline");
    QVERIFY2(elapsed < 2000, "kept trying long after the deadline");
}

void TestLocalMessageServer::sendWaitsForALateListener()
{
    bool delivered = false;
    const std::unique_ptr<QThread> sender = startSender(m_path, QStringLiteral("late"), 5000, delivered);
    // The sender started before any listener existed and must still be retrying 300 ms later, well
    // within its 5 s timeout.
    QTest::qWait(300);
    QVERIFY2(sender->isRunning(), "the client stopped trying before anyone listened");

    LocalMessageServer server;
    // The spy exists before the server listens, so no delivery can slip past it.
    QSignalSpy received(&server, &LocalMessageServer::messageReceived);
    QVERIFY(server.listen(m_path));
    finish(*sender);
    QVERIFY(delivered);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toString(), QStringLiteral("late"));
}

void TestLocalMessageServer::socketFileIsPrivate_data()
{
    QTest::addColumn<int>("umask");
    QTest::newRow("umask 000") << 0;
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 077") << 077;
}

void TestLocalMessageServer::socketFileIsPrivate()
{
    QFETCH(int, umask);
    // The umask affects the socket file that listen creates, so it is set just around listen and
    // restored at once. All three masks must still give mode 0600.
    const mode_t previous = ::umask(mode_t(umask));
    LocalMessageServer server;
    const bool listening = server.listen(m_path);
    ::umask(previous);
    QVERIFY(listening);

    struct stat status = {};
    QCOMPARE(::lstat(QFile::encodeName(m_path).constData(), &status), 0);
    QVERIFY(S_ISSOCK(status.st_mode));
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
    QCOMPARE(status.st_mode & 07777, mode_t(0600));
    QCOMPARE(status.st_uid, ::geteuid());
}

void TestLocalMessageServer::dropsPeerOfOtherUser()
{
    if (::geteuid() != 0)
        QSKIP("only root can start a peer of another user");
    LocalMessageServer server;
    QVERIFY(server.listen(m_path));
    QSignalSpy received(&server, &LocalMessageServer::messageReceived);
    // Open the door a careless setup might leave open; the peer's credentials must still keep the stranger out.
    QCOMPARE(::chmod(QFile::encodeName(m_directory->path()).constData(), 0711), 0);
    QCOMPARE(::chmod(QFile::encodeName(m_path).constData(), 0666), 0);

    const sockaddr_un address = addressOf(m_path);
    const QByteArray data = frame("intruder");
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Only async-signal-safe calls after fork: exit 0 when answered, 1 when dropped.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            ::_exit(4);
        ::send(fd, data.constData(), data.size(), MSG_NOSIGNAL);
        char answer = 0;
        ::_exit(::recv(fd, &answer, 1, 0) == 1 ? 0 : 1);
    }
    // By hand, not with QTRY_COMPARE: that would call waitpid once more after the child was reaped.
    int status = 0;
    pid_t reaped = 0;
    const QDeadlineTimer deadline(5000);
    // Polls with WNOHANG while running the event loop, so the server in this process can accept,
    // check and drop the child's connection.
    while (reaped == 0 && !deadline.hasExpired()) {
        QTest::qWait(10);
        reaped = ::waitpid(child, &status, WNOHANG);
    }
    QCOMPARE(reaped, child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        QSKIP("cannot become another user here");
    // Exit code 1 means the child's connection ended without the acknowledge byte, and the spy
    // confirms no message was emitted.
    QCOMPARE(WEXITSTATUS(status), 1);
    QCOMPARE(received.count(), 0);
}

void TestLocalMessageServer::descriptorsAreCloseOnExecAndNonBlocking()
{
    const QSet<int> before = openDescriptors();
    LocalMessageServer server;
    QVERIFY(server.listen(m_path));
    const int peer = connectRaw(m_path);
    QVERIFY(peer >= 0);
    // The accept notifier and one for the accepted peer.
    QTRY_COMPARE(server.findChildren<QSocketNotifier *>().size(), 2);

    // The raw peer's own descriptor is taken out, so only the server's listening socket and its
    // accepted peer should remain.
    const QSet<int> added = openDescriptors() - before - QSet<int>{peer};
    QCOMPARE(added.size(), 2);
    for (const int fd : added) {
        // On Linux the fdinfo flags field also carries O_CLOEXEC, so both bits are read from this
        // one value.
        const int flags = fileStatusFlags(fd);
        QVERIFY2(flags & O_CLOEXEC, qPrintable(QStringLiteral("descriptor %1 is inherited by children").arg(fd)));
        QVERIFY2(flags & O_NONBLOCK, qPrintable(QStringLiteral("descriptor %1 can block").arg(fd)));
    }
    ::close(peer);
}

void TestLocalMessageServer::leavesNothingBehind()
{
    // Warm up whatever Qt opens once, such as the event dispatcher of the first thread.
    QVERIFY(!sendFromThread(m_path, QStringLiteral("nobody"), 0));
    const QSet<int> before = openDescriptors();
    int silent = -1;
    int garbage = -1;
    {
        LocalMessageServer server;
        QVERIFY(server.listen(m_path));
        silent = connectRaw(m_path);
        garbage = connectRaw(m_path);
        QVERIFY(silent >= 0 && garbage >= 0);
        QVERIFY(writeRaw(garbage, "garbage!"));
        QVERIFY(sendFromThread(m_path, QStringLiteral("real")));
        // "garb" read as a length is far over 64 KiB, so that peer is dropped while the silent one
        // stays open. That leaves two notifiers: accept and silent.
        QCOMPARE(fateOf(garbage, 2000), QStringLiteral("dropped"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(server.findChildren<QSocketNotifier *>().size(), 2);
    }
    // Destroying the server must close the still-open silent peer, which the raw side sees as a
    // drop.
    QCOMPARE(fateOf(silent, 200), QStringLiteral("dropped"));
    ::close(silent);
    ::close(garbage);
    // Every descriptor opened after the warm-up, including the listening socket and the accepted
    // peers, must be gone again.
    QCOMPARE(openDescriptors(), before);
    QVERIFY2(!QFileInfo::exists(m_path), "the socket file outlived its server");
}

QTEST_GUILESS_MAIN(TestLocalMessageServer)

#include "tst_localmessageserver.moc"

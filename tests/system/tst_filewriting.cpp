#include "system/filewriting.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

/// Writing through a file descriptor: all of it, or false with the system's reason.
class TestFileWriting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void descriptorTakesEverything();
    void fullDeviceFailsWithItsReason();
};

void TestFileWriting::descriptorTakesEverything()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large"));
    // Larger than one write of a pipe or a file system block, so a short write would show.
    QByteArray bytes(3 * 1024 * 1024 + 17, 'x');
    bytes[bytes.size() - 1] = 'y';
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    QVERIFY(FileWriting::writeAll(fd, bytes.constData(), bytes.size()));
    QCOMPARE(::close(fd), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestFileWriting::fullDeviceFailsWithItsReason()
{
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        QSKIP("this system has no /dev/full");
    const QByteArray bytes(4096, 'x');
    errno = 0;
    QVERIFY(!FileWriting::writeAll(fd, bytes.constData(), bytes.size()));
    QCOMPARE(errno, ENOSPC);
    ::close(fd);
}

QTEST_GUILESS_MAIN(TestFileWriting)

#include "tst_filewriting.moc"

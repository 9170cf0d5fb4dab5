#include "fonts/fontinstaller.h"

#include "fonts/charsetfile.h"
#include "protocol/requestids.h"
#include "keldmarkerlog.h"
#include "system/privilegedrequest.h"
#include "system/systempaths.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const QLatin1String InstallFontAction("installfont");
// Each of the four conversions moves the bar by this much, from 20 to 100.
constexpr int ConversionStep = 20;

QString systemError(const QString &path)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

QString escaped(const QString &detail)
{
    return detail.toHtmlEscaped();
}

/**
 * Runs a program to its end in a local event loop, so the progress dialog
 * keeps painting while a large font converts. Returns an empty text on
 * exit code 0, otherwise why it failed.
 */
QString runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start(program, arguments);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    const QByteArray errorOutput = process.readAllStandardError().trimmed();
    if (!errorOutput.isEmpty())
        qCDebug(KELD_MARKER) << program << arguments << "said:" << errorOutput;
    if (process.error() == QProcess::FailedToStart)
        return QStringLiteral("%1: %2").arg(program, process.errorString());
    if (process.exitStatus() != QProcess::NormalExit)
        return FontInstaller::tr("%1 crashed.").arg(program);
    if (process.exitCode() != 0)
        return FontInstaller::tr("%1 ended with exit code %2.").arg(program).arg(process.exitCode());
    return QString();
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

/**
 * Copies everything `source` yields into a new file at `path` that only this
 * user may read and write (never an existing file, never through a link).
 * Returns an empty text on success, otherwise the failing path and reason.
 */
QString writePrivateFile(const QString &path, QIODevice &source, const QString &sourceName)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return systemError(path);
    // The umask may take bits away from 0600, never add any; this makes the mode exact.
    QString problem = ::fchmod(fd, 0600) == 0 ? QString() : systemError(path);
    char buffer[65536];
    while (problem.isEmpty()) {
        const qint64 size = source.read(buffer, sizeof buffer);
        if (size < 0)
            problem = QStringLiteral("%1: %2").arg(sourceName, source.errorString());
        if (size <= 0)
            break;
        if (!writeAll(fd, buffer, size))
            problem = systemError(path);
    }
    if (::close(fd) != 0 && problem.isEmpty())
        problem = systemError(path);
    return problem;
}

QString copyToPrivateFile(const QString &source, const QString &target)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(source, file.errorString());
    return writePrivateFile(target, file, source);
}

/// The same file when both name it, even by different paths; a file that is missing only equals its own path.
bool isSameFile(const QString &first, const QString &second)
{
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return first == second || (!canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath());
}
}

FontInstaller::FontInstaller(QWidget *parent)
    : m_parent(parent)
    , m_progress(tr("Creating font..."), QString(), 0, 100, parent)
    , m_stagingDir(SystemPaths::resolve(RequestIds::stagingDirFor(::getuid())))
{
    m_progress.setCancelButton(nullptr);
    m_progress.setWindowTitle(tr("Vozuzi Vedivo"));
    m_progress.setWindowModality(Qt::WindowModal);
    m_progress.setAutoClose(true);
    m_progress.setMinimumDuration(0);
    m_progress.setValue(0);
}

void FontInstaller::install(const QString &fontName, const QString &normal, const QString &oblique, const QString &bold,
                            const QString &boldOblique, QWidget *parent)
{
    FontInstaller(parent).run(fontName, {normal, oblique, bold, boldOblique});
}

void FontInstaller::run(const QString &fontName, const QStringList &trueTypePaths)
{
    if (!removeStagingDir() || !createStagingDir())
        return;
    setProgress(10);
    if (!stage(trueTypePaths))
        return;
    setProgress(20);
    if (!convertStaged() || !writeCharset(fontName, trueTypePaths))
        return;
    setProgress(100);

    // A file chosen for two styles is one font: the helper installs each name once.
    QStringList fonts;
    for (int style : {0, 2, 1, 3})
        fonts << CharsetFile::type42FileName(trueTypePaths.at(style));
    fonts.removeDuplicates();
    QString errorText;
    if (PrivilegedRequest::run(InstallFontAction, {{RequestIds::NameKey, fontName}, {RequestIds::FontsKey, fonts}}, &errorText))
        QMessageBox::information(m_parent, tr("Information"), tr("Font <b>%1</b> has been installed successfully").arg(escaped(fontName)));
    else
        QMessageBox::critical(m_parent, tr("Error"), tr("Unable to install font files.<br>Error: %1").arg(escaped(errorText)));
    runProgram(QStringLiteral("rm"), {QStringLiteral("-rf"), m_stagingDir});
}

bool FontInstaller::removeStagingDir()
{
    const QString problem = runProgram(QStringLiteral("rm"), {QStringLiteral("-rf"), m_stagingDir});
    if (!problem.isEmpty())
        fail(tr("Unable to remove temporary directory") + QLatin1String("<br>") + escaped(problem));
    return problem.isEmpty();
}

bool FontInstaller::createStagingDir()
{
    const QString runtimeDir = QFileInfo(m_stagingDir).path();
    const QString failure = tr("Unable to create temporary directory") + QLatin1String("<br>");
    if (!QFileInfo(runtimeDir).isDir()) {
        fail(failure + tr("The runtime folder %1 of this user does not exist; it is made when the user logs in to a session.").arg(escaped(runtimeDir)));
        return false;
    }
    if (::mkdir(QFile::encodeName(m_stagingDir).constData(), 0700) != 0) {
        fail(failure + escaped(systemError(m_stagingDir)));
        return false;
    }
    struct stat status = {};
    if (::lstat(QFile::encodeName(m_stagingDir).constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()
        || (status.st_mode & 077) != 0) {
        fail(failure + tr("%1 is not a folder that only this user can enter.").arg(escaped(m_stagingDir)));
        return false;
    }
    return true;
}

bool FontInstaller::stage(const QStringList &trueTypePaths)
{
    const QString failure = tr("Unable to copy TTF fonts") + QLatin1String("<br>");
    QStringList sources;
    for (const QString &path : trueTypePaths) {
        const auto same = std::find_if(sources.cbegin(), sources.cend(), [&path](const QString &source) {
            return CharsetFile::type42FileName(source) == CharsetFile::type42FileName(path);
        });
        if (same == sources.cend()) {
            sources << path;
        } else if (!isSameFile(*same, path)) {
            fail(failure + tr("%1 and %2 would both be installed as %3.").arg(escaped(*same), escaped(path), escaped(CharsetFile::type42FileName(path))));
            return false;
        }
    }
    for (const QString &source : sources) {
        const QString staged = m_stagingDir + QLatin1Char('/') + QFileInfo(source).fileName();
        const QString problem = copyToPrivateFile(source, staged);
        if (!problem.isEmpty()) {
            fail(failure + escaped(problem));
            return false;
        }
        m_staged << staged;
        m_stagedSources << source;
    }
    return true;
}

bool FontInstaller::convertStaged()
{
    const QString converter = SystemPaths::resolve(SystemPaths::ConverterScript);
    for (int index = 0; index < m_staged.size(); ++index) {
        const QString &staged = m_staged.at(index);
        const QString type42 = m_stagingDir + QLatin1Char('/') + CharsetFile::type42FileName(staged);
        // FontForge reports success for some damaged fonts: only a fresh, non-empty Type 42 file counts.
        QFile::remove(type42);
        QString problem = runProgram(converter, {staged});
        if (problem.isEmpty() && QFileInfo(type42).size() <= 0)
            problem = tr("The converter left no Type 42 font.");
        if (problem.isEmpty() && !QFile::setPermissions(type42, QFile::ReadOwner | QFile::WriteOwner))
            problem = tr("%1: the mode cannot be set.").arg(type42);
        if (!problem.isEmpty()) {
            fail(tr("Unable to convert font: %1").arg(escaped(m_stagedSources.at(index))) + QLatin1String("<br>") + escaped(problem));
            return false;
        }
        setProgress(20 + ConversionStep * (index + 1));
    }
    return true;
}

bool FontInstaller::writeCharset(const QString &fontName, const QStringList &trueTypePaths)
{
    QStringList names;
    for (const QString &path : trueTypePaths)
        names << CharsetFile::type42FileName(path);
    QByteArray text = CharsetFile::charsetText(names.at(0), names.at(1), names.at(2), names.at(3));
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    const QString problem = writePrivateFile(m_stagingDir + QLatin1Char('/') + fontName, buffer, fontName);
    if (!problem.isEmpty())
        fail(tr("Unable to write the charset file %1").arg(escaped(problem)));
    return problem.isEmpty();
}

void FontInstaller::fail(const QString &text)
{
    setProgress(100);
    QMessageBox::critical(m_parent, tr("Error"), text);
}

void FontInstaller::setProgress(int value)
{
    // At 100 the dialog closes itself and forgets its value; setting 100 again would flash it up.
    if (value > m_progress.value() && m_progress.value() >= m_progress.minimum())
        m_progress.setValue(value);
}

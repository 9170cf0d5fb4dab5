#include "fonts/fontinstaller.h"

#include "fonts/charsetfile.h"
#include "protocol/requestids.h"
#include "keldmarkerlog.h"
#include "system/filewriting.h"
#include "system/privilegedrequest.h"
#include "system/systempaths.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QScopedValueRollback>
#include <QTimer>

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
// FontForge converts a large font in seconds; two minutes mean it hangs.
std::chrono::milliseconds s_timeLimit = std::chrono::seconds(120);
bool s_running = false;

QString systemError(const QString &path)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

QString escaped(const QString &detail)
{
    return detail.toHtmlEscaped();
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
        if (!FileWriting::writeAll(fd, buffer, size))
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

/// The limit as people say it: "120", or "0.3" for a short one.
QString seconds(std::chrono::milliseconds limit)
{
    return QString::number(double(limit.count()) / 1000.0);
}

/**
 * The converter of this system. A demo system below KELD_MARKER_SYSROOT may
 * carry its own; otherwise the one installed with this program, or built
 * beside it, serves, as a copy of the demo folder has none.
 */
QString converterScript()
{
    const QString own = SystemPaths::resolve(SystemPaths::ConverterScript);
    if (SystemPaths::sysroot().isEmpty() || QFileInfo::exists(own))
        return own;
    const QString besideProgram = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/keld-admin-marker/converter.pe"));
    return QFileInfo::exists(besideProgram) ? besideProgram : own;
}

/// Only a demo system gets its runtime folder made here; a real one comes with the user's login session.
bool makeDemoRuntimeDir(const QString &runtimeDir)
{
    return !SystemPaths::sysroot().isEmpty() && QDir().mkpath(runtimeDir)
        && QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
    , m_progress(parent)
    , m_stagingDir(SystemPaths::resolve(RequestIds::stagingDirFor(::getuid())))
{
    m_progress.setLabelText(tr("Creating font..."));
    m_progress.setCancelButtonText(tr("Cancel"));
    m_progress.setRange(0, 100);
    m_progress.setWindowTitle(tr("Vozuzi Vedivo"));
    m_progress.setWindowModality(Qt::WindowModal);
    m_progress.setAutoClose(true);
    m_progress.setMinimumDuration(0);
    m_progress.setValue(0);
    QObject::connect(&m_progress, &QProgressDialog::canceled, &m_progress, [this] {
        m_cancelled = true;
    });
}

void FontInstaller::install(const QString &fontName, const QString &normal, const QString &oblique, const QString &bold,
                            const QString &boldOblique, QWidget *parent)
{
    if (s_running)
        return;
    const QScopedValueRollback<bool> running(s_running, true);
    FontInstaller(parent).run(fontName, {normal, oblique, bold, boldOblique});
}

bool FontInstaller::isRunning()
{
    return s_running;
}

std::chrono::milliseconds FontInstaller::timeLimit()
{
    return s_timeLimit;
}

void FontInstaller::setTimeLimit(std::chrono::milliseconds limit)
{
    s_timeLimit = limit;
}

void FontInstaller::run(const QString &fontName, const QStringList &trueTypePaths)
{
    if (prepare(fontName, trueTypePaths))
        sendRequest(fontName, trueTypePaths);
    else if (m_cancelled)
        reportCancelled();
}

// Each step reports its own failure; a Cancel between or during steps ends the chain as well.
bool FontInstaller::prepare(const QString &fontName, const QStringList &trueTypePaths)
{
    return removeStagingDir() && createStagingDir() && advance(10) && stage(trueTypePaths) && advance(20) && convertStaged()
        && writeCharset(fontName, trueTypePaths) && advance(100);
}

void FontInstaller::sendRequest(const QString &fontName, const QStringList &trueTypePaths)
{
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
    if (!QFileInfo(runtimeDir).isDir() && !makeDemoRuntimeDir(runtimeDir)) {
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
    const QString converter = converterScript();
    for (int index = 0; index < m_staged.size(); ++index) {
        const QString &staged = m_staged.at(index);
        const QString type42 = m_stagingDir + QLatin1Char('/') + CharsetFile::type42FileName(staged);
        // FontForge reports success for some damaged fonts: only a fresh, non-empty Type 42 file counts.
        QFile::remove(type42);
        QString problem = runProgram(converter, {staged}, s_timeLimit);
        if (problem.isEmpty() && QFileInfo(type42).size() <= 0)
            problem = tr("The converter left no Type 42 font.");
        if (problem.isEmpty() && !QFile::setPermissions(type42, QFile::ReadOwner | QFile::WriteOwner))
            problem = tr("%1: the mode cannot be set.").arg(type42);
        if (!problem.isEmpty()) {
            fail(tr("Unable to convert font: %1").arg(escaped(m_stagedSources.at(index))) + QLatin1String("<br>") + escaped(problem));
            return false;
        }
        if (!advance(20 + ConversionStep * (index + 1)))
            return false;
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

/**
 * Runs a program to its end in a local event loop, so the progress dialog
 * keeps painting while a large font converts. A program still running when
 * the loop ends (Cancel, `limitAfter`, or the application quitting) is
 * stopped and never counts as a success. Returns an empty text on exit code
 * 0, otherwise why it failed.
 */
QString FontInstaller::runProgram(const QString &program, const QStringList &arguments, std::chrono::milliseconds limitAfter)
{
    QProcess process;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, [&loop, &timedOut] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(&m_progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (process.state() != QProcess::NotRunning) {
        if (limitAfter != NoLimit)
            limit.start(limitAfter);
        loop.exec();
    }
    const bool finished = process.state() == QProcess::NotRunning;
    if (!finished) {
        process.kill();
        process.waitForFinished(-1);
    }
    const QByteArray errorOutput = process.readAllStandardError().trimmed();
    if (!errorOutput.isEmpty())
        qCDebug(KELD_MARKER) << program << arguments << "said:" << errorOutput;
    if (process.error() == QProcess::FailedToStart)
        return QStringLiteral("%1: %2").arg(program, process.errorString());
    if (timedOut && !finished)
        return tr("%1 did not finish within %2 seconds and was stopped.").arg(program, seconds(limitAfter));
    if (!finished)
        return tr("%1 was stopped before it finished.").arg(program);
    if (process.exitStatus() != QProcess::NormalExit)
        return tr("%1 crashed.").arg(program);
    if (process.exitCode() != 0)
        return tr("%1 ended with exit code %2.").arg(program).arg(process.exitCode());
    return QString();
}

void FontInstaller::fail(const QString &text)
{
    // A step that ends because of Cancel is no failure to report: the cancellation is.
    if (m_cancelled)
        return;
    setProgress(100);
    QMessageBox::critical(m_parent, tr("Error"), text);
}

bool FontInstaller::advance(int value)
{
    setProgress(value);
    return !m_cancelled;
}

void FontInstaller::reportCancelled()
{
    // rm, like at the start: a link left in the folder's place goes, never what it points to.
    if (runProgram(QStringLiteral("rm"), {QStringLiteral("-rf"), m_stagingDir}).isEmpty())
        QMessageBox::information(m_parent, tr("Information"),
                                 tr("The font installation was cancelled. Nothing was installed, and the temporary folder %1 has been removed.")
                                     .arg(escaped(m_stagingDir)));
    else
        QMessageBox::warning(m_parent, tr("Warning"),
                             tr("The font installation was cancelled and nothing was installed, but the temporary folder %1 could not be removed.")
                                 .arg(escaped(m_stagingDir)));
}

void FontInstaller::setProgress(int value)
{
    // At 100 the dialog closes itself and forgets its value; setting 100 again would flash it up.
    if (value > m_progress.value() && m_progress.value() >= m_progress.minimum())
        m_progress.setValue(value);
}

#include "helper/helperactions.h"

#include "helper/requestids.h"
#include "keldmarkerlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr QLatin1String CharsetsDir{"/usr/share/cups/charsets"};
constexpr QLatin1String FontsDir{"/usr/share/cups/fonts"};
constexpr mode_t InstalledMode = 0644;

QString helperText(const char *text)
{
    return QCoreApplication::translate("KeldAdminMarkerHelper", text);
}

QString systemError()
{
    return QString::fromLocal8Bit(strerror(errno));
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// Ownership and mode go to the open file itself, so nothing a link points at is ever changed.
void makeRootOwned(int fd, const QString &path)
{
    if (::fchown(fd, 0, 0) != 0)
        qCWarning(KELD_MARKER) << "cannot give" << path << "to root:" << systemError();
    if (::fchmod(fd, InstalledMode) != 0)
        qCWarning(KELD_MARKER) << "cannot set the mode of" << path << ":" << systemError();
}

// QSaveFile writes through a symbolic link to its target; the link itself must go instead.
HelperResult removeSymlink(const QString &path)
{
    struct stat status;
    if (::lstat(nativePath(path).constData(), &status) != 0 || !S_ISLNK(status.st_mode))
        return HelperResult::success();
    if (::unlink(nativePath(path).constData()) != 0)
        return HelperResult::failure(systemError(), path);
    return HelperResult::success();
}

// The move has put a file at `path`; only a regular file may stay there.
HelperResult settleMovedFile(const QString &path)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat status;
    if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        makeRootOwned(fd, path);
        ::close(fd);
        return HelperResult::success();
    }
    if (fd >= 0)
        ::close(fd);
    ::unlink(nativePath(path).constData());
    return HelperResult::failure(helperText("Refused to install %1: not a regular file").arg(path), path);
}

QString moveErrorText(const QByteArray &standardError, const QString &source)
{
    // The message of mv ends at the first NUL, like a C string.
    const int nul = standardError.indexOf('\0');
    const QString text = QString::fromLocal8Bit(nul < 0 ? standardError : standardError.left(nul));
    return text.isEmpty() ? helperText("Unable to move %1").arg(source) : text;
}
}

HelperActions::HelperActions(const QString &root, CommandRunner &runner, RequestCheck::UserExists userExists)
    : m_root(QDir::cleanPath(root) == QLatin1String("/") ? QString() : QDir::cleanPath(root))
    , m_runner(runner)
    , m_userExists(std::move(userExists))
{
}

QString HelperActions::path(const QString &logicalPath) const
{
    return m_root + logicalPath;
}

QString HelperActions::stagingDir() const
{
    return path(RequestIds::StagingDir);
}

HelperResult HelperActions::update(const QVariantMap &arguments) const
{
    if (const auto problem = RequestCheck::checkUpdateRequest(arguments, m_userExists))
        return *problem;
    // A QVariantMap walks its keys in ascending order: every file before any group change.
    for (auto it = arguments.constBegin(); it != arguments.constEnd(); ++it) {
        if (RequestCheck::isFileKey(it.key())) {
            const HelperResult written = writeFile(it.key(), it.value().toByteArray());
            if (!written.ok)
                return written;
        } else if (RequestCheck::isGroupKey(it.key())) {
            changeGroup(it.key(), it.value().toStringList());
        }
    }
    return restartCups();
}

HelperResult HelperActions::writeFile(const QString &logicalPath, const QByteArray &content) const
{
    const QString target = path(logicalPath);
    const HelperResult unlinked = removeSymlink(target);
    if (!unlinked.ok)
        return unlinked;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return HelperResult::failure(file.errorString(), target);
    makeRootOwned(file.handle(), target);
    if (file.write(content) != content.size() || !file.commit())
        return HelperResult::failure(file.errorString(), target);
    return HelperResult::success();
}

void HelperActions::changeGroup(const QString &key, const QStringList &users) const
{
    const QString group = key.section(QLatin1Char(':'), 0, 0);
    const bool add = key.section(QLatin1Char(':'), 1) == QLatin1String("add");
    // Debian's addgroup refuses "addgroup user group"; adduser with two names is the same request.
    const QString program = add ? QStringLiteral("/usr/sbin/adduser") : QStringLiteral("/usr/sbin/delgroup");
    for (const QString &user : users) {
        const CommandRunner::Outcome outcome = m_runner.run(program, {QStringLiteral("--"), user, group});
        if (!outcome.succeeded())
            qCWarning(KELD_MARKER) << program << user << group << "failed:" << outcome.standardError;
    }
}

HelperResult HelperActions::restartCups() const
{
    if (!m_runner.run(QStringLiteral("systemctl"), {QStringLiteral("restart"), QStringLiteral("cups")}).succeeded())
        return HelperResult::failure(helperText("Unable to restart CUPS"));
    return HelperResult::success();
}

HelperResult HelperActions::installFont(const QVariantMap &arguments, uint callerUid) const
{
    if (const auto problem = RequestCheck::checkInstallFontRequest(arguments, stagingDir(), callerUid))
        return *problem;
    const HelperResult charset = moveIntoPlace(arguments.value(RequestIds::NameKey).toString(), CharsetsDir);
    if (!charset.ok)
        return charset;
    const QStringList fonts = arguments.value(RequestIds::FontsKey).toStringList();
    for (const QString &font : fonts) {
        const HelperResult moved = moveIntoPlace(font, FontsDir);
        if (!moved.ok)
            return moved;
    }
    return HelperResult::success();
}

HelperResult HelperActions::moveIntoPlace(const QString &name, QLatin1String logicalDir) const
{
    const QString source = stagingDir() + QLatin1Char('/') + name;
    const QString target = path(logicalDir) + QLatin1Char('/') + name;
    // -T: a directory or a link to one at the target must not take the file in instead of being replaced.
    const CommandRunner::Outcome outcome = m_runner.run(QStringLiteral("mv"), {QStringLiteral("-T"), QStringLiteral("--"), source, target}, MoveTimeoutMs);
    if (outcome.started && !outcome.finished)
        return HelperResult::failure(helperText("Moving %1 did not finish within 30 seconds").arg(source), source);
    if (!outcome.succeeded())
        return HelperResult::failure(moveErrorText(outcome.standardError, source), source);
    return settleMovedFile(target);
}

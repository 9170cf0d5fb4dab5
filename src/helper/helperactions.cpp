#include "helper/helperactions.h"

#include "system/systempaths.h"
#include "helper/requestids.h"
#include "helper/targetfolder.h"
#include "keldmarkerlog.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace
{
constexpr mode_t InstalledMode = 0644;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// Ownership and mode go to the open file itself, so nothing a link points at is ever changed.
void makeRootOwned(int fd, const QString &path)
{
    if (::fchown(fd, 0, 0) != 0)
        qCWarning(KELD_MARKER) << "cannot give" << path << "to root:" << systemErrorText(errno);
    if (::fchmod(fd, InstalledMode) != 0)
        qCWarning(KELD_MARKER) << "cannot set the mode of" << path << ":" << systemErrorText(errno);
}

// QSaveFile writes through a symbolic link to its target; the link itself must go instead.
HelperResult removeSymlink(const QString &path)
{
    struct stat status;
    if (::lstat(nativePath(path).constData(), &status) != 0 || !S_ISLNK(status.st_mode))
        return HelperResult::success();
    if (::unlink(nativePath(path).constData()) != 0)
        return HelperResult::failure(systemErrorText(errno), path);
    return HelperResult::success();
}

}

/// Everything an installfont request acts on, opened and checked before anything changes.
struct FontInstall {
    StagingFolder staging;
    TargetFolder charsets;
    TargetFolder fonts;
    std::vector<StagedFile> files; // the charset file first, then the fonts in list order
};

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
    if (const auto problem = RequestCheck::checkInstallFontArguments(arguments))
        return *problem;
    FontInstall install;
    if (const auto problem = prepareInstall(arguments, callerUid, &install))
        return *problem;
    for (std::size_t i = 0; i < install.files.size(); ++i) {
        const TargetFolder &target = i == 0 ? install.charsets : install.fonts;
        const HelperResult installed = target.install(install.files[i]);
        if (!installed.ok)
            return installed;
        install.staging.removeEntry(install.files[i]);
    }
    return HelperResult::success();
}

RequestCheck::Problem HelperActions::prepareInstall(const QVariantMap &arguments, uint callerUid, FontInstall *install) const
{
    const QStringList fonts = arguments.value(RequestIds::FontsKey).toStringList();
    const QStringList names = QStringList{arguments.value(RequestIds::NameKey).toString()} + fonts;
    if (auto problem = install->staging.open(stagingDir(), callerUid))
        return problem;
    install->files.resize(std::size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        const qint64 cap = i == 0 ? RequestCheck::MaxCharsetFileSize : RequestCheck::MaxFontFileSize;
        if (auto problem = install->staging.openEntry(names.at(i), cap, callerUid, &install->files[std::size_t(i)]))
            return problem;
    }
    if (auto problem = install->charsets.open(path(SystemPaths::CharsetsDir), install->files.front().sourcePath))
        return problem;
    // Without fonts the fonts folder is not needed, so its absence must not fail the charset install.
    if (fonts.isEmpty())
        return std::nullopt;
    return install->fonts.open(path(SystemPaths::FontsDir), install->files.at(1).sourcePath);
}

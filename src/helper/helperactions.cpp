#include "helper/helperactions.h"

#include "protocol/logicalpaths.h"
#include "protocol/requestids.h"
#include "helper/targetfolder.h"
#include "keldmarkerlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

/// One file an update request replaced, with what stood at its name before.
struct Replacement {
    QString path;
    TargetFolder folder;
    KeptEntry kept;
};

namespace
{
QString commandLine(const QString &program, const QStringList &arguments)
{
    return (QStringList{program} + arguments).join(QLatin1Char(' '));
}

// Why a command failed, naming it, in words an administrator can act on.
QString failureText(const QString &command, const CommandRunner::Outcome &outcome, int timeLimitMs)
{
    QString text;
    if (!outcome.started)
        text = helperText("%1 could not be started").arg(command);
    else if (!outcome.finished)
        return helperText("%1 did not finish within %2 seconds").arg(command).arg(timeLimitMs / 1000);
    else if (outcome.crashed)
        return helperText("%1 crashed").arg(command);
    else
        text = helperText("%1 failed with exit code %2").arg(command).arg(outcome.exitCode);
    // The first line of what the command said is usually the reason; the rest points at logs.
    const QString said = QString::fromLocal8Bit(outcome.standardError).trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    return said.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, said);
}

// Puts back, newest first, what each replaced name held; returns what could not be put back.
QString putBack(const std::vector<Replacement> &replaced)
{
    QStringList problems;
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
        const QString problem = it->folder.restore(it->kept);
        if (!problem.isEmpty())
            problems << QStringLiteral("%1: %2").arg(it->path, problem);
    }
    if (!problems.isEmpty())
        qCWarning(KELD_MARKER) << "could not put back" << problems;
    return problems.join(QLatin1String("; "));
}

void discardKept(const std::vector<Replacement> &replaced)
{
    for (const Replacement &replacement : replaced)
        replacement.folder.discard(replacement.kept);
}
}

/// Everything an installfont request acts on, opened and checked before anything changes.
struct FontInstall {
    StagingFolder staging;
    TargetFolder charsets;
    TargetFolder fonts;
    std::vector<StagedFile> files; // the charset file first, then the fonts in list order
};

HelperActions::HelperActions(const QString &root, CommandRunner &runner, RequestCheck::UserExists userExists, GroupMembership::Lookup isMember)
    : m_root(QDir::cleanPath(root) == QLatin1String("/") ? QString() : QDir::cleanPath(root))
    , m_runner(runner)
    , m_userExists(std::move(userExists))
    , m_isMember(std::move(isMember))
{
}

QString HelperActions::path(const QString &logicalPath) const
{
    return m_root + logicalPath;
}

QString HelperActions::stagingDir(uint callerUid) const
{
    return path(RequestIds::stagingDirFor(callerUid));
}

HelperResult HelperActions::update(const QVariantMap &arguments) const
{
    if (const auto problem = RequestCheck::checkUpdateRequest(arguments, m_userExists))
        return *problem;
    std::vector<Replacement> replaced;
    QStringList warnings;
    // A QVariantMap walks its keys in ascending order: every file before any group change.
    for (auto it = arguments.constBegin(); it != arguments.constEnd(); ++it) {
        if (RequestCheck::isFileKey(it.key())) {
            HelperResult written = replaceFile(it.key(), it.value().toByteArray(), &replaced);
            if (written.ok)
                continue;
            // A half-applied set of files could leave CUPS with a configuration nobody asked for.
            const QString notPutBack = putBack(replaced);
            if (!notPutBack.isEmpty())
                written.errorText += QLatin1Char(' ') + helperText("The files written before could not all be put back (%1).").arg(notPutBack);
            return written;
        }
        if (RequestCheck::isGroupKey(it.key()))
            warnings << changeGroup(it.key(), it.value().value<QByteArrayList>());
    }
    HelperResult result = restartCups(replaced);
    if (result.ok)
        discardKept(replaced);
    result.warnings = warnings;
    return result;
}

HelperResult HelperActions::replaceFile(const QString &logicalPath, const QByteArray &content, std::vector<Replacement> *replaced) const
{
    const QString target = path(logicalPath);
    const QFileInfo info(target);
    Replacement replacement{target, TargetFolder(), KeptEntry()};
    if (auto problem = replacement.folder.open(info.path(), target))
        return *problem;
    QString problem = replacement.folder.keep(info.fileName(), &replacement.kept);
    if (problem.isEmpty()) {
        // Listed before the write: a write that fails after its rename is put back too.
        replaced->push_back(std::move(replacement));
        problem = replaced->back().folder.write(info.fileName(), content);
    }
    if (problem.isEmpty())
        return HelperResult::success();
    return HelperResult::failure(helperText("Unable to write %1: %2").arg(target, problem), target);
}

QStringList HelperActions::changeGroup(const QString &key, const QByteArrayList &users) const
{
    const QString group = key.section(QLatin1Char(':'), 0, 0);
    const bool add = key.section(QLatin1Char(':'), 1) == QLatin1String("add");
    // Debian's addgroup refuses "addgroup user group"; adduser with two names is the same request.
    const QString program = add ? QStringLiteral("/usr/sbin/adduser") : QStringLiteral("/usr/sbin/delgroup");
    QStringList warnings;
    for (const QByteArray &user : users) {
        // Only a membership that really changes costs a command, whatever the caller sent.
        const std::optional<bool> member = m_isMember(user, group);
        if (member && *member == add)
            continue;
        // The check made sure this decoding gives the command exactly these bytes again.
        const QStringList arguments{QStringLiteral("--"), QFile::decodeName(user), group};
        const CommandRunner::Outcome outcome = m_runner.run(program, arguments, GroupCommandTimeLimitMs);
        if (outcome.succeeded())
            continue;
        const char *text = add ? "Unable to add %1 to the group %2: %3." : "Unable to remove %1 from the group %2: %3.";
        warnings << helperText(text).arg(QString::fromUtf8(user), group, failureText(commandLine(program, arguments), outcome, GroupCommandTimeLimitMs));
        qCWarning(KELD_MARKER) << warnings.constLast();
    }
    return warnings;
}

QString HelperActions::restartProblem() const
{
    const QString program = QStringLiteral("systemctl");
    const QStringList arguments{QStringLiteral("restart"), QStringLiteral("cups")};
    const CommandRunner::Outcome outcome = m_runner.run(program, arguments, RestartTimeLimitMs);
    return outcome.succeeded() ? QString() : failureText(commandLine(program, arguments), outcome, RestartTimeLimitMs);
}

// A configuration CUPS rejects must not stop all printing: the previous one goes back and CUPS gets a second start.
HelperResult HelperActions::restartCups(const std::vector<Replacement> &replaced) const
{
    const QString problem = restartProblem();
    if (problem.isEmpty())
        return HelperResult::success();
    const QString notPutBack = putBack(replaced);
    const bool runsAgain = restartProblem().isEmpty();
    QString outcome;
    if (notPutBack.isEmpty())
        outcome = runsAgain ? helperText("The previous configuration was restored and CUPS runs again.")
                            : helperText("The previous configuration was restored, but CUPS did not start again.");
    else
        outcome = (runsAgain ? helperText("The previous configuration could not be restored (%1), but CUPS runs again.")
                             : helperText("The previous configuration could not be restored (%1), and CUPS did not start again."))
                      .arg(notPutBack);
    // KAuth hands the program only the text of a failed reply, so the text itself says what became of the system.
    HelperResult result = HelperResult::failure(helperText("Unable to restart CUPS") + QStringLiteral(" (%1). ").arg(problem) + outcome);
    result.restored = notPutBack.isEmpty() && runsAgain;
    return result;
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
    if (auto problem = install->staging.open(stagingDir(callerUid), callerUid))
        return problem;
    install->files.resize(std::size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        const qint64 cap = i == 0 ? RequestCheck::MaxCharsetFileSize : RequestCheck::MaxFontFileSize;
        if (auto problem = install->staging.openEntry(names.at(i), cap, callerUid, &install->files[std::size_t(i)]))
            return problem;
    }
    if (auto problem = install->charsets.open(path(LogicalPaths::CharsetsDir), install->files.front().sourcePath))
        return problem;
    // Without fonts the fonts folder is not needed, so its absence must not fail the charset install.
    if (fonts.isEmpty())
        return std::nullopt;
    return install->fonts.open(path(LogicalPaths::FontsDir), install->files.at(1).sourcePath);
}

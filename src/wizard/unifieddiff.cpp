/*
 * Sorts unified-diff lines into kinds for colouring, and produces a unified diff of two byte texts
 * by running the system diff program. unifiedDiff writes both texts to files in a temporary folder
 * and runs diff -u on them in the C locale, using labels in place of the temporary paths. It waits
 * with no time limit and reads diff's output as UTF-8. The folder and its files are removed when
 * the function returns.
 */
#include "unifieddiff.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

DiffLineKind diffLineKind(QStringView line)
{
    // Header prefixes are tested before the single '+' and '-', because "--- " and "+++ " would
    // also match those. The first prefix that matches decides the kind.
    if (line.startsWith(QLatin1String("--- ")) || line.startsWith(QLatin1String("+++ ")))
        return DiffLineKind::FileHeader;
    if (line.startsWith(QLatin1String("@@")))
        return DiffLineKind::Hunk;
    if (line.startsWith(QLatin1Char('+')))
        return DiffLineKind::Added;
    if (line.startsWith(QLatin1Char('-')))
        return DiffLineKind::Removed;
    if (line.isEmpty() || line.startsWith(QLatin1Char(' ')))
        return DiffLineKind::Context;
    return DiffLineKind::Note;
}

static bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    // Writing succeeds only if the file opens, every byte is written and the flush works. A short
    // write falls through to the error, which carries the file's own error string.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    *error = QCoreApplication::translate("UnifiedDiff", "Unable to write %1: %2").arg(path, file.errorString());
    return false;
}

bool unifiedDiff(const QByteArray &current, const QByteArray &proposed, const QString &name, QString *diff, QString *error)
{
    // Cleared first, so that diff is empty on every failed return.
    diff->clear();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("diff"));
    if (program.isEmpty()) {
        *error = QCoreApplication::translate("UnifiedDiff", "The program \"diff\" was not found.");
        return false;
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        *error = QCoreApplication::translate("UnifiedDiff", "Unable to create a temporary folder: %1").arg(folder.errorString());
        return false;
    }
    const QString currentPath = folder.filePath(QStringLiteral("current"));
    const QString proposedPath = folder.filePath(QStringLiteral("new"));
    // The second file is written only if the first write worked, so error holds the first failure.
    if (!writeWhole(currentPath, current, error) || !writeWhole(proposedPath, proposed, error))
        return false;

    QProcess process;
    // diff translates its notes ("No newline at end of file"); the colouring reads them by their prefix only,
    // but one language in one view reads better.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    // "--" ends the options, so the two paths are never read as options. The labels replace the
    // temporary paths in the header lines.
    process.start(program,
                  {QStringLiteral("-u"),
                   QStringLiteral("--label"), QCoreApplication::translate("UnifiedDiff", "%1 (current)").arg(name),
                   QStringLiteral("--label"), QCoreApplication::translate("UnifiedDiff", "%1 (new)").arg(name),
                   QStringLiteral("--"), currentPath, proposedPath});
    // A crash counts as a failure here, just like a process that could not be started.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
        *error = QCoreApplication::translate("UnifiedDiff", "Unable to run diff: %1").arg(process.errorString());
        return false;
    }
    // 0: the same, 1: different, anything else: trouble.
    if (process.exitCode() > 1) {
        *error = QCoreApplication::translate("UnifiedDiff", "diff failed: %1").arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    *diff = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

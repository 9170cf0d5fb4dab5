#pragma once

#include "fonts/installprogressdialog.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>

/**
 * Turns four TrueType files into Type 42 fonts with the converter script,
 * writes their charset file and has the root helper install both.
 *
 * Everything is prepared in the caller's own staging folder below its
 * runtime folder, which only this user can enter: the folder is made anew
 * with mode 0700 and every file in it is written 0600 by this class, so
 * nobody else can plant, swap or change what the helper installs. External
 * programs run while the progress dialog keeps painting; its Cancel button
 * stops them, and a program that outlives the time limit is stopped too.
 * One installation runs at a time, since each empties the one staging folder.
 */
class FontInstaller
{
    Q_DECLARE_TR_FUNCTIONS(FontInstaller)

public:
    /// Runs the whole installation and reports its outcome in message boxes parented to `parent`.
    /// Does nothing while another installation runs.
    static void install(const QString &fontName, const QString &normal, const QString &oblique, const QString &bold,
                        const QString &boldOblique, QWidget *parent);
    static bool isRunning();

    /// How long the conversion of one font may run.
    static std::chrono::milliseconds timeLimit();
    static void setTimeLimit(std::chrono::milliseconds limit);

private:
    explicit FontInstaller(QWidget *parent);

    void run(const QString &fontName, const QStringList &trueTypePaths);
    bool prepare(const QString &fontName, const QStringList &trueTypePaths);
    void sendRequest(const QString &fontName, const QStringList &trueTypePaths);
    bool removeStagingDir();
    bool createStagingDir();
    bool stage(const QStringList &trueTypePaths);
    bool convertStaged();
    bool writeCharset(const QString &fontName, const QStringList &trueTypePaths);
    static constexpr std::chrono::milliseconds NoLimit = std::chrono::milliseconds::max();
    QString runProgram(const QString &program, const QStringList &arguments, std::chrono::milliseconds limitAfter = NoLimit);
    void fail(const QString &text);
    bool advance(int value);
    void setProgress(int value);
    void reportCancelled();

    QWidget *m_parent;
    InstallProgressDialog m_progress;
    QString m_stagingDir;
    /// The staged copies, each TrueType file once, in style order.
    QStringList m_staged;
    /// The file each staged copy was made from, as the user chose it: what messages name.
    QStringList m_stagedSources;
    bool m_cancelled = false;
};

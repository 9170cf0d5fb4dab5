#pragma once

#include <QCoreApplication>
#include <QProgressDialog>
#include <QStringList>

/**
 * Turns four TrueType files into Type 42 fonts with the converter script,
 * writes their charset file and has the root helper install both.
 *
 * Everything is prepared in the caller's own staging folder below its
 * runtime folder, which only this user can enter: the folder is made anew
 * with mode 0700 and every file in it is written 0600 by this class, so
 * nobody else can plant, swap or change what the helper installs. External
 * programs run while the progress dialog keeps painting.
 */
class FontInstaller
{
    Q_DECLARE_TR_FUNCTIONS(FontInstaller)

public:
    /// Runs the whole installation and reports its outcome in message boxes parented to `parent`.
    static void install(const QString &fontName, const QString &normal, const QString &oblique, const QString &bold,
                        const QString &boldOblique, QWidget *parent);

private:
    explicit FontInstaller(QWidget *parent);

    void run(const QString &fontName, const QStringList &trueTypePaths);
    bool removeStagingDir();
    bool createStagingDir();
    bool stage(const QStringList &trueTypePaths);
    bool convertStaged();
    bool writeCharset(const QString &fontName, const QStringList &trueTypePaths);
    void fail(const QString &text);
    void setProgress(int value);

    QWidget *m_parent;
    QProgressDialog m_progress;
    QString m_stagingDir;
    /// The staged copies, each TrueType file once, in style order.
    QStringList m_staged;
    /// The file each staged copy was made from, as the user chose it: what messages name.
    QStringList m_stagedSources;
};

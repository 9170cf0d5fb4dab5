#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QVector>

/**
 * Replaces several files together, each whole or not at all.
 *
 * `stage` writes the new content into a fresh file beside the target and syncs
 * it, so a full disk fails there, before anything visible has changed.
 * `commit` renames every staged file over its name (a link at the name is
 * replaced itself, never followed) and syncs the folders; the previous file
 * is held as a second name until all names are replaced, so that a failure
 * halfway puts every file already replaced back. Whatever is not committed
 * is removed when the object goes: no temporary file is left behind.
 */
class FileReplacement
{
    Q_DECLARE_TR_FUNCTIONS(FileReplacement)

public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;
    ~FileReplacement();

    /// Writes `content` for `path`; the file itself is not touched yet. The error names the file and the system's reason.
    bool stage(const QString &path, const QByteArray &content, QString *errorText);

    /// Puts every staged file in place, or none of them. The error names the file that failed.
    bool commit(QString *errorText);

private:
    struct Entry {
        QString path;
        QString staged;
        QString previous; ///< second name of the replaced file; empty when there was none
        bool replaced = false;
    };

    bool replace(Entry &entry, QString *errorText);
    void putBack();
    void syncFolders() const;

    QVector<Entry> m_entries;
};

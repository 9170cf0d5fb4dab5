#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

/// What a line of a unified diff is, for colouring it.
enum class DiffLineKind {
    FileHeader, ///< "--- old" or "+++ new"
    Hunk, ///< "@@ -1,3 +1,4 @@"
    Added, ///< "+text"
    Removed, ///< "-text"
    Context, ///< " text"
    Note, ///< "\ No newline at end of file" and anything else diff says
};

DiffLineKind diffLineKind(QStringView line);

/**
 * Runs diffutils' `diff -u` on two texts and puts its output in `diff`: empty
 * when the texts are equal. Both texts go to temporary files of our own, so
 * diff never opens a file we were not able to read ourselves; the headers name
 * `name` with "(current)" and "(new)", in the user's language. Returns false with a sentence in
 * `error` when diff cannot be run or fails.
 */
bool unifiedDiff(const QByteArray &current, const QByteArray &proposed, const QString &name, QString *diff, QString *error);

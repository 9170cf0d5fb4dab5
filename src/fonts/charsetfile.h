#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/**
 * Names and contents of what a font installation puts into the CUPS data
 * folders: the charset file and the Type 42 fonts it lists.
 */
namespace CharsetFile
{
/// The prefix every charset file name of an installed font begins with.
inline const QLatin1String NamePrefix{"utf-8."};

/// The charset file name for a font name the user typed: the prefix is added unless it is already there (case-sensitive).
QString charsetName(const QString &fontName);

/**
 * The Type 42 file name the converter leaves beside a TrueType file: its
 * name without the last suffix, then ".t42" (Sans.Bold.ttf gives
 * Sans.Bold.t42). The conflict check and the installer both name fonts
 * with this, so what the check looks for is what gets installed.
 */
QString type42FileName(const QString &trueTypePath);

/**
 * The twelve-line charset text for the four Type 42 names, given in style
 * order (normal, oblique, bold, bold oblique); the columns follow CUPS
 * (normal, bold, italic, bold italic). Names are written as their file
 * system bytes, since the filters open the fonts by exactly these bytes.
 */
QByteArray charsetText(const QString &normal, const QString &oblique, const QString &bold, const QString &boldOblique);

/**
 * The logical paths an installation of `fontName` with these TrueType files
 * (style order) would write: the charset file, then one Type 42 file per style.
 */
QStringList installedPaths(const QString &fontName, const QStringList &trueTypePaths);
}

/*
 * Derives the charset file name, the Type 42 file names, the charset text and the install paths
 * from a font name and its TrueType files.
 */
#include "fonts/charsetfile.h"

#include "system/systempaths.h"

#include <QFile>
#include <QFileInfo>

namespace CharsetFile
{
QString charsetName(const QString &fontName)
{
    // For example "Sans" gives "utf-8.Sans", while "utf-8.Sans" stays as it is.
    return fontName.startsWith(NamePrefix) ? fontName : NamePrefix + fontName;
}

QString type42FileName(const QString &trueTypePath)
{
    return QFileInfo(trueTypePath).completeBaseName() + QLatin1String(".t42");
}

QByteArray charsetText(const QString &normal, const QString &oblique, const QString &bold, const QString &boldOblique)
{
    static const char *const blocks[] = {"0000 00FF", "0100 01FF", "0200 02FF", "0300 03FF", "0400 04FF", "1E00 1EFF",
                                         "2000 20FF", "2100 21FF", "2300 23FF", "2400 24FF", "2500 25FF", "2600 26FF"};
    QByteArray fonts;
    for (const QString &name : {normal, bold, oblique, boldOblique})
        fonts += ' ' + QFile::encodeName(name);
    QByteArray text;
    // Each block gives one line; with normal a, oblique b, bold c and bold oblique d the first is
    // "0000 00FF ltor single a.t42 c.t42 b.t42 d.t42".
    for (const char *block : blocks)
        text += QByteArray(block) + " ltor single" + fonts + '\n';
    return text;
}

QStringList installedPaths(const QString &fontName, const QStringList &trueTypePaths)
{
    QStringList paths{SystemPaths::CharsetsDir + QLatin1Char('/') + charsetName(fontName)};
    for (const QString &trueTypePath : trueTypePaths)
        paths << SystemPaths::FontsDir + QLatin1Char('/') + type42FileName(trueTypePath);
    return paths;
}
}

/*
 * Lists translation folders in search order: beside the executable, then the installed folder.
 */
#include "system/translationfolders.h"

#include <QCoreApplication>

QStringList translationFolders()
{
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"), QStringLiteral(KELD_TRANSLATIONS_DIR)};
}

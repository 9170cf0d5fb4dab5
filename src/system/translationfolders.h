#pragma once

#include <QStringList>

/// Where the program's translations are: beside the program (the build tree), then where it was installed.
QStringList translationFolders();

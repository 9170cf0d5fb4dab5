#pragma once

#include "helper/helperresult.h"

#include <QVariantMap>

#include <functional>
#include <optional>

/**
 * Checks of a whole request before the helper acts on any part of it.
 *
 * The helper runs as root for anybody polkit lets through, so every value is
 * hostile until shown otherwise; a refused request must change nothing. Each
 * check returns the refusal, or nothing when the value is acceptable.
 */
namespace RequestCheck
{
using UserExists = std::function<bool(const QString &user)>;
using Problem = std::optional<HelperResult>;

constexpr int MaxFileContentSize = 1024 * 1024;
constexpr int MaxNameBytes = 255;

bool isFileKey(const QString &key);
bool isGroupKey(const QString &key);

/// Looks the user up in the system's user database.
bool systemUserExists(const QString &user);

Problem checkPlainFileName(const QString &name);
Problem checkUserName(const QString &user, const UserExists &userExists);
Problem checkUpdateRequest(const QVariantMap &arguments, const UserExists &userExists);

/// Checks the entry itself, never what a symbolic link there points at.
Problem checkStagingDir(const QString &path, uint ownerUid);
Problem checkStagedFile(const QString &path, uint ownerUid);
Problem checkInstallFontRequest(const QVariantMap &arguments, const QString &stagingDir, uint callerUid);
}

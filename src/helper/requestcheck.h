#pragma once

#include "helper/helperresult.h"

#include <QVariantMap>

#include <functional>
#include <optional>

struct stat;

/**
 * Checks of a whole request before the helper acts on any part of it.
 *
 * The helper runs as root for anybody polkit lets through, so every value is
 * hostile until shown otherwise; a refused request must change nothing. Each
 * check returns the refusal, or nothing when the value is acceptable.
 */
namespace RequestCheck
{
/// User names travel as the user database's own bytes (a QByteArrayList per group key), so no encoding stands between the program's list and the look-ups here.
using UserExists = std::function<bool(const QByteArray &user)>;
using Problem = std::optional<HelperResult>;

constexpr int MaxFileContentSize = 1024 * 1024;
constexpr int MaxNameBytes = 255;
// The helper copies staged files as root; a cap keeps a hostile caller from filling the system disk.
constexpr qint64 MaxCharsetFileSize = 64 * 1024;
constexpr qint64 MaxFontFileSize = 16 * 1024 * 1024;

bool isFileKey(const QString &key);
bool isGroupKey(const QString &key);

/// Looks the user up in the system's user database.
bool systemUserExists(const QByteArray &user);

Problem checkPlainFileName(const QString &name);
/// A name the group commands get unchanged and cannot take for an option: no leading '-', no blanks, slashes or colons.
Problem checkUserName(const QByteArray &user, const UserExists &userExists);
/// The caller's token, and the withdrawal flag when present; both actions carry them.
Problem checkRequestToken(const QVariantMap &arguments);
Problem checkUpdateRequest(const QVariantMap &arguments, const UserExists &userExists);

/// Types and names of an installfont request; a name listed twice is refused.
Problem checkInstallFontArguments(const QVariantMap &arguments);
/// Judge what fstat said of an open descriptor, so the checked object is the one used afterwards.
Problem checkStagingDirStatus(const QString &path, const struct stat &status, uint ownerUid);
Problem checkStagedFileStatus(const QString &path, const struct stat &status, uint ownerUid, qint64 maxSize);
}

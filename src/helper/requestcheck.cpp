/*
 * Validates helper request values before any of them is acted on, each check returning a
 * translated refusal that names the bad value, or nothing. Update requests are walked key by key.
 * File keys need byte content within the cap. Group keys need lists of user names that pass
 * syntax, encoding round-trip and existence, in that order, and any other key is passed over. Font
 * install requests need a name and a list of distinct plain file names, and staged objects are
 * judged from a stat result handed in.
 */
#include "helper/requestcheck.h"

#include "protocol/requestids.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <pwd.h>
#include <sys/stat.h>

namespace
{
// The value fills %1 of the translated text; the file name, when given, becomes the result's
// failing path.
HelperResult refusal(const char *text, const QString &value, const QString &fileName = QString())
{
    return HelperResult::failure(helperText(text).arg(value), fileName);
}

// What Debian's tools accept, plus '@' for fully qualified domain accounts and any
// byte of a multibyte character; never a leading '-', a blank, a control character, '/' or ':'.
bool isPlainUserName(const QByteArray &user)
{
    const auto isNameByte = [](uchar byte, bool first) {
        const bool letterOrDigit = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        // first is true only at index 0, which keeps '.', '@' and '-' out of the leading position;
        // bytes of 0x80 and up pass unexamined, so only ASCII bytes can fail a name.
        return letterOrDigit || byte == '_' || byte >= 0x80 || (!first && (byte == '.' || byte == '@' || byte == '-'));
    };
    // One trailing '$' is skipped by the byte check: "pc1$" is judged as "pc1", while "$" alone,
    // like an empty name, leaves length 0 and is refused.
    const int length = user.endsWith('$') ? user.size() - 1 : user.size();
    if (length <= 0)
        return false;
    for (int i = 0; i < length; ++i) {
        if (!isNameByte(uchar(user.at(i)), i == 0))
            return false;
    }
    return true;
}

bool isStringList(const QVariant &value)
{
    return value.userType() == QMetaType::QStringList;
}

// Missing keys count as empty, as the program never leaves them out on purpose.
std::optional<QString> stringArgument(const QVariantMap &arguments, QLatin1String key)
{
    const QVariant value = arguments.value(key, QString());
    if (value.userType() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QStringList> stringListArgument(const QVariantMap &arguments, QLatin1String key)
{
    const QVariant value = arguments.value(key, QStringList());
    if (!isStringList(value))
        return std::nullopt;
    return value.toStringList();
}

RequestCheck::Problem checkFileValue(const QString &key, const QVariant &value)
{
    if (value.userType() != QMetaType::QByteArray)
        return refusal("Refused value of \"%1\": not file content", key);
    if (value.toByteArray().size() > RequestCheck::MaxFileContentSize)
        return refusal("Refused value of \"%1\": larger than 1 MiB", key);
    return std::nullopt;
}

RequestCheck::Problem checkGroupValue(const QString &key, const QVariant &value, const RequestCheck::UserExists &userExists)
{
    if (value.userType() != QMetaType::QByteArrayList)
        return refusal("Refused value of \"%1\": not a list of user names", key);
    const QByteArrayList users = value.value<QByteArrayList>();
    // The first bad name refuses the whole key; an empty list passes and leaves nothing to change.
    for (const QByteArray &user : users) {
        if (const auto problem = RequestCheck::checkUserName(user, userExists))
            return problem;
    }
    return std::nullopt;
}
}

bool RequestCheck::isFileKey(const QString &key)
{
    static const QSet<QString> keys{RequestIds::MarkerTemplateKey, RequestIds::CupsdConfKey, RequestIds::MarkerVariablesKey};
    return keys.contains(key);
}

bool RequestCheck::isGroupKey(const QString &key)
{
    static const QSet<QString> keys{RequestIds::LpadminAddKey, RequestIds::LpadminRemoveKey, RequestIds::LpmacAddKey, RequestIds::LpmacRemoveKey};
    return keys.contains(key);
}

bool RequestCheck::systemUserExists(const QByteArray &user)
{
    // A null result covers both an unknown user and a failed look-up; either one refuses the name.
    return ::getpwnam(user.constData()) != nullptr;
}

RequestCheck::Problem RequestCheck::checkPlainFileName(const QString &name)
{
    // A name must denote a single directory entry: not empty, ".", "..", nothing with '/' or NUL,
    // and at most 255 UTF-8 bytes. For example, "a/b" and ".." fail, while "font.ttf" passes.
    const bool plain = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
        && !name.contains(QChar(0)) && name.toUtf8().size() <= MaxNameBytes;
    if (plain)
        return std::nullopt;
    return refusal("Refused file name \"%1\": not a plain file name", name);
}

RequestCheck::Problem RequestCheck::checkUserName(const QByteArray &user, const UserExists &userExists)
{
    const QString shown = QString::fromUtf8(user);
    if (user.size() > MaxNameBytes || !isPlainUserName(user))
        return refusal("Refused user name \"%1\": not a valid user name", shown);
    // The group commands get their arguments through the locale's encoding; a name it cannot carry would name somebody else.
    if (QFile::encodeName(QFile::decodeName(user)) != user)
        return refusal("Refused user name \"%1\": not in the system's character encoding", shown);
    if (!userExists(user))
        return refusal("Refused user name \"%1\": no such user", shown);
    return std::nullopt;
}

RequestCheck::Problem RequestCheck::checkRequestToken(const QVariantMap &arguments)
{
    // Built once. \A and \z anchor the whole string, so the token must be exactly
    // RequestTokenLength lowercase hex digits; uppercase digits or a trailing newline fail.
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9a-f]{%1}\\z").arg(RequestIds::RequestTokenLength));
    const QVariant token = arguments.value(RequestIds::RequestTokenKey);
    // A missing key gives an invalid QVariant, which fails the type test like any non-string.
    if (token.userType() != QMetaType::QString || !pattern.match(token.toString()).hasMatch())
        return refusal("Refused value of \"%1\": not a request token", RequestIds::RequestTokenKey);
    // The withdrawal flag may be absent, but when present it must be a real bool; a string such as
    // "true" is refused.
    if (arguments.contains(RequestIds::WithdrawKey) && arguments.value(RequestIds::WithdrawKey).userType() != QMetaType::Bool)
        return refusal("Refused value of \"%1\": not true or false", RequestIds::WithdrawKey);
    return std::nullopt;
}

RequestCheck::Problem RequestCheck::checkUpdateRequest(const QVariantMap &arguments, const UserExists &userExists)
{
    for (auto it = arguments.constBegin(); it != arguments.constEnd(); ++it) {
        Problem problem;
        if (isFileKey(it.key()))
            problem = checkFileValue(it.key(), it.value());
        else if (isGroupKey(it.key()))
            problem = checkGroupValue(it.key(), it.value(), userExists);
        if (problem)
            return problem;
    }
    return std::nullopt;
}

RequestCheck::Problem RequestCheck::checkStagingDirStatus(const QString &path, const struct stat &status, uint ownerUid)
{
    // Ownership must match the caller's uid exactly, so a root-owned directory passes only when
    // root is the caller.
    if (!S_ISDIR(status.st_mode))
        return refusal("Refused staging directory %1: not a directory", path, path);
    if (status.st_uid != ownerUid)
        return refusal("Refused staging directory %1: not owned by the requesting user", path, path);
    // Anybody else who may write there could swap a staged file between the caller's request and the install.
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return refusal("Refused staging directory %1: writable by others than its owner", path, path);
    return std::nullopt;
}

RequestCheck::Problem RequestCheck::checkStagedFileStatus(const QString &path, const struct stat &status, uint ownerUid, qint64 maxSize)
{
    if (!S_ISREG(status.st_mode))
        return refusal("Refused staged file %1: not a regular file", path, path);
    if (status.st_uid != ownerUid)
        return refusal("Refused staged file %1: not owned by the requesting user", path, path);
    // A second name may belong to a file the caller does not control the fate of.
    if (status.st_nlink != 1)
        return refusal("Refused staged file %1: has more than one name", path, path);
    // Whoever else may write it could change the content between the check and the copy.
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return refusal("Refused staged file %1: writable by others than its owner", path, path);
    // Exactly maxSize bytes still passes: with the charset cap of 65536, a 65536-byte file is
    // accepted and one of 65537 bytes is refused.
    if (status.st_size > maxSize)
        return HelperResult::failure(helperText("Refused staged file %1: larger than %2 bytes").arg(path).arg(maxSize), path);
    return std::nullopt;
}

RequestCheck::Problem RequestCheck::checkInstallFontArguments(const QVariantMap &arguments)
{
    // A missing name reads as an empty string and is then refused by checkPlainFileName; a missing
    // font list reads as empty and passes.
    const std::optional<QString> name = stringArgument(arguments, RequestIds::NameKey);
    if (!name)
        return refusal("Refused value of \"%1\": not a file name", RequestIds::NameKey);
    const std::optional<QStringList> fonts = stringListArgument(arguments, RequestIds::FontsKey);
    if (!fonts)
        return refusal("Refused value of \"%1\": not a list of file names", RequestIds::FontsKey);
    QSet<QString> seen;
    // The charset name comes first, then the fonts in list order, and the first bad or repeated
    // entry ends the check: name "a" with fonts ["b", "a"] is refused at the second "a".
    for (const QString &entry : QStringList{*name} + *fonts) {
        if (auto problem = checkPlainFileName(entry))
            return problem;
        // One staged file can be installed only once: the first install removes it.
        if (seen.contains(entry))
            return refusal("Refused file name \"%1\": listed twice", entry);
        seen.insert(entry);
    }
    return std::nullopt;
}

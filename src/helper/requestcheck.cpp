#include "helper/requestcheck.h"

#include "helper/requestids.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <pwd.h>
#include <string.h>
#include <sys/stat.h>

namespace
{
QString helperText(const char *text)
{
    return QCoreApplication::translate("KeldAdminMarkerHelper", text);
}

HelperResult refusal(const char *text, const QString &value, const QString &fileName = QString())
{
    return HelperResult::failure(helperText(text).arg(value), fileName);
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
    if (!isStringList(value))
        return refusal("Refused value of \"%1\": not a list of user names", key);
    const QStringList users = value.toStringList();
    for (const QString &user : users) {
        if (const auto problem = RequestCheck::checkUserName(user, userExists))
            return problem;
    }
    return std::nullopt;
}

RequestCheck::Problem lstatProblem(const char *text, const QString &path, struct stat *status)
{
    if (::lstat(QFile::encodeName(path).constData(), status) == 0)
        return std::nullopt;
    return HelperResult::failure(helperText(text).arg(path, QString::fromLocal8Bit(strerror(errno))), path);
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

bool RequestCheck::systemUserExists(const QString &user)
{
    return ::getpwnam(user.toLocal8Bit().constData()) != nullptr;
}

RequestCheck::Problem RequestCheck::checkPlainFileName(const QString &name)
{
    const bool plain = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
        && !name.contains(QChar(0)) && name.toUtf8().size() <= MaxNameBytes;
    if (plain)
        return std::nullopt;
    return refusal("Refused file name \"%1\": not a plain file name", name);
}

RequestCheck::Problem RequestCheck::checkUserName(const QString &user, const UserExists &userExists)
{
    // What Debian's tools accept, plus '@' for fully qualified domain accounts; never a leading '-'.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_][A-Za-z0-9_.@-]*\\$?\\z"));
    if (user.toUtf8().size() > MaxNameBytes || !pattern.match(user).hasMatch())
        return refusal("Refused user name \"%1\": not a valid user name", user);
    if (!userExists(user))
        return refusal("Refused user name \"%1\": no such user", user);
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

RequestCheck::Problem RequestCheck::checkStagingDir(const QString &path, uint ownerUid)
{
    struct stat status;
    if (auto problem = lstatProblem("Refused staging directory %1: %2", path, &status))
        return problem;
    if (!S_ISDIR(status.st_mode))
        return refusal("Refused staging directory %1: not a directory", path, path);
    if (status.st_uid != ownerUid)
        return refusal("Refused staging directory %1: not owned by the requesting user", path, path);
    if (status.st_mode & S_IWOTH)
        return refusal("Refused staging directory %1: writable by others", path, path);
    return std::nullopt;
}

RequestCheck::Problem RequestCheck::checkStagedFile(const QString &path, uint ownerUid)
{
    struct stat status;
    if (auto problem = lstatProblem("Refused staged file %1: %2", path, &status))
        return problem;
    if (!S_ISREG(status.st_mode))
        return refusal("Refused staged file %1: not a regular file", path, path);
    if (status.st_uid != ownerUid)
        return refusal("Refused staged file %1: not owned by the requesting user", path, path);
    return std::nullopt;
}

RequestCheck::Problem RequestCheck::checkInstallFontRequest(const QVariantMap &arguments, const QString &stagingDir, uint callerUid)
{
    const std::optional<QString> name = stringArgument(arguments, RequestIds::NameKey);
    if (!name)
        return refusal("Refused value of \"%1\": not a file name", RequestIds::NameKey);
    const std::optional<QStringList> fonts = stringListArgument(arguments, RequestIds::FontsKey);
    if (!fonts)
        return refusal("Refused value of \"%1\": not a list of file names", RequestIds::FontsKey);
    const QStringList names = QStringList{*name} + *fonts;
    for (const QString &entry : names) {
        if (auto problem = checkPlainFileName(entry))
            return problem;
    }
    if (auto problem = checkStagingDir(stagingDir, callerUid))
        return problem;
    for (const QString &entry : names) {
        if (auto problem = checkStagedFile(stagingDir + QLatin1Char('/') + entry, callerUid))
            return problem;
    }
    return std::nullopt;
}

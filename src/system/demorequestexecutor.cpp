#include "system/demorequestexecutor.h"

#include "system/filereplacement.h"
#include "system/systempaths.h"
#include "protocol/requestids.h"
#include "keldmarkerlog.h"

#include <QFile>

#include <unistd.h>

namespace
{
bool isFileKey(const QString &key)
{
    return key == RequestIds::MarkerVariablesKey || key == RequestIds::CupsdConfKey || key == RequestIds::MarkerTemplateKey;
}

bool isGroupKey(const QString &key)
{
    return key == RequestIds::LpadminAddKey || key == RequestIds::LpadminRemoveKey || key == RequestIds::LpmacAddKey
        || key == RequestIds::LpmacRemoveKey;
}

// Names arrive from the font installer; even in the demo they must not climb out of the sysroot.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

PrivilegedRequest::Result failure(const QString &text)
{
    return {false, text};
}

const PrivilegedRequest::Result success{true, QString()};
}

DemoRequestExecutor::DemoRequestExecutor(const QString &sysroot, const QString &stagingDir)
    : m_sysroot(sysroot)
    , m_stagingDir(stagingDir)
{
}

QString DemoRequestExecutor::stagingDir()
{
    return SystemPaths::resolve(RequestIds::stagingDirFor(::getuid()));
}

PrivilegedRequest::Result DemoRequestExecutor::execute(const QString &action, const QVariantMap &arguments) const
{
    if (action == QLatin1String("update"))
        return update(arguments);
    if (action == QLatin1String("installfont"))
        return installFont(arguments);
    return failure(tr("Unknown privileged action \"%1\"").arg(action));
}

PrivilegedRequest::Result DemoRequestExecutor::update(const QVariantMap &arguments) const
{
    FileReplacement replacement;
    QString errorText;
    for (auto it = arguments.constBegin(); it != arguments.constEnd(); ++it) {
        if (isFileKey(it.key()) && !stageFile(replacement, it.key(), it.value(), &errorText))
            return failure(errorText);
    }
    if (!replacement.commit(&errorText))
        return failure(errorText);
    for (auto it = arguments.constBegin(); it != arguments.constEnd(); ++it) {
        if (isGroupKey(it.key()))
            qCDebug(KELD_MARKER) << "demo system: not changing groups" << it.key() << it.value().value<QByteArrayList>();
    }
    qCDebug(KELD_MARKER) << "demo system: not restarting CUPS";
    return success;
}

bool DemoRequestExecutor::stageFile(FileReplacement &replacement, const QString &key, const QVariant &value, QString *errorText) const
{
    if (value.userType() != QMetaType::QByteArray) {
        *errorText = tr("Refused value of \"%1\": not file content").arg(key);
        return false;
    }
    return replacement.stage(m_sysroot + key, value.toByteArray(), errorText);
}

PrivilegedRequest::Result DemoRequestExecutor::installFont(const QVariantMap &arguments) const
{
    const QString charset = arguments.value(RequestIds::NameKey).toString();
    const QStringList fonts = arguments.value(RequestIds::FontsKey).toStringList();
    for (const QString &name : QStringList{charset} + fonts) {
        if (!isPlainFileName(name))
            return failure(tr("Refused file name \"%1\": not a plain file name").arg(name));
    }
    FileReplacement replacement;
    QString errorText;
    if (!stageFont(replacement, charset, SystemPaths::CharsetsDir, &errorText))
        return failure(errorText);
    for (const QString &font : fonts) {
        if (!stageFont(replacement, font, SystemPaths::FontsDir, &errorText))
            return failure(errorText);
    }
    if (!replacement.commit(&errorText))
        return failure(errorText);
    for (const QString &name : QStringList{charset} + fonts)
        QFile::remove(m_stagingDir + QLatin1Char('/') + name);
    return success;
}

// A copy, as the helper makes: the staged file belongs to the caller and is never the installed one.
bool DemoRequestExecutor::stageFont(FileReplacement &replacement, const QString &name, QLatin1String targetDir, QString *errorText) const
{
    QFile staged(m_stagingDir + QLatin1Char('/') + name);
    if (!staged.open(QIODevice::ReadOnly)) {
        *errorText = tr("Unable to read %1: %2").arg(staged.fileName(), staged.errorString());
        return false;
    }
    return replacement.stage(m_sysroot + targetDir + QLatin1Char('/') + name, staged.readAll(), errorText);
}

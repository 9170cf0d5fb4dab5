#include "system/demorequestexecutor.h"

#include "system/systempaths.h"
#include "helper/requestids.h"
#include "keldmarkerlog.h"

#include <QFile>
#include <QSaveFile>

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
    return RequestIds::StagingDir;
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
    for (auto it = arguments.constBegin(); it != arguments.constEnd(); ++it) {
        if (isFileKey(it.key())) {
            const PrivilegedRequest::Result written = writeFile(it.key(), it.value());
            if (!written.ok)
                return written;
        } else if (isGroupKey(it.key())) {
            qCDebug(KELD_MARKER) << "demo system: not changing groups" << it.key() << it.value().toStringList();
        }
    }
    qCDebug(KELD_MARKER) << "demo system: not restarting CUPS";
    return success;
}

PrivilegedRequest::Result DemoRequestExecutor::writeFile(const QString &key, const QVariant &value) const
{
    if (value.userType() != QMetaType::QByteArray)
        return failure(tr("Refused value of \"%1\": not file content").arg(key));
    QSaveFile file(m_sysroot + key);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    const QByteArray content = value.toByteArray();
    if (file.write(content) != content.size() || !file.commit())
        return failure(file.errorString());
    return success;
}

PrivilegedRequest::Result DemoRequestExecutor::installFont(const QVariantMap &arguments) const
{
    const QString charset = arguments.value(RequestIds::NameKey).toString();
    const QStringList fonts = arguments.value(RequestIds::FontsKey).toStringList();
    for (const QString &name : QStringList{charset} + fonts) {
        if (!isPlainFileName(name))
            return failure(tr("Refused file name \"%1\": not a plain file name").arg(name));
    }
    const PrivilegedRequest::Result movedCharset = moveStaged(charset, SystemPaths::CharsetsDir);
    if (!movedCharset.ok)
        return movedCharset;
    for (const QString &font : fonts) {
        const PrivilegedRequest::Result moved = moveStaged(font, SystemPaths::FontsDir);
        if (!moved.ok)
            return moved;
    }
    return success;
}

PrivilegedRequest::Result DemoRequestExecutor::moveStaged(const QString &name, QLatin1String targetDir) const
{
    const QString source = m_stagingDir + QLatin1Char('/') + name;
    const QString target = m_sysroot + targetDir + QLatin1Char('/') + name;
    QFile staged(source);
    if (!staged.exists())
        return failure(tr("Unable to move %1: the file does not exist").arg(source));
    // QFile::rename never replaces, but installing a font again must.
    QFile::remove(target);
    if (!staged.rename(target))
        return failure(tr("Unable to move %1: %2").arg(source, staged.errorString()));
    return success;
}

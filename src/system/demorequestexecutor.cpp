/*
 * Carries out the update and installfont actions inside a sysroot instead of handing them to the
 * root helper. Each request gets one FileReplacement: its files are staged beside their targets
 * below the sysroot and committed together. A failure before the commit returns at once, and the
 * replacement's destructor removes what was staged. Group changes and the CUPS restart are only
 * described by helperCommands; that list is logged after an update and, through
 * executeShowingCommands in a GUI, shown in one information box.
 */
#include "system/demorequestexecutor.h"

#include "system/filereplacement.h"
#include "system/systempaths.h"
#include "protocol/requestids.h"
#include "keldmarkerlog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <unistd.h>

namespace
{
// Only these keys are written by update. Any other key in its arguments (group keys, the token,
// withdraw) is passed over there.
bool isFileKey(const QString &key)
{
    return key == RequestIds::MarkerVariablesKey || key == RequestIds::CupsdConfKey || key == RequestIds::MarkerTemplateKey;
}

// helperCommands relies on the "group:operation" shape of these four keys.
bool isGroupKey(const QString &key)
{
    return key == RequestIds::LpadminAddKey || key == RequestIds::LpadminRemoveKey || key == RequestIds::LpmacAddKey
        || key == RequestIds::LpmacRemoveKey;
}

// Names arrive from the font installer; even in the demo they must not climb out of the sysroot.
bool isPlainFileName(const QString &name)
{
    // "../x" and "a/b" fail for their slash, and an empty name fails outright; "..x" passes, since
    // only the exact names "." and ".." are refused.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

PrivilegedRequest::Result failure(const QString &text)
{
    return {false, text};
}

// Every successful action returns this one value, with an empty text.
const PrivilegedRequest::Result success{true, QString()};
}

DemoRequestExecutor::DemoRequestExecutor(const QString &sysroot, const QString &stagingDir)
    : m_sysroot(sysroot)
    , m_stagingDir(stagingDir)
{
}

// For uid 1000 the per-user folder is /run/user/1000/keld-admin-marker, which is then handed to
// SystemPaths::resolve.
QString DemoRequestExecutor::stagingDir()
{
    return SystemPaths::resolve(RequestIds::stagingDirFor(::getuid()));
}

// Actions are matched by their short names, not by the full RequestIds action ids.
PrivilegedRequest::Result DemoRequestExecutor::execute(const QString &action, const QVariantMap &arguments) const
{
    if (action == QLatin1String("update"))
        return update(arguments);
    if (action == QLatin1String("installfont"))
        return installFont(arguments);
    return failure(tr("Unknown privileged action \"%1\"").arg(action));
}

PrivilegedRequest::Result DemoRequestExecutor::executeShowingCommands(const QString &action, const QVariantMap &arguments) const
{
    const PrivilegedRequest::Result result = execute(action, arguments);
    // installfont yields no commands, so only a successful update shows the box.
    const QStringList commands = helperCommands(action, arguments);
    // A core application (the command line) has no one to show a box to; the log has the commands.
    if (!result.ok || commands.isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return result;
    // Both calls may return null, and the box then has no parent.
    QWidget *parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QMessageBox::information(parent, tr("Information"),
                             tr("The demo system saved the files. On a real print server the privileged helper would now also run, as root:\n%1")
                                 .arg(commands.join(QLatin1Char('\n'))));
    return result;
}

// QVariantMap iterates in key order, so "lpadmin:…" commands come before "lpmac:…" ones. For
// example, {"lpmac:remove": ["u1"]} gives "/usr/sbin/delgroup -- u1 lpmac" and then the restart.
QStringList DemoRequestExecutor::helperCommands(const QString &action, const QVariantMap &arguments)
{
    if (action != QLatin1String("update"))
        return {};
    QStringList commands;
    for (auto it = arguments.constBegin(); it != arguments.constEnd(); ++it) {
        if (!isGroupKey(it.key()))
            continue;
        // The text before the colon is the group: "lpmac:remove" gives "lpmac".
        const QString group = it.key().section(QLatin1Char(':'), 0, 0);
        const bool add = it.key().endsWith(QLatin1String(":add"));
        const QByteArrayList users = it.value().value<QByteArrayList>();
        for (const QByteArray &user : users)
            commands << QStringLiteral("%1 -- %2 %3").arg(add ? QStringLiteral("/usr/sbin/adduser") : QStringLiteral("/usr/sbin/delgroup"),
                                                         QString::fromLocal8Bit(user), group);
    }
    // The restart is appended even when no group key is present, so an update always lists at
    // least one command.
    return commands << QStringLiteral("systemctl restart cups");
}

// Files are staged in key order. An update without any file key commits an empty replacement and
// still succeeds.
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
    qCDebug(KELD_MARKER) << "demo system: not running" << helperCommands(QStringLiteral("update"), arguments);
    return success;
}

bool DemoRequestExecutor::stageFile(FileReplacement &replacement, const QString &key, const QVariant &value, QString *errorText) const
{
    // Only an exact QByteArray is accepted; a string is refused rather than converted.
    if (value.userType() != QMetaType::QByteArray) {
        *errorText = tr("Refused value of \"%1\": not file content").arg(key);
        return false;
    }
    // The key is the absolute logical path, so a sysroot of /tmp/demo and the key
    // /etc/cups/cupsd.conf give /tmp/demo/etc/cups/cupsd.conf.
    return replacement.stage(m_sysroot + key, value.toByteArray(), errorText);
}

// Every name is checked before any path is built from it. A missing NameKey gives an empty charset
// name, which is refused.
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
    // The staged copies are removed only after the commit, so a failed install leaves them for
    // another attempt. The result of each remove is not checked.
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
    // A plain copy of the demo folder has no font folder: git keeps no empty folder, and on a real server CUPS brings it.
    QDir().mkpath(m_sysroot + targetDir);
    return replacement.stage(m_sysroot + targetDir + QLatin1Char('/') + name, staged.readAll(), errorText);
}

#pragma once

#include "protocol/logicalpaths.h"

#include <QLatin1String>
#include <QString>

/// Identifiers of the privileged request, shared by the program and the helper.
namespace RequestIds
{
inline const QLatin1String HelperId{"org.keld.adminmarker.markerhelper"};
inline const QLatin1String UpdateAction{"org.keld.adminmarker.markerhelper.update"};
inline const QLatin1String InstallFontAction{"org.keld.adminmarker.markerhelper.installfont"};

// update: a file key is the logical path it replaces (QByteArray, the content), a group key
// "group:operation" (QByteArrayList: user names as the user database's own bytes).
inline const QLatin1String MarkerVariablesKey{LogicalPaths::MarkerVariables};
inline const QLatin1String CupsdConfKey{LogicalPaths::CupsdConf};
inline const QLatin1String MarkerTemplateKey{LogicalPaths::SystemTemplate};
inline const QLatin1String LpadminAddKey{"lpadmin:add"};
inline const QLatin1String LpadminRemoveKey{"lpadmin:remove"};
inline const QLatin1String LpmacAddKey{"lpmac:add"};
inline const QLatin1String LpmacRemoveKey{"lpmac:remove"};

// both actions: a fresh token of the caller's, RequestTokenLength lower-case hexadecimal
// digits, which the helper hands back with its answer, so that a caller can tell its own
// answer from another caller's (KAuth announces every answer to every client of the action).
inline const QLatin1String RequestTokenKey{"requestToken"};
constexpr int RequestTokenLength = 32;
/// Sent with a token alone (bool true): the caller gives that request up. The helper answers with
/// the request's own answer when it was performed, else refuses it now and whenever it comes.
inline const QLatin1String WithdrawKey{"withdraw"};

// installfont
inline const QLatin1String NameKey{"name"};
inline const QLatin1String FontsKey{"fonts"};

// reply data; the helper also announces the token it answers as progress data just before
// its answer, since KAuth hands the client no data with a failure.
inline const QLatin1String FileNameKey{"fileName"};
/// update, on success: sentences about group changes that failed (QStringList), shown as a warning.
inline const QLatin1String WarningsKey{"warnings"};
/// update, after a failed CUPS restart: whether the previous files are back and CUPS runs again (bool).
inline const QLatin1String RestoredKey{"restored"};

/// The caller's own staging folder for fonts, below its runtime folder, which
/// only that user can create entries in; both sides derive it from the uid.
inline QString stagingDirFor(uint uid)
{
    return QStringLiteral("/run/user/%1/keld-admin-marker").arg(uid);
}
}

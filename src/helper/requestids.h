#pragma once

#include <QLatin1String>

/// Identifiers of the privileged request, shared by the program and the helper.
namespace RequestIds
{
constexpr QLatin1String HelperId{"org.keld.adminmarker.markerhelper"};
constexpr QLatin1String UpdateAction{"org.keld.adminmarker.markerhelper.update"};
constexpr QLatin1String InstallFontAction{"org.keld.adminmarker.markerhelper.installfont"};

// update: a file key is the logical path it replaces, a group key "group:operation".
constexpr QLatin1String MarkerVariablesKey{"/etc/cups/cups-marker-vars.conf"};
constexpr QLatin1String CupsdConfKey{"/etc/cups/cupsd.conf"};
constexpr QLatin1String MarkerTemplateKey{"/etc/cups/marker.template"};
constexpr QLatin1String LpadminAddKey{"lpadmin:add"};
constexpr QLatin1String LpadminRemoveKey{"lpadmin:remove"};
constexpr QLatin1String LpmacAddKey{"lpmac:add"};
constexpr QLatin1String LpmacRemoveKey{"lpmac:remove"};

// installfont
constexpr QLatin1String NameKey{"name"};
constexpr QLatin1String FontsKey{"fonts"};

// reply data
constexpr QLatin1String FileNameKey{"fileName"};

/// Below the system temporary directory; program and helper each compute it.
constexpr QLatin1String StagingDirName{"keld-admin-marker"};
}

#pragma once

#include <QLatin1String>

/// The fixed system paths both sides name: the program resolves them below
/// its system root, the helper below the root it was given; neither ever takes
/// a path from its peer.
namespace LogicalPaths
{
inline const QLatin1String SystemTemplate{"/etc/cups/marker.template"};
inline const QLatin1String FactoryTemplate{"/usr/share/cups/marker.template"};
inline const QLatin1String MarkerVariables{"/etc/cups/cups-marker-vars.conf"};
inline const QLatin1String FactoryMarkerVariables{"/usr/share/cups/cups-marker-vars.conf.default"};
inline const QLatin1String CupsdConf{"/etc/cups/cupsd.conf"};
inline const QLatin1String FactoryCupsdConf{"/usr/share/cups/cupsd.conf.default"};
inline const QLatin1String CharsetsDir{"/usr/share/cups/charsets"};
inline const QLatin1String FontsDir{"/usr/share/cups/fonts"};
inline const QLatin1String ConverterScript{"/usr/share/keld-admin-marker/converter.pe"};
}

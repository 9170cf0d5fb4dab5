#pragma once

#include "protocol/logicalpaths.h"

#include <QLatin1String>
#include <QString>

/**
 * The one place that knows every fixed system path.
 *
 * The logical paths are what the program compares against and what the
 * privileged request names as its keys; they never carry a prefix.
 * `resolve` turns a logical path into the path the unprivileged program
 * really opens: below KELD_MARKER_SYSROOT when that is set (tests and the
 * demo system), the path itself otherwise. The root helper never calls
 * `resolve`: it builds its paths from a root handed to its constructor.
 */
class SystemPaths
{
public:
    static inline const QLatin1String SystemTemplate{LogicalPaths::SystemTemplate};
    static inline const QLatin1String FactoryTemplate{LogicalPaths::FactoryTemplate};
    static inline const QLatin1String MarkerVariables{LogicalPaths::MarkerVariables};
    static inline const QLatin1String FactoryMarkerVariables{LogicalPaths::FactoryMarkerVariables};
    static inline const QLatin1String CupsdConf{LogicalPaths::CupsdConf};
    static inline const QLatin1String FactoryCupsdConf{LogicalPaths::FactoryCupsdConf};
    static inline const QLatin1String CharsetsDir{LogicalPaths::CharsetsDir};
    static inline const QLatin1String FontsDir{LogicalPaths::FontsDir};
    static inline const QLatin1String ConverterScript{LogicalPaths::ConverterScript};

    /// The prefix from KELD_MARKER_SYSROOT without a trailing slash; empty on a real system.
    static QString sysroot();

    /// The path to open for a logical path.
    static QString resolve(QLatin1String logicalPath);
    static QString resolve(const QString &logicalPath);

    /// The logical path for a path the program opened, undoing `resolve`.
    static QString logical(const QString &path);
};

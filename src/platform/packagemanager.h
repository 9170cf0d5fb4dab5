#pragma once

#include <QString>

namespace KeldAdmin
{
/**
 * Asks dpkg whether a package is installed and offers its installation in Synaptic.
 * Programs are started by absolute path with an argument list, never through a shell.
 */
class PackageManager
{
public:
    /**
     * True when a line of the dpkg status list matches `pattern` with %1 replaced by
     * the package name, e.g. "ii\s%1" for an installed package.
     */
    static bool isPackageInstalled(const QString &package, const QString &pattern);

    /**
     * Starts Synaptic with `package` marked for installation (through pkexec when we
     * are not root); only logs when Synaptic is missing or the name is no package
     * name. With `waitForExit` the call returns after Synaptic has ended.
     */
    static void runSynapticWithPackageSelected(const QString &package, bool waitForExit);

    /**
     * Whether one line of `statusList` ("<status> <package>" lines, runs of blanks
     * counting as one) matches `pattern` as a whole line. The package name is taken
     * literally, so names like "g++" are no regular expression.
     */
    static bool statusListMatches(const QString &statusList, const QString &package, const QString &pattern);

    /// A Debian package name: lower-case letters, digits, '+', '-' and '.', starting alphanumeric.
    static bool isValidPackageName(const QString &package);
};
}

/*
 * Reads the status of every package from dpkg-query and matches one package against a caller's
 * line pattern. It also starts Synaptic with a package preselected through Synaptic's selection
 * input. Both public paths first check the package name, so only a plain name reaches the regular
 * expression or Synaptic's input. The query blocks for up to thirty seconds. The Synaptic process
 * is parented to the application and deletes itself when it finishes.
 */
#include "packagemanager.h"

#include "keldmarkerlog.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <unistd.h>

namespace
{
const QString DpkgQuery = QStringLiteral("/usr/bin/dpkg-query");
const QString Synaptic = QStringLiteral("/usr/sbin/synaptic");
const QString Pkexec = QStringLiteral("/usr/bin/pkexec");
// The status list of every known package is a few hundred kilobytes at most.
constexpr int DpkgTimeout = 30000;

QString statusList()
{
    QProcess dpkg;
    // Each package comes out as its abbreviated status, a blank and its name, one per line, which
    // is the form statusListMatches expects.
    dpkg.start(DpkgQuery, {QStringLiteral("-W"), QStringLiteral("-f"), QStringLiteral("${db:Status-Abbrev} ${Package}\n")});
    if (!dpkg.waitForFinished(DpkgTimeout) || dpkg.exitStatus() != QProcess::NormalExit) {
        qCWarning(KELD_MARKER) << "dpkg-query failed:" << dpkg.errorString();
        // A hung or crashed query is killed and reaped. The empty result then splits into no
        // lines, so no pattern matches and the package counts as not installed.
        dpkg.kill();
        dpkg.waitForFinished();
        return QString();
    }
    return QString::fromLocal8Bit(dpkg.readAllStandardOutput());
}
}

namespace KeldAdmin
{
bool PackageManager::isPackageInstalled(const QString &package, const QString &pattern)
{
    return isValidPackageName(package) && statusListMatches(statusList(), package, pattern);
}

bool PackageManager::statusListMatches(const QString &statusList, const QString &package, const QString &pattern)
{
    // Example: pattern "ii\s%1" and package "g++" give the whole-line expression ii\sg\+\+. It
    // matches the simplified line "ii g++" but not "ii g++-12".
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern.arg(QRegularExpression::escape(package))));
    const QStringList lines = statusList.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // dpkg pads its three-letter status with a blank ("ii  name"), which a pattern like "ii\s%1" does not expect.
    return std::any_of(lines.cbegin(), lines.cend(), [&expression](const QString &line) {
        return expression.match(line.simplified()).hasMatch();
    });
}

bool PackageManager::isValidPackageName(const QString &package)
{
    // \A and \z anchor the whole string, and the trailing + needs at least one more character
    // after the first, so one-character names are refused.
    static const QRegularExpression name(QStringLiteral("\\A[a-z0-9][a-z0-9+.-]+\\z"));
    return name.match(package).hasMatch();
}

void PackageManager::runSynapticWithPackageSelected(const QString &package, bool waitForExit)
{
    if (!isValidPackageName(package)) {
        qCWarning(KELD_MARKER) << "Refused to select" << package << "in Synaptic: not a package name";
        return;
    }
    if (!QFileInfo(Synaptic).isExecutable()) {
        qCWarning(KELD_MARKER) << "Synaptic is not installed; install the package" << package << "with the system's package manager";
        return;
    }
    QStringList arguments{QStringLiteral("--set-selections")};
    QString program = Synaptic;
    // Without root, pkexec becomes the program and Synaptic's absolute path becomes its first
    // argument.
    if (::geteuid() != 0) {
        arguments.prepend(Synaptic);
        program = Pkexec;
    }
    auto *synaptic = new QProcess(QCoreApplication::instance());
    QObject::connect(synaptic, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), synaptic, &QObject::deleteLater);
    synaptic->start(program, arguments);
    // The selection line "<package>\tinstall" goes to standard input. Closing the write channel
    // afterwards gives Synaptic the end of its input.
    synaptic->write(QStringLiteral("%1\tinstall\n").arg(package).toLocal8Bit());
    synaptic->closeWriteChannel();
    if (waitForExit)
        synaptic->waitForFinished(-1);
}
}

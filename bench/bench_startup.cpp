// Start-up to first paint of the main window on the demo system, against two
// yardsticks built in the same tree: a bare QMainWindow, and the floor of a real
// window (File menu, a tool bar with one themed icon, a label), which sets up fonts
// and an icon theme as every real program must. All offscreen, taking turns in one
// run. The program starts for the first time (no settings), with a stored 800 x 400
// geometry, and for the first time under a Russian locale, which loads its translation
// and Qt's. Prints the median time and peak resident memory of each and their ratios
// to both yardsticks.
//
//   bench_startup [runs]     (default 15)

#include "benchtiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace
{
struct Case {
    QString label;
    QString program;
    QProcessEnvironment environment;
    /// The settings the start finds; empty for a first start.
    QByteArray settings;
};

const QByteArray StoredGeometry = QByteArrayLiteral("[MainWindow]\nSize=@Size(800 400)\n");

constexpr int StartLimit = 30000;

// Each start finds exactly its case's settings: the program writes its own when it quits.
bool prepareSettings(const Case &which)
{
    QDir config(which.environment.value(QStringLiteral("XDG_CONFIG_HOME")));
    if (!config.removeRecursively() || !config.mkpath(QStringLiteral("keld-admin-marker")))
        return false;
    if (which.settings.isEmpty())
        return true;
    QFile file(config.filePath(QStringLiteral("keld-admin-marker/keld-admin-marker.conf")));
    return file.open(QIODevice::WriteOnly) && file.write(which.settings) == which.settings.size();
}

QProcessEnvironment benchEnvironment(const QTemporaryDir &scratch, const QString &lang, const QString &configName)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *overriding : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QLatin1String(overriding));
    environment.insert(QStringLiteral("LANG"), lang);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KELD_MARKER_SYSROOT"), scratch.filePath(QStringLiteral("demo-root")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(configName));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
    return environment;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = BenchTiming::roundsArgument(app, 15);
    QTextStream out(stdout);

    QTemporaryDir scratch;
    if (QProcess::execute(QStringLiteral("/bin/cp"), {QStringLiteral("-r"), QStringLiteral(DEMO_ROOT), scratch.filePath(QStringLiteral("demo-root"))}) != 0) {
        out << "cannot copy the demo system from " << DEMO_ROOT << Qt::endl;
        return 2;
    }
    const QProcessEnvironment english = benchEnvironment(scratch, QStringLiteral("C.UTF-8"), QStringLiteral("config"));
    const QProcessEnvironment russian = benchEnvironment(scratch, QStringLiteral("ru_RU.UTF-8"), QStringLiteral("config-ru"));
    constexpr int caseCount = 5;
    constexpr int yardsticks = 2;
    const Case cases[caseCount] = {
        {QStringLiteral("bare QMainWindow:                "), QStringLiteral(BASELINE_PATH), english, {}},
        {QStringLiteral("floor (menu, icon, label):       "), QStringLiteral(FLOOR_PATH), english, {}},
        {QStringLiteral("keld-admin-marker, first start:  "), QStringLiteral(APP_PATH), english, {}},
        {QStringLiteral("keld-admin-marker, stored size:   "), QStringLiteral(APP_PATH), english, StoredGeometry},
        {QStringLiteral("keld-admin-marker, ru_RU, first: "), QStringLiteral(APP_PATH), russian, {}},
    };

    // One unmeasured start of each fills the caches all will share.
    BenchTiming::ProcessSample sample;
    QVector<double> times[caseCount];
    QVector<double> memory[caseCount];
    for (int run = -1; run < runs; ++run) {
        for (int which = 0; which < caseCount; ++which) {
            if (!prepareSettings(cases[which]) || !BenchTiming::runToFirstLine(cases[which].program, {}, cases[which].environment, "painted", StartLimit, sample)) {
                out << "start of " << cases[which].program << " failed" << Qt::endl;
                return 2;
            }
            if (run >= 0) {
                times[which] << sample.milliseconds;
                memory[which] << sample.peakKilobytes;
            }
        }
    }

    out << "runs each: " << runs << Qt::endl;
    for (int which = 0; which < caseCount; ++which) {
        out << cases[which].label
            << QStringLiteral("%1 ms, peak %2 kB").arg(BenchTiming::median(times[which]), 0, 'f', 1).arg(BenchTiming::median(memory[which]), 0, 'f', 0);
        if (which >= yardsticks) {
            out << QStringLiteral("\n    against bare: time %1, memory %2; against floor: time %3 (goal <= 1.15), memory %4 (goal <= 1.10)")
                       .arg(BenchTiming::median(times[which]) / BenchTiming::median(times[0]), 0, 'f', 2)
                       .arg(BenchTiming::median(memory[which]) / BenchTiming::median(memory[0]), 0, 'f', 2)
                       .arg(BenchTiming::median(times[which]) / BenchTiming::median(times[1]), 0, 'f', 2)
                       .arg(BenchTiming::median(memory[which]) / BenchTiming::median(memory[1]), 0, 'f', 2);
        }
        out << Qt::endl;
    }
    return 0;
}

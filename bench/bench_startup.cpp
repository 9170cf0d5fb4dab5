// Start-up to first paint of the main window on the demo system, against two
// yardsticks built in the same tree: a bare QMainWindow, and the floor of a real
// window (File menu, a tool bar with one themed icon, a label), which sets up fonts
// and an icon theme as every real program must. All offscreen, taking turns in one
// run. The program starts for the first time (no settings); a second time, with the
// settings its first start left at exit (size, splitter, recent files, last file);
// with only a stored 800 x 400 size; and for the first time under a Russian locale,
// which loads its translation and Qt's. The floor runs at its own size and again at
// the size of the program's window in each start, since the window's pixels count in
// the peak memory. Prints the median time and peak resident memory of each and the
// program's ratios to the bare window, the floor and the floor of the same size.
//
//   bench_startup [runs]     (default 15)

#include "benchtiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace
{
struct Start {
    QString label;
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    /// The settings the start finds; empty for a first start.
    QByteArray settings;
    /// The window's size, as its unmeasured first run reported it.
    QSize window = QSize();
    /// The floor of the same window size, for a start of the program.
    int sameSizeFloor = -1;
};

const QByteArray StoredGeometry = QByteArrayLiteral("[MainWindow]\nSize=@Size(800 400)\n");

constexpr int StartLimit = 30000;

QString settingsPath(const QProcessEnvironment &environment)
{
    return QDir(environment.value(QStringLiteral("XDG_CONFIG_HOME"))).filePath(QStringLiteral("keld-admin-marker/keld-admin-marker.conf"));
}

// Each start finds exactly its settings: the program writes its own when it quits.
bool prepareSettings(const Start &which)
{
    QDir config(which.environment.value(QStringLiteral("XDG_CONFIG_HOME")));
    if (!config.removeRecursively() || !config.mkpath(QStringLiteral("keld-admin-marker")))
        return false;
    if (which.settings.isEmpty())
        return true;
    QFile file(settingsPath(which.environment));
    return file.open(QIODevice::WriteOnly) && file.write(which.settings) == which.settings.size();
}

/// One start up to its first paint; says so when it fails.
bool run(const Start &which, BenchTiming::ProcessSample &sample)
{
    if (prepareSettings(which) && BenchTiming::runToFirstLine(which.program, which.arguments, which.environment, "painted", StartLimit, sample))
        return true;
    QTextStream(stdout) << "start of " << which.label << " failed" << Qt::endl;
    return false;
}

QSize reportedWindow(const BenchTiming::ProcessSample &sample)
{
    return QSize(sample.details.value(0).toInt(), sample.details.value(1).toInt());
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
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

/// The floor started at `size` among `starts`, added as a copy of `floor` when there is none yet.
int sameSizeFloor(QVector<Start> &starts, Start floor, QSize size)
{
    for (int i = 0; i < starts.size(); ++i) {
        if (starts.at(i).program == floor.program && !starts.at(i).arguments.isEmpty() && starts.at(i).window == size)
            return i;
    }
    floor.label = QStringLiteral("floor, the program's size");
    floor.arguments = QStringList{QString::number(size.width()), QString::number(size.height())};
    floor.window = size;
    starts << floor;
    return starts.size() - 1;
}

QString ratios(const QVector<double> *values, int which, int floor, int sameSize, const char *goal)
{
    const double own = BenchTiming::median(values[which]);
    return QStringLiteral("bare %1, floor %2, same-size floor %3 (goal <= %4)")
        .arg(own / BenchTiming::median(values[0]), 0, 'f', 2)
        .arg(own / BenchTiming::median(values[floor]), 0, 'f', 2)
        .arg(own / BenchTiming::median(values[sameSize]), 0, 'f', 2)
        .arg(QLatin1String(goal));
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
    constexpr int floor = 1;
    constexpr int firstStart = 2;
    constexpr int secondStart = 3;
    constexpr int programStarts = 4;
    const QString program = QStringLiteral(APP_PATH);
    QVector<Start> starts = {
        {QStringLiteral("bare QMainWindow"), QStringLiteral(BASELINE_PATH), {}, english, {}},
        {QStringLiteral("floor (menu, icon, label)"), QStringLiteral(FLOOR_PATH), {}, english, {}},
        {QStringLiteral("keld-admin-marker, first start"), program, {}, english, {}},
        {QStringLiteral("keld-admin-marker, second start"), program, {}, english, {}},
        {QStringLiteral("keld-admin-marker, stored size only"), program, {}, english, StoredGeometry},
        {QStringLiteral("keld-admin-marker, ru_RU, first start"), program, {}, russian, {}},
    };

    // One unmeasured start of each fills the caches all will share and tells the window's
    // size; the second start finds what the first left at exit.
    BenchTiming::ProcessSample sample;
    for (int which = 0; which < starts.size(); ++which) {
        if (!run(starts.at(which), sample))
            return 2;
        starts[which].window = reportedWindow(sample);
        if (which == firstStart) {
            QFile left(settingsPath(english));
            if (!left.open(QIODevice::ReadOnly)) {
                out << "the first start left no settings" << Qt::endl;
                return 2;
            }
            starts[secondStart].settings = left.readAll();
        }
        if (which >= firstStart && which < firstStart + programStarts)
            starts[which].sameSizeFloor = sameSizeFloor(starts, starts.at(floor), starts.at(which).window);
    }

    QVector<QVector<double>> times(starts.size());
    QVector<QVector<double>> memory(starts.size());
    for (int round = 0; round < runs; ++round) {
        for (int which = 0; which < starts.size(); ++which) {
            if (!run(starts.at(which), sample))
                return 2;
            times[which] << sample.milliseconds;
            memory[which] << sample.peakKilobytes;
        }
    }

    out << "runs each: " << runs << Qt::endl;
    int labelWidth = 0;
    for (const Start &which : qAsConst(starts))
        labelWidth = std::max(labelWidth, int(which.label.size() + sizeText(which.window).size() + 4));
    // The yardsticks first, then the program's starts with their ratios.
    for (const bool program : {false, true}) {
        for (int which = 0; which < starts.size(); ++which) {
            const int sameSize = starts.at(which).sameSizeFloor;
            if ((sameSize >= 0) != program)
                continue;
            out << QStringLiteral("%1 (%2):").arg(starts.at(which).label, sizeText(starts.at(which).window)).leftJustified(labelWidth)
                << QStringLiteral(" %1 ms, peak %2 kB").arg(BenchTiming::median(times[which]), 0, 'f', 1).arg(BenchTiming::median(memory[which]), 0, 'f', 0)
                << Qt::endl;
            if (program) {
                out << "    time against   " << ratios(times.constData(), which, floor, sameSize, "1.15") << Qt::endl;
                out << "    memory against " << ratios(memory.constData(), which, floor, sameSize, "1.10") << Qt::endl;
            }
        }
    }
    return 0;
}

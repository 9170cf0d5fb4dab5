// A template a generator gone wrong could write: 587,000 lines, all at "top-left" of the
// first page, about 45 MB. Time to the first paint of the main window opened on it and its
// peak memory, against the core reader alone (the file's bytes to MarkerTemplate::load),
// each its own process, offscreen, taking turns in one run.
//
//   bench_largetemplate [runs]     (default 3)

#include "benchtiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace
{
constexpr int LineCount = 587000;

// Builds the lines in memory and writes them in blocks of just over 1 MiB, so neither the whole
// file nor one write per line is needed; returns false if the file cannot be opened or a block is
// written short, otherwise the result of the final flush.
bool writeTemplate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    for (int i = 1; i <= LineCount; ++i) {
        chunk += QStringLiteral("first:normal:10::PT Onyra Serif:top-left:Generated line %1 ref A%2\n").arg(i, 6, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0')).toUtf8();
        // The i == LineCount test writes the last block, which never reaches 1 MiB; without it the
        // tail of the template would be lost.
        if (chunk.size() > (1 << 20) || i == LineCount) {
            if (file.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    return file.flush();
}

// Opening the template takes long by design: each step may take minutes before either gives up.
constexpr int Limit = 300000;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = BenchTiming::roundsArgument(app, 3);
    QTextStream out(stdout);

    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("big.template"));
    // The copy of the demo tree comes first and the template is written only if it succeeded; any
    // failure ends the run with 2.
    if (QProcess::execute(QStringLiteral("/bin/cp"), {QStringLiteral("-r"), QStringLiteral(DEMO_ROOT), scratch.filePath(QStringLiteral("demo-root"))}) != 0
        || !writeTemplate(file) || !QDir(scratch.path()).mkdir(QStringLiteral("runtime"))) {
        out << "cannot prepare the demo system and the template in " << scratch.path() << Qt::endl;
        return 2;
    }
    // The runtime folder is made owner-only (0700), the mode Qt expects of XDG_RUNTIME_DIR.
    QFile::setPermissions(scratch.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both programs run offscreen against the copied demo tree, with configuration and runtime
    // folders inside the scratch directory.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KELD_MARKER_SYSROOT"), scratch.filePath(QStringLiteral("demo-root")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.filePath(QStringLiteral("runtime")));

    QVector<double> times[2];
    QVector<double> memory[2];
    // One sample is reused; each runToFirstLine overwrites it, so its values are copied out before
    // the next start.
    BenchTiming::ProcessSample sample;
    // Reader and program take turns within each run, so a slow spell of the machine falls on both
    // alike.
    for (int run = 0; run < runs; ++run) {
        if (!BenchTiming::runToFirstLine(QStringLiteral(READER_PATH), {file}, environment, "loaded", Limit, sample)) {
            out << "the core reader failed" << Qt::endl;
            return 2;
        }
        times[0] << sample.milliseconds;
        memory[0] << sample.peakKilobytes;
        // The configuration folder is removed before each program start, so no start finds
        // settings an earlier one left behind.
        QDir(scratch.filePath(QStringLiteral("config"))).removeRecursively();
        if (!BenchTiming::runToFirstLine(QStringLiteral(APP_PATH), {file}, environment, "painted", Limit, sample)) {
            out << "the program did not paint" << Qt::endl;
            return 2;
        }
        times[1] << sample.milliseconds;
        memory[1] << sample.peakKilobytes;
    }

    // Dividing by 1e6 reports decimal megabytes.
    out << "template: " << LineCount << " lines, " << QFileInfo(file).size() / 1e6 << " MB; runs each: " << runs << Qt::endl;
    out << QStringLiteral("core reader:                %1 ms, peak %2 kB").arg(BenchTiming::median(times[0]), 0, 'f', 0).arg(BenchTiming::median(memory[0]), 0, 'f', 0) << Qt::endl;
    // Both ratios are taken between medians, not as the median of per-run ratios.
    out << QStringLiteral("keld-admin-marker, painted: %1 ms, peak %2 kB; time ratio %3 (goal <= 2), peak memory ratio %4 (goal <= 3)")
               .arg(BenchTiming::median(times[1]), 0, 'f', 0)
               .arg(BenchTiming::median(memory[1]), 0, 'f', 0)
               .arg(BenchTiming::median(times[1]) / BenchTiming::median(times[0]), 0, 'f', 2)
               .arg(BenchTiming::median(memory[1]) / BenchTiming::median(memory[0]), 0, 'f', 2)
        << Qt::endl;
    return 0;
}

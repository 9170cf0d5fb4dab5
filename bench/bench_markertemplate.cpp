// Loading and saving a large template against the bare cost of touching the
// same bytes: reading the file line by line and splitting at ":", and
// writing the saved bytes back. The ratios are what matters, not the times.
#include "model/markertemplate.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace
{
// Four of these lines are the header (three settings and a blank line), which is why the generator
// writes LineCount - 4 marker lines, 99,996 in all.
constexpr int LineCount = 100000;

// All four benchmarks share one temporary folder; savedBytes holds the output of one save, so
// BareWrite writes exactly the bytes Save produces.
struct Files {
    QTemporaryDir dir;
    QString templatePath = dir.filePath(QStringLiteral("large.template"));
    QString outputPath = dir.filePath(QStringLiteral("saved.template"));
    QByteArray savedBytes;
};

// The function-local static is built on first use and lives until the program exits, keeping the
// temporary folder and its files for every benchmark.
Files &files()
{
    static Files instance;
    return instance;
}

QByteArray generatedTemplate()
{
    const char *const positions[] = {"top-left", "top-center", "top-right", "bottom-left", "bottom-center", "bottom-right", "{120;340}", "{40.5mm;210mm}"};
    const char *const styles[] = {"normal", "bold", "italic", "bolditalic"};
    QByteArray text = "fonarik_boundary=5\nreplace_underscore=1\ncharset=utf-8\n\n";
    for (int line = 0; line < LineCount - 4; ++line) {
        // The page type cycles with line % PageTypeCount, so every page type gets lines.
        const QByteArray key = Markers::pageTypeKey(line % Markers::PageTypeCount).toLatin1();
        text += key + ':' + styles[line % 4] + ':' + QByteArray::number(8 + line % 33) + ':' + (line % 3 ? "" : "underline")
            + ":PT Onyra Serif:" + positions[(line / 5) % 8] + ":Line " + QByteArray::number(line)
            + " page {CURRENT_PAGE} of {NUM_PAGES}, [mac-distribution], time: {TIME}\n";
    }
    return text;
}

// Must run before the benchmarks: it writes the template, loads it into the singleton that Save
// later writes out, and fills savedBytes for BareWrite.
void prepareFiles()
{
    QFile file(files().templatePath);
    file.open(QIODevice::WriteOnly);
    file.write(generatedTemplate());
    file.close();
    file.open(QIODevice::ReadOnly);
    // Clearing before each load, here and in Load, makes every load start from an empty template.
    MarkerTemplate::instance().clear();
    MarkerTemplate::instance().load(file);
    // The buffer writes straight into savedBytes.
    QBuffer buffer(&files().savedBytes);
    buffer.open(QIODevice::WriteOnly);
    MarkerTemplate::instance().save(buffer);
}

// The baseline reads each line, decodes it as UTF-8 and splits it at ":"; DoNotOptimize keeps the
// split from being dropped.
void BareScan(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(files().templatePath);
        file.open(QIODevice::ReadOnly);
        while (!file.atEnd()) {
            const QStringList fields = QString::fromUtf8(file.readLine()).split(QLatin1Char(':'));
            benchmark::DoNotOptimize(fields.size());
        }
    }
}

// Opening the file and clearing the template are timed together with the load.
void Load(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(files().templatePath);
        file.open(QIODevice::ReadOnly);
        MarkerTemplate::instance().clear();
        MarkerTemplate::instance().load(file);
    }
}

void BareWrite(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(files().outputPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(files().savedBytes);
    }
}

// Saves whatever the singleton holds after prepareFiles or the latest Load, which is the same
// template each time.
void Save(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(files().outputPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        MarkerTemplate::instance().save(file);
    }
}

// Wall-clock time with ten repetitions; the reporter keeps the fastest of the ten.
BENCHMARK(BareScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(Load)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BareWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);

/// Shows the usual table and keeps the best time per iteration of every
/// benchmark: on a busy machine the fastest repetition is the least disturbed.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : benchmark::ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Only single repetitions are counted; the mean, median and deviation rows the library
            // adds after repetitions would otherwise compete for the minimum.
            if (run.run_type == Run::RT_Iteration) {
                // Keyed by function name, so all ten repetitions of one benchmark fold into one
                // entry named, e.g., "Load".
                const auto known = m_times.find(run.run_name.function_name);
                const double time = run.GetAdjustedRealTime();
                m_times[run.run_name.function_name] = known == m_times.end() ? time : std::min(known->second, time);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints nothing when either benchmark did not run, e.g. when a filter left it out.
    void printRatio(const char *label, const std::string &measured, const std::string &baseline) const
    {
        const auto measuredTime = m_times.find(measured);
        const auto baselineTime = m_times.find(baseline);
        if (measuredTime != m_times.end() && baselineTime != m_times.end()) {
            std::printf("%s ratio: %.2f\n", label, measuredTime->second / baselineTime->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};
}

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    prepareFiles();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("load/scan", "Load", "BareScan");
    reporter.printRatio("save/write", "Save", "BareWrite");
    return 0;
}

// Start-up to first paint of the main window on the demo system, against a bare
// QMainWindow program built in the same tree; both offscreen, taking turns in one
// run. Prints the median time and peak resident memory of each and their ratios.
//
//   bench_startup [runs]     (default 10)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace
{
struct Sample {
    double milliseconds = 0;
    double peakKilobytes = 0;
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

bool runOnce(const QString &program, const QProcessEnvironment &environment, Sample &sample)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, QStringList());
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(30000)) {
            process.kill();
            process.waitForFinished();
            return false;
        }
    }
    sample.milliseconds = timer.nsecsElapsed() / 1e6;
    const QList<QByteArray> fields = process.readLine().trimmed().split(' ');
    sample.peakKilobytes = fields.value(1).toDouble();
    process.waitForFinished(30000);
    return fields.value(0) == "painted";
}

QProcessEnvironment benchEnvironment(const QTemporaryDir &scratch)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KELD_MARKER_SYSROOT"), scratch.filePath(QStringLiteral("demo-root")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
    return environment;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = qMax(1, app.arguments().value(1, QStringLiteral("10")).toInt());
    QTextStream out(stdout);

    QTemporaryDir scratch;
    if (QProcess::execute(QStringLiteral("/bin/cp"), {QStringLiteral("-r"), QStringLiteral(DEMO_ROOT), scratch.filePath(QStringLiteral("demo-root"))}) != 0) {
        out << "cannot copy the demo system from " << DEMO_ROOT << Qt::endl;
        return 2;
    }
    const QProcessEnvironment environment = benchEnvironment(scratch);
    const QString programs[2] = {QStringLiteral(BASELINE_PATH), QStringLiteral(APP_PATH)};

    // One unmeasured start of each fills the caches both will share.
    Sample sample;
    QVector<double> times[2];
    QVector<double> memory[2];
    for (int run = -1; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) {
            if (!runOnce(programs[which], environment, sample)) {
                out << "start of " << programs[which] << " failed" << Qt::endl;
                return 2;
            }
            if (run >= 0) {
                times[which] << sample.milliseconds;
                memory[which] << sample.peakKilobytes;
            }
        }
    }

    const double timeRatio = median(times[1]) / median(times[0]);
    const double memoryRatio = median(memory[1]) / median(memory[0]);
    out << "runs each: " << runs << Qt::endl;
    out << QStringLiteral("bare QMainWindow:    %1 ms, peak %2 kB").arg(median(times[0]), 0, 'f', 1).arg(median(memory[0]), 0, 'f', 0) << Qt::endl;
    out << QStringLiteral("keld-admin-marker:   %1 ms, peak %2 kB").arg(median(times[1]), 0, 'f', 1).arg(median(memory[1]), 0, 'f', 0) << Qt::endl;
    out << QStringLiteral("time ratio %1 (target <= 1.5), peak memory ratio %2 (target <= 1.3)").arg(timeRatio, 0, 'f', 2).arg(memoryRatio, 0, 'f', 2) << Qt::endl;
    return 0;
}

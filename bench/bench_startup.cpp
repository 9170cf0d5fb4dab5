// Start-up to first paint of the main window on the demo system, against a bare
// QMainWindow program built in the same tree; all offscreen, taking turns in one
// run. The program starts once in English and once under a Russian locale, which
// loads its translation and Qt's. Prints the median time and peak resident memory
// of each and their ratios to the bare window.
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
struct Case {
    QString label;
    QString program;
    QProcessEnvironment environment;
};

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

QProcessEnvironment benchEnvironment(const QTemporaryDir &scratch, const QString &lang)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *overriding : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QLatin1String(overriding));
    environment.insert(QStringLiteral("LANG"), lang);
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
    const QProcessEnvironment english = benchEnvironment(scratch, QStringLiteral("C.UTF-8"));
    constexpr int caseCount = 3;
    const Case cases[caseCount] = {
        {QStringLiteral("bare QMainWindow:         "), QStringLiteral(BASELINE_PATH), english},
        {QStringLiteral("keld-admin-marker:        "), QStringLiteral(APP_PATH), english},
        {QStringLiteral("keld-admin-marker, ru_RU: "), QStringLiteral(APP_PATH), benchEnvironment(scratch, QStringLiteral("ru_RU.UTF-8"))},
    };

    // One unmeasured start of each fills the caches all will share.
    Sample sample;
    QVector<double> times[caseCount];
    QVector<double> memory[caseCount];
    for (int run = -1; run < runs; ++run) {
        for (int which = 0; which < caseCount; ++which) {
            if (!runOnce(cases[which].program, cases[which].environment, sample)) {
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
            << QStringLiteral("%1 ms, peak %2 kB").arg(median(times[which]), 0, 'f', 1).arg(median(memory[which]), 0, 'f', 0);
        if (which > 0) {
            out << QStringLiteral("; time ratio %1 (target <= 1.5), peak memory ratio %2 (target <= 1.3)")
                       .arg(median(times[which]) / median(times[0]), 0, 'f', 2)
                       .arg(median(memory[which]) / median(memory[0]), 0, 'f', 2);
        }
        out << Qt::endl;
    }
    return 0;
}

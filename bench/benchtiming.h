#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QVector>

#include <algorithm>
#include <functional>

/**
 * The timing harness the benchmarks share: each measurement against a baseline
 * in the same run, taking turns, medians reported; in one process, or each run
 * a program of its own that reports with its first line.
 */
namespace BenchTiming
{
// Units of timed() and takeTurns(), in nanoseconds.
constexpr double Microseconds = 1e3;
constexpr double Milliseconds = 1e6;

/// Offscreen unless a platform is asked for, and settings and data kept away from the user's.
inline void prepareProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
}

/// The number of rounds given as the first argument, at least one.
inline int roundsArgument(const QCoreApplication &app, int byDefault)
{
    return qMax(1, app.arguments().value(1, QString::number(byDefault)).toInt());
}

inline double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

template<typename Work>
double timed(double unit, Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / unit;
}

/**
 * Runs every measurement once per round, in the order given, so that a busy
 * neighbour on the machine slows all of them alike. Each is told the round; the
 * warm-up rounds come first, numbered below zero, and their times are not kept.
 * Returns the kept times of each measurement.
 */
inline QVector<QVector<double>> takeTurns(int warmUp, int rounds, double unit, const QVector<std::function<void(int round)>> &measurements)
{
    QVector<QVector<double>> times(measurements.size());
    for (int round = -warmUp; round < rounds; ++round) {
        for (int i = 0; i < measurements.size(); ++i) {
            const double time = timed(unit, [&] {
                measurements.at(i)(round);
            });
            if (round >= 0)
                times[i] << time;
        }
    }
    return times;
}

/// One run of a program of its own: the time to its first line, and the peak memory that line reports.
struct ProcessSample {
    double milliseconds = 0;
    double peakKilobytes = 0;
    /// What the first line says after the peak memory.
    QList<QByteArray> details;
};

/// The peak resident memory of this process in kB, as a program timed by runToFirstLine reports it ("0" where unknown).
inline QByteArray peakResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("0");
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).replace("kB", "").trimmed();
    }
    return QByteArrayLiteral("0");
}

/**
 * Runs `program`, which reports with its first line what it reached and its
 * peak resident memory in kB ("painted 81234"), and takes the time up to that
 * line. True when it reached `reached`; a program that says nothing for
 * `limitMs` is stopped.
 */
inline bool runToFirstLine(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment, const QByteArray &reached,
                           int limitMs, ProcessSample &sample)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(limitMs)) {
            process.kill();
            process.waitForFinished();
            return false;
        }
    }
    sample.milliseconds = timer.nsecsElapsed() / Milliseconds;
    const QList<QByteArray> fields = process.readLine().trimmed().split(' ');
    sample.peakKilobytes = fields.value(1).toDouble();
    sample.details = fields.mid(2);
    process.waitForFinished(limitMs);
    return fields.value(0) == reached;
}
}

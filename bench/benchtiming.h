#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QVector>

#include <algorithm>
#include <functional>

/**
 * The timing harness the in-process benchmarks share: each measurement against
 * a baseline in the same process, taking turns, medians reported.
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
}

// The helper's update for a server with 20,000 listed accounts of which three
// really change group, against the bare cost of judging each account once in
// the same group database; and one started group command, which is what
// every skipped account used to cost. The ratio and the count matter, not the times.
#include "helper/helperactions.h"
#include "helper/processcommandrunner.h"
#include "protocol/requestids.h"

#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
constexpr int UserCount = 20000;

class CountingRunner : public CommandRunner
{
public:
    int commands = 0;
    Outcome run(const QString &, const QStringList &, int) override
    {
        ++commands;
        Outcome outcome;
        outcome.started = outcome.finished = true;
        outcome.exitCode = 0;
        return outcome;
    }
};

struct Server {
    QTemporaryDir root;
    QHash<QByteArray, bool> isAdmin; // the group database: every even account is in lpadmin
    QByteArrayList checked;          // what a caller may send: every even account, plus one newcomer
    QByteArrayList unchecked;        // every other account, two of them still members

    Server()
    {
        for (int i = 0; i < UserCount; ++i) {
            const QByteArray user = QStringLiteral("user%1").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
            isAdmin.insert(user, i % 2 == 0 || i == 3 || i == 5);
            (i % 2 == 0 || i == 1 ? checked : unchecked) << user;
        }
    }
    std::optional<bool> lookup(const QByteArray &user, const QString &) const
    {
        return isAdmin.value(user);
    }
};

Server &server()
{
    static Server instance;
    return instance;
}

void Update(benchmark::State &state)
{
    const QVariantMap request{{RequestIds::LpadminAddKey, QVariant::fromValue(server().checked)},
                              {RequestIds::LpadminRemoveKey, QVariant::fromValue(server().unchecked)}};
    CountingRunner runner;
    const HelperActions actions(
        server().root.path(), runner, [](const QByteArray &) { return true; }, [](const QByteArray &user, const QString &group) { return server().lookup(user, group); });
    for (auto _ : state)
        benchmark::DoNotOptimize(actions.update(request).ok);
    // One restart and the three real group changes per update.
    state.counters["commands per update"] = double(runner.commands) / double(state.iterations());
}
BENCHMARK(Update)->Unit(benchmark::kMillisecond);

void BareLookups(benchmark::State &state)
{
    const QByteArrayList users = server().checked + server().unchecked;
    for (auto _ : state) {
        int members = 0;
        for (const QByteArray &user : users)
            members += server().lookup(user, QStringLiteral("lpadmin")).value_or(false);
        benchmark::DoNotOptimize(members);
    }
}
BENCHMARK(BareLookups)->Unit(benchmark::kMillisecond);

void OneStartedCommand(benchmark::State &state)
{
    ProcessCommandRunner runner;
    for (auto _ : state)
        benchmark::DoNotOptimize(runner.run(QStringLiteral("true"), {}, HelperActions::GroupCommandTimeLimitMs).succeeded());
}
BENCHMARK(OneStartedCommand)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printSummary() const
    {
        const double update = m_times.at("Update");
        std::printf("update/bare lookups ratio: %.2f\n", update / m_times.at("BareLookups"));
        std::printf("%d started commands, as before, would take about %.0f times one update\n", UserCount,
                    UserCount * m_times.at("OneStartedCommand") / update);
    }

private:
    std::map<std::string, double> m_times;
};
}

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printSummary();
    return 0;
}

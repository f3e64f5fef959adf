/*
 * Times benchmark runs in process CPU time and monotonic wall time, both in milliseconds, and
 * prints their medians. BenchClock keeps the two start readings taken by restart, and elapsed
 * returns the differences. Each run's BenchTime goes into a BenchSeries, whose median is taken
 * separately for CPU and wall. BenchPrint formats series, ratios and goals on standard output and
 * reads peak memory from /proc.
 */
#include "bench/common/BenchFigures.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

double nowMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    // Seconds are scaled up and nanoseconds down: 2 s and 500,000 ns give 2000.5 ms.
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Taken by value so that sorting leaves the caller's list alone. For example, {3, 1, 2, 5} sorts
// to 1, 2, 3, 5 and gives (2 + 3) / 2 = 2.5, and an empty list gives 0.
double medianOf(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

} // namespace

void BenchClock::restart()
{
    m_cpuStart = nowMs(CLOCK_PROCESS_CPUTIME_ID);
    m_wallStart = nowMs(CLOCK_MONOTONIC);
}

BenchTime BenchClock::elapsed() const
{
    return {nowMs(CLOCK_PROCESS_CPUTIME_ID) - m_cpuStart, nowMs(CLOCK_MONOTONIC) - m_wallStart};
}

BenchTime BenchSeries::median() const
{
    QVector<double> cpu;
    QVector<double> wall;
    for (const BenchTime &time : m_times) {
        cpu.append(time.cpuMs);
        wall.append(time.wallMs);
    }
    // The CPU median and the wall median can come from different runs.
    return {medianOf(cpu), medianOf(wall)};
}

void BenchPrint::series(const BenchSeries &series)
{
    const BenchTime m = series.median();
    std::printf("  %-44s cpu %9.1f ms   wall %9.1f ms   (median of %d)\n", qPrintable(series.name()), m.cpuMs,
                m.wallMs, series.runs());
}

void BenchPrint::ratio(const BenchSeries &series, const BenchSeries &floor, double goal)
{
    const BenchTime s = series.median();
    const BenchTime f = floor.median();
    // A zero floor gives a ratio of 0 instead of dividing by zero. The goal below is judged on the
    // CPU ratio only.
    const double cpu = f.cpuMs > 0 ? s.cpuMs / f.cpuMs : 0;
    const double wall = f.wallMs > 0 ? s.wallMs / f.wallMs : 0;
    std::printf("  %s / %s\n", qPrintable(series.name()), qPrintable(floor.name()));
    if (goal > 0)
        std::printf("  %-44s cpu %6.2fx   wall %6.2fx   goal <= %.2fx: %s\n", "", cpu, wall, goal,
                    cpu <= goal ? "met" : "NOT met");
    else
        std::printf("  %-44s cpu %6.2fx   wall %6.2fx\n", "", cpu, wall);
}

void BenchPrint::goalMs(const BenchSeries &series, double goalMs)
{
    const double cpu = series.median().cpuMs;
    std::printf("  %-44s cpu %9.1f ms   goal <= %.0f ms: %s\n", qPrintable(series.name()), cpu, goalMs,
                cpu <= goalMs ? "met" : "NOT met");
}

void BenchPrint::line(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

double BenchPrint::peakResidentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmHWM:   20480 kB" yields 20480 kB, which becomes 20 MB. A result of -1
        // means the file or the line is missing.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024.0;
    }
    return -1;
}

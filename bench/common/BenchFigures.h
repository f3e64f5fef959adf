#pragma once

#include <QString>
#include <QVector>

#include <utility>

// Times taken by a benchmark, as the median of several runs. The machine is shared, so
// figures are printed as ratios against a floor measured in the same run, side by side,
// and each run measures both CPU time (of this process) and wall time.
struct BenchTime
{
    double cpuMs = 0;
    double wallMs = 0;
};

class BenchClock
{
public:
    BenchClock() { restart(); }
    void restart();
    BenchTime elapsed() const;

private:
    double m_cpuStart = 0;
    double m_wallStart = 0;
};

class BenchSeries
{
public:
    explicit BenchSeries(QString name) : m_name(std::move(name)) {}
    void add(const BenchTime &time) { m_times.append(time); }
    QString name() const { return m_name; }
    BenchTime median() const;
    int runs() const { return m_times.size(); }

private:
    QString m_name;
    QVector<BenchTime> m_times;
};

namespace BenchPrint {
// "name   cpu 123.4 ms   wall 130.2 ms   (median of 5)"
void series(const BenchSeries &series);
// "name / floor: cpu 1.12×   wall 1.10×   goal ≤ 1.3: met"; goal <= 0 prints no goal.
void ratio(const BenchSeries &series, const BenchSeries &floor, double goal);
// An absolute figure against a goal in milliseconds (CPU time).
void goalMs(const BenchSeries &series, double goalMs);
void line(const QString &text);
// Peak resident memory of this process so far, in MB (VmHWM).
double peakResidentMB();
}

/*
 * Times work with QElapsedTimer and reduces repeated runs to a median or the best time through
 * TTimings. PrintResult checks a figure against its baseline and goal and writes one
 * pipe-separated line, flushed at once so that a parent process reading the output sees it
 * straight away.
 */
#include "benchmark.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

double Milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Values arrive by copy, so sorting leaves the caller's vector alone: {3, 1, 4, 2} sorts to
    // {1, 2, 3, 4}, and index 4 / 2 = 2 gives 3.
    return values[values.size() / 2];
}

double TTimings::Best() const
{
    return m_values.empty() ? 0 : *std::min_element(m_values.begin(), m_values.end());
}

double MedianOf(int runs, const std::function<void()> &work)
{
    TTimings timings;
    for (int i = 0; i < runs; ++i)
        timings.Measure(work);
    return timings.Median();
}

double BestOf(int runs, const std::function<void()> &work)
{
    TTimings timings;
    for (int i = 0; i < runs; ++i)
        timings.Measure(work);
    return timings.Best();
}

namespace {

std::string Number(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

bool PrintResult(const std::string &measure, double figure, double baseline, TGoal goal)
{
    const bool hasBaseline = baseline > 0;
    const double ratio = hasBaseline ? figure / baseline : 0;
    std::string bound;
    bool held = true;
    if (goal.Ms > 0) {
        bound = "<= " + Number("%g", goal.Ms) + " ms";
        held = held && figure <= goal.Ms;
    }
    if (goal.Ratio > 0) {
        bound += (bound.empty() ? "" : ", ") + ("<= " + Number("%g", goal.Ratio) + "x");
        // A ratio goal fails without a baseline, even though the ratio is then 0.
        held = held && hasBaseline && ratio <= goal.Ratio;
    }
    // The separator must stay one: the runner splits on it.
    std::string name = measure;
    // A measure "a | b" prints as "a / b"; the search restarts each time and ends, since " / "
    // holds no separator.
    for (std::size_t at; (at = name.find(" | ")) != std::string::npos;)
        name.replace(at, 3, " / ");
    std::printf("result | %s | %s ms | %s | %s | %s | %s\n", name.c_str(), Number("%.2f", figure).c_str(),
                hasBaseline ? (Number("%.2f", baseline) + " ms").c_str() : "-",
                hasBaseline ? Number("%.2f", ratio).c_str() : "-", bound.empty() ? "-" : bound.c_str(),
                bound.empty() ? "-" : held ? "yes" : "NO");
    std::fflush(stdout);
    return held;
}

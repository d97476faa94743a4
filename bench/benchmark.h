#pragma once

#include <functional>
#include <string>
#include <vector>

// What every benchmark shares: timing a piece of work, and printing each
// result in the one line form that bench/run_all.sh gathers into its table.

// Milliseconds one run of the work takes.
double Milliseconds(const std::function<void()> &work);

// The middle value (of an even count, the upper of the two middle ones).
double Median(std::vector<double> values);

// The times of repeated runs of one piece of work, in milliseconds. Works
// that are compared are timed in the same rounds, so that both meet the
// machine in the same state.
class TTimings
{
public:
    void Measure(const std::function<void()> &work) { m_values.push_back(Milliseconds(work)); }
    double Median() const { return ::Median(m_values); }
    double Best() const;

private:
    std::vector<double> m_values;
};

// The median and the best time of `runs` runs of the work, one after another.
double MedianOf(int runs, const std::function<void()> &work);
double BestOf(int runs, const std::function<void()> &work);

// The bound a figure is held to: at most Ms milliseconds and at most Ratio
// times its baseline; 0 leaves that bound out.
struct TGoal
{
    double Ms = 0;
    double Ratio = 0;
};

// Prints one result on standard output:
//   result | measure | figure ms | baseline ms | ratio | goal | held
// A baseline of 0 means none (and no ratio); held is "yes", "NO", or "-"
// without a goal. Answers whether the goal held (true without one).
bool PrintResult(const std::string &measure, double figure, double baseline = 0, TGoal goal = {});

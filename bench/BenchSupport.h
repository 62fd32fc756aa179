#pragma once
// The timing the benches share: a steady clock, seconds since a start, and the best of repeats;
// and Must, for a step a bench cannot go on without.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/Failure.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The best of `repeats` runs: the machine is shared, and the least disturbed run is the one to compare.
template <class Run>
double Best(int repeats, Run run) {
    double best = 0;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        run();
        const double took = Seconds(start);
        if (i == 0 || took < best) best = took;
    }
    return best;
}

// The result's value; a failure is printed and the bench aborts.
template <class T>
T Must(colvane::Result<T> result) {
    if (!result) {
        std::fprintf(stderr, "%s\n", colvane::FailureMessage(result.failure()).c_str());
        std::abort();
    }
    return std::move(result).value();
}

inline void Must(colvane::Result<void> result) {
    if (!result) {
        std::fprintf(stderr, "%s\n", colvane::FailureMessage(result.failure()).c_str());
        std::abort();
    }
}

}  // namespace bench

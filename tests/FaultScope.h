#pragma once
// Errors played at chosen steps of the platform's file calls, through its fault seam, for as
// long as the scope lives.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileFaults.h"

namespace colvane::testing {

// Plays an error at the nth time a step runs on a target, through the platform's fault seam.
struct PlayedFault {
    FileStep step;
    std::string target;
    int error;
    int nth = 1;
};

class FaultScope {
public:
    explicit FaultScope(std::vector<PlayedFault> faults) {
        SetFileFaultHook([this, faults, seen = std::vector<int>(faults.size())](
                             FileStep step, const std::string& target, std::uint64_t) mutable {
            for (std::size_t i = 0; i < faults.size(); ++i) {
                if (faults[i].step == step && faults[i].target == target && ++seen[i] == faults[i].nth) {
                    ++played_;
                    return faults[i].error;
                }
            }
            return 0;
        });
    }
    ~FaultScope() { SetFileFaultHook({}); }
    int played() const { return played_; }
    FaultScope(const FaultScope&) = delete;
    FaultScope& operator=(const FaultScope&) = delete;

private:
    std::atomic<int> played_ = 0;  // the run may play them on its worker thread
};

}  // namespace colvane::testing

#pragma once
// The working state of a colvane-gen run: its log monitor is stderr, in UTF-8, when verbose.
#include <cstdio>
#include <string_view>

#include "state/WorkingState.h"

namespace colvane::cli {

class ConsoleState : public WorkingState {
public:
    explicit ConsoleState(bool verbose) : verbose_(verbose) {}
    // A note of the tool itself (not a log line of the system), shown like the log when verbose.
    void Note(std::string_view utf8) const;
    // A note the user must see, shown once whether verbose or not.
    void Notice(std::string_view utf8) const;

protected:
    void OnLogLine(std::string_view line) override;

private:
    bool verbose_;
};

}  // namespace colvane::cli

#pragma once
// The runs of colvane-gen. Each returns its failure, which main prints; a command line that
// cannot be run throws UsageError (cli/Options.h).
#include <optional>

#include "cli/Options.h"
#include "platform/Failure.h"

namespace colvane::cli {

// Writes the outputs the options ask for.
std::optional<Failure> RunGenerate(const Options& options);

// Prints the findings to stdout; `strictFindings` tells whether --strict found any.
std::optional<Failure> RunCheck(const Options& options, bool& strictFindings);

}  // namespace colvane::cli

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

// --ini --dry-run: the merge as a unified diff on stdout, nothing written; `changed` when the
// merge would change the file.
std::optional<Failure> RunDryRun(const Options& options, bool& changed);

// The findings on stderr, then a summary line; `status` 1 for errors (or warnings under
// --strict), else 0.
std::optional<Failure> RunValidate(const Options& options, int& status);

// The definition on stdout or into -o; entries left out as warnings on stderr.
std::optional<Failure> RunFromIni(const Options& options);

}  // namespace colvane::cli

#pragma once
// The runs of colvane-gen. Failures are thrown as RunError or UsageError (cli/Options.h).
#include "cli/Options.h"

namespace colvane::cli {

// Writes the outputs the options ask for.
void RunGenerate(const Options& options);

// Prints the findings to stdout; the exit status (1 only for findings under --strict).
int RunCheck(const Options& options);

}  // namespace colvane::cli

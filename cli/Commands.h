#pragma once
// The runs of colvane-gen. Failures are thrown as RunError or UsageError (cli/Options.h).
#include "cli/Options.h"

namespace colvane::cli {

// Writes the outputs the options ask for.
void RunGenerate(const Options& options);

// Prints the findings to stdout; the exit status (1 only for findings under --strict).
int RunCheck(const Options& options);

// --ini --dry-run: the merge as a unified diff on stdout; 0 unchanged, 1 changed, 2 trouble.
int RunDryRun(const Options& options);

// Findings on stderr, then a summary line; 0 clean, 1 errors (or warnings under --strict), 2 trouble.
int RunValidate(const Options& options);

// The definition on stdout or into -o, entries left out as warnings on stderr; 0, or 2 on trouble.
int RunFromIni(const Options& options);

}  // namespace colvane::cli

#pragma once
// The runs of colvane-gen. Each returns what it found, or its failure, once; main prints the
// failure, and ExitStatus alone turns either into the exit status.
#include <cstdint>

#include "cli/Options.h"
#include "platform/Failure.h"

namespace colvane::cli {

// What a run that could be done found. Found is what the run looks for: an error in the
// definition (or any finding under --strict) for --check, a change for --dry-run, an error in
// the INI file (or a warning under --strict) for --validate; the other runs find nothing.
enum class Outcome : std::uint8_t { Clean, Found };

// Writes the outputs the options ask for.
Result<Outcome> RunGenerate(const Options& options);

// Prints the findings to stdout.
Result<Outcome> RunCheck(const Options& options);

// --ini --dry-run: the merge as a unified diff on stdout, nothing written.
Result<Outcome> RunDryRun(const Options& options);

// The findings on stderr, then a summary line.
Result<Outcome> RunValidate(const Options& options);

// The definition on stdout or into -o; entries left out as warnings on stderr.
Result<Outcome> RunFromIni(const Options& options);

// The run the options' mode names; --help and --version print to stdout.
Result<Outcome> RunCommand(const Options& options);

// The exit status of every run, picked here alone: 2 for a command line that cannot be run;
// 0 for a run that found nothing, 1 for one that found what it looks for; for a run that could
// not be done, 2 where 1 is such a result (--validate, --from-ini, --dry-run), as diff does,
// else 1.
int ExitStatus(const Result<Options>& options, const Result<Outcome>& run);

}  // namespace colvane::cli

// colvane-gen: parses the command line, runs it, prints what failed, and exits with the one
// status ExitStatus picks.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "cli/Commands.h"
#include "cli/Diagnostics.h"
#include "cli/Options.h"
#include "platform/Failure.h"
#include "platform/ProgramArguments.h"
#include "platform/StandardStreams.h"

namespace {

using colvane::Failure;
using colvane::Result;

// A failure no file is at fault for, named by the program as GNU tools name theirs.
Failure ProgramFailure(std::string cause) { return Failure{.file = "colvane-gen", .cause = std::move(cause)}; }

// What went to standard output must have got there, as GNU tools hold it: a lost write (a full
// disk, a closed pipe) is a failure, not success.
Result<void> StandardOutputWritten() {
    // A write that failed before (an output larger than the buffer) left its reason in errno.
    if (!std::ferror(stdout)) errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return {};
    const int error = errno;
    Failure failure = ProgramFailure(std::string("standard output: ") + (error != 0 ? std::strerror(error) : "write error"));
    failure.kind = colvane::FailureKind::Write;
    return failure;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace colvane::cli;
    colvane::UseBinaryStandardStreams();
    Result<Options> options = Options{};
    Result<Outcome> run = Outcome::Clean;
    try {
        options = ParseOptions(colvane::ProgramArguments(argc, argv));
        if (options) run = RunCommand(*options);
    } catch (const std::exception& error) {
        // Memory running out is the one failure that is thrown; this is the top that catches it.
        run = ProgramFailure(error.what());
    }
    // Usage errors keep their own form; the rest take the one the options asked for.
    const DiagnosticsFormat format = options ? options->diagnostics : DiagnosticsFormat::Gnu;
    if (!options) {
        colvane::WriteErrorLine("colvane-gen: " + options.failure().cause);
        std::fwrite(UsageHint().data(), 1, UsageHint().size(), stderr);
    } else if (!run) {
        colvane::WriteErrorLine(FailureLine(format, run.failure()));
    }
    if (Result<void> written = StandardOutputWritten(); !written) {
        colvane::WriteErrorLine(FailureLine(format, written.failure()));
        if (run) run = std::move(written).failure();
    }
    return ExitStatus(options, run);
}

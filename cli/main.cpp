/*
 * Runs one command line and turns its outcome into the exit status. Run parses the arguments,
 * dispatches on the mode and maps failures, findings and exceptions to 0, 1 or 2. main prepares
 * the streams before that and flushes standard output after it, so a run that went well still ends
 * in 1 when its output was lost.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Options.h"
#include "platform/ProgramArguments.h"
#include "platform/StandardStreams.h"

namespace {

// What went to standard output must have got there, as GNU tools hold it: a lost write (a full
// disk, a closed pipe) is an error, not success.
int OutputChecked(int status) {
    // Cleared so that an old error is not blamed. When an earlier write failed but this flush
    // succeeds, errno stays 0 and the message falls back to "write error".
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const int error = errno;
    colvane::WriteErrorLine(std::string("colvane-gen: error: standard output: ") +
                            (error != 0 ? std::strerror(error) : "write error"));
    // Replaces whatever status Run gave, 2 included.
    return 1;
}

int Run(int argc, char** argv) {
    using namespace colvane::cli;
    const std::vector<std::string> args = colvane::ProgramArguments(argc, argv);
    try {
        const Options options = ParseOptions(args);
        switch (options.mode) {
            case Options::Mode::Help:
                std::fwrite(UsageText().data(), 1, UsageText().size(), stdout);
                return 0;
            case Options::Mode::Version:
                std::puts("colvane-gen " COLVANE_VERSION);
                return 0;
            case Options::Mode::Validate:
            case Options::Mode::FromIni: {
                // These exit 2 when they cannot run, as diff does: 1 is a finding.
                int status = 0;
                const std::optional<colvane::Failure> failure =
                    options.mode == Options::Mode::Validate ? RunValidate(options, status) : RunFromIni(options);
                if (!failure) return status;
                colvane::WriteErrorLine(colvane::FailureMessage(*failure));
                return 2;
            }
            case Options::Mode::Generate:
                // Follows diff: 0 for no change, 1 for a change, 2 when the merge could not be
                // worked out.
                if (options.dryRun) {
                    bool changed = false;
                    if (const std::optional<colvane::Failure> failure = RunDryRun(options, changed)) {
                        colvane::WriteErrorLine(colvane::FailureMessage(*failure));
                        return 2;
                    }
                    return changed ? 1 : 0;
                }
                [[fallthrough]];
            case Options::Mode::Check: {
                // RunGenerate does not take this flag, so a generating run without a failure
                // returns 0 below.
                bool strictFindings = false;
                const std::optional<colvane::Failure> failure =
                    options.mode == Options::Mode::Check ? RunCheck(options, strictFindings) : RunGenerate(options);
                if (failure) {
                    const std::string message = colvane::FailureMessage(*failure);
                    colvane::WriteErrorLine(message);
                    return 1;
                }
                return strictFindings ? 1 : 0;
            }
        }
        return 0;
    } catch (const UsageError& error) {
        // This handler must stand before the one for std::exception, a base of UsageError, which
        // would otherwise take usage errors and return 1 without the hint.
        colvane::WriteErrorLine(std::string("colvane-gen: ") + error.what());
        std::fwrite(UsageHint().data(), 1, UsageHint().size(), stderr);
        return 2;
    } catch (const std::exception& error) {
        colvane::WriteErrorLine(std::string("colvane-gen: error: ") + error.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    colvane::UseBinaryStandardStreams();
    return OutputChecked(Run(argc, argv));
}

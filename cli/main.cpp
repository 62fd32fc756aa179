#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Diagnostics.h"
#include "cli/Options.h"
#include "platform/ProgramArguments.h"
#include "platform/StandardStreams.h"

namespace {

// What went to standard output must have got there, as GNU tools hold it: a lost write (a full
// disk, a closed pipe) is an error, not success.
int OutputChecked(int status, int troubleStatus, colvane::cli::DiagnosticsFormat format) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const int error = errno;
    colvane::WriteErrorLine(colvane::cli::FailureLine(
        format, colvane::Failure{.file = "colvane-gen",
                                 .cause = std::string("standard output: ") + (error != 0 ? std::strerror(error) : "write error"),
                                 .kind = colvane::FailureKind::Write}));
    return troubleStatus;
}

// What a run that could not be done exits with: 2 where 1 is a result (a finding, a change), as
// diff does; 1 for the runs whose results are files.
int TroubleStatus(const colvane::cli::Options& options) {
    using Mode = colvane::cli::Options::Mode;
    const bool oneIsAResult = options.mode == Mode::Validate || options.mode == Mode::FromIni ||
                              (options.mode == Mode::Generate && options.dryRun);
    return oneIsAResult ? 2 : 1;
}

int Run(int argc, char** argv, int& troubleStatus, colvane::cli::DiagnosticsFormat& format) {
    using namespace colvane::cli;
    const std::vector<std::string> args = colvane::ProgramArguments(argc, argv);
    try {
        const Options options = ParseOptions(args);
        troubleStatus = TroubleStatus(options);
        format = options.diagnostics;
        switch (options.mode) {
            case Options::Mode::Help:
                std::fwrite(UsageText().data(), 1, UsageText().size(), stdout);
                return 0;
            case Options::Mode::Version:
                std::puts("colvane-gen " COLVANE_VERSION);
                return 0;
            case Options::Mode::Validate:
            case Options::Mode::FromIni: {
                int status = 0;
                const std::optional<colvane::Failure> failure =
                    options.mode == Options::Mode::Validate ? RunValidate(options, status) : RunFromIni(options);
                if (!failure) return status;
                colvane::WriteErrorLine(FailureLine(format, *failure));
                return troubleStatus;
            }
            case Options::Mode::Generate:
                if (options.dryRun) {
                    bool changed = false;
                    if (const std::optional<colvane::Failure> failure = RunDryRun(options, changed)) {
                        colvane::WriteErrorLine(FailureLine(format, *failure));
                        return troubleStatus;
                    }
                    return changed ? 1 : 0;
                }
                [[fallthrough]];
            case Options::Mode::Check: {
                bool strictFindings = false;
                const std::optional<colvane::Failure> failure =
                    options.mode == Options::Mode::Check ? RunCheck(options, strictFindings) : RunGenerate(options);
                if (failure) {
                    const std::string message = FailureLine(format, *failure);
                    colvane::WriteErrorLine(message);
                    return troubleStatus;
                }
                return strictFindings ? 1 : 0;
            }
        }
        return 0;
    } catch (const UsageError& error) {
        colvane::WriteErrorLine(std::string("colvane-gen: ") + error.what());
        std::fwrite(UsageHint().data(), 1, UsageHint().size(), stderr);
        return 2;
    } catch (const std::exception& error) {
        colvane::WriteErrorLine(FailureLine(format, colvane::Failure{.file = "colvane-gen", .cause = error.what()}));
        return troubleStatus;
    }
}

}  // namespace

int main(int argc, char** argv) {
    colvane::UseBinaryStandardStreams();
    int troubleStatus = 1;  // until the options tell the mode
    colvane::cli::DiagnosticsFormat format = colvane::cli::DiagnosticsFormat::Gnu;  // until they tell it
    const int status = Run(argc, argv, troubleStatus, format);
    return OutputChecked(status, troubleStatus, format);
}

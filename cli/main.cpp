#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Options.h"
#include "platform/ProgramArguments.h"
#include "platform/StandardStreams.h"

int main(int argc, char** argv) {
    using namespace colvane::cli;
    colvane::UseBinaryStandardStreams();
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
                std::fprintf(stderr, "%s\n", colvane::FailureMessage(*failure).c_str());
                return 2;
            }
            case Options::Mode::Generate:
                if (options.dryRun) {
                    bool changed = false;
                    if (const std::optional<colvane::Failure> failure = RunDryRun(options, changed)) {
                        std::fprintf(stderr, "%s\n", colvane::FailureMessage(*failure).c_str());
                        return 2;
                    }
                    return changed ? 1 : 0;
                }
                [[fallthrough]];
            case Options::Mode::Check: {
                bool strictFindings = false;
                const std::optional<colvane::Failure> failure =
                    options.mode == Options::Mode::Check ? RunCheck(options, strictFindings) : RunGenerate(options);
                if (failure) {
                    const std::string message = colvane::FailureMessage(*failure);
                    std::fprintf(stderr, "%s\n", message.c_str());
                    return 1;
                }
                return strictFindings ? 1 : 0;
            }
        }
        return 0;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "colvane-gen: %s\n", error.what());
        std::fwrite(UsageHint().data(), 1, UsageHint().size(), stderr);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "colvane-gen: error: %s\n", error.what());
        return 1;
    }
}

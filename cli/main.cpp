#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Options.h"
#include "platform/StandardStreams.h"

int main(int argc, char** argv) {
    using namespace colvane::cli;
    colvane::UseBinaryStandardStreams();
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const Options options = ParseOptions(args);
        switch (options.mode) {
            case Options::Mode::Help:
                std::fwrite(UsageText().data(), 1, UsageText().size(), stdout);
                return 0;
            case Options::Mode::Version:
                std::puts("colvane-gen " COLVANE_VERSION);
                return 0;
            case Options::Mode::Check:
                return RunCheck(options);
            case Options::Mode::Validate:
                return RunValidate(options);
            case Options::Mode::FromIni:
                return RunFromIni(options);
            case Options::Mode::Generate:
                if (options.dryRun) return RunDryRun(options);
                RunGenerate(options);
                return 0;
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

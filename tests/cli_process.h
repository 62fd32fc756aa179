#pragma once
// Runs colvane-gen as a child process in a chosen folder and keeps its exit status and output.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "TestSupport.h"

namespace colvane::testing {

struct ProcessResult {
    int status = -1;  // exit status, or -1 when the child did not exit normally
    std::string out;
    std::string err;
};

// `environment` entries are set in the child; an empty value unsets the variable.
inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& folder = {},
                                const std::map<std::string, std::string>& environment = {}) {
    char outName[] = "/tmp/colvane_cli_outXXXXXX";
    char errName[] = "/tmp/colvane_cli_errXXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    ProcessResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        for (const auto& [name, value] : environment) {
            if (value.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(outFd);
    close(errFd);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = ReadFileBytes(outName);
    result.err = ReadFileBytes(errName);
    unlink(outName);
    unlink(errName);
    return result;
}

inline ProcessResult RunGen(const std::vector<std::string>& args, const std::string& folder = {},
                            const std::map<std::string, std::string>& environment = {}) {
    return RunProgram(COLVANE_GEN_PATH, args, folder, environment);
}

inline std::size_t CountLines(const std::string& text) {
    std::size_t lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

}  // namespace colvane::testing

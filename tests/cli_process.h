#pragma once
// Runs colvane-gen as a child process in a chosen folder and keeps its exit status and output.
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <cstring>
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
    std::string err;  // UTF-8, as the child writes text for a person into a file on every system
};

#ifdef _WIN32
namespace detail {
// One argument as the C runtime's command-line parser reads it back.
inline void AppendQuoted(std::string& line, const std::string& arg) {
    if (!line.empty()) line.push_back(' ');
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) {
        line += arg;
        return;
    }
    line.push_back('"');
    std::size_t slashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        line.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
        slashes = 0;
        line.push_back(c);
    }
    line.append(slashes * 2, '\\');
    line.push_back('"');
}

// A Linux absolute path names the same file on drive Z:, which Wine maps to the root.
inline std::string ProgramPath(const std::string& program) {
    return !program.empty() && program.front() == '/' ? "Z:" + program : program;
}

inline HANDLE InheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}
}  // namespace detail

// `environment` entries are set in the child; an empty value unsets the variable.
inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& folder = {},
                                const std::map<std::string, std::string>& environment = {}) {
    ProcessResult result;
    const TempFolder outputs;
    const std::string outName = outputs / "out";
    const std::string errName = outputs / "err";
    const HANDLE out = detail::InheritableFile(outName);
    const HANDLE err = detail::InheritableFile(errName);
    const std::string path = detail::ProgramPath(program);
    std::string line;
    detail::AppendQuoted(line, path);
    for (const std::string& arg : args) detail::AppendQuoted(line, arg);
    // The child's environment: ours with the changes, sorted as Windows keeps it.
    std::map<std::string, std::string> variables;
    if (char* block = GetEnvironmentStringsA()) {
        for (const char* at = block; *at != '\0'; at += std::strlen(at) + 1) {
            const std::string entry(at);
            const std::size_t equals = entry.find('=', 1);
            if (equals != std::string::npos) variables[entry.substr(0, equals)] = entry.substr(equals + 1);
        }
        FreeEnvironmentStringsA(block);
    }
    for (const auto& [name, value] : environment) {
        if (value.empty()) variables.erase(name);
        else variables[name] = value;
    }
    std::string block;
    for (const auto& [name, value] : variables) block += name + "=" + value + '\0';
    block.push_back('\0');

    // The wide call: arguments are UTF-8 here, and the child reads its wide command line.
    const auto wide = [](const std::string& utf8) {
        std::wstring text(utf8.size() + 1, L'\0');
        const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), static_cast<int>(text.size()));
        text.resize(n > 0 ? static_cast<std::size_t>(n - 1) : 0);
        return text;
    };
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = wide(line);
    const std::wstring widePath = wide(path);
    const std::wstring wideFolder = wide(folder);
    if (CreateProcessW(widePath.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, block.data(),
                       folder.empty() ? nullptr : wideFolder.c_str(), &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) result.status = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        result.status = 127;
    }
    // The system's reason when the child could not be started, for the failure's message.
    const DWORD started = result.status == 127 ? GetLastError() : 0;
    CloseHandle(out);
    CloseHandle(err);
    result.out = ReadFileBytes(outName);
    result.err = ReadFileBytes(errName);
    if (started != 0) result.err += "CreateProcessW failed: system error " + std::to_string(started) + "\n";
    return result;
}
#else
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

#endif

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

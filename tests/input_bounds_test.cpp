// Memory bombs: a definition whose INI file would be absurd (a typing error in a size), inputs
// that never end (a device, an endless pipe) and inputs larger than any definition or INI
// file. Each run has an address space of 200 MB, and each is refused with a message that
// names the bound, before it allocates what the input asks for.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "TestSupport.h"
#include "cli_process.h"
#include "definition/Definition.h"
#include "inifile/IniFileWriter.h"

// AddressSanitizer maps terabytes of shadow memory at start, which no address-space limit
// holds: there the runs go without one (the refusals come before any allocation either way),
// and only the endless inputs, which need the limit to end, are skipped.
#if defined(__SANITIZE_ADDRESS__)
#define COLVANE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COLVANE_UNDER_ASAN 1
#endif
#endif
#ifdef COLVANE_UNDER_ASAN
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif

namespace colvane {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

constexpr rlim_t kAddressSpace = 200u << 20;

struct Limited {
    int status = -1;  // the exit status, or -1 for a signal
    std::string err;
};

// colvane-gen in `folder` under the address-space limit; `input` becomes its standard input.
Limited RunLimited(const std::vector<std::string>& args, const std::string& folder, int input = -1) {
    char errName[] = "/tmp/colvane_bound_errXXXXXX";
    const int errFd = mkstemp(errName);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{kAddressSpace, kAddressSpace};
        if (kLimitAddressSpace && setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
        if (input >= 0) dup2(input, 0);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(errFd, 2);
        if (chdir(folder.c_str()) != 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(COLVANE_GEN_PATH)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(COLVANE_GEN_PATH, argv.data());
        _exit(127);
    }
    Limited out;
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) out.status = WEXITSTATUS(status);
    close(errFd);
    out.err = ReadFileBytes(errName);
    unlink(errName);
    return out;
}

std::string Rows(const std::vector<std::pair<std::string, std::string>>& sizes) {
    std::string text = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        text += std::to_string(i) + ",S,K" + std::to_string(i) + ",int," + sizes[i].first + "," + sizes[i].second + ",0,x,\r\n";
    }
    return text;
}

struct Bomb {
    const char* name;
    std::vector<std::pair<std::string, std::string>> sizes;
    const char* bound;  // what the message says
};

class DefinitionBombs : public ::testing::TestWithParam<Bomb> {};

TEST_P(DefinitionBombs, AreRefusedBeforeTheIniPassAllocates) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", Rows(GetParam().sizes));
    const Limited run = RunLimited({"--ini", "Config.csv", "Config"}, folder.path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().bound), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Config.csv"}));
}

std::string BombName(const ::testing::TestParamInfo<Bomb>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    InputBounds, DefinitionBombs,
    ::testing::Values(Bomb{"TheLargestSize", {{"2147483647", "0"}}, "at most 1000000 elements a row"},
                      Bomb{"EightNines", {{"1", "0"}, {"99999999", "0"}}, "at most 1000000 elements a row"},
                      Bomb{"TwoSizesThatMultiply", {{"65536", "65536"}}, "at most 1000000 elements a row"},
                      // Each row within its bound, 102,000,000 entries together.
                      Bomb{"ManyRowsAtTheirBound", std::vector<std::pair<std::string, std::string>>(34, {"1000", "1000"}),
                           "at most 100000000 entries"}),
    BombName);

// The window runs the same INI pass: the refusal comes before the file is even read.
TEST(InputBounds, TheIniPassRefusesABombBeforeItLoadsTheFile) {
    TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{kAddressSpace, kAddressSpace};
        if (kLimitAddressSpace && setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
        IniJob job;
        job.iniFile = folder / "Config.ini";
        const Result<Definition> definition = Definition::FromBytes(Rows({{"1", "0"}, {"2147483647", "1"}}), "Config.csv");
        if (!definition) _exit(2);
        const Result<void> result = WriteIniFile(job, *definition);
        const bool refused = !result && result.failure().line == 3 && !result.failure().kept &&
                             result.failure().cause.find("at most 1000000 elements a row") != std::string::npos;
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not refused as expected, 125: no limit";
    EXPECT_TRUE(folder.Entries().empty());
}

// Inputs that never end or are larger than any definition or INI file: a device, a sparse file
// past the bound, an endless pipe (standard input or a named FIFO).
TEST(InputBounds, InputsThatNeverEndOrExceedTheBoundAreRefused) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", Rows({{"1", "0"}}));
    const std::string sparse = folder / "Huge.ini";
    {
        const int fd = open(sparse.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, static_cast<off_t>(3) << 30), 0);
        close(fd);
    }
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--check", "/dev/zero"}, "neither a regular file nor a pipe"},
        {{"--validate", "Config.csv", "/dev/zero"}, "neither a regular file nor a pipe"},
        {{"--from-ini", "/dev/zero"}, "neither a regular file nor a pipe"},
        {{"--check", "Huge.ini"}, "larger than 2 GiB"},
        {{"--validate", "Config.csv", "Huge.ini"}, "larger than 2 GiB"},
        {{"--from-ini", "Huge.ini"}, "larger than 2 GiB"},
        {{"--ini", "Config.csv", "Huge"}, "larger than 2 GiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const Limited run = RunLimited(c.args, folder.path());
        EXPECT_TRUE(run.status == 1 || run.status == 2) << run.status << " " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// Endless pipes, as standard input and as a named FIFO: the run stops when its memory does,
// with a message, not a crash.
TEST(InputBounds, AnEndlessPipeEndsInAMessageAtTheMemoryLimit) {
    if (!kLimitAddressSpace) GTEST_SKIP() << "an endless input ends only at an address-space limit, which the sanitizer's shadow memory does not fit";
    TempFolder folder;
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "a named FIFO" : "standard input");
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const std::string fifo = folder / "endless";
        if (named) {
            ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        }
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            const int out = named ? open(fifo.c_str(), O_WRONLY) : ends[1];
            const std::string block(1 << 16, 'A');
            while (write(out, block.data(), block.size()) > 0) {
            }
            _exit(0);
        }
        close(ends[1]);
        const Limited run = named ? RunLimited({"--from-ini", "endless"}, folder.path())
                                  : RunLimited({"--check", "--class", "C", "-"}, folder.path(), ends[0]);
        close(ends[0]);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        if (named) unlink(fifo.c_str());
        EXPECT_TRUE(run.status == 1 || run.status == 2) << run.status << " " << run.err;
        EXPECT_NE(run.err.find("not enough memory to hold it"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace colvane
#endif

// Two writers of one INI file at once: two colvane-gen merges, which take turns through the
// file's lock, and another program appending while runs merge, which the lock does not hold
// back: a run refuses a file changed since its read, so only an append in the moment between
// that check and the rename can still be lost.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GoldenCompare.h"
#include "TestSupport.h"
#include "cli_process.h"

extern char** environ;

namespace colvane {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// Rows in sections PREFIX0 .. PREFIX9, every default `value`.
std::string Definition(const std::string& prefix, int rows, int value) {
    std::string text = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";
    for (int i = 0; i < rows; ++i) {
        text += std::to_string(i) + "," + prefix + std::to_string(i % 10) + ",Key" + std::to_string(i) + ",int,1,0," +
                std::to_string(value) + ",x,\r\n";
    }
    return text;
}

// colvane-gen --ini DEFINITION BASE in `folder`, its stderr into ERRFILE; the child's pid.
pid_t StartIni(const std::string& folder, const std::string& definition, const std::string& errFile,
               const std::string& baseName = "Config") {
    const std::string gen = COLVANE_GEN_PATH;
    const std::string def = folder + "/" + definition;
    const std::string base = folder + "/" + baseName;
    char ini[] = "--ini";
    char* argv[] = {const_cast<char*>(gen.c_str()), ini, const_cast<char*>(def.c_str()), const_cast<char*>(base.c_str()),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (folder + "/" + errFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, gen.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(IniMergeConcurrency, TwoMergesAtOnceKeepBothRunsEntries) {
    TempFolder folder;
    const std::string dir = folder.path();
    WriteFileBytes(dir + "/A.csv", Definition("A", 2000, 1));
    WriteFileBytes(dir + "/B.csv", Definition("B", 2000, 2));
    // What the two runs leave one after the other, in either order.
    std::string orders[2];
    for (int order = 0; order < 2; ++order) {
        std::remove((dir + "/Config.ini").c_str());
        for (const char* definition : order == 0 ? std::vector<const char*>{"A.csv", "B.csv"}
                                                 : std::vector<const char*>{"B.csv", "A.csv"}) {
            ASSERT_EQ(testing::RunGen({"--ini", definition, "Config"}, dir).status, 0);
        }
        orders[order] = ReadFileBytes(dir + "/Config.ini");
    }
    for (int pair = 0; pair < 20; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        std::remove((dir + "/Config.ini").c_str());
        const pid_t a = StartIni(dir, "A.csv", "a.err");
        const pid_t b = StartIni(dir, "B.csv", "b.err");
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        EXPECT_EQ(Wait(a), 0) << ReadFileBytes(dir + "/a.err");
        EXPECT_EQ(Wait(b), 0) << ReadFileBytes(dir + "/b.err");
        const std::string after = ReadFileBytes(dir + "/Config.ini");
        EXPECT_TRUE(after == orders[0] || after == orders[1]) << "one run's entries are missing";
        EXPECT_EQ(folder.Entries(), (std::set<std::string>{"A.csv", "B.csv", "Config.ini", "a.err", "b.err"}));
        if (::testing::Test::HasFailure()) break;
    }
}

// Four runs at once through two names of one file, a link and the file itself: the lock
// belongs to the file, so they take turns and every run's entries are kept.
TEST(IniMergeConcurrency, FourWritersThroughTwoNamesKeepEveryRunsEntries) {
    TempFolder folder;
    const std::string dir = folder.path();
    const char* prefixes[] = {"A", "B", "C", "D"};
    for (const char* prefix : prefixes) WriteFileBytes(dir + "/" + prefix + ".csv", Definition(prefix, 1500, 1));
    ASSERT_EQ(symlink("Config.ini", (dir + "/Link.ini").c_str()), 0);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteFileBytes(dir + "/Config.ini", "[Start]\r\nK=0\r\n");
        std::vector<pid_t> runs;
        for (int i = 0; i < 4; ++i) {
            // StartIni writes to BASE.ini: "Config" for two runs, "Link" for the other two.
            runs.push_back(StartIni(dir, std::string(prefixes[i]) + ".csv", std::string(prefixes[i]) + ".err",
                                    i % 2 == 0 ? "Config" : "Link"));
            ASSERT_GT(runs.back(), 0);
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Wait(runs[i]), 0) << ReadFileBytes(dir + "/" + prefixes[i] + ".err");
        const std::string after = ReadFileBytes(dir + "/Config.ini");
        for (const char* prefix : prefixes) {
            for (int section = 0; section < 10; ++section) {
                EXPECT_EQ(Count(after, "[" + std::string(prefix) + std::to_string(section) + "]\r\n"), 1u)
                    << "a run's entries are missing";
            }
        }
        EXPECT_EQ(Count(after, "[Start]\r\n"), 1u);
        if (::testing::Test::HasFailure()) break;
    }
}

// Another program appends a section at a time while runs merge (open, write, close, as a
// shell's ">>"), each run with other values so that it replaces the file. A run either keeps
// every section appended before its check, or fails saying that the file changed under it; a
// section appended after the check, up to the rename, goes into the new file. Nothing is lost.
TEST(IniMergeConcurrency, AnAppenderBesideTwoHundredMergesLosesNothing) {
    TempFolder folder;
    const std::string dir = folder.path();
    const std::string ini = dir + "/Config.ini";
    WriteFileBytes(ini, "[Start]\r\nK=0\r\n");
    std::atomic<bool> done{false};
    std::atomic<int> appended{0};
    std::thread appender([&] {
        while (!done) {
            const int fd = open(ini.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (fd >= 0) {
                const std::string section = "[Appended" + std::to_string(appended.load()) + "]\r\nK=1\r\n";
                if (write(fd, section.data(), section.size()) == static_cast<ssize_t>(section.size())) ++appended;
                close(fd);
            }
            // Now and then a pause longer than a run, so that runs succeed even on a loaded machine.
            std::this_thread::sleep_for(std::chrono::microseconds(appended % 64 == 0 ? 40000 : 200));
        }
    });
    int succeeded = 0, refused = 0, otherFailures = 0;
    for (int run = 0; run < 200; ++run) {
        WriteFileBytes(dir + "/Config.csv", Definition("S", 300, run));
        const auto result = testing::RunGen({"--ini", "Config.csv", "Config"}, dir);
        if (result.status == 0) {
            ++succeeded;
        } else if (result.err.find("changed by another program") != std::string::npos ||
                   result.err.find("changed while it was read") != std::string::npos) {
            ++refused;
        } else {
            ++otherFailures;
            ADD_FAILURE() << result.err;
        }
    }
    done = true;
    appender.join();
    const std::string after = ReadFileBytes(ini);
    int lost = 0;
    for (int i = 0; i < appended; ++i) lost += Count(after, "[Appended" + std::to_string(i) + "]\r\n") != 1;
    std::printf("%d runs replaced the file, %d refused it as changed; %d of %d appended sections lost\n", succeeded,
                refused, lost, appended.load());
    EXPECT_GT(succeeded, 0);
    EXPECT_EQ(lost, 0) << lost << " of " << appended << " appended sections lost";
    EXPECT_EQ(otherFailures, 0);
}

}  // namespace
}  // namespace colvane
#endif

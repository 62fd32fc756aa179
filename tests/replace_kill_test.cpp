// colvane-gen killed at random moments while it replaces a large class and INI file: every
// target is its old or its new content, the class pair agrees, and no temporary file stays.
// COLVANE_KILL_RUNS sets how many kills (50 by default), for measuring the rare mixed pair.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GoldenCompare.h"
#include "TestSupport.h"
#include "cli_process.h"
#include "platform/FileFaults.h"
#include "platform/ReplacingFile.h"

extern char** environ;

namespace colvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

std::string Definition(const char* comment, int rows) {
    std::string text = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        text += n + ",Section" + std::to_string(i / 50) + ",Key" + n + ",int,3,0," + n + "," + comment + " " + n +
                ",\r\n";
    }
    return text;
}

const std::map<std::string, std::string> kBannerDate = {{"SOURCE_DATE_EPOCH", "1237112430"}};

pid_t StartGen(const std::string& folder) {
    const std::string gen = COLVANE_GEN_PATH;
    const std::string definition = folder + "/Config.csv";
    const std::string base = folder + "/Config";
    char* argv[] = {const_cast<char*>(gen.c_str()), const_cast<char*>(definition.c_str()),
                    const_cast<char*>(base.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A fixed banner date, so that every complete run writes the same bytes.
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) environment.push_back(*variable);
    static char date[] = "SOURCE_DATE_EPOCH=1237112430";
    environment.push_back(date);
    environment.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, gen.c_str(), &actions, nullptr, argv, environment.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct Outputs {
    std::string header, source, ini;
};

Outputs Read(const std::string& folder) {
    return {ReadFileBytes(folder + "/Config.h"), ReadFileBytes(folder + "/Config.cpp"),
            ReadFileBytes(folder + "/Config.ini")};
}

TEST(ReplaceKill, EachTargetIsOldOrNewThePairAgreesAndNothingIsLeft) {
    const std::string oldDefinition = Definition("Old comment", 6000);
    const std::string newDefinition = Definition("New comment", 6000);

    // The old outputs, and what one complete run over them gives.
    TempFolder folder;
    const std::string dir = folder.path();
    WriteFileBytes(dir + "/Config.csv", oldDefinition);
    ASSERT_EQ(testing::RunGen({"Config.csv", "Config"}, dir, kBannerDate).status, 0);
    const Outputs before = Read(dir);
    WriteFileBytes(dir + "/Config.csv", newDefinition);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(testing::RunGen({"Config.csv", "Config"}, dir, kBannerDate).status, 0);
    const auto runTime = std::chrono::steady_clock::now() - start;
    const Outputs after = Read(dir);
    ASSERT_NE(before.header, after.header);
    ASSERT_NE(before.source, after.source);
    ASSERT_NE(before.ini, after.ini);
    const std::set<std::string> names = {"Config.csv", "Config.h", "Config.cpp", "Config.ini"};

    const char* runsText = std::getenv("COLVANE_KILL_RUNS");
    const int runs = runsText != nullptr ? std::atoi(runsText) : 50;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
    int mixed = 0, leftovers = 0, killedNew = 0;
    for (int run = 0; run < runs; ++run) {
        WriteFileBytes(dir + "/Config.h", before.header);
        WriteFileBytes(dir + "/Config.cpp", before.source);
        WriteFileBytes(dir + "/Config.ini", before.ini);
        const pid_t child = StartGen(dir);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const Outputs now = Read(dir);
        SCOPED_TRACE("kill " + std::to_string(run));
        EXPECT_TRUE(now.header == before.header || now.header == after.header);
        EXPECT_TRUE(now.source == before.source || now.source == after.source);
        EXPECT_TRUE(now.ini == before.ini || now.ini == after.ini);
        // Only a kill between the two renames can split the pair.
        const bool newHeader = now.header == after.header;
        mixed += newHeader != (now.source == after.source);
        killedNew += newHeader;
        // A kill inside a commit can strand a name of ours; it names the dead run, and the next
        // run in the folder finishes a pair the kill split and removes the rest once it is an
        // hour old. A run killed while it held the INI file's lock leaves its lock file; the
        // next INI run takes the lock and removes the file when it lets go.
        bool lockLeft = false, left = false;
        for (const std::string& name : folder.Entries()) {
            if (names.count(name) != 0) continue;
            left = true;
            if (name == "Config.ini.lock") {
                lockLeft = true;
                continue;
            }
            EXPECT_EQ(name.rfind(".colvane-" + std::to_string(child) + "-", 0), 0u) << name;
            fs::last_write_time(dir + "/" + name, fs::file_time_type::clock::now() - std::chrono::hours(2));
        }
        leftovers += left;
        ReplacingFile later;
        ASSERT_TRUE(later.Open(dir + "/Config.h"));
        later.Abandon();
        const Outputs settled = Read(dir);
        EXPECT_EQ(settled.header == after.header, settled.source == after.source) << "the pair still disagrees";
        if (lockLeft) {
            EXPECT_EQ(testing::RunGen({"--ini", "Config.csv", "Config"}, dir, kBannerDate).status, 0);
        }
        EXPECT_EQ(folder.Entries(), names);
    }
    // The window of the two renames is some microseconds in a run of tens of milliseconds.
    EXPECT_LE(mixed, 1);
    if (runsText != nullptr) {
        std::printf("%d kills: %d mixed pairs, %d with a file left, %d after the class was replaced\n", runs, mixed,
                    leftovers, killedNew);
    }
}

// Where the file system makes no nameless files, the file being written has a name; a run killed
// while it writes leaves it, and a later run in the folder removes it once it is an hour old.
TEST(ReplacingFileTemporary, ANamedFileAKilledRunLeftIsRemovedByALaterRun) {
    TempFolder folder;
    const std::string dir = folder.path();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetFileFaultHook([](FileStep step, const std::string&, std::uint64_t) { return step == FileStep::Nameless ? EOPNOTSUPP : 0; });
        ReplacingFile file;
        if (!file.Open(dir + "/a.ini") || !file.Write("half")) _exit(1);
        _exit(0);  // no destructor runs, as under SIGKILL
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::set<std::string> left = folder.Entries();
    ASSERT_EQ(left.size(), 1u);
    const std::string name = *left.begin();
    EXPECT_EQ(name.rfind(".colvane-" + std::to_string(child) + "-", 0), 0u) << name;
    EXPECT_EQ(ReadFileBytes(dir + "/" + name), "half");

    ReplacingFile soon;  // less than an hour old: it stays
    ASSERT_TRUE(soon.Open(dir + "/a.ini"));
    soon.Abandon();
    EXPECT_EQ(folder.Entries(), left);
    fs::last_write_time(dir + "/" + name, fs::file_time_type::clock::now() - std::chrono::hours(2));
    ReplacingFile later;
    ASSERT_TRUE(later.Open(dir + "/a.ini"));
    later.Abandon();
    EXPECT_TRUE(folder.Entries().empty());
}

// A child killed at a chosen step of a pair replace (the fault seam ends the process there, as
// SIGKILL would), then a later run in the folder: the pair agrees again and nothing is left.
struct PairKill {
    const char* name;
    int replaceToDie;  // die at this Replace step (1: before the first rename, 2: between them)
    bool newPair;      // what the later run leaves
};

class PairKillTest : public ::testing::TestWithParam<PairKill> {};

std::string PairKillName(const ::testing::TestParamInfo<PairKill>& param) { return param.param.name; }

TEST_P(PairKillTest, TheNextRunInTheFolderFinishesOrUndoesThePair) {
    TempFolder folder;
    const std::string dir = folder.path();
    WriteFileBytes(dir + "/a.h", "old header");
    WriteFileBytes(dir + "/a.cpp", "old source");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int replaces = 0;
        SetFileFaultHook([&](FileStep step, const std::string&, std::uint64_t) {
            if (step == FileStep::Replace && ++replaces == GetParam().replaceToDie) _exit(9);
            return 0;
        });
        ReplacingFile header, source;
        if (!header.Open(dir + "/a.h") || !source.Open(dir + "/a.cpp")) _exit(1);
        if (!header.Write("new header") || !source.Write("new source")) _exit(1);
        static_cast<void>(CommitPair(header, source));
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9) << "the child did not die at the step";
    if (GetParam().replaceToDie == 2) {
        EXPECT_EQ(ReadFileBytes(dir + "/a.h"), "new header");
        EXPECT_EQ(ReadFileBytes(dir + "/a.cpp"), "old source");
    }
    EXPECT_GT(folder.Entries().size(), 2u) << "the kill left no note and no kept file";

    // Any later replace in the folder, here of another file, before the hour's cleanup.
    ReplacingFile later;
    ASSERT_TRUE(later.Open(dir + "/other.ini"));
    later.Abandon();
    EXPECT_EQ(ReadFileBytes(dir + "/a.h"), GetParam().newPair ? "new header" : "old header");
    EXPECT_EQ(ReadFileBytes(dir + "/a.cpp"), GetParam().newPair ? "new source" : "old source");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"a.cpp", "a.h"}));
}

INSTANTIATE_TEST_SUITE_P(ReplacingFilePair, PairKillTest,
                         ::testing::Values(PairKill{"BeforeTheFirstRename", 1, false},
                                           PairKill{"BetweenTheRenames", 2, true}),
                         PairKillName);

// A put-back that failed leaves the old header as the kept file its message names: no cleanup
// removes it, however old.
TEST(ReplacingFilePair, AKeptOldFileThatWasNotPutBackOutlivesTheCleanup) {
    TempFolder folder;
    const std::string dir = folder.path();
    WriteFileBytes(dir + "/a.h", "old header");
    WriteFileBytes(dir + "/a.cpp", "old source");
    // In a child, so that the later run below finds the run that kept the file gone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetFileFaultHook([](FileStep step, const std::string& target, std::uint64_t) {
            if (step == FileStep::Replace && target.find("a.cpp") != std::string::npos) return EIO;
            return step == FileStep::PutBack ? EIO : 0;
        });
        ReplacingFile header, source;
        if (!header.Open(dir + "/a.h") || !source.Open(dir + "/a.cpp")) _exit(1);
        if (!header.Write("new header") || !source.Write("new source")) _exit(1);
        const Result<void> committed = CommitPair(header, source);
        if (committed) _exit(2);
        // The header's failure: it names where the old header is kept.
        _exit(committed.failure().file == dir + "/a.h" && committed.failure().cause.find("it is kept as") != std::string::npos
                  ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1 open, 2 committed, 3 no kept file named";
    std::string kept;
    for (const std::string& name : folder.Entries()) {
        if (name != "a.h" && name != "a.cpp") kept = name;
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadFileBytes(dir + "/" + kept), "old header");
    fs::last_write_time(dir + "/" + kept, fs::file_time_type::clock::now() - std::chrono::hours(2));
    ReplacingFile later;
    ASSERT_TRUE(later.Open(dir + "/a.h"));
    later.Abandon();
    EXPECT_EQ(ReadFileBytes(dir + "/" + kept), "old header");
}

}  // namespace
}  // namespace colvane

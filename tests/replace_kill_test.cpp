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
        // hour old. A run killed while it held the INI file's lock, or the pair's, leaves its
        // lock file; the next run that takes that lock removes the file when it lets go.
        bool iniLockLeft = false, pairLockLeft = false, left = false;
        for (const std::string& name : folder.Entries()) {
            if (names.count(name) != 0) continue;
            left = true;
            if (name == "Config.ini.lock" || name == "Config.h.lock") {
                (name == "Config.h.lock" ? pairLockLeft : iniLockLeft) = true;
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
        if (iniLockLeft) {
            EXPECT_EQ(testing::RunGen({"--ini", "Config.csv", "Config"}, dir, kBannerDate).status, 0);
        }
        if (pairLockLeft) {
            EXPECT_EQ(testing::RunGen({"--cpp", "Config.csv", "Config"}, dir, kBannerDate).status, 0);
            EXPECT_EQ(Read(dir).header, after.header);
            EXPECT_EQ(Read(dir).source, after.source);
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

// A put-back that failed leaves the old header as the kept file its message names, and the note:
// no cleanup removes the kept file, however old, and the next run in the folder puts it back.
TEST(ReplacingFilePair, AKeptOldFileThatWasNotPutBackIsPutBackByTheNextRun) {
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
    std::string kept, note;
    for (const std::string& name : folder.Entries()) {
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".kept") == 0) kept = name;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".pair") == 0) note = name;
    }
    ASSERT_FALSE(kept.empty());
    ASSERT_FALSE(note.empty()) << "the note went, and with it what tells a later run to put the header back";
    EXPECT_EQ(ReadFileBytes(dir + "/" + kept), "old header");
    EXPECT_EQ(ReadFileBytes(dir + "/a.h"), "new header");
    fs::last_write_time(dir + "/" + kept, fs::file_time_type::clock::now() - std::chrono::hours(2));
    ReplacingFile later;
    ASSERT_TRUE(later.Open(dir + "/other.ini"));
    later.Abandon();
    EXPECT_EQ(ReadFileBytes(dir + "/a.h"), "old header");
    EXPECT_EQ(ReadFileBytes(dir + "/a.cpp"), "old source");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"a.cpp", "a.h"}));
}

// A child that writes a pair into `dir` and commits it, with a hook; it exits with 0 when the
// commit succeeded.
template <class Hook>
pid_t CommitPairInChild(const std::string& dir, const std::string& header, const std::string& source, Hook hook,
                        const std::string& base = "a") {
    const pid_t child = fork();
    if (child != 0) return child;
    SetFileFaultHook(hook);
    ReplacingFile h, cpp;
    if (!h.Open(dir + "/" + base + ".h") || !cpp.Open(dir + "/" + base + ".cpp")) _exit(1);
    if (!h.Write(header) || !cpp.Write(source)) _exit(1);
    _exit(CommitPair(h, cpp) ? 0 : 2);
}

int ExitOf(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Two runs on one pair, the first held at its first rename while the second commits: the pair
// lock makes them take turns, so the pair is one run's, never the header of one with the
// source of the other.
TEST(ReplacingFilePair, TwoRunsOnOnePairTakeTurns) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder folder;
        const std::string dir = folder.path();
        WriteFileBytes(dir + "/a.h", "old header");
        WriteFileBytes(dir + "/a.cpp", "old source");
        int toA[2], fromA[2];
        ASSERT_EQ(pipe(toA), 0);
        ASSERT_EQ(pipe(fromA), 0);
        const pid_t a = CommitPairInChild(dir, "header A", "source A", [&](FileStep step, const std::string&, std::uint64_t) {
            static bool held = false;
            if (step == FileStep::Replace && !held) {
                held = true;
                char c = 'r';
                if (write(fromA[1], &c, 1) != 1 || read(toA[0], &c, 1) != 1) _exit(7);
            }
            return 0;
        });
        ASSERT_GT(a, 0);
        char c = 0;
        ASSERT_EQ(read(fromA[0], &c, 1), 1);  // A is at its first rename, holding the pair's lock
        const pid_t b = CommitPairInChild(dir, "header B", "source B", [](FileStep, const std::string&, std::uint64_t) { return 0; });
        ASSERT_GT(b, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // B reaches the lock; either way the pair must agree
        ASSERT_EQ(write(toA[1], &c, 1), 1);
        EXPECT_EQ(ExitOf(a), 0);
        EXPECT_EQ(ExitOf(b), 0);
        for (const int fd : {toA[0], toA[1], fromA[0], fromA[1]}) close(fd);
        const std::string header = ReadFileBytes(dir + "/a.h");
        const std::string source = ReadFileBytes(dir + "/a.cpp");
        EXPECT_TRUE((header == "header A" && source == "source A") || (header == "header B" && source == "source B"))
            << header << " with " << source;
        EXPECT_EQ(header, "header B") << "B ran after A";
    }
}

// A run killed between the renames of "out/a.h" and "out/a.cpp", named from its working folder;
// a later run from inside out/, for another file, finishes the pair: the note names its files
// in its own folder, whatever folder a run works from.
TEST(ReplacingFilePair, ANoteIsReadFromAnyWorkingFolder) {
    TempFolder folder;
    const std::string dir = folder.path();
    ASSERT_EQ(mkdir((dir + "/out").c_str(), 0755), 0);
    WriteFileBytes(dir + "/out/a.h", "old header");
    WriteFileBytes(dir + "/out/a.cpp", "old source");
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        if (chdir(dir.c_str()) != 0) _exit(1);
        int replaces = 0;
        SetFileFaultHook([&](FileStep step, const std::string&, std::uint64_t) {
            if (step == FileStep::Replace && ++replaces == 2) _exit(9);
            return 0;
        });
        ReplacingFile h, cpp;
        if (!h.Open("out/a.h") || !cpp.Open("out/a.cpp")) _exit(1);
        if (!h.Write("new header") || !cpp.Write("new source")) _exit(1);
        static_cast<void>(CommitPair(h, cpp));
        _exit(2);
    }
    ASSERT_EQ(ExitOf(killed), 9);
    const pid_t later = fork();
    ASSERT_GE(later, 0);
    if (later == 0) {
        if (chdir((dir + "/out").c_str()) != 0) _exit(1);
        ReplacingFile other;
        if (!other.Open("Other.ini")) _exit(2);
        other.Abandon();
        _exit(0);
    }
    ASSERT_EQ(ExitOf(later), 0);
    EXPECT_EQ(ReadFileBytes(dir + "/out/a.h"), "new header");
    EXPECT_EQ(ReadFileBytes(dir + "/out/a.cpp"), "new source");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir + "/out")) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"a.cpp", "a.h"}));
}

// A repair killed at each of its steps, from each state a killed commit leaves, and then the
// next run's repair: the pair agrees (old with old, new with new) and nothing is left. With
// `forwardFails` the repair cannot put the new source in and puts the old header back instead.
struct RepairKill {
    const char* name;
    int replaceToDie;   // the commit dies at this Replace step: 1 before the first rename, 2 between them
    bool forwardFails;  // the repair's rename of the new source fails
    bool newPair;       // what the repairs leave
};

class RepairKillTest : public ::testing::TestWithParam<RepairKill> {};

TEST_P(RepairKillTest, EveryStepLeavesAStateTheNextRunReadsRight) {
    const RepairKill& c = GetParam();
    bool finishedBeforeDying = false;
    for (int step = 1; !finishedBeforeDying && step < 20; ++step) {
        SCOPED_TRACE("killed at repair step " + std::to_string(step));
        TempFolder folder;
        const std::string dir = folder.path();
        WriteFileBytes(dir + "/a.h", "old header");
        WriteFileBytes(dir + "/a.cpp", "old source");
        const pid_t commit = CommitPairInChild(dir, "new header", "new source", [&](FileStep s, const std::string&, std::uint64_t) {
            static int replaces = 0;
            if (s == FileStep::Replace && ++replaces == c.replaceToDie) _exit(9);
            return 0;
        });
        ASSERT_EQ(ExitOf(commit), 9);
        // The repair in another run's replace, dying at its `step`th step.
        const pid_t repair = fork();
        ASSERT_GE(repair, 0);
        if (repair == 0) {
            int steps = 0;
            SetFileFaultHook([&](FileStep s, const std::string& path, std::uint64_t) {
                if (s != FileStep::Repair) return 0;
                if (++steps == step) _exit(9);
                return c.forwardFails && path == dir + "/a.cpp" ? EIO : 0;
            });
            ReplacingFile other;
            if (!other.Open(dir + "/other.ini")) _exit(1);
            other.Abandon();
            _exit(0);
        }
        const int repairExit = ExitOf(repair);
        ASSERT_TRUE(repairExit == 9 || repairExit == 0) << repairExit;
        finishedBeforeDying = repairExit == 0;
        // The next run's repair, with nothing failing.
        ReplacingFile later;
        ASSERT_TRUE(later.Open(dir + "/other.ini"));
        later.Abandon();
        const std::string header = ReadFileBytes(dir + "/a.h");
        const std::string source = ReadFileBytes(dir + "/a.cpp");
        // Killed before its note said it was putting the old header back, a repair whose rename
        // of the source fails leaves the replace to the next run, whose rename goes through.
        const bool newPair = header == "new header";
        EXPECT_EQ(source, newPair ? "new source" : "old source") << "the pair disagrees";
        if (!c.forwardFails || finishedBeforeDying) {
            EXPECT_EQ(newPair, c.newPair);
        }
        EXPECT_EQ(folder.Entries(), (std::set<std::string>{"a.cpp", "a.h"}));
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(finishedBeforeDying) << "the repair has more steps than the test kills at";
}

std::string RepairKillName(const ::testing::TestParamInfo<RepairKill>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(ReplacingFilePair, RepairKillTest,
                         ::testing::Values(RepairKill{"KilledBeforeTheFirstRename", 1, false, false},
                                           RepairKill{"KilledBetweenTheRenames", 2, false, true},
                                           RepairKill{"KilledBetweenTheRenamesAndTheSourceCannotGoIn", 2, true, false}),
                         RepairKillName);

// Two repairs of one note at once, the first held at its first step: the second waits for the
// pair's lock or leaves the note to it, and the pair agrees.
TEST(ReplacingFilePair, TwoRepairsAtOnceLeaveOnePair) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder folder;
        const std::string dir = folder.path();
        WriteFileBytes(dir + "/a.h", "old header");
        WriteFileBytes(dir + "/a.cpp", "old source");
        const pid_t commit = CommitPairInChild(dir, "new header", "new source", [](FileStep s, const std::string&, std::uint64_t) {
            static int replaces = 0;
            if (s == FileStep::Replace && ++replaces == 2) _exit(9);
            return 0;
        });
        ASSERT_EQ(ExitOf(commit), 9);
        int toFirst[2], fromFirst[2];
        ASSERT_EQ(pipe(toFirst), 0);
        ASSERT_EQ(pipe(fromFirst), 0);
        const auto repairInChild = [&](bool hold) {
            const pid_t child = fork();
            if (child != 0) return child;
            SetFileFaultHook([&](FileStep s, const std::string&, std::uint64_t) {
                static bool waited = false;
                if (hold && s == FileStep::Repair && !waited) {
                    waited = true;
                    char c = 'r';
                    if (write(fromFirst[1], &c, 1) != 1 || read(toFirst[0], &c, 1) != 1) _exit(7);
                }
                return 0;
            });
            ReplacingFile other;
            if (!other.Open(dir + "/other.ini")) _exit(1);
            other.Abandon();
            _exit(0);
        };
        const pid_t first = repairInChild(true);
        char c = 0;
        ASSERT_EQ(read(fromFirst[0], &c, 1), 1);
        const pid_t second = repairInChild(false);
        EXPECT_EQ(ExitOf(second), 0);
        ASSERT_EQ(write(toFirst[1], &c, 1), 1);
        EXPECT_EQ(ExitOf(first), 0);
        for (const int fd : {toFirst[0], toFirst[1], fromFirst[0], fromFirst[1]}) close(fd);
        EXPECT_EQ(ReadFileBytes(dir + "/a.h"), "new header");
        EXPECT_EQ(ReadFileBytes(dir + "/a.cpp"), "new source");
        EXPECT_EQ(folder.Entries(), (std::set<std::string>{"a.cpp", "a.h"}));
    }
}

}  // namespace
}  // namespace colvane

// Runs in folders that other users may write to, as root beside another user (nobody): a file
// another user planted steers nothing, a link is followed only where the kernel's
// protected_symlinks rule would follow it (whatever the machine's setting), and the lock of a
// file is never a way in nor a wall. The tests that need root and the user nobody skip without.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "TestSupport.h"
#include "cli_process.h"
#include "platform/FileLock.h"

extern char** environ;

namespace colvane {
namespace {

using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;
using testing::WriteFileBytes;

struct User {
    uid_t uid;
    gid_t gid;
};

std::optional<User> Nobody() {
    const passwd* entry = getpwnam("nobody");
    if (entry == nullptr) return std::nullopt;
    return User{entry->pw_uid, entry->pw_gid};
}

// Root, to plant files as another user and to be the run those files aim at.
#define NEEDS_ROOT_AND_NOBODY()                                                                      \
    if (geteuid() != 0) GTEST_SKIP() << "needs root: the planted files belong to another user";      \
    const std::optional<User> nobody = Nobody();                                                     \
    if (!nobody) GTEST_SKIP() << "needs the user nobody to plant files as";                          \
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs setpriv to run as nobody"

// A folder as /tmp is: root's, sticky, writable by everyone.
class SharedFolder : public TempFolder {
public:
    explicit SharedFolder(mode_t mode = 01777) { chmod(path().c_str(), mode); }
};

void Plant(const std::string& path, const User& user) { ASSERT_EQ(lchown(path.c_str(), user.uid, user.gid), 0) << path; }

ProcessResult RunAsNobody(const std::vector<std::string>& args, const std::string& folder = {}) {
    std::vector<std::string> all = {"--reuid=nobody", "--regid=nogroup", "--clear-groups", COLVANE_GEN_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return testing::RunProgram("/usr/bin/setpriv", all, folder);
}

unsigned long GoneProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    if (child < 0 || waitpid(child, nullptr, 0) != child) ADD_FAILURE() << "no child process";
    return static_cast<unsigned long>(child);
}

constexpr char kDefinition[] = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n1,S,K,int,1,0,3,x,\r\n";

bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// A note that names files for a repair to act on, as someone other than the run left it: the
// repair would put `secondNew` in place of `second` and drop `kept`. None of it may happen.
struct PlantedNote {
    const char* name;
    enum class How { OtherUser, WritableByOthers, Link, NameOutsideFolder, AbsoluteName } how;
};

class PlantedNotes : public ::testing::TestWithParam<PlantedNote> {};

TEST_P(PlantedNotes, AreLeftAloneWithAWarningAndSteerNothing) {
    NEEDS_ROOT_AND_NOBODY();
    SharedFolder shared;
    TempFolder elsewhere;
    const std::string dir = shared.path();
    const std::string victim = elsewhere / "victim";
    WriteFileBytes(victim, "the victim's bytes");
    WriteFileBytes(dir + "/Config.csv", kDefinition);
    WriteFileBytes(dir + "/second", "second as it was");
    const std::string prefix = ".colvane-" + std::to_string(GoneProcessId()) + "-";
    WriteFileBytes(dir + "/" + prefix + "BBBBBB", "planted bytes");
    WriteFileBytes(dir + "/" + prefix + "KKKKKK.kept", "kept bytes");
    const PlantedNote::How how = GetParam().how;
    std::string first = "second", second = "second";
    if (how == PlantedNote::How::NameOutsideFolder) second = "../victim";
    if (how == PlantedNote::How::AbsoluteName) second = victim;
    const std::string text = "colvane pair replace 2\n" + first + "\n" + prefix + "AAAAAA\n" + prefix + "KKKKKK.kept\n" +
                             second + "\n" + prefix + "BBBBBB\n\nreplace\n";
    const std::string note = dir + "/" + prefix + "NNNNNN.pair";
    if (how == PlantedNote::How::Link) {
        WriteFileBytes(elsewhere / "note", text);
        chmod((elsewhere / "note").c_str(), 0600);
        ASSERT_EQ(symlink((elsewhere / "note").c_str(), note.c_str()), 0);
    } else {
        WriteFileBytes(note, text);
        chmod(note.c_str(), how == PlantedNote::How::WritableByOthers ? 0666 : 0600);
        if (how == PlantedNote::How::OtherUser) {
            Plant(note, *nobody);
            Plant(dir + "/" + prefix + "BBBBBB", *nobody);
            Plant(dir + "/" + prefix + "KKKKKK.kept", *nobody);
        }
    }
    const ProcessResult run = RunGen({"--ini", "Config.csv", dir + "/Config"}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(prefix + "NNNNNN.pair: warning: "), std::string::npos) << run.err;
    EXPECT_EQ(ReadFileBytes(victim), "the victim's bytes");
    EXPECT_EQ(ReadFileBytes(dir + "/second"), "second as it was");
    EXPECT_TRUE(Exists(note));
    EXPECT_EQ(ReadFileBytes(dir + "/" + prefix + "BBBBBB"), "planted bytes");
    EXPECT_EQ(ReadFileBytes(dir + "/" + prefix + "KKKKKK.kept"), "kept bytes");
}

std::string PlantedNoteName(const ::testing::TestParamInfo<PlantedNote>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(SharedFolder, PlantedNotes,
                         ::testing::Values(PlantedNote{"OfAnotherUser", PlantedNote::How::OtherUser},
                                           PlantedNote{"OursButWritableByOthers", PlantedNote::How::WritableByOthers},
                                           PlantedNote{"ALinkToANote", PlantedNote::How::Link},
                                           PlantedNote{"NamingAFileOutsideItsFolder", PlantedNote::How::NameOutsideFolder},
                                           PlantedNote{"NamingAnAbsolutePath", PlantedNote::How::AbsoluteName}),
                         PlantedNoteName);

// The note format of the reproduction: paths, not names, in another user's note.
TEST(SharedFolder, AnotherUsersNoteNamingFilesElsewhereTouchesNothing) {
    NEEDS_ROOT_AND_NOBODY();
    SharedFolder shared;
    TempFolder elsewhere;
    const std::string dir = shared.path();
    const std::string victim = elsewhere / "victim";
    WriteFileBytes(victim, "root's file");
    WriteFileBytes(dir + "/Config.csv", kDefinition);
    const std::string own = dir + "/nobodys";
    WriteFileBytes(own, "one line\n");
    Plant(own, *nobody);
    const std::string note = dir + "/.colvane-" + std::to_string(GoneProcessId()) + "-ZZZZZZ.pair";
    WriteFileBytes(note, "colvane pair replace 1\n" + victim + "\n/nonexistent\n" + victim + "\n" + victim + "\n" + own + "\n");
    Plant(note, *nobody);
    const ProcessResult run = RunGen({"--ini", "Config.csv", dir + "/Config"}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(victim), "root's file");
    EXPECT_EQ(ReadFileBytes(own), "one line\n");
    EXPECT_TRUE(Exists(note));
}

// Kept files and temporaries of another user, however old and whatever their links, stay.
TEST(SharedFolder, AnotherUsersKeptFilesAndTemporariesStay) {
    NEEDS_ROOT_AND_NOBODY();
    SharedFolder shared;
    const std::string dir = shared.path();
    WriteFileBytes(dir + "/Config.csv", kDefinition);
    const std::string gone = std::to_string(GoneProcessId());
    const std::string kept = dir + "/.colvane-" + gone + "-KKKKKK.kept";
    const std::string temporary = dir + "/.colvane-" + gone + "-TTTTTT";
    WriteFileBytes(dir + "/theirs", "their file");
    ASSERT_EQ(link((dir + "/theirs").c_str(), kept.c_str()), 0);  // a second name, which a cleanup of ours would drop
    WriteFileBytes(temporary, "their temporary");
    for (const std::string& path : {dir + "/theirs", temporary}) {
        Plant(path, *nobody);
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    }
    const ProcessResult run = RunGen({"--cpp", "Config.csv", dir + "/Config"}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Exists(kept));
    EXPECT_TRUE(Exists(temporary));
}

// A link another user made in a sticky folder that others may write to, where the kernel's
// rule would refuse root to follow it: each file a run opens or replaces refuses it by name.
struct PlantedLink {
    const char* name;
    const char* link;  // in the shared folder
    std::vector<std::string> args;  // {dir} for the shared folder, {def} for the definition
};

class PlantedLinks : public ::testing::TestWithParam<PlantedLink> {};

TEST_P(PlantedLinks, AreNotFollowedAndTheMessageNamesTheRule) {
    NEEDS_ROOT_AND_NOBODY();
    SharedFolder shared;
    TempFolder mine;
    const std::string dir = shared.path();
    const std::string victim = mine / "victim";
    WriteFileBytes(victim, "[Victim]\r\nK=1\r\n");
    WriteFileBytes(mine / "Config.csv", kDefinition);
    WriteFileBytes(mine / "Config.ini", "[S]\r\nK=3\r\n");
    const std::string link = dir + "/" + GetParam().link;
    const bool folderLink = std::string(GetParam().link) == "sub";
    ASSERT_EQ(symlink(folderLink ? mine.path().c_str() : victim.c_str(), link.c_str()), 0);
    Plant(link, *nobody);
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        std::string out = arg;
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"{dir}", dir}, {"{mine}", mine.path()}}) {
            for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from)) out.replace(at, from.size(), to);
        }
        args.push_back(out);
    }
    const auto before = mine.Entries();
    const ProcessResult run = RunGen(args, mine.path());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("protected_symlinks"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFileBytes(victim), "[Victim]\r\nK=1\r\n");
    EXPECT_EQ(mine.Entries(), before);
}

std::string PlantedLinkName(const ::testing::TestParamInfo<PlantedLink>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    SharedFolder, PlantedLinks,
    ::testing::Values(PlantedLink{"TheHeader", "Config.h", {"--cpp", "{mine}/Config.csv", "{dir}/Config"}},
                      PlantedLink{"TheIniFile", "Config.ini", {"--ini", "{mine}/Config.csv", "{dir}/Config"}},
                      PlantedLink{"TheDepfile", "Config.d", {"--cpp", "--depfile", "{dir}/Config.d", "{mine}/Config.csv", "{mine}/Out"}},
                      PlantedLink{"TheReference", "ref.md", {"--reference", "{dir}/ref.md", "{mine}/Config.csv"}},
                      PlantedLink{"TheFromIniOutput", "out.csv", {"--from-ini", "{mine}/Config.ini", "-o", "{dir}/out.csv"}},
                      PlantedLink{"AFolderOnTheWay", "sub", {"--ini", "{mine}/Config.csv", "{dir}/sub/Config"}},
                      PlantedLink{"TheDefinitionRead", "Config.csv", {"--check", "{dir}/Config.csv"}}),
    PlantedLinkName);

// Where the kernel's rule follows a link, so does a run: the link is this user's, or the
// folder's owner made it, or the folder is not sticky.
struct AllowedLink {
    const char* name;
    mode_t folderMode;
    bool linkByNobody;
    bool folderOfNobody;
};

class AllowedLinks : public ::testing::TestWithParam<AllowedLink> {};

TEST_P(AllowedLinks, AreFollowedToTheFileTheyName) {
    NEEDS_ROOT_AND_NOBODY();
    SharedFolder shared(GetParam().folderMode);
    TempFolder mine;
    const std::string dir = shared.path();
    if (GetParam().folderOfNobody) Plant(dir, *nobody);
    WriteFileBytes(mine / "Config.csv", kDefinition);
    const std::string target = mine / "Real.ini";
    WriteFileBytes(target, "[Old]\r\nK=1\r\n");
    ASSERT_EQ(symlink(target.c_str(), (dir + "/Config.ini").c_str()), 0);
    if (GetParam().linkByNobody) Plant(dir + "/Config.ini", *nobody);
    const ProcessResult run = RunGen({"--ini", mine / "Config.csv", dir + "/Config"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadFileBytes(target).find("[S]\r\nK=3\r\n"), std::string::npos);
}

std::string AllowedLinkName(const ::testing::TestParamInfo<AllowedLink>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(SharedFolder, AllowedLinks,
                         ::testing::Values(AllowedLink{"OfThisUser", 01777, false, false},
                                           AllowedLink{"OfTheFoldersOwner", 01777, true, true},
                                           AllowedLink{"InAFolderThatIsNotSticky", 0777, true, false}),
                         AllowedLinkName);

// A link, a FIFO or a folder where the lock file belongs is never followed, opened as a lock or
// waited on: the run locks the folder instead, says so, and makes no file through it.
struct PlantedLock {
    const char* name;
    enum class What { Link, Fifo, Folder } what;
};

class PlantedLocks : public ::testing::TestWithParam<PlantedLock> {};

TEST_P(PlantedLocks, AreNeitherFollowedNorAWall) {
    NEEDS_ROOT_AND_NOBODY();
    SharedFolder shared;
    TempFolder elsewhere;
    const std::string dir = shared.path();
    WriteFileBytes(dir + "/Config.csv", kDefinition);
    const std::string lock = dir + "/Config.ini.lock";
    const std::string aimed = elsewhere / "nologin";
    switch (GetParam().what) {
        case PlantedLock::What::Link: ASSERT_EQ(symlink(aimed.c_str(), lock.c_str()), 0); break;
        case PlantedLock::What::Fifo: ASSERT_EQ(mkfifo(lock.c_str(), 0666), 0); break;
        case PlantedLock::What::Folder: ASSERT_EQ(mkdir(lock.c_str(), 0777), 0); break;
    }
    Plant(lock, *nobody);
    const ProcessResult run = RunGen({"--ini", "Config.csv", "Config"}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Config.ini.lock: warning: "), std::string::npos) << run.err;
    EXPECT_FALSE(Exists(aimed)) << "the run made a file through the planted link";
    EXPECT_EQ(ReadFileBytes(dir + "/Config.ini"), "[S]\r\nK=3\r\n[S_EXPLAIN]\r\nK=x\r\n[S_DIVISION]\r\nK=int\r\n");
    EXPECT_TRUE(Exists(lock));
}

std::string PlantedLockName(const ::testing::TestParamInfo<PlantedLock>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(SharedFolder, PlantedLocks,
                         ::testing::Values(PlantedLock{"ALink", PlantedLock::What::Link},
                                           PlantedLock{"AFifo", PlantedLock::What::Fifo},
                                           PlantedLock{"AFolder", PlantedLock::What::Folder}),
                         PlantedLockName);

// A lock that root's killed run left, under a umask that gives others nothing, and the lock
// file an older version made 0600: neither keeps another user from a file it may write.
TEST(SharedFolder, ALockRootLeftNeverBlocksAnotherUsersRun) {
    NEEDS_ROOT_AND_NOBODY();
    SharedFolder shared(0777);  // a shared project folder: both users may replace the file
    const std::string dir = shared.path();
    WriteFileBytes(dir + "/Config.csv", kDefinition);
    chmod((dir + "/Config.csv").c_str(), 0644);
    for (const bool legacy : {false, true}) {
        SCOPED_TRACE(legacy ? "a 0600 lock file" : "a lock file a killed run left");
        WriteFileBytes(dir + "/Config.ini", "[Other]\r\nA=1\r\n");
        chmod((dir + "/Config.ini").c_str(), 0666);
        if (legacy) {
            WriteFileBytes(dir + "/Config.ini.lock", "");
            chmod((dir + "/Config.ini.lock").c_str(), 0600);
        } else {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                umask(077);
                FileLock lock;
                if (!lock.Lock(dir + "/Config.ini")) _exit(1);
                _exit(0);  // no unlock, as under SIGKILL
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            ASSERT_TRUE(Exists(dir + "/Config.ini.lock"));
        }
        const ProcessResult run = RunAsNobody({"--ini", "Config.csv", "Config"}, dir);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(ReadFileBytes(dir + "/Config.ini").find("[S]\r\nK=3\r\n"), std::string::npos);
        unlink((dir + "/Config.ini.lock").c_str());
    }
}

pid_t Start(const std::vector<std::string>& argv, const std::string& errFile) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string Rows(const std::string& section, int rows) {
    std::string text = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";
    for (int i = 0; i < rows; ++i) text += std::to_string(i) + "," + section + ",Key" + std::to_string(i) + ",int,1,0,1,x,\r\n";
    return text;
}

// Root and nobody merge into one file at once: they take turns, and neither loses the other's entries.
TEST(SharedFolder, TwoUsersMergingAtOnceTakeTurns) {
    NEEDS_ROOT_AND_NOBODY();
    SharedFolder shared(0777);
    TempFolder logs;
    const std::string dir = shared.path();
    WriteFileBytes(dir + "/Root.csv", Rows("RootSection", 2000));
    WriteFileBytes(dir + "/Nobody.csv", Rows("NobodySection", 2000));
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        unlink((dir + "/Config.ini").c_str());
        WriteFileBytes(dir + "/Config.ini", "[Start]\r\nK=0\r\n");
        chmod((dir + "/Config.ini").c_str(), 0666);
        const pid_t root = Start({COLVANE_GEN_PATH, "--ini", dir + "/Root.csv", dir + "/Config"}, logs / "root.err");
        const pid_t other = Start({"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", COLVANE_GEN_PATH,
                                   "--ini", dir + "/Nobody.csv", dir + "/Config"},
                                  logs / "nobody.err");
        EXPECT_EQ(Wait(root), 0) << ReadFileBytes(logs / "root.err");
        EXPECT_EQ(Wait(other), 0) << ReadFileBytes(logs / "nobody.err");
        const std::string after = ReadFileBytes(dir + "/Config.ini");
        EXPECT_NE(after.find("[RootSection]\r\n"), std::string::npos);
        EXPECT_NE(after.find("[NobodySection]\r\n"), std::string::npos);
        EXPECT_NE(after.find("[Start]\r\n"), std::string::npos);
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
}  // namespace colvane
#endif

// What a replaced file keeps of the old one: its access list and other extended attributes,
// and its owner and group where the running user may give them; and it never grants more than
// the old file did, whatever the folder's inherited list or the group it gets. Skipped, with
// the reason, where the file system keeps no access lists or attributes, or the tools are missing.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "TestSupport.h"
#include "cli_process.h"

namespace colvane {
namespace {

using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;
using testing::WriteFileBytes;

constexpr char kDefinition[] = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n1,S,K,int,1,0,3,x,\r\n";

// A tool's output, or nothing when it failed.
std::optional<std::string> Tool(const std::string& program, const std::vector<std::string>& args) {
    if (access(program.c_str(), X_OK) != 0) return std::nullopt;
    const testing::ProcessResult run = testing::RunProgram(program, args);
    if (run.status != 0) return std::nullopt;
    return run.out;
}

// The access list as getfacl prints it, without its header of names.
std::string Acl(const std::string& path) {
    const std::optional<std::string> out = Tool("/usr/bin/getfacl", {"--omit-header", "--absolute-names", "--numeric", path});
    return out ? *out : "(getfacl failed)";
}

mode_t Mode(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

class ReplaceAttributes : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileBytes(folder / "Config.csv", kDefinition);
        // Another value than the definition's, so that every run replaces the file.
        WriteFileBytes(ini, "[S]\r\nK=1\r\n");
    }
    // The run that replaces the file: a merge that changes K.
    void Replace() {
        const auto run = RunGen({"--ini", "Config.csv", "Config"}, folder.path());
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_NE(ReadFileBytes(ini).find("K=3"), std::string::npos);
    }
    TempFolder folder;
    const std::string ini = folder / "Config.ini";
};

TEST_F(ReplaceAttributes, TheAccessListAndAttributesStayAndTheGroupGainsNothing) {
    chmod(ini.c_str(), 0640);
    if (!Tool("/usr/bin/setfacl", {"-m", "u:daemon:rw", ini})) GTEST_SKIP() << "no access lists here (or no setfacl)";
    if (setxattr(ini.c_str(), "user.colvane-test", "kept", 4, 0) != 0) GTEST_SKIP() << "no user attributes here";
    const std::string aclBefore = Acl(ini);
    ASSERT_NE(aclBefore.find("user:1:rw-"), std::string::npos) << aclBefore;  // daemon is uid 1 on Debian
    Replace();
    EXPECT_EQ(Acl(ini), aclBefore);
    EXPECT_NE(Acl(ini).find("group::r--"), std::string::npos) << "the list's mask became the group's bits";
    char value[16] = {};
    EXPECT_EQ(getxattr(ini.c_str(), "user.colvane-test", value, sizeof value), 4);
    EXPECT_EQ(std::string(value), "kept");
}

// A folder whose inherited list would give daemon access to every new file: the replaced file
// gives it none, as the old one gave none.
TEST_F(ReplaceAttributes, AFoldersInheritedListGrantsNothingTheOldFileDidNot) {
    chmod(ini.c_str(), 0600);
    if (!Tool("/usr/bin/setfacl", {"-d", "-m", "u:daemon:rwx", folder.path()})) GTEST_SKIP() << "no access lists here";
    Replace();
    EXPECT_EQ(Acl(ini).find("user:1:"), std::string::npos) << Acl(ini);
    EXPECT_EQ(Mode(ini), 0600u);
}

// Root keeps the owner and group of another user's file; the mode stays.
TEST_F(ReplaceAttributes, RootKeepsTheOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
    ASSERT_EQ(chown(ini.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    chmod(ini.c_str(), 0646);  // root writes as everybody does: the bits hold for root too
    Replace();
    struct stat st {};
    ASSERT_EQ(stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, nobody->pw_gid);
    EXPECT_EQ(st.st_mode & 07777, 0646u);
}

// A user who cannot keep the old group (nobody replacing root's file in a folder both may
// write): the new file's group is nobody's, and gets no more than everybody had.
TEST_F(ReplaceAttributes, AnotherGroupGetsNoMoreThanEverybodyHad) {
    if (geteuid() != 0 || getpwnam("nobody") == nullptr || access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "needs root, the user nobody and setpriv";
    chmod(folder.path().c_str(), 0777);
    chmod((folder / "Config.csv").c_str(), 0644);
    chmod(ini.c_str(), 0676);  // the group may do more than everybody
    const auto run = testing::RunProgram("/usr/bin/setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                                              COLVANE_GEN_PATH, "--ini", "Config.csv", "Config"},
                                         folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    struct stat st {};
    ASSERT_EQ(stat(ini.c_str(), &st), 0);
    EXPECT_NE(st.st_gid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
}

}  // namespace
}  // namespace colvane
#endif

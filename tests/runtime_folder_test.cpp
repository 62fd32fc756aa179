// The window's private runtime folder when the session names none.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/RuntimeFolder.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;

// Each test works in a new temporary folder under /tmp, and named is the path PrivateRuntimeFolder
// should choose first inside it: a fixed prefix plus the effective user id. The tests compare the
// returned path with named and read its mode from disk, and TearDown deletes everything below
// base.
class RuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/colvane_runtime_testXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        named = base + "/colvane-runtime-" + std::to_string(geteuid());
    }
    void TearDown() override { fs::remove_all(base); }
    // lstat reports a link itself, not its target. A missing path gives 0, which can't pass for
    // 0700.
    static unsigned Mode(const std::string& path) {
        struct stat st {};
        return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    std::string base;
    std::string named;
};

TEST_F(RuntimeFolderTest, MadePrivateOnceAndKeptAfterwards) {
    const mode_t previous = umask(0277);  // would leave the owner without write and search
    const std::optional<std::string> first = PrivateRuntimeFolder(base);
    // The mask belongs to the whole process, so it is restored before an assertion can leave the
    // test.
    umask(previous);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, named);
    EXPECT_EQ(Mode(named), 0700u);
    EXPECT_EQ(PrivateRuntimeFolder(base), first);
}

TEST_F(RuntimeFolderTest, ANameTakenByALinkOrAnOpenFolderIsNotUsed) {
    const std::string target = base + "/elsewhere";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    const struct {
        const char* what;
        std::function<void()> take;
    } cases[] = {
        {"link", [&] { fs::create_directory_symlink(target, named); }},
        {"folder open to others", [&] { ASSERT_EQ(mkdir(named.c_str(), 0700), 0); chmod(named.c_str(), 0777); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.take();
        const std::optional<std::string> folder = PrivateRuntimeFolder(base);
        ASSERT_TRUE(folder.has_value());
        EXPECT_NE(*folder, named);
        // rfind from position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(folder->rfind(base + "/colvane-runtime-", 0), 0u);
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(*folder)));
        EXPECT_EQ(Mode(*folder), 0700u);
        EXPECT_TRUE(fs::is_empty(target));
        // Removes the link, not its target, and frees the name for the next case.
        fs::remove(named);
        fs::remove(*folder);
    }
}

}  // namespace
}  // namespace colvane

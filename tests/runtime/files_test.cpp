// Files on disk: what a read refuses, and what a save leaves behind when it
// works and when it cannot.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/files.h"

namespace {

namespace fs = std::filesystem;
using rt::DiskFiles;
using rt::Files;

// Each test gets its own tree: data holds the shipped files, save the written ones, and log is a
// plain file beside them. SetUp builds the tree before the test body runs and TearDown removes it
// even when an assertion has failed.
struct Folders : ::testing::Test {
    fs::path root;
    void SetUp() override {
        // The process id keeps test runs side by side apart, and the test name keeps the tests of
        // one run apart.
        root = fs::temp_directory_path() / ("tryline_files_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a tree left by a killed run may already stand here.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "save");
    }
    void TearDown() override {
        std::error_code ec;
        // A folder without write permission cannot be emptied, so the owner's rights come back
        // first. Both calls take an error code and so report a failure there instead of throwing.
        fs::permissions(root / "save", fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the caller goes on. The folder must already exist: a failed open writes nothing and
    // raises nothing.
    void put(const std::string& folder, const std::string& name, const std::string& text) {
        std::ofstream(root / folder / name, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as empty text, the same as an empty file.
    std::string text_of(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    DiskFiles files() { return DiskFiles((root / "data").string(), (root / "save").string(), (root / "log").string()); }
};

TEST_F(Folders, AReadRefusesFoldersAndOversizedFilesAndSaysWhy) {
    put("data", "T.dat", "shipped");
    struct Case {
        // An empty `refused` means no reason may be given; otherwise it is a piece the reason must
        // contain. No `text` means nothing was found.
        const char* what;
        std::function<void()> make;
        Files::Layer layer;
        std::optional<std::string> text;
        const char* refused;
    };
    const Case cases[] = {
        {"a written copy wins", [&] { put("save", "T.dat", "written"); }, Files::Layer::Any, "written", ""},
        {"the shipped copy alone", [&] { put("save", "T.dat", "written"); }, Files::Layer::Shipped, "shipped", ""},
        {"nothing written", [] {}, Files::Layer::Written, std::nullopt, ""},
        {"a folder in the save folder gives way to the shipped copy",
         [&] { fs::create_directories(root / "save" / "T.dat"); }, Files::Layer::Any, "shipped", "folder"},
        {"a folder is no written copy", [&] { fs::create_directories(root / "save" / "T.dat"); }, Files::Layer::Written,
         std::nullopt, "folder"},
        {"an oversized copy gives way too", [&] { put("save", "T.dat", std::string(65, 'x')); }, Files::Layer::Any,
         "shipped", "larger than 64 bytes"},
        {"an oversized shipped file is refused", [&] { put("data", "T.dat", std::string(65, 'x')); }, Files::Layer::Any,
         std::nullopt, "larger than 64 bytes"},
        {"exactly the limit is fine", [&] { put("save", "T.dat", std::string(64, 'x')); }, Files::Layer::Any,
         std::string(64, 'x'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left a file or a folder under this name, and remove_all takes
        // either. The shipped copy is written again because one case makes it 65 bytes long.
        fs::remove_all(root / "save" / "T.dat");
        put("data", "T.dat", "shipped");
        c.make();
        DiskFiles f = files();
        Files::Found got = f.read_bounded("T.dat", 64, c.layer);
        EXPECT_EQ(got.text, c.text);
        // A reason can come along with a text: a folder in save yields "shipped" and still says
        // "folder".
        if (*c.refused) EXPECT_NE(got.refused.find(c.refused), std::string::npos) << got.refused;
        else EXPECT_EQ(got.refused, "");
    }
}

TEST_F(Folders, ASaveReplacesTheFileWholeAndLeavesNoTemporary) {
    put("save", "S.ini", "old");
    // A temporary left by a save cut short, here a link to a file that must not be touched.
    put("data", "victim", "keep me");
    // Opening the temporary's name through this link would put "new" into victim, which the check
    // on its text would show.
    fs::create_symlink(root / "data" / "victim", root / "save" / "S.ini.tmp");
    DiskFiles f = files();
    ASSERT_TRUE(rt::save_file(f, "S.ini", "new"));
    EXPECT_EQ(text_of(root / "save" / "S.ini"), "new");
    EXPECT_EQ(text_of(root / "data" / "victim"), "keep me");
    // symlink_status looks at the link itself, so a link left behind counts whatever became of its
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "save" / "S.ini.tmp")));
    EXPECT_TRUE(f.failed_saves.empty());
}

// The folder in the temporary's place holds another one, x, so a plain remove of it fails too.
TEST_F(Folders, ASaveThatCannotBeMadeKeepsTheOldFileAndNamesTheReason) {
    put("save", "S.ini", "old");
    // A folder where the temporary must go: fails for every user, root included.
    fs::create_directories(root / "save" / "S.ini.tmp" / "x");
    {
        // The inner block ends the life of `f` before the log is read from disk below.
        DiskFiles f = files();
        EXPECT_FALSE(rt::save_file(f, "S.ini", "new"));
        ASSERT_EQ(f.failed_saves.size(), 1u);
        // rfind from position 0 finds only a match at the very start, which leaves the rest of the
        // reason free.
        EXPECT_EQ(f.failed_saves[0].rfind("S.ini: cannot create S.ini.tmp", 0), 0u) << f.failed_saves[0];
    }
    EXPECT_EQ(text_of(root / "save" / "S.ini"), "old");
    EXPECT_NE(text_of(root / "log").find("S.ini: could not be written (cannot create"), std::string::npos);
}

TEST_F(Folders, StaleTemporariesOfTheNamedFilesGoAndNothingElseDoes) {
    put("save", "S.ini", "old");
    put("save", "S.ini.tmp", "cut short");
    put("save", "T.dat.tmp", "a first save cut short");  // its file was never made
    put("save", "notes.tmp", "the player's");
    put("save", "other.tmp", "the player's");
    put("data", "victim", "keep me");
    put("data", "victim.tmp", "keep me");
    fs::create_symlink(root / "data" / "victim", root / "save" / "L.ini.tmp");
    fs::create_directories(root / "save" / "D.ini.tmp" / "inside");
    DiskFiles f = files();
    // Two go, S.ini.tmp and T.dat.tmp. The link and the folder are not plain files, ../data/victim
    // lies outside the save folder, and Absent.ini has no temporary.
    EXPECT_EQ(rt::remove_stale_temporaries(f, {"S.ini", "T.dat", "L.ini", "D.ini", "../data/victim", "Absent.ini"}), 2);
    struct Left {
        fs::path path;
        bool stays;
    };
    const Left left[] = {
        {root / "save" / "S.ini.tmp", false},
        {root / "save" / "T.dat.tmp", false},
        {root / "save" / "S.ini", true},
        {root / "save" / "notes.tmp", true},
        {root / "save" / "other.tmp", true},
        {root / "save" / "L.ini.tmp", true},
        {root / "save" / "D.ini.tmp" / "inside", true},
        {root / "data" / "victim.tmp", true},
    };
    for (const Left& l : left) EXPECT_EQ(fs::exists(fs::symlink_status(l.path)), l.stays) << l.path;
    EXPECT_EQ(text_of(root / "data" / "victim"), "keep me");
    EXPECT_EQ(text_of(root / "save" / "S.ini"), "old");
    // Nothing left to remove: no second line.
    EXPECT_EQ(rt::remove_stale_temporaries(f, {"S.ini", "T.dat"}), 0);
    // The log is read while `f` is still alive, so its lines must be pushed out first.
    f.flush_log();
    const std::string log = text_of(root / "log");
    // The whole log is compared, so a line from the second call, which removed nothing, would fail
    // here.
    EXPECT_EQ(log, "removed 2 temporary files left by saves cut short\n") << log;
}

TEST(MemoryFilesTemporaries, RemovesOnlyTheNamedFilesTemporaries) {
    rt::MemoryFiles f;
    f.written = {{"S.ini.tmp", "x"}, {"notes.tmp", "y"}, {"S.ini", "z"}};
    EXPECT_EQ(rt::remove_stale_temporaries(f, {"S.ini", "T.dat"}), 1);
    // Left are notes.tmp, whose file was not named, and S.ini itself.
    EXPECT_EQ(f.written.size(), 2u);
    EXPECT_TRUE(f.written.count("notes.tmp"));
    EXPECT_EQ(f.lines, std::vector<std::string>{"removed 1 temporary file left by saves cut short"});
}

TEST_F(Folders, MovingAsideNeverReplacesAFile) {
    put("save", "T.dat", "damaged");
    put("save", "T.dat.damaged", "older");
    DiskFiles f = files();
    // The target name is taken, so the move is refused and both files stay; the next try with a
    // free name succeeds.
    EXPECT_FALSE(f.rename("T.dat", "T.dat.damaged"));
    EXPECT_EQ(text_of(root / "save" / "T.dat.damaged"), "older");
    EXPECT_TRUE(f.rename("T.dat", "T.dat.damaged-2"));
    EXPECT_EQ(text_of(root / "save" / "T.dat.damaged-2"), "damaged");
    EXPECT_FALSE(f.rename("../T.dat", "x"));
}

}  // namespace

// Save.ini and Tournament.ini: defaults, exact files written, round trips,
// damaged input, and saves that never lose the previous file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/base64.h"
#include "game/saves.h"

namespace {

using game::GameState;

struct Saves : ::testing::Test {
    rt::MemoryFiles files;
    GameState s;
    // The key must stand between ": " and a space, the form in which the log names a key, so the
    // same letters inside another word do not count.
    bool logged(const std::string& key) const {
        for (const auto& l : files.lines)
            if (l.find(": " + key + " ") != std::string::npos) return true;
        return false;
    }
};

TEST_F(Saves, FirstStartWithoutOptionsFileHasNoLanguage) {
    // All three differ from the defaults, so a load that changed nothing would be noticed.
    s.language = 3;
    s.commentary = 5;
    s.rated = 1;
    game::load_options(s, files);
    EXPECT_EQ(s.language, 9);
    EXPECT_EQ(s.commentary, 0);
    EXPECT_EQ(s.rated, 0);
}

TEST_F(Saves, OptionsFileHoldsExactlyItsKeysInOrder) {
    s.language = 2;
    s.commentary = 0;
    s.rated = 1;
    s.difficulty = game::kDifficultyEasy;
    // The old file has another language and a key the game does not know. Neither may survive: the
    // save writes the whole file from the state.
    files.written["Save.ini"] = "[Options]\nLanguage=OQ==\nExtra=MQ==\n";
    s.music = 0;
    ASSERT_TRUE(game::save_options(s, files));
    // Values are decimal text in Base64: Mg== is 2, MQ== is 1 and MA== is 0. Sounds was not set in
    // this test, so its 1 is the default of a new GameState.
    EXPECT_EQ(files.written["Save.ini"],
              "[Options]\nLanguage=Mg==\nCommentary=MA==\nRated=MQ==\nDifficulty=MA==\nMusic=MA==\nSounds=MQ==\n");
}

TEST_F(Saves, DifficultyIsNormalUnlessTheFileSaysEasy) {
    const struct {
        const char* name;
        std::string file;
        int expected;
    } cases[] = {
        {"a file from before the setting", "[Options]\nLanguage=MA==\nCommentary=MA==\nRated=MA==\n",
         game::kDifficultyNormal},
        {"easy", "[Options]\nDifficulty=MA==\n", game::kDifficultyEasy},
        {"normal", "[Options]\nDifficulty=MQ==\n", game::kDifficultyNormal},
        {"out of range", "[Options]\nDifficulty=" + game::base64_encode("7") + "\n", game::kDifficultyNormal},
        {"not Base64", "[Options]\nDifficulty=easy\n", game::kDifficultyNormal},
    };
    for (const auto& c : cases) {
        files.written["Save.ini"] = c.file;
        GameState back;
        // -1 is neither of the two settings, so a field that the load skipped would show.
        back.difficulty = -1;
        game::load_options(back, files);
        EXPECT_EQ(back.difficulty, c.expected) << c.name;
    }
}

// Only a properly encoded 0 switches one off. 2 and -1 are refused and not taken as "true" or
// "false", and a plain 0 fails because it is not Base64.
TEST_F(Saves, MusicAndSoundsAreOnUnlessTheFileSaysOff) {
    const struct {
        const char* name;
        std::string file;
        int music, sounds;
    } cases[] = {
        {"a file from before the switches", "[Options]\nLanguage=MA==\nCommentary=MA==\nRated=MA==\nDifficulty=MA==\n",
         1, 1},
        {"music off", "[Options]\nMusic=MA==\nSounds=MQ==\n", 0, 1},
        {"sounds off", "[Options]\nMusic=MQ==\nSounds=MA==\n", 1, 0},
        {"both off", "[Options]\nMusic=MA==\nSounds=MA==\n", 0, 0},
        {"out of range",
         "[Options]\nMusic=" + game::base64_encode("2") + "\nSounds=" + game::base64_encode("-1") + "\n", 1, 1},
        {"not Base64", "[Options]\nMusic=off\nSounds=0\n", 1, 1},
    };
    for (const auto& c : cases) {
        files.written["Save.ini"] = c.file;
        GameState back;
        back.music = back.sounds = -1;
        game::load_options(back, files);
        EXPECT_EQ(back.music, c.music) << c.name;
        EXPECT_EQ(back.sounds, c.sounds) << c.name;
    }
}

TEST_F(Saves, OptionsRoundTrip) {
    // 9, the value for no language chosen, must survive a save just like the five real ones.
    for (int lang : {0, 1, 2, 3, 4, 9}) {
        s.language = lang;
        s.commentary = lang % 2;
        s.rated = 1;
        s.difficulty = lang % 2 ? game::kDifficultyEasy : game::kDifficultyNormal;
        s.music = lang % 2;
        // The switches go through all four combinations: 0 gives only sounds, 1 only music, 2
        // neither and 3 both.
        s.sounds = lang % 3 == 0;
        ASSERT_TRUE(game::save_options(s, files));
        GameState back;
        game::load_options(back, files);
        EXPECT_EQ(back.language, lang);
        EXPECT_EQ(back.commentary, lang % 2);
        EXPECT_EQ(back.rated, 1);
        EXPECT_EQ(back.difficulty, s.difficulty);
        EXPECT_EQ(back.music, s.music);
        EXPECT_EQ(back.sounds, s.sounds);
    }
}

// The state is loaded even with no file there: progress gets a complete and playable set of
// defaults, the schedule included.
TEST_F(Saves, ContinuingWithoutProgressFileStartsPacificWithTeamOne) {
    game::load_game(s, files);
    EXPECT_EQ(s.Tournament, game::Competition::Pacific);
    EXPECT_EQ(s.Level, 0);
    EXPECT_EQ(s.P1TeamID, 1);
    EXPECT_EQ(s.Schedule, (std::array<int, 8>{2, 8, 4, 9, 15, 5, 3, 9}));
    EXPECT_TRUE(files.lines.empty());  // a missing file is not a fault
}

TEST_F(Saves, ProgressFileHoldsExactlyTheElevenKeysInOrder) {
    s.Tournament = game::Competition::World;
    s.Level = 7;
    s.P1TeamID = 9;
    s.Schedule = {2, 8, 10, 13, 0, 4, 5, 12};
    ASSERT_TRUE(game::save_game(s, files));
    using game::base64_encode;
    std::string expected = "[Progress]\nTournament=" + base64_encode("World") + "\nLevel=Nw==\nTeamID=OQ==\n";
    // The numbers of the schedule in order. One digit encodes with two = signs and two digits with
    // one, so MTA= is 10, MTM= is 13 and MTI= is 12.
    const char* sched[] = {"Mg==", "OA==", "MTA=", "MTM=", "MA==", "NA==", "NQ==", "MTI="};
    for (int i = 0; i < 8; ++i) expected += "Schedule" + std::to_string(i) + "=" + sched[i] + "\n";
    EXPECT_EQ(files.written["Tournament.ini"], expected);
}

// Level 7 is the last of the eight places in the schedule and must load as a valid level. Were it
// refused, the level would fall back to 0.
TEST_F(Saves, WonFinalReplaysWithTheSameTeamAndSchedule) {
    s.Tournament = game::Competition::World;
    s.Level = 7;
    s.P1TeamID = 9;
    s.Schedule = {2, 8, 10, 13, 0, 4, 5, 12};
    ASSERT_TRUE(game::save_game(s, files));
    // A new state, so that every value compared below can only have come from the file.
    GameState back;
    game::load_game(back, files);
    EXPECT_EQ(back.Tournament, game::Competition::World);
    EXPECT_EQ(back.Level, 7);
    EXPECT_EQ(back.P1TeamID, 9);
    EXPECT_EQ(back.Schedule, s.Schedule);
    EXPECT_TRUE(files.lines.empty());
}

TEST_F(Saves, ReadsQuotedValuesAndIgnoresOtherSections) {
    // A hand-edited file in one line: a comment, Windows line ends, spaces round the = and a
    // quoted value. The two languages differ, so 1 would mean the wrong section was read and 9
    // that none was.
    files.written["Save.ini"] = "; written by hand\r\n[Other]\r\nLanguage=MQ==\r\n[Options]\r\nLanguage = \"Mw==\"\r\n";
    game::load_options(s, files);
    EXPECT_EQ(s.language, 3);
}

// A damaged options file: every broken value falls back to its default with a log line.
TEST_F(Saves, DamagedOptionsTakeTheirDefaults) {
    struct Case {
        const char* what;
        std::string file;
    };
    using game::base64_encode;
    const Case cases[] = {
        {"invalid Base64", "[Options]\nLanguage=Mg=\nCommentary=MA==\nRated=MQ==\n"},
        {"not Base64 at all", "[Options]\nLanguage=English\nCommentary=MA==\nRated=MQ==\n"},
        {"text where a number belongs",
         "[Options]\nLanguage=" + base64_encode("two") + "\nCommentary=MA==\nRated=MQ==\n"},
        {"a number with trailing text",
         "[Options]\nLanguage=" + base64_encode("2x") + "\nCommentary=MA==\nRated=MQ==\n"},
        {"a decimal point", "[Options]\nLanguage=" + base64_encode("2.5") + "\nCommentary=MA==\nRated=MQ==\n"},
        {"language 5", "[Options]\nLanguage=NQ==\nCommentary=MA==\nRated=MQ==\n"},
        {"language -1", "[Options]\nLanguage=" + base64_encode("-1") + "\nCommentary=MA==\nRated=MQ==\n"},
        {"a huge number",
         "[Options]\nLanguage=" + base64_encode("99999999999999999999") + "\nCommentary=MA==\nRated=MQ==\n"},
        {"an empty value", "[Options]\nLanguage=\nCommentary=MA==\nRated=MQ==\n"},
        {"a truncated file", "[Options]\nLanguage=Mg"},
        {"binary junk", "[Options]\nLanguage=\x01\xff zz\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.lines.clear();
        files.written["Save.ini"] = c.file;
        // A valid language that is not the default. If the load left the field alone on bad input,
        // 4 would remain and the check below would fail.
        s.language = 4;
        game::load_options(s, files);
        EXPECT_EQ(s.language, 9);
        EXPECT_TRUE(logged("Language"));
    }
}

// A NUL byte used to end the file for the INI reader: every line after it
// was lost in silence, and the next save wrote their defaults (Rated=0
// brought the rating prompt back). Now only its own line is lost, with one
// log line, and a value the game did not understand is saved back as it
// stood until the game changes it.
TEST_F(Saves, ALineWithANulByteIsSkippedAloneAndNeverRewritten) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string file;
        int language, rated;
        std::string saved;  // after a save that changes nothing
    };
    // The s suffix makes these strings keep their full length. A plain literal turned into a
    // std::string would end at the first \0, and the test would lose the very bytes it is about.
    const Case cases[] = {
        {"NUL after Language=", "[Options]\nLanguage=\0Mg==\nCommentary=MA==\nRated=MQ==\n"s, 9, 1,
         "[Options]\nLanguage=\0Mg==\nCommentary=MA==\nRated=MQ==\nDifficulty=MQ==\nMusic=MQ==\nSounds=MQ==\n"s},
        {"NUL inside Rated", "[Options]\nLanguage=Mg==\nRated=M\0Q==\r\n"s, 2, 0,
         "[Options]\nLanguage=Mg==\nCommentary=MA==\nRated=M\0Q==\nDifficulty=MQ==\nMusic=MQ==\nSounds=MQ==\n"s},
        {"Rated not Base64", "[Options]\nLanguage=Mg==\nRated=MQ\n"s, 2, 0,
         "[Options]\nLanguage=Mg==\nCommentary=MA==\nRated=MQ\nDifficulty=MQ==\nMusic=MQ==\nSounds=MQ==\n"s},
        {"a NUL line before the section", "\0\n[Options]\nLanguage=Mw==\nRated=MQ==\n"s, 3, 1,
         "[Options]\nLanguage=Mw==\nCommentary=MA==\nRated=MQ==\nDifficulty=MQ==\nMusic=MQ==\nSounds=MQ==\n"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.lines.clear();
        files.written["Save.ini"] = c.file;
        GameState st;
        game::load_options(st, files);
        EXPECT_EQ(st.language, c.language);
        EXPECT_EQ(st.rated, c.rated);
        // Keys that are simply absent, such as Difficulty, take their defaults without a line, so
        // the single line belongs to the broken one.
        EXPECT_EQ(files.lines.size(), 1u);
        ASSERT_TRUE(game::save_options(st, files));
        // In the first case the language reads as 9, yet the file gets its old bytes back, NUL
        // included. Writing 9 would destroy what was there. Keys that were absent are written with
        // their defaults.
        EXPECT_EQ(files.written["Save.ini"], c.saved);
        // A value the game sets is written as its own.
        st.language = 4;
        // Once a value is set, the text kept from the broken line no longer counts. That is why
        // all four cases end in the same file from here.
        st.rated = 1;
        ASSERT_TRUE(game::save_options(st, files));
        EXPECT_EQ(files.written["Save.ini"],
                  "[Options]\nLanguage=NA==\nCommentary=MA==\nRated=MQ==\nDifficulty=MQ==\nMusic=MQ==\nSounds=MQ==\n");
    }
}

TEST_F(Saves, EmptyFilesTakeEveryDefault) {
    // Both files get the same text, so each is also tried with only the section header that
    // belongs to the other.
    for (const char* text : {"", "\n\n", "[Options]\n", "[Progress]\n", "garbage without sections"}) {
        files.written["Save.ini"] = text;
        files.written["Tournament.ini"] = text;
        GameState st;
        // Language and tournament start away from their defaults, so the checks show that both
        // loads really reset them.
        st.language = 1;
        st.Tournament = game::Competition::World;
        game::load_options(st, files);
        game::load_game(st, files);
        EXPECT_EQ(st.language, 9) << text;
        EXPECT_EQ(st.Tournament, game::Competition::Pacific) << text;
        EXPECT_EQ(st.P1TeamID, 1) << text;
    }
}

// Progress values that would send the game off its tables are refused one by one.
TEST_F(Saves, DamagedProgressTakesItsDefaults) {
    using game::base64_encode;
    struct Case {
        const char* key;
        std::string value;
    };
    const Case cases[] = {
        {"Tournament", base64_encode("Galaxy")},
        {"Tournament", "UGFjaWZpYw"},   // truncated
        {"Level", base64_encode("8")},  // past the schedule
        {"Level", base64_encode("-1")},
        {"Level", base64_encode("one")},
        {"TeamID", base64_encode("21")},  // no such team
        {"TeamID", base64_encode("-3")},
        {"Schedule4", base64_encode("400")},
        {"Schedule7", "%%%%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        files.lines.clear();
        // Each key under test first gets a sound value and then the broken one on a later line, so
        // the last line for a key is the one that counts. The sound values are North, level 3,
        // team 7, and 11 and 6 in the schedule.
        files.written["Tournament.ini"] = "[Progress]\nTournament=" + base64_encode("North") +
                                          "\nLevel=Mw==\nTeamID=Nw==\nSchedule4=MTE=\nSchedule7=Ng==\n" + c.key + "=" +
                                          c.value + "\n";
        GameState st;
        game::load_game(st, files);
        EXPECT_TRUE(logged(c.key));
        const std::string k = c.key;
        // Only the refused key falls back. The others must keep what the file says, so one bad
        // line does not cost the player the rest of the progress.
        EXPECT_EQ(st.Tournament, k == "Tournament" ? game::Competition::Pacific : game::Competition::North);
        EXPECT_EQ(st.Level, k == "Level" ? 0 : 3);
        EXPECT_EQ(st.P1TeamID, k == "TeamID" ? 1 : 7);
        // 15 and 9 are entries 4 and 7 of the default schedule. A bad entry is replaced by the
        // default for its own place, and the rest of the schedule is not reset.
        EXPECT_EQ(st.Schedule[4], k == "Schedule4" ? 15 : 11);
        EXPECT_EQ(st.Schedule[7], k == "Schedule7" ? 9 : 6);
    }
}

TEST_F(Saves, FailedSaveKeepsThePreviousFileAndSaysSo) {
    s.language = 1;
    ASSERT_TRUE(game::save_options(s, files));
    s.Tournament = game::Competition::South;
    ASSERT_TRUE(game::save_game(s, files));
    // A copy of both files as they stand after the good saves, taken before the state changes and
    // writing begins to fail.
    const auto before = files.written;
    files.fail_writes = true;
    s.language = 4;
    s.Tournament = game::Competition::North;
    EXPECT_FALSE(game::save_options(s, files));
    EXPECT_FALSE(game::save_game(s, files));
    EXPECT_EQ(files.written, before);
    int complaints = 0;
    // One complaint for each file that failed; a save that only returned false would leave no
    // trace in the log.
    for (const auto& l : files.lines) complaints += l.find("could not be written") != std::string::npos;
    EXPECT_EQ(complaints, 2);
    GameState back;
    game::load_options(back, files);
    EXPECT_EQ(back.language, 1);
}

// On disk, a save replaces the file whole and leaves no temporary behind.
TEST(SavesOnDisk, SaveReplacesTheFileWhole) {
    namespace fs = std::filesystem;
    // The process number keeps parallel runs apart, and the removal below clears what an earlier
    // run with the same number may have left.
    fs::path dir = fs::temp_directory_path() / ("tryline_saves_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The folder does not exist at this point, so it is up to DiskFiles to create it for the first
    // save.
    rt::DiskFiles files("", dir.string());
    GameState s;
    s.language = 4;
    ASSERT_TRUE(game::save_options(s, files));
    s.language = 0;
    // The second save is the one under test: it meets an existing file and must leave nothing of
    // the old text in it.
    ASSERT_TRUE(game::save_options(s, files));
    std::ifstream in(dir / "Save.ini");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text,
              "[Options]\nLanguage=MA==\nCommentary=MA==\nRated=MA==\nDifficulty=MQ==\nMusic=MQ==\nSounds=MQ==\n");
    // A save first writes to this name beside the real file. If it were still there, the last step
    // of the save would not have been done.
    EXPECT_FALSE(fs::exists(dir / "Save.ini.tmp"));
    fs::remove_all(dir);
}

TEST_F(Saves, AnOversizedFileIsRefusedAndEveryValueTakesItsDefault) {
    // The filler alone has kMaxSaveBytes characters, so with the lines before it the file is over
    // the limit. The language at the top is sound (2), so getting 9 shows that the file is refused
    // whole and not read up to the limit.
    files.written["Save.ini"] = "[Options]\nLanguage=Mg==\n;" + std::string(game::kMaxSaveBytes, 'x') + "\n";
    s.language = 4;
    game::load_options(s, files);
    EXPECT_EQ(s.language, 9);
    // One line for the file, not one for each key that took its default.
    ASSERT_EQ(files.lines.size(), 1u);
    EXPECT_NE(files.lines[0].find("Save.ini: the written copy is larger than"), std::string::npos) << files.lines[0];
}

// Runs `body` in a child process without root's right to write anywhere;
// true when it returned true there.
bool as_ordinary_user(const std::function<bool()>& body) {
    // Rights given up cannot be taken back by the same process, so they are dropped in a child and
    // the test itself goes on unchanged. The answer comes back as the exit status; variables that
    // `body` changes stay changed only in the child.
    pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first, because after setuid the process may no longer change it. A
        // process that is not root skips both calls. Status 3 means the rights could not be
        // dropped, which counts as false.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that was ended by a signal has no exit status to read and counts as false too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SavesOnDisk, ASaveOverAReadOnlyFolderKeepsTheOldFileAndSaysWhy) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("tryline_readonly_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    // Language 2, so that the old file can be told from the 4 that the child tries to save.
    const std::string old_text = "[Options]\nLanguage=Mg==\nCommentary=MA==\nRated=MA==\n";
    std::ofstream(dir / "save" / "Save.ini") << old_text;
    // Opening the stream creates the empty log, which has to exist before its permissions can be
    // set below.
    std::ofstream(dir / "log").flush();
    // The child may run as another user, so others need the right to enter this folder and to
    // write the log.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::others_all);
    fs::permissions(dir / "log", fs::perms::all);
    // Set only after Save.ini is in place. Reading and entering stay allowed while writing does
    // not: the temporary file cannot be created, but the old file can still be loaded.
    fs::permissions(dir / "save",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    // The checks return a bool instead of using EXPECT, because a failure noted in the child would
    // never reach the test in the parent.
    const bool reported = as_ordinary_user([&] {
        rt::DiskFiles files("", (dir / "save").string(), (dir / "log").string());
        GameState s;
        s.language = 4;
        if (game::save_options(s, files)) return false;
        GameState back;
        game::load_options(back, files);  // the game carries on with the old file
        // find() == 0 means that the entry begins with this text. The failure is also kept in
        // failed_saves, one entry per save, apart from the log.
        return back.language == 2 && files.failed_saves.size() == 1 &&
               files.failed_saves[0].find("Save.ini: cannot create Save.ini.tmp: Permission denied") == 0;
    });
    EXPECT_TRUE(reported);
    // Read again by the parent from the disk, to show that the failed save did not touch a single
    // byte.
    std::ifstream in(dir / "save" / "Save.ini");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), old_text);
    std::ifstream log(dir / "log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("Save.ini: could not be written (cannot create Save.ini.tmp: Permission denied)"),
              std::string::npos)
        << text;
    // Without the right to write in this folder, an ordinary user could not delete Save.ini from
    // it and the clean-up would fail.
    fs::permissions(dir / "save", fs::perms::owner_all);
    fs::remove_all(dir);
}

}  // namespace

// Safe file replacement: the temporary beside the target, and every failure
// leaving the old target whole with no temporary left behind.
#include "runtime_fixture.h"

#include "platform/runtime/kor_safe.h"

#include <unistd.h>

namespace {

// Starts each test with an old a.sav in game/save_game and makes that the current folder, so the
// bare names given to KorSafe_Open resolve there.
class KorSafeTest : public RuntimeTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the lines below already use its test folder.
        RuntimeTest::SetUp();
        ASSERT_TRUE(dir.WriteFile("game/save_game/a.sav", "old"));
        ASSERT_EQ(KorDir_Set("save_game"), 1);
    }
};

TEST_F(KorSafeTest, replaces_target_when_complete) {
    KorSafeFile h;
    FILE* f = KorSafe_Open(&h, "a.sav", "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::string(h.path), Game("save_game/a.sav"));
    EXPECT_EQ(std::string(h.tmpPath), Game("save_game/a.sav.tmp"));
    fputs("new contents", f);
    EXPECT_TRUE(dir.Exists("game/save_game/a.sav.tmp"));
    // Until the close, all output goes to the temporary, so a reader still sees the complete old
    // file.
    EXPECT_EQ(dir.ReadFile("game/save_game/a.sav"), "old");
    EXPECT_EQ(KorSafe_Close(&h), 1);
    // The close clears the stream pointer, which is how a second close knows that there is nothing
    // left to do.
    EXPECT_EQ(h.file, nullptr);
    EXPECT_EQ(dir.ReadFile("game/save_game/a.sav"), "new contents");
    EXPECT_FALSE(dir.Exists("game/save_game/a.sav.tmp"));
    EXPECT_EQ(KorSafe_Close(&h), 0);  // nothing open any more
}

enum Failure { kStreamError, kDiscard, kTargetIsFolder };

struct FailCase {
    const char* name;
    Failure failure;
    friend std::ostream& operator<<(std::ostream& os, const FailCase& c) { return os << c.name; }
};

// Takes the fixture's old a.sav along, so that each failure can be checked against it.
class KorSafeFailTest : public KorSafeTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(KorSafeFailTest, keeps_old_target_and_drops_temporary) {
    const FailCase& c = GetParam();
    // The folder case needs a target of its own, because a.sav is already a file.
    const char* target = c.failure == kTargetIsFolder ? "b.sav" : "a.sav";
    if (c.failure == kTargetIsFolder) {
        ASSERT_TRUE(dir.MakeDir("game/save_game/b.sav"));
    }
    KorSafeFile h;
    FILE* f = KorSafe_Open(&h, target, "w");
    // Opening succeeds even when the target is a folder: only the temporary is opened here, and
    // the failure shows when the close tries to replace the target.
    ASSERT_NE(f, nullptr);
    // Four bytes stay in the stream's buffer, so a write error comes up only at the flush during
    // the close.
    fputs("half", f);
    if (c.failure == kStreamError)
        close(fileno(f));  // the buffered bytes can no longer be written, as on a full disk
    if (c.failure == kDiscard)
        h.discard = 1;
    EXPECT_EQ(KorSafe_Close(&h), 0);
    EXPECT_EQ(dir.ReadFile("game/save_game/a.sav"), "old");
    // The temporary must go after a failed replacement too, not just after a discard.
    EXPECT_FALSE(dir.Exists(std::string("game/save_game/") + target + ".tmp"));
    if (c.failure == kTargetIsFolder) {
        EXPECT_NE(GetFileAttributesA(Game("save_game/b.sav").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, KorSafeFailTest,
                         ::testing::Values(FailCase{"stream_error_flag", kStreamError}, FailCase{"discard", kDiscard},
                                           FailCase{"replace_fails", kTargetIsFolder}),
                         [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(KorSafeTest, names_whose_temporary_would_not_fit_are_refused) {
    // Length of the resolved folder with its separator, which the name below fills up to 516.
    const size_t folder = Game("save_game").size() + 1;
    KorSafeFile h;
    // The target alone would fit, but ".tmp" makes it 520 characters, one more than the 519 that
    // KOR_PATH_SIZE allows.
    std::string name(516 - folder, 'n');  // resolves to 516 characters
    EXPECT_EQ(KorSafe_Open(&h, name.c_str(), "w"), nullptr);
    // The handle was never initialised here, so a refused open must still leave it in a state that
    // can be closed.
    EXPECT_EQ(KorSafe_Close(&h), 0);
    EXPECT_EQ(KorSafe_Open(&h, "", "w"), nullptr);
    EXPECT_EQ(KorSafe_Open(&h, nullptr, "w"), nullptr);
    EXPECT_EQ(KorSafe_Open(nullptr, "a.sav", "w"), nullptr);
    EXPECT_EQ(KorSafe_Close(nullptr), 0);
    // Passing null must simply return; there is no result to check.
    KorSafe_Abort(nullptr);
    EXPECT_EQ(dir.ReadFile("game/save_game/a.sav"), "old");
}

TEST_F(KorSafeTest, abort_deletes_temporary) {
    KorSafeFile h;
    ASSERT_NE(KorSafe_Open(&h, "a.sav", "w"), nullptr);
    // Ends the write without replacing the target. The stream is closed and cleared as well, so
    // the handle holds nothing afterwards.
    KorSafe_Abort(&h);
    EXPECT_EQ(h.file, nullptr);
    EXPECT_FALSE(dir.Exists("game/save_game/a.sav.tmp"));
    EXPECT_EQ(dir.ReadFile("game/save_game/a.sav"), "old");
}

TEST_F(KorSafeTest, temporary_never_comes_from_a_mod) {
    ASSERT_TRUE(dir.WriteFile("user/mods/m/save_game/x.txt.tmp", "mod"));
    // The mod offers both the target's name and the temporary's, so a lookup through the mods for
    // either one would write into the mod's folder.
    ASSERT_TRUE(dir.WriteFile("user/mods/m/save_game/x.txt", "mod"));
    ASSERT_EQ(KorMods_Init(), 1);
    KorSafeFile h;
    FILE* f = KorSafe_Open(&h, "x.txt", "w");
    ASSERT_NE(f, nullptr);
    fputs("mine", f);
    ASSERT_EQ(KorSafe_Close(&h), 1);
    // The result lands in the game's own folder, and the mod's temporary keeps its text.
    EXPECT_EQ(dir.ReadFile("game/save_game/x.txt"), "mine");
    EXPECT_EQ(dir.ReadFile("user/mods/m/save_game/x.txt.tmp"), "mod");
}

}  // namespace

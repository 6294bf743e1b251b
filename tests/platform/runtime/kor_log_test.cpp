// The log writer: the bytes each call adds to "launch.log" and "exit.log", the
// logging switch, the cut of a formatted line and the current folder WriteLog sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/runtime/kor_log.h"
#include "runtime_fixture.h"

namespace {

class KorLogTest : public RuntimeTest {
protected:
    // The base set-up comes first because the logs lie in the user folder it prepares.
    // KorLog_Start then writes the heading lines that every expected text in these tests begins
    // with.
    void SetUp() override {
        RuntimeTest::SetUp();
        KorLog_Start();
    }
    void TearDown() override {
        // The switch is a global, so a test that turns it off would silence the tests after it.
        g_bLogEnabled = 1;
        RuntimeTest::TearDown();
    }
    // The logs are text files: the Windows builds write CRLF line ends.
    std::string Log(const char* name) const {
        std::string text = dir.ReadFile(std::string("user/logs/") + name);
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }
};

TEST_F(KorLogTest, each_writer_adds_its_bytes_to_the_log_of_its_flag) {
    EXPECT_EQ(Log("exit.log"), "EXIT LOG:\n");
    // No mod is set up here, so the mod list written at the start is the single line "MODS: none".
    EXPECT_EQ(Log("launch.log"), "LAUNCH LOG:\nMODS: none\n");

    // Flag 1 goes to launch.log and flag 0 to exit.log. WriteLog, App_Log and KorLog_Printf end
    // the line themselves; WriteLog_Append adds the bare text, so "as it stands" has no line end
    // below. Null text gives 0 and adds nothing.
    EXPECT_NE(WriteLog("line", 1), EOF);
    EXPECT_NE(WriteLog_Append("as it stands", 1), EOF);
    App_Log("guarded", 0);
    KorLog_Printf(0, "%s %d", "formatted", 7);
    EXPECT_EQ(WriteLog(nullptr, 1), 0);
    EXPECT_EQ(WriteLog_Append(nullptr, 1), 0);

    EXPECT_EQ(Log("launch.log"), "LAUNCH LOG:\nMODS: none\nline\nas it stands");
    EXPECT_EQ(Log("exit.log"), "EXIT LOG:\nguarded\nformatted 7\n");
}

TEST_F(KorLogTest, only_write_log_itself_ignores_the_switch) {
    g_bLogEnabled = 0;
    EXPECT_EQ(WriteLog_Append("appended", 0), 0);
    App_Log("app", 0);
    KorLog_Printf(0, "printf");
    WriteLog("callers test the switch first", 0);
    EXPECT_EQ(Log("exit.log"), "EXIT LOG:\ncallers test the switch first\n");
}

TEST_F(KorLogTest, a_formatted_line_is_cut_at_1023_characters) {
    const std::string text(1500, 'x');
    KorLog_Printf(0, "%s", text.c_str());
    // The line end is added after the cut and is not part of the 1023: of 1500 characters, 1023
    // remain and the newline follows.
    EXPECT_EQ(Log("exit.log"), "EXIT LOG:\n" + text.substr(0, 1023) + "\n");
}

TEST_F(KorLogTest, write_log_makes_the_game_folder_current_and_append_leaves_it) {
    // The user folder is made current first, since starting in the game folder would hide whether
    // WriteLog changes anything.
    ASSERT_EQ(KorDir_Set(User().c_str()), 1);
    WriteLog_Append("x", 1);
    char cwd[KOR_PATH_SIZE];
    ASSERT_GT(KorDir_Get(sizeof cwd, cwd), 0);
    EXPECT_EQ(std::string(cwd), User());
    WriteLog("y", 1);
    ASSERT_GT(KorDir_Get(sizeof cwd, cwd), 0);
    EXPECT_EQ(std::string(cwd), std::string(g_szGameDir));
}

}  // namespace

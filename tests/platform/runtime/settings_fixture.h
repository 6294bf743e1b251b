// A fresh run of the settings and pacing services for one test: the temporary game
// and user folders as the roots, an empty settings registry and undecided pacing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "runtime_fixture.h"

class KorRuntimeTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        KorSettings_Reset();
        KorTiming_Reset();
    }
    void TearDown() override {
        KorTiming_Reset();
        KorSettings_Reset();
        RuntimeTest::TearDown();
    }
    std::string GameFile(const std::string& name) const { return "game/" + name; }
    std::string UserFile(const std::string& name) const { return "user/" + name; }
    // The user folder's "settings.ini" in the host's form.
    std::string SettingsPath() const { return m_game.Join("user/settings.ini"); }
    std::string LaunchLog() const { return ReadText("user/logs/launch.log"); }
    // A text file the game wrote, with Windows line ends read as "\n".
    std::string ReadText(const std::string& name) const { return m_game.ReadText(name); }

    KorTestDir& m_game = dir;  // holds "game" and "user"
};

// The first line where two texts differ, for whole-file comparisons.
inline std::string FirstDifference(const std::string& want, const std::string& got) {
    size_t line = 1, i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) {
        if (want[i] == '\n') ++line;
        ++i;
    }
    if (i == want.size() && i == got.size()) return "";
    auto lineAt = [](const std::string& s, size_t at) {
        size_t b = s.rfind('\n', at == 0 ? 0 : at - 1);
        b = (b == std::string::npos || at == 0) ? 0 : b + 1;
        size_t e = s.find('\n', at);
        return s.substr(b, e == std::string::npos ? std::string::npos : e - b);
    };
    return "line " + std::to_string(line) + ":\n  want: " + lineAt(want, i) + "\n  got:  " + lineAt(got, i);
}

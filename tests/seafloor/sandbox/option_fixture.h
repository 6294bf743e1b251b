// A fresh run of the sea floor's option modules for one test: an empty settings
// registry holding the sandbox, sea and environment settings, no sandbox scenario,
// the map's globals as at start, and save blocks written to and read from files of a
// temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/environment/kor_environment.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "seafloor/sandbox/kor_sandbox_local.h"
#include "seafloor/sea/kor_sea.h"

// n copies of text, for blocks with many pairs.
inline std::string RepeatText(const std::string& text, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += text;
    return s;
}

class SeafloorOptions : public ::testing::Test {
protected:
    void SetUp() override {
        KorSettings_Reset();
        KorSandbox_RegisterSettings();
        KorSea_Register();
        KorEnvironment_RegisterSettings();
        g_SandboxList = MissionList{};
        g_nMapSize = 61;
        g_fMoney = 0.0f;
        g_nMapDepth = 50;
        g_dwFogColor = 0xFF112233u;
        SetText(g_szLandTextures, "Tx_c_");
        SetText(g_szCausticTextures, "caus2_");
        SetText(g_szSurfaceTextures, "COST");
        KorSandbox_StartNewGame(0);
        KorEnvironment_StartNewGame(0);
        g_bSandboxHaveLast = 0;
    }
    void TearDown() override {
        KorSandbox_StartNewGame(0);
        KorEnvironment_StartNewGame(0);
        g_SandboxList = MissionList{};
        KorSettings_Reset();
    }

    static void SetText(char (&dst)[128], const std::string& text) {
        snprintf(dst, sizeof dst, "%s", text.c_str());
    }
    static void Set(const char* name, const char* text) {
        ASSERT_TRUE(KorSet_Find(name)) << name;
        KorSet_SetStr(name, text);
    }
    static std::string Text(const char* name) {
        char buf[KOR_SETTING_TEXT];
        KorSet_Text(KorSet_Find(name), buf, sizeof buf);
        return buf;
    }
    static std::string Str(const char* name) { return KorSet_Str(name); }

    // A sandbox scenario appended to g_SandboxList; current when asked.
    Mission* AddScenario(const char* id, const char* title, DWORD fog, bool current = false) {
        m_scenarios.emplace_back();
        Mission* m = &m_scenarios.back();
        snprintf(m->szId, sizeof m->szId, "%s", id);
        snprintf(m->szTitle, sizeof m->szTitle, "%s", title);
        m->dwFogColor = fog;
        m->nMapSize = 61;
        m->nMapDepth = 20;
        m->fFunds = 150000.0f;
        Mission** link = &g_SandboxList.pHead;
        while (*link) link = &(*link)->pNext;
        *link = m;
        if (current) g_SandboxList.pCurrent = m;
        return m;
    }

    // What the block's write operation writes.
    std::string Written(const SaveExtension* ext) {
        FILE* f = fopen(m_dir.Join("out.txt").c_str(), "wb");
        EXPECT_TRUE(f);
        if (!f) return "";
        ext->pfnWrite(f, KOR_SAVE_KIND_GAME);
        fclose(f);
        return m_dir.ReadFile("out.txt");
    }
    // Hands the block's read operation a file holding body and the block's end key,
    // after the reset a load makes; returns what the read left unread.
    std::string Read(const SaveExtension* ext, const std::string& body, int kind = KOR_SAVE_KIND_GAME) {
        EXPECT_TRUE(m_dir.WriteFile("in.txt", body + "\n[EXT_END]\n"));
        FILE* f = fopen(m_dir.Join("in.txt").c_str(), "rb");
        EXPECT_TRUE(f);
        if (!f) return "";
        if (ext->pfnReset) ext->pfnReset(kind);
        ext->pfnRead(f, 1, kind);
        std::string rest;
        for (int c; (c = fgetc(f)) != EOF;) rest += (char)c;
        fclose(f);
        return rest;
    }

    KorTestDir m_dir;
    std::deque<Mission> m_scenarios;
};

// The panel's rules of the option values, the player's name and the research page.
#include <cstdio>

#include "colony/buildings/building.h"
#include "colony/profiles/profile.h"
#include "colony/saves/save_file.h"
#include "colony/services/app_state.h"
#include "colony/tables/type_tables.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_settings.h"
#include "ui/info/info_rules.h"

namespace {

const uint32_t kGreen = 0xFF14FF19u;

// The text goes straight to the drawing call and not through a format, so a '%' in it is shown as
// it stands.
void Text(const InfoContext& c, const char* text) { InfoPanel_Draw(c.ppMain, kGreen, text, c.x, c.y); }

void Spaced(const InfoContext& c, const char* text) {
    char spaced[KOR_INFO_TEXT];
    copy_spaced(spaced, sizeof spaced, text);
    Text(c, spaced);
}

bool Switches(const InfoContext& c) {
    const struct {
        const char* name;
        int on;
        const char* yes;
        const char* no;
    } switches[] = {{"options_particle", g_bParticles, "ON", "OFF"},
                    {"options_caustic", g_bCaustics, "ON", "OFF"},
                    {"options_terrain", g_bTerrainHW, "Hardware T&L", "Software T&L"},
                    {"options_object", g_bObjectsHW, "Hardware T&L", "Software T&L"},
                    {"options_dither", g_bDither, "ON", "OFF"},
                    {"options_specular", g_bSpecular, "ON", "OFF"}};
    for (const auto& s : switches) {
        if (!Info_Is(c, s.name)) continue;
        Text(c, s.on ? s.yes : s.no);
        return true;
    }
    if (Info_Is(c, "options_filtering")) {
        const char* const kNames[3] = {"Point (Low Quality)", "Linear (Medium Quality)", "Anisotropic (High Quality)"};
        // The setting counts from 1 and the table from 0; the range test keeps a value outside 1
        // to 3 from reading past the table.
        Text(c, g_nFiltering >= 1 && g_nFiltering <= 3 ? kNames[g_nFiltering - 1] : "");
        return true;
    }
    if (Info_Is(c, "options_music")) {
        // Maps -10000..0 to 0..100 percent: -2500 gives 7500 / 100 = 75.
        Info_Printf(c, c.ppMain, kGreen, "%ld %%", (long)((g_lMusicVolume + 10000) / 100));
        return true;
    }
    if (Info_Is(c, "options_effects")) {
        // The effects use a shorter scale, -4800..0, so the divisor is 48: -2400 gives 2400 / 48 =
        // 50.
        Info_Printf(c, c.ppMain, kGreen, "%ld %%", (long)((g_lEffectsVolume + 4800) / 48));
        return true;
    }
    if (Info_Is(c, "options_distance")) {
        Info_Printf(c, c.ppMain, kGreen, "%.0f", g_fEffectsViewDistance);
        return true;
    }
    return false;
}

bool ResearchPage(const InfoContext& c) {
    // Without a valid selection none of the research names is taken and the call goes on to the
    // later rules. The index is checked at both ends before the table is read.
    if (g_nSelectedResearch < 0 || !g_pResearch || g_nSelectedResearch >= g_nResearch) return false;
    const ResearchType& r = g_pResearch[g_nSelectedResearch];
    if (Info_Is(c, "research_name")) {
        Spaced(c, r.szName);
    } else if (Info_Is(c, "research_cost")) {
        Info_Printf(c, c.ppMain, kGreen, "%.0f", r.fCost);
    } else if (Info_Is(c, "research_status")) {
        // The sign of the state decides both word and colour: negative is unavailable, 0
        // available, positive purchased. The two lines must keep the same tests.
        const char* word = r.nState < 0 ? "Unavailable" : r.nState == 0 ? "Available" : "Purchased";
        uint32_t colour = r.nState < 0 ? 0xFFFF3719u : r.nState == 0 ? kGreen : 0xFF5055FFu;
        InfoPanel_Draw(c.ppMain, colour, word, c.x, c.y);
    } else if (Info_Is(c, "research_description")) {
        if (r.pszDescription) Text(c, r.pszDescription);
    } else if (Info_Is(c, "research_required")) {
        // Just the first required building is named, and "NONE" stands for an id that leads to no
        // building type. With no requirement list nothing is drawn, though the name is still
        // taken.
        if (r.plReqBuildings && r.nReqBuildings > 0) {
            const Building* b = Building_Type(FindBuildingById(r.plReqBuildings[0]));
            Text(c, b ? b->szName : "NONE");
        }
    } else if (Info_Is(c, "research_bonus_1") || Info_Is(c, "research_bonus_2")) {
        // Character 15 is the digit that ends "research_bonus_1", so '1' gives modifier 0 and '2'
        // gives modifier 1. A research with fewer modifiers draws nothing.
        int k = c.name[15] - '1';
        if (r.pModifiers && k < r.nModifiers) Info_Bonus(c, r.pModifiers[k], r.pModifiers[k].fValue);
    } else {
        return false;
    }
    return true;
}

// The player's name; while it is typed, a cursor that blinks every 250 ms.
void PlayerName(const InfoContext& c) {
    if (!g_pPlayerProfile) return;
    // The flag flips only while this text is drawn, at most once a call, and the time of the flip
    // starts the next interval.
    if (g_tNow - g_tPlayerNameBlinkTime > 250) {
        g_bPlayerNameCursor = !g_bPlayerNameCursor;
        g_tPlayerNameBlinkTime = g_tNow;
    }
    // As large as the stored name, because replacing characters one for one does not lengthen it.
    char spaced[sizeof g_pPlayerProfile->szName];
    copy_spaced(spaced, sizeof spaced, g_pPlayerProfile->szName);
    // The cursor is added by the format, after copy_spaced has run; put into the name earlier, its
    // '_' would become a space.
    Info_Printf(c, c.ppMain, kGreen, g_bTextInput && g_bPlayerNameCursor ? "%s_" : "%s", spaced);
}

}  // namespace

void Info_Bonus(const InfoContext& c, const Modifier& m, float value) {
    char text[KOR_INFO_TEXT];
    // The sign is printed for positive values too. Title "_Water", value 5 and a positive mode
    // give "_Water  +5%", which the next step turns into " Water  +5%". The value is a parameter
    // of its own, so a caller can show a number other than the modifier's fValue.
    snprintf(text, sizeof text, "%s  %+.0f%s", m.szTitle, value, m.nMode > 0 ? "%" : "");
    if (text[0] == '_') text[0] = ' ';
    Text(c, text);
}

bool InfoRules_Options(InfoContext& c) {
    if (Switches(c)) return true;
    if (Info_Is(c, "standard_player")) {
        PlayerName(c);
        return true;
    }
    if (ResearchPage(c)) return true;
    if (Info_Is(c, "player")) {
        if (g_pPlayerProfile) Spaced(c, g_pPlayerProfile->szName);
        return true;
    }
    return false;
}

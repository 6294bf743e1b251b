// The demo data's benchmark save (a finished colony over a 254 by 254 map) saved and
// loaded by the game, beside a plain read and write of the same bytes in the same
// process. Each iteration does all three in turn, so the machine's load falls on
// them alike; the counters give each time and the save and load as multiples of the
// plain read and write. Run with --benchmark_repetitions for the median and range.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/harness/colony_harness.h"
#include "colony/profiles/profile.h"
#include "colony/saves/save_file.h"
#include "colony/tables/type_tables.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "tools/demodata/demodata.h"

namespace {

using Clock = std::chrono::steady_clock;

CMyD3DApplication s_app;

// The demo tables, building types and benchmark save in a temporary folder, with a
// player profile; false when any of it fails.
bool Begin(const KorTestDir& dir) {
    DemoFolders folders{dir.Join("game"), dir.Join("user")};
    if (!dir.MakeDir("game") || !dir.MakeDir("user") ||
        KorPath_InitWith(folders.game.c_str(), folders.user.c_str()) != 1 || KorDir_Set(KorPath_GameDir()) != 1)
        return false;
    KorTestColony_Begin();
    memset(&s_app, 0, sizeof s_app);
    s_app.nLandTextures = 3;
    if (!Demo_WriteTables(folders) || !Demo_WriteBuildings(folders) || !Demo_WriteBenchSave(folders))
        return false;
    LoadTypeTables();
    CMyD3DApplication_LoadBuildingTypes();
    g_pPlayerProfile = Profile_New();
    return g_nBuildings > 0 && g_pPlayerProfile;
}

void End() {
    KorTestColony_ClearForLoad(&s_app);
    free(s_app.pTerrainVertices);
    memset(&s_app, 0, sizeof s_app);
    free(g_pPlayerProfile);
    g_pPlayerProfile = nullptr;
    KorTestColony_End();
    BuildingTypes_Free();
    TypeTables_Free();
}

// The floor: the file read into memory and written out again with stdio.
bool PlainCopy(const std::string& from, const std::string& to, std::vector<char>& bytes) {
    FILE* in = fopen(from.c_str(), "rb");
    if (!in) return false;
    size_t n = fread(bytes.data(), 1, bytes.size(), in);
    fclose(in);
    FILE* out = fopen(to.c_str(), "wb");
    if (!out) return false;
    bool ok = fwrite(bytes.data(), 1, n, out) == n && n == bytes.size();
    return fclose(out) == 0 && ok;
}

double Lowest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Highest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void BM_BenchSaveBesidePlainCopy(benchmark::State& state) {
    KorTestDir dir;
    if (!Begin(dir) || SaveFile_Read(&s_app, "bench.sav", 0) != 1 || SaveFile_Write(&s_app, "again.sav", 0) != 1) {
        state.SkipWithError("the benchmark save could not be made or loaded");
        End();
        return;
    }
    const std::string saved = dir.Join("user/save_game/again.sav");
    std::vector<char> bytes(dir.ReadFile("user/save_game/again.sav").size());
    Clock::duration save{}, load{}, plain{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        bool ok = SaveFile_Write(&s_app, "again.sav", 0) == 1;
        Clock::time_point t1 = Clock::now();
        KorTestColony_ClearForLoad(&s_app);
        ok = SaveFile_Read(&s_app, "again.sav", 0) == 1 && ok;
        Clock::time_point t2 = Clock::now();
        ok = PlainCopy(saved, dir.Join("copy.sav"), bytes) && ok;
        Clock::time_point t3 = Clock::now();
        if (!ok) state.SkipWithError("a save, load or copy failed");
        save += t1 - t0;
        load += t2 - t1;
        plain += t3 - t2;
    }
    const double n = (double)state.iterations();
    const double saveS = std::chrono::duration<double>(save).count() / n;
    const double loadS = std::chrono::duration<double>(load).count() / n;
    const double plainS = std::chrono::duration<double>(plain).count() / n;
    state.counters["save_s"] = saveS;
    state.counters["load_s"] = loadS;
    state.counters["plain_s"] = plainS;
    state.counters["save_x_plain"] = saveS / plainS;
    state.counters["load_x_plain"] = loadS / plainS;
    state.counters["file_bytes"] = (double)bytes.size();
    End();
}
BENCHMARK(BM_BenchSaveBesidePlainCopy)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Lowest)
    ->ComputeStatistics("max", Highest);

}  // namespace

// The benchmark's results: one line of "bench_results.csv" and the frame file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/bench/kor_bench_local.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/services/app_state.h"
#include "platform/d3d/kor_d3d.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/map/map_tile.h"

namespace {

// Turns the recorded frame times into statistics, appends them with the run's conditions to the
// CSV, and saves the raw times in a file of their own. KorBench_Finish drives it: Compute first,
// then WriteResults and WriteFrames, and last the state change that stops the run. The names here
// must keep the same order as the arguments of the fprintf in WriteResults, because nothing else
// ties a value to its column.
const char kHeader[] =
    "time,label,exe,renderer,width,height,save,map,buildings,view,warmup_s,seconds,frames,fps,avg_ms,p50_ms,"
    "p95_ms,p99_ms,max_ms,low1pct_fps,fps_third1,fps_third2,fps_third3,move_ms,render_ms,cap_ms,present_ms,"
    "day_start,day_end,settings\n";

// The settings that change what a frame costs, in the column's order.
const char* const kSettingsColumn[] = {
    "debug.dynamic_quads", "display.mode", "display.vsync", "display.fps_cap", "display.antialiasing",
    "display.anisotropy", "graphics.particles", "graphics.caustics", "graphics.view_distance",
    "graphics.terrain_shading", "graphics.terrain_caustics", "graphics.terrain_layers", "graphics.outer_terrain",
    "graphics.outer_decor", "graphics.backdrop", "graphics.backdrop_over_map", "debug.backbuffer",
    "debug.pipeline_libraries", "debug.tick_hz",
};

// Times are in ms and rates in frames per second. A figure that cannot be computed stays 0.
struct Figures {
    double sum = 0, fps = 0, avg = 0, p50 = 0, p95 = 0, p99 = 0, max = 0, low1 = 0;
    double third[3] = {};
};

Figures Compute(const float* ft, int n) {
    Figures f;
    if (n <= 0) return f;
    for (int i = 0; i < n; ++i) f.sum += ft[i];
    // The rate is frames over total time, not a mean of single rates. Frames of 10, 10, 10 and 30
    // ms sum to 60 ms, giving 66.67 fps and an average of 15 ms.
    f.fps = f.sum > 0 ? n * 1000.0 / f.sum : 0;
    f.avg = f.sum / n;
    double thirdTime[3] = {}, before = 0;
    int thirdFrames[3] = {};
    for (int i = 0; i < n; ++i) {
        // The thirds split the elapsed time, not the frame count, and a frame belongs to the third
        // in which it starts. Frames of 10, 10, 10 and 30 ms start at 0, 10, 20 and 30 of 60 ms,
        // so they fall in thirds 0, 0, 1 and 1: 100 fps, 50 fps, and 0 for the empty last third.
        int third = f.sum > 0 ? static_cast<int>(3.0 * before / f.sum) : 0;
        // Frames of 0 ms at the very end start at the full sum, which would give index 3.
        if (third > 2) third = 2;
        thirdTime[third] += ft[i];
        ++thirdFrames[third];
        before += ft[i];
    }
    for (int t = 0; t < 3; ++t) f.third[t] = thirdTime[t] > 0 ? thirdFrames[t] * 1000.0 / thirdTime[t] : 0;
    float* sorted = static_cast<float*>(malloc(sizeof(float) * n));
    // Without memory for the copy, the sum, average and rates above are still returned.
    if (!sorted) return f;
    // The sort works on a copy because WriteFrames later needs the times in the order they were
    // recorded.
    memcpy(sorted, ft, sizeof(float) * n);
    qsort(sorted, n, sizeof(float), KorBench_CompareFloat);
    f.p50 = sorted[n / 2];
    // The percentile is the element at the rounded-down index, with no interpolation: for 200
    // frames p50, p95 and p99 are elements 100, 190 and 198. The index stays below n.
    f.p95 = sorted[static_cast<long long>(n) * 95 / 100];
    f.p99 = sorted[static_cast<long long>(n) * 99 / 100];
    f.max = sorted[n - 1];
    // The slowest hundredth of the frames, and at least one. For 250 frames k is 2; if those took
    // 20 and 30 ms, the mean is 25 ms and low1 is 40 fps.
    const int k = n > 99 ? n / 100 : 1;
    double slow = 0;
    for (int i = n - k; i < n; ++i) slow += sorted[i];
    const double mean = slow / k;
    f.low1 = mean > 0 ? 1000.0 / mean : 0;
    free(sorted);
    return f;
}

// The label for the CSV: cut to 63 characters, no line ends, quotes or commas; "-"
// when empty.
void CsvLabel(const char* label, char* out, size_t size) {
    snprintf(out, size, "%.63s", label ? label : "");
    for (char* p = out; *p; ++p)
        if (*p == '\n' || *p == '\r' || *p == '"' || *p == ',') *p = '_';
    if (!*out) snprintf(out, size, "-");
}

// The label for a file name: letters, digits and "-" only.
void FileLabel(const char* label, char* out, size_t size) {
    snprintf(out, size, "%.63s", label ? label : "");
    for (char* p = out; *p; ++p) {
        const char c = *p;
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        // Replaced byte by byte, so the length stays the same: "new map.v2" becomes "new_map_v2".
        if (!keep) *p = '_';
    }
}

// Builds "name=value" entries separated by spaces inside one CSV field, which is why commas and
// spaces within a value become "_". A "*" marks an overridden setting, and names that KorSet_Find
// does not know are skipped.
void SettingsColumn(char* out, size_t size) {
    size_t used = 0;
    out[0] = '\0';
    for (const char* name : kSettingsColumn) {
        const KorSettingDef* def = KorSet_Find(name);
        if (!def) continue;
        char value[64];
        KorSet_FileText(def, value, sizeof(value));
        for (char* p = value; *p; ++p)
            if (*p == ',' || *p == ' ') *p = '_';
        const int wrote = snprintf(out + used, size - used, "%s%s=%s%s", used ? " " : "", name, value,
                                   KorSet_IsOverridden(def) ? "*" : "");
        // snprintf returns the length the entry needed, so a result not below the room left means
        // it was cut. Later entries are not tried, even shorter ones.
        if (wrote < 0 || static_cast<size_t>(wrote) >= size - used) {
            out[used] = '\0';  // an entry that does not fit is left out whole
            return;
        }
        used += static_cast<size_t>(wrote);
    }
}

int PlacedBuildings() {
    int placed = 0;
    for (int i = 0; i < g_nBuildings; ++i)
        if (g_ppBuildings && g_ppBuildings[i]) placed += g_ppBuildings[i]->nPlaced;
    return placed;
}

bool FileHasText(const char* name) {
    FILE* f = KorPath_OpenLog(name, "rb");
    if (!f) return false;
    // Reading one byte tells an empty file from one with content, so both a missing and an empty
    // file get the header.
    const bool any = fgetc(f) != EOF;
    fclose(f);
    return any;
}

void WriteResults(int width, int height, const char* endTime, const Figures& f) {
    const KorBenchRun& run = s_kBench;
    char label[64], settings[1024], view[32];
    CsvLabel(KorSet_Str("debug.bench_label"), label, sizeof(label));
    SettingsColumn(settings, sizeof(settings));
    snprintf(view, sizeof(view), "%s", KorSet_Str("debug.bench_view"));
    // Must be asked before the file is opened for appending, since that creates it.
    const bool header = !FileHasText("bench_results.csv");
    FILE* csv = KorPath_OpenLog("bench_results.csv", "ab");
    if (!csv) return;
    if (header) fputs(kHeader, csv);
    // With no measured frames the sums are divided by 1 instead of 0.
    const double parts = run.nAll > 0 ? run.nAll : 1;
    fprintf(csv,
            "%s,%s,%d-bit,%s,%lu,%lu,%s,%d,%d,%s,%d,%.1f,%ld,%.2f,%.3f,%.3f,%.3f,%.3f,%.3f,%.2f,%.2f,%.2f,%.2f,%.3f,"
            "%.3f,%.3f,%.3f,%.1f,%.1f,%s\n",
            endTime, label, static_cast<int>(sizeof(void*) * 8), KorD3D_IsDxvk() ? "dxvk" : "d3d8",
            static_cast<unsigned long>(width), static_cast<unsigned long>(height), run.save, g_nMapSize,
            PlacedBuildings(), view, KorSet_Int("debug.bench_warmup"), (run.now - run.tStart) / 1000.0,
            static_cast<long>(run.n), f.fps, f.avg, f.p50, f.p95, f.p99, f.max, f.low1, f.third[0], f.third[1],
            f.third[2], run.part[0] / parts, run.part[1] / parts, run.part[2] / parts, run.part[3] / parts,
            run.dayStart, g_fToday, settings);
    fclose(csv);
}

void WriteFrames(const char* stamp) {
    char label[64], name[160];
    FileLabel(KorSet_Str("debug.bench_label"), label, sizeof(label));
    snprintf(name, sizeof(name), "bench_frames_%s_%s.txt", stamp, label);
    FILE* out = KorPath_OpenLog(name, "wb");
    if (!out) return;
    fprintf(out, "# frame times in ms, Present to Present, %ld frames\n", static_cast<long>(s_kBench.n));
    for (int i = 0; i < s_kBench.n; ++i) fprintf(out, "%.3f\n", s_kBench.ft[i]);
    fclose(out);
}

}  // namespace

int KorBench_CompareFloat(const void* a, const void* b) {
    const float x = *static_cast<const float*>(a), y = *static_cast<const float*>(b);
    // Compared rather than subtracted: a difference such as 0.4 ms would become 0 when converted
    // to int.
    return x < y ? -1 : x > y ? 1 : 0;
}

void KorBench_Finish(int width, int height) {
    const time_t now = time(nullptr);
    const struct tm* local = localtime(&now);
    // If the local time is not available both texts stay empty and the files are still written,
    // the frame file with nothing where the stamp would be.
    char endTime[32] = "", stamp[32] = "";
    if (local) {
        strftime(endTime, sizeof(endTime), "%Y-%m-%d %H:%M:%S", local);
        strftime(stamp, sizeof(stamp), "%Y%m%d_%H%M%S", local);
    }
    const Figures figures = Compute(s_kBench.ft, s_kBench.n);
    WriteResults(width, height, endTime, figures);
    WriteFrames(stamp);
    // Reached even when a results file could not be opened, so the program still quits.
    s_kBench.state = KOR_BENCH_DONE;
    g_bQuit = 1;
}

// The per-process folder of the fuzzers that hand their input to a reader by name.
#include "fuzz/fuzz_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/kor_path.h"

namespace {

char g_szRoot[256];
volatile uint32_t g_nSink;
char g_szGame[300];

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path);
}

void RemoveRoot() {
    if (g_szRoot[0]) {
        nftw(g_szRoot, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

// The game's crash reporter takes SIGABRT and the fault signals at start-up, and
// libFuzzer leaves a handler it finds in place: a fuzzer's abort() would then end in
// a crash report and no finding. Its switch is read by a start-up constructor, so it
// is set by one that runs before every plain one.
__attribute__((constructor(101))) void KeepCrashesForLibFuzzer() {
    setenv("KOR_CRASHDUMP", "0", 1);
}

}  // namespace

void Fuzz_Start(void) {
    if (g_szRoot[0]) {
        return;
    }
    const char* tmp = getenv("TMPDIR");
    snprintf(g_szRoot, sizeof g_szRoot, "%s/korfuzz.XXXXXX", tmp && *tmp ? tmp : "/tmp");
    if (!mkdtemp(g_szRoot)) {
        perror("fuzz: mkdtemp");
        abort();
    }
    atexit(RemoveRoot);
    snprintf(g_szGame, sizeof g_szGame, "%s/game", g_szRoot);
    char user[320];
    snprintf(user, sizeof user, "%s/user", g_szGame);
    if (mkdir(g_szGame, 0700) != 0 || mkdir(user, 0700) != 0 ||
        !KorPath_InitWith(g_szGame, user) || !KorDir_Set(g_szGame)) {
        fprintf(stderr, "fuzz: cannot set up %s\n", g_szGame);
        abort();
    }
}

const char* Fuzz_GameDir(void) {
    return g_szGame;
}

int Fuzz_WriteFile(const char* name, const uint8_t* data, size_t size) {
    char path[600];
    snprintf(path, sizeof path, "%s/%s", g_szGame, name);
    for (char* p = path + strlen(g_szGame) + 1; (p = strchr(p, '/')) != nullptr; ++p) {
        *p = 0;
        mkdir(path, 0700);
        *p = '/';
    }
    FILE* f = fopen(path, "wb");
    if (!f) {
        return 0;
    }
    bool whole = size == 0 || fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && whole;
}

void Fuzz_RemoveFile(const char* name) {
    char path[600];
    snprintf(path, sizeof path, "%s/%s", g_szGame, name);
    remove(path);
}

void Fuzz_Use(uint32_t value) {
    g_nSink = g_nSink + value;
}

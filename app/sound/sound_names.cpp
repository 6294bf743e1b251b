// Sounds that fall back to another: some sound files may be missing from an
// installation, and each of these names then plays a sound that is always there.
#include "app/sound/sound_manager.h"

#include <cstdio>
#include <cstring>

#include "platform/runtime/kor_path.h"

namespace {

struct SoundSub {
    const char* name;
    const char* substitute;
};

const SoundSub s_sub[] = {
    {"b65.wav", "b28.wav"}, {"b72.wav", "b29.wav"}, {"b76.wav", "b88.wav"},
    {"b78.wav", "b88.wav"}, {"b80.wav", "b88.wav"}, {"b82.wav", "b81.wav"},
    {"b83.wav", "b81.wav"}, {"b84.wav", "b81.wav"}, {"b92.wav", "b75.wav"},
};
const int kSubs = (int)(sizeof(s_sub) / sizeof(s_sub[0]));

// 0 not looked up yet, 1 present, 2 missing; kept for the whole run.
unsigned char s_state[kSubs];

// Whether "music_tracks" holds the file or, in its place, the ".ogg" of that name
// (a mod's copy counts, as kor_fopen finds it).
bool OnDisk(const char* name) {
    char path[KOR_PATH_SIZE];
    size_t n = strlen(KorPath_Game(path, sizeof(path), "music_tracks", name));
    if (n < 4)
        return false;
    if (FILE* f = kor_fopen(path, "rb")) {
        fclose(f);
        return true;
    }
    memcpy(path + n - 4, ".ogg", 4);
    if (FILE* f = kor_fopen(path, "rb")) {
        fclose(f);
        return true;
    }
    return false;
}

}  // namespace

const char* SoundName_Substitute(const char* file) {
    if (!file || file[0] != 'b')
        return file;
    for (int i = 0; i < kSubs; ++i) {
        if (strcmp(file, s_sub[i].name) != 0)
            continue;
        if (s_state[i] == 0)
            s_state[i] = OnDisk(file) ? 1 : 2;
        return s_state[i] == 1 ? file : s_sub[i].substitute;
    }
    return file;
}

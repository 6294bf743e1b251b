// Presets of settings: saving the changed values of a group, bringing them back, and
// the list of saved names the sandbox panel offers.
#include "ui/presets/kor_presets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_safe.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/sandbox/kor_words.h"

namespace {

#define KOR_PRESET_LINE 224      // one read: 223 characters and the terminator
#define KOR_PRESET_SPELLINGS 16  // letter-case spellings of one name removed at most
const char s_szHeader[] = "; Korvellan preset";

bool Passes(KorPresetFilter filter, const KorSettingDef* def) { return def && (!filter || filter(def)); }

// The saved presets' file names, sorted and each name once ignoring case, as the
// list shows them; the count (the caller frees them with FreeNames).
int ListFiles(char*** names) {
    *names = nullptr;
    char dir[KOR_PATH_SIZE];
    KorPath_User(dir, sizeof dir, "presets", nullptr);
    return dir[0] ? KorPath_ListMerged(dir, nullptr, "*.txt", names) : 0;
}

void FreeNames(char** names, int count) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}

// The preset's file in the user folder's "presets" folder (made when missing). Names
// compare ignoring case as the list compares them: a name means the file the list
// shows for it, whatever the letter case typed, so exists, load, save and delete all
// reach that one file. False for a bad name or a path that does not fit.
bool PresetPath(char* buf, size_t size, const char* name) {
    if (!KorPresets_NameOk(name)) return false;
    char file[KOR_PRESET_NAME + 4];
    std::snprintf(file, sizeof file, "%s.txt", name);
    char** names = nullptr;
    const int count = ListFiles(&names);
    for (int i = 0; i < count; ++i) {
        if (KorWords_Same(names[i], file)) {
            std::snprintf(file, sizeof file, "%s", names[i]);
            break;
        }
    }
    FreeNames(names, count);
    KorPath_User(buf, size, "presets", file);
    return buf[0] != '\0';
}

const char* DefaultText(const KorSettingDef* def) { return def->pszDefaultText ? def->pszDefaultText : ""; }

// Table defaults are whole numbers well inside an int; out of range counts as 0.
int DefaultInt(const KorSettingDef* def) {
    double d = def->dDefault;
    return d >= -2147483648.0 && d <= 2147483647.0 ? static_cast<int>(d) : 0;
}

bool AtDefault(const KorSettingDef* def, const char* text) {
    switch (def->nType) {
    case KOR_SET_BOOL:
        return (std::strcmp(text, "on") == 0) == (def->dDefault != 0.0);
    case KOR_SET_FLOAT: {
        char dflt[64];
        std::snprintf(dflt, sizeof dflt, "%g", def->dDefault);
        return std::strcmp(text, dflt) == 0;
    }
    case KOR_SET_STRING:
        return std::strcmp(text, DefaultText(def)) == 0;
    default:
        return KorSet_Int(def->pszName) == DefaultInt(def);
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits "key = value" in place; false for a comment or a line without '='.
bool SplitLine(char* line, char** key, char** value) {
    if (line[0] == ';') return false;
    char* eq = std::strchr(line, '=');
    if (!eq) return false;
    *eq = '\0';
    char* k = line;
    while (IsBlank(*k)) ++k;
    char* end = eq;
    while (end > k && IsBlank(end[-1])) --end;
    *end = '\0';
    char* v = eq + 1;
    while (IsBlank(*v)) ++v;
    end = v + std::strlen(v);
    while (end > v && (IsBlank(end[-1]) || end[-1] == '\r' || end[-1] == '\n')) --end;
    *end = '\0';
    *key = k;
    *value = v;
    return true;
}

}  // namespace

int KorPresets_NameOk(const char* name) {
    if (!name) return 0;
    size_t len = std::strlen(name);
    if (len < 1 || len > KOR_PRESET_NAME - 1 || name[0] == ' ' || name[len - 1] == ' ') return 0;
    for (size_t i = 0; i < len; ++i) {
        char c = name[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                  c == '-' || c == '_';
        if (!ok) return 0;
    }
    return 1;
}

int KorPresets_List(char (*slots)[KOR_PRESET_NAME], int max) {
    if (!slots || max <= 0) return 0;
    char** names = nullptr;
    const int found = ListFiles(&names);
    int count = 0;
    for (int i = 0; i < found; ++i) {
        size_t len = std::strlen(names[i]);
        if (count < max && len >= 5 && len <= KOR_PRESET_NAME - 1 + 4) {
            char name[KOR_PRESET_NAME];
            std::memcpy(name, names[i], len - 4);
            name[len - 4] = '\0';
            if (KorPresets_NameOk(name)) std::memcpy(slots[count++], name, len - 3);
        }
    }
    FreeNames(names, found);
    return count;
}

int KorPresets_Exists(const char* name) {
    char path[KOR_PATH_SIZE];
    if (!PresetPath(path, sizeof path, name)) return 0;
    FILE* f = kor_fopen(path, "r");
    if (!f) return 0;
    std::fclose(f);
    return 1;
}

int KorPresets_Save(const char* name, KorPresetFilter filter) {
    char path[KOR_PATH_SIZE];
    if (!PresetPath(path, sizeof path, name)) return 0;
    KorSafeFile safe;
    FILE* f = KorSafe_Open(&safe, path, "w");
    if (!f) return 0;
    std::fprintf(f, "%s\n", s_szHeader);
    for (int k = 0; k < KorSet_Count(); ++k) {
        const KorSettingDef* def = KorSet_At(k);
        if (!Passes(filter, def)) continue;
        char text[KOR_SETTING_TEXT];
        KorSet_FileText(def, text, sizeof text);
        if (!AtDefault(def, text)) std::fprintf(f, "%s = %s\n", def->pszName, text);
    }
    if (std::ferror(f)) safe.discard = 1;
    return KorSafe_Close(&safe);
}

int KorPresets_Load(const char* name, KorPresetFilter filter) {
    char path[KOR_PATH_SIZE];
    if (!PresetPath(path, sizeof path, name)) return 0;
    FILE* f = kor_fopen(path, "r");
    if (!f) return 0;
    for (int k = 0; k < KorSet_Count(); ++k) {
        const KorSettingDef* def = KorSet_At(k);
        if (!Passes(filter, def)) continue;
        if (def->nType == KOR_SET_FLOAT) KorSet_SetFloat(def->pszName, static_cast<float>(def->dDefault));
        else if (def->nType == KOR_SET_STRING) KorSet_SetStr(def->pszName, DefaultText(def));
        else KorSet_SetInt(def->pszName, DefaultInt(def));
    }
    char line[KOR_PRESET_LINE];
    while (std::fgets(line, sizeof line, f)) {
        if (!std::strchr(line, '\n') && !std::feof(f)) {
            // A line longer than one read is skipped whole: its rest is no line.
            int c;
            while ((c = std::fgetc(f)) != EOF && c != '\n') {
            }
            continue;
        }
        char* key;
        char* value;
        if (!SplitLine(line, &key, &value)) continue;
        const KorSettingDef* def = KorSet_Find(key);
        if (Passes(filter, def)) KorSet_SetStr(def->pszName, value);
    }
    std::fclose(f);
    return 1;
}

int KorPresets_Delete(const char* name) {
    char path[KOR_PATH_SIZE];
    if (!PresetPath(path, sizeof path, name) || !kor_DeleteFileA(path)) return 0;
    // Files that differ only in letter case are one preset: none may come back in
    // the list once it is deleted.
    for (int left = 0; left < KOR_PRESET_SPELLINGS && KorPresets_Exists(name); ++left) {
        if (!PresetPath(path, sizeof path, name) || !kor_DeleteFileA(path)) return 0;
    }
    return 1;
}

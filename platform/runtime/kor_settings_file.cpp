// "settings.ini": reading it into the registry, and writing it back with the lines
// the registry does not know kept in their sections.
#include "platform/runtime/kor_settings_local.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_safe.h"

namespace {

#define KOR_SETTINGS_LINE 512  // a line holds at most 511 characters

// The file of the last load exists but could not be read: it is the player's, so it
// is never replaced by the registry's defaults.
int s_unreadable = 0;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Trims in place: leading blanks, trailing blanks and line ends.
char* Trim(char* s) {
    while (IsBlank(*s)) ++s;
    // Leading blanks are skipped by moving the pointer, so callers must go on with the returned
    // pointer, not the argument.
    size_t n = strlen(s);
    while (n > 0 && (IsBlank(s[n - 1]) || s[n - 1] == '\r' || s[n - 1] == '\n')) s[--n] = '\0';
    return s;
}

void Lower(char* s) {
    for (; *s; ++s) {
        if (*s >= 'A' && *s <= 'Z') *s = (char)(*s - 'A' + 'a');
    }
}

void CopyCut(char* dst, size_t size, const char* src) { snprintf(dst, size, "%s", src); }

// One line of the file, at most 511 characters; the rest of a longer line is
// dropped with it rather than read as a line of its own.
bool ReadLine(FILE* f, char* buf) {
    // buf must hold KOR_SETTINGS_LINE bytes. An empty line still returns true, because its line
    // end was read; false means the file ended before any character. A last line without a line
    // end is returned too.
    size_t n = 0;
    int c;
    bool any = false;
    while ((c = fgetc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (n < KOR_SETTINGS_LINE - 1) buf[n++] = (char)c;
    }
    buf[n] = '\0';
    return any;
}

// Section and key are cut before the search, so they are compared in the form in which they are
// stored. A repeated key takes the latest value but keeps its first place in the list.
void KeepLine(const char* section, const char* key, const char* value) {
    char sec[KOR_SECTION_SIZE], k[KOR_KEY_SIZE];
    CopyCut(sec, sizeof sec, section);
    CopyCut(k, sizeof k, key);
    for (int i = 0; i < s_nunk; ++i) {
        if (strcmp(s_unk[i].section, sec) == 0 && strcmp(s_unk[i].key, k) == 0) {
            CopyCut(s_unk[i].value, sizeof s_unk[i].value, value);
            return;
        }
    }
    // While s_unk is null s_nunk is 0, so the search above does not touch it. If the allocation
    // fails, or 512 lines are already held, a new line is not kept.
    if (!s_unk) {
        s_unk = (KorKeptLine*)calloc(KOR_SETTINGS_KEPT_MAX, sizeof(KorKeptLine));
        if (!s_unk) return;
    }
    if (s_nunk >= KOR_SETTINGS_KEPT_MAX) return;
    KorKeptLine* line = &s_unk[s_nunk++];
    memcpy(line->section, sec, sizeof sec);
    memcpy(line->key, k, sizeof k);
    CopyCut(line->value, sizeof line->value, value);
}

// Changes raw in place and carries the current section from one call to the next, so lines must
// come in file order. "[Debug]" followed by "Tick_Hz = 30 ; slow" looks up "debug.tick_hz" with
// the text "30".
void ReadLineInto(char* raw, char* section) {
    char* line = Trim(raw);
    // A UTF-8 byte order mark would otherwise become part of the first header or key.
    if ((unsigned char)line[0] == 0xEF && (unsigned char)line[1] == 0xBB &&
        (unsigned char)line[2] == 0xBF) {
        line = Trim(line + 3);
    }
    if (!line[0] || line[0] == ';' || line[0] == '#') return;
    if (line[0] == '[') {
        // A header without "]" is ignored and the section before it stays in force.
        char* close = strchr(line, ']');
        if (!close) return;
        *close = '\0';
        CopyCut(section, KOR_SECTION_SIZE, Trim(line + 1));
        Lower(section);
        return;
    }
    // The first "=" splits the line: "a=b=c" gives the key "a" and the value "b=c".
    char* eq = strchr(line, '=');
    if (!eq) return;
    *eq = '\0';
    char* key = Trim(line);
    Lower(key);
    char* value = Trim(eq + 1);
    // A comment at the end of a line starts with ";" or "#" after a blank.
    for (char* p = value + 1; *p; ++p) {
        if ((*p == ';' || *p == '#') && IsBlank(p[-1])) {
            *p = '\0';
            break;
        }
    }
    value = Trim(value);
    std::string name = section[0] ? std::string(section) + "." + key : std::string(key);
    const KorSettingDef* def = KorSet_Find(name.c_str());
    if (def) {
        KorSettings_FromText(KorSettings_SlotOf(def), value);
    } else {
        KeepLine(section, key, value);
    }
}

// The range part of a setting's comment line.
std::string Range(const KorSettingDef* d) {
    int n = 0;
    while (d->ppszNames && d->ppszNames[n]) ++n;
    auto joined = [d, n]() {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? ", " : "") + std::string(d->ppszNames[i]);
        return s;
    };
    char buf[96];
    switch (d->nType) {
    case KOR_SET_BOOL:
        return "(on, off)";
    case KOR_SET_INT: {
        // The names stand for the lowest n values, starting at dMin. With dMin 0, dMax 10 and the
        // single name "auto", first is 1 and the text is "(auto, 1 to 10)"; with dMax 0 the name
        // covers the whole range and the text is "(auto)".
        long long first = (long long)d->dMin + n;
        if (n > 0 && (double)first > d->dMax) return "(" + joined() + ")";
        std::string s = "(";
        for (int i = 0; i < n; ++i) s += std::string(d->ppszNames[i]) + ", ";
        if (d->dMax > d->dMin) {
            snprintf(buf, sizeof buf, "%lld to %lld)", first, (long long)d->dMax);
            return s + buf;
        }
        return s + "a whole number)";
    }
    case KOR_SET_FLOAT:
        if (d->dMax <= d->dMin) return "";
        snprintf(buf, sizeof buf, "(%g to %g)", d->dMin, d->dMax);
        return buf;
    case KOR_SET_CHOICE:
        return "(" + joined() + ")";
    default:
        return "";
    }
}

std::string SectionOf(const KorSettingDef* d) {
    char section[KOR_SECTION_SIZE];
    const char* key;
    KorSettings_SplitName(d->pszName, section, &key);
    return section;
}

void WriteSetting(FILE* f, KorSettingSlot* s) {
    const KorSettingDef* d = s->def;
    char section[KOR_SECTION_SIZE];
    const char* key;
    KorSettings_SplitName(d->pszName, section, &key);
    if (d->pszHelp || d->nType != KOR_SET_STRING) {
        std::string help = d->pszHelp ? std::string(d->pszHelp) + " " : "";
        fprintf(f, "; %s%s\n", help.c_str(), Range(d).c_str());
    }
    char value[KOR_SETTING_TEXT];
    // A value from the environment must not reach the file, so the form kept before the override
    // is written instead.
    if (s->overridden) {
        CopyCut(value, sizeof value, s->fileText);
    } else {
        KorSet_FileText(d, value, sizeof value);
    }
    fprintf(f, "%s = %s\n", key, value);
}

void WriteKeptOf(FILE* f, const char* section) {
    for (int i = 0; i < s_nunk; ++i) {
        if (strcmp(s_unk[i].section, section) == 0) fprintf(f, "%s = %s\n", s_unk[i].key, s_unk[i].value);
    }
}

void WriteFile(FILE* f) {
    fputs("; Korvellan settings. The game rewrites this file; lines it does not know are kept.\n", f);
    std::string done;  // sections written, each followed by "\n"
    auto written = [&done](const std::string& sec) { return done.find("\n" + sec + "\n") != std::string::npos; };
    // The leading line end lets the search match whole names, so "sound" is not found inside
    // "sound2".
    done = "\n";
    for (int i = 0; i < s_nslot; ++i) {
        std::string sec = SectionOf(s_slot[i].def);
        if (written(sec)) continue;
        done += sec + "\n";
        fprintf(f, "\n[%s]\n", sec.c_str());
        // Earlier slots cannot belong to a section not yet written, so the search starts at i. It
        // gathers the section's settings even when others were registered between them.
        for (int j = i; j < s_nslot; ++j) {
            if (SectionOf(s_slot[j].def) == sec) WriteSetting(f, &s_slot[j]);
        }
        WriteKeptOf(f, sec.c_str());
    }
    // What remains are sections without a registered setting. Kept lines that had no section come
    // out under "[]", which reads back as the empty section.
    for (int i = 0; i < s_nunk; ++i) {
        std::string sec = s_unk[i].section;
        if (written(sec)) continue;
        done += sec + "\n";
        fprintf(f, "\n[%s]\n", sec.c_str());
        WriteKeptOf(f, sec.c_str());
    }
}

}  // namespace

// The order matters: defaults, then the file, then the environment, each replacing the one before.
// Returns 1 when the file was opened; after 0 the defaults and the environment still apply.
int KorSettings_Load(const char* path) {
    if (path) {
        if (strlen(path) < sizeof s_path) {
            memcpy(s_path, path, strlen(path) + 1);
        } else {
            s_path[0] = '\0';  // never read or write a cut name
        }
    } else {
        char buf[KOR_PATH_SIZE];
        CopyCut(s_path, sizeof s_path, KorPath_User(buf, sizeof buf, nullptr, "settings.ini"));
    }
    // Forgets the kept lines of an earlier load; the block in s_unk stays allocated for reuse.
    s_nunk = 0;
    for (int i = 0; i < s_nslot; ++i) {
        s_slot[i].overridden = 0;
        KorSettings_SetDefault(&s_slot[i]);
    }
    FILE* f = s_path[0] ? kor_fopen(s_path, "r") : nullptr;
    if (f) {
        char raw[KOR_SETTINGS_LINE];
        char section[KOR_SECTION_SIZE] = "";
        while (ReadLine(f, raw)) ReadLineInto(raw, section);
        fclose(f);
    }
    // A file that does not exist leaves this 0, so a later save may create it.
    s_unreadable = !f && s_path[0] && KorPath_Exists(s_path);
    for (int i = 0; i < s_nslot; ++i) KorSettings_EnvOverride(&s_slot[i]);
    s_pending = 0;
    return f ? 1 : 0;
}

int KorSettings_Save(void) {
    if (!s_path[0] || s_unreadable) return 0;
    KorSafeFile h;
    memset(&h, 0, sizeof h);
    FILE* f = KorSafe_Open(&h, s_path, "w");
    if (!f) return 0;
    WriteFile(f);
    // The write error has to be noted in the handle before KorSafe_Close is called.
    if (ferror(f)) h.discard = 1;
    return KorSafe_Close(&h) ? 1 : 0;
}

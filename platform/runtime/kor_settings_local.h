// The registry's own state and helpers, shared by its files.
#pragma once

#include "platform/runtime/kor_settings.h"

#define KOR_SETTINGS_MAX 256
#define KOR_SETTINGS_KEPT_MAX 512
#define KOR_SECTION_SIZE 40  // at most 39 characters
#define KOR_KEY_SIZE 64      // a kept key holds at most 63 characters

struct KorSettingSlot {
    const KorSettingDef* def;
    union {
        int i;
        float f;
        char s[KOR_SETTING_TEXT];
    } value;                          // used when the definition binds no variable
    int overridden;                   // the value came from the environment
    char fileText[KOR_SETTING_TEXT];  // the file form before the first override
};

// A line of "settings.ini" that names no registered setting.
struct KorKeptLine {
    char section[KOR_SECTION_SIZE];
    char key[KOR_KEY_SIZE];
    char value[KOR_SETTING_TEXT];
};

extern KorSettingSlot s_slot[KOR_SETTINGS_MAX];
extern int s_nslot;
extern KorKeptLine* s_unk;  // KOR_SETTINGS_KEPT_MAX lines, allocated at the first kept line
extern int s_nunk;
extern char s_path[1024];
extern unsigned s_pending;

KorSettingSlot* KorSettings_SlotOf(const KorSettingDef* def);
// The section of a setting's name (before the first dot, at most 39 characters) and
// its key (after the dot; the whole name when there is none).
void KorSettings_SplitName(const char* name, char* section, const char** key);
// Parses text as the setting's type; 1 only when the stored value changed.
int KorSettings_FromText(KorSettingSlot* slot, const char* text);
void KorSettings_SetDefault(KorSettingSlot* slot);
// Applies the environment variable of one setting, keeping its file form first.
void KorSettings_EnvOverride(KorSettingSlot* slot);
// Empties the registry and forgets the file (the registry's part of KorSettings_Reset).
void KorSettings_ResetRegistry(void);

// The settings registry: registration, typed access, parsing, stepping and texts.
#include "platform/runtime/kor_settings_local.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win32.h"

// Keeps the registered settings in a fixed array of slots, each pairing a definition owned by its
// module with a value held in the slot or in the variable the definition points to. Registration
// applies the default, then a kept file line of the same name, then, once a path is set, the
// environment override. Text is parsed by KorSettings_FromText and written back by ToText, while
// setters and stepping share the clamp and store helpers and call Announce after a real change.
// The state is plain globals without locking.
KorSettingSlot s_slot[KOR_SETTINGS_MAX];
int s_nslot = 0;
KorKeptLine* s_unk = nullptr;
int s_nunk = 0;
char s_path[1024] = "";
unsigned s_pending = 0;

namespace {

// Values are reached through these three functions, so a variable named by pVar is the value
// itself: what the game writes there is seen here at once, but it is neither clamped nor
// announced.
int* IntRef(KorSettingSlot* s) { return s->def->pVar ? (int*)s->def->pVar : &s->value.i; }
float* FloatRef(KorSettingSlot* s) { return s->def->pVar ? (float*)s->def->pVar : &s->value.f; }
char* StrRef(KorSettingSlot* s) { return s->def->pVar ? (char*)s->def->pVar : s->value.s; }

int NameCount(const KorSettingDef* d) {
    int n = 0;
    if (d->ppszNames) {
        while (d->ppszNames[n]) ++n;
    }
    return n;
}

// Equal or reversed limits mean no range, which is why a table can leave both at 0.
bool HasRange(const KorSettingDef* d) { return d->dMax > d->dMin; }

// Whole numbers from the tables and the file are worked in 64 bits and only then
// brought into an int's range, so no text or table value can overflow.
int64_t ToInt64(double v) {
    if (std::isnan(v)) return 0;
    // Converting a double beyond the 64-bit range is undefined, so the cut is made a little short
    // of 2^63, about 9.22e18.
    if (v <= -9.2e18) return INT64_MIN;
    if (v >= 9.2e18) return INT64_MAX;
    return (int64_t)v;
}

int ClampInt(const KorSettingDef* d, int64_t v) {
    switch (d->nType) {
    case KOR_SET_BOOL:
        return v != 0 ? 1 : 0;
    case KOR_SET_CHOICE: {
        // With three names last is 2, so -1 gives 0 and 7 gives 2: the result is a valid index
        // whenever there is at least one name.
        int last = NameCount(d) - 1;
        if (last < 0 || v < 0) return 0;
        return v > last ? last : (int)v;
    }
    default:
        if (HasRange(d)) {
            int64_t lo = ToInt64(d->dMin), hi = ToInt64(d->dMax);
            if (v < lo) v = lo;
            if (v > hi) v = hi;
        }
        // The int limits come last because a table's range may be wider than an int, or absent.
        if (v < INT_MIN) return INT_MIN;
        if (v > INT_MAX) return INT_MAX;
        return (int)v;
    }
}

// A float value: NaN gives the default; a range holds it; without a range an
// infinity cannot be stored (it would poison every use of the value).
bool ClampFloat(const KorSettingDef* d, double v, float* out) {
    if (std::isnan(v)) v = d->dDefault;
    if (HasRange(d)) {
        if (v < d->dMin) v = d->dMin;
        if (v > d->dMax) v = d->dMax;
    }
    // Narrowing can turn a double such as 1e39 into an infinity, and a NaN default also reaches
    // this point. Both are refused, with *out left untouched.
    float f = (float)v;
    if (std::isnan(f) || std::isinf(f)) return false;
    *out = f;
    return true;
}

bool EqualsIgnoreCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = (char)(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = (char)(y - 'A' + 'a');
        if (x != y) return false;
    }
    // The loop stops at the first terminator, so the texts match only if both end here: "on" does
    // not equal "only".
    return *a == *b;
}

int NameIndex(const KorSettingDef* d, const char* text) {
    int n = NameCount(d);
    for (int i = 0; i < n; ++i) {
        if (EqualsIgnoreCase(d->ppszNames[i], text)) return i;
    }
    return -1;
}

// A whole decimal number with nothing after it.
bool ParseWhole(const char* text, int64_t* out) {
    if (!*text) return false;
    errno = 0;
    char* end = nullptr;
    long long v = strtoll(text, &end, 10);
    // Text left after the number refuses the whole value: "12x" fails instead of counting as 12.
    if (end == text || *end) return false;
    // A number too long for 64 bits counts as the nearest limit, so for an int setting it ends at
    // the setting's own limit instead of being refused.
    if (errno == ERANGE) v = v < 0 ? LLONG_MIN : LLONG_MAX;
    *out = v;
    return true;
}

bool ParseDecimal(const char* text, double* out) {
    if (!*text) return false;
    char* end = nullptr;
    // strtod also accepts "nan" and "inf"; ClampFloat later turns the first into the default and
    // holds the second at the range's end, or refuses it without a range.
    double v = strtod(text, &end);
    if (end == text || *end) return false;
    *out = v;
    return true;
}

// Raises the pending bit of the setting's apply class and tells its module.
void Announce(KorSettingSlot* s) {
    // The value is no longer the environment's. The mark and the pending bit are updated before
    // the callback, which therefore sees the finished state.
    s->overridden = 0;
    unsigned cls = s->def->nFlags & KOR_SETF_APPLY_MASK;
    // Class 1 raises the bit of value 2 and class 2 the bit of value 4; class 0 raises nothing.
    if (cls) s_pending |= 1u << cls;
    if (s->def->pfnChanged) s->def->pfnChanged(s->def);
}

KorSettingSlot* SlotByName(const char* name) {
    if (!name) return nullptr;
    for (int i = 0; i < s_nslot; ++i) {
        if (strcmp(s_slot[i].def->pszName, name) == 0) return &s_slot[i];
    }
    return nullptr;
}

void CopyText(char* buf, int size, const char* text) {
    if (size < 1) return;
    snprintf(buf, (size_t)size, "%s", text);
}

// The value in file form into buf.
void ToText(KorSettingSlot* s, char* buf, int size) {
    if (size < 1) return;
    const KorSettingDef* d = s->def;
    switch (d->nType) {
    case KOR_SET_BOOL:
        CopyText(buf, size, *IntRef(s) ? "on" : "off");
        break;
    case KOR_SET_INT: {
        // Names count upward from dMin: with dMin 1, the value 3 has index 2 and takes the third
        // name. A value without a name is written as a number, which KorSettings_FromText also
        // reads.
        int64_t index = (int64_t)*IntRef(s) - ToInt64(d->dMin);
        if (index >= 0 && index < NameCount(d)) {
            CopyText(buf, size, d->ppszNames[index]);
        } else {
            snprintf(buf, (size_t)size, "%d", *IntRef(s));
        }
        break;
    }
    case KOR_SET_FLOAT:
        // Six significant digits are kept, so 0.1234567 is written as 0.123457.
        snprintf(buf, (size_t)size, "%g", (double)*FloatRef(s));
        break;
    case KOR_SET_CHOICE:
        // The game may have put any number in a bound variable, so it is clamped before it indexes
        // the names.
        CopyText(buf, size, NameCount(d) > 0 ? d->ppszNames[ClampInt(d, *IntRef(s))] : "");
        break;
    case KOR_SET_STRING:
        CopyText(buf, size, StrRef(s));
        break;
    default:
        buf[0] = '\0';
        break;
    }
}

// Stores an int value; true when it changed.
bool StoreInt(KorSettingSlot* s, int v) {
    int* p = IntRef(s);
    // Reporting an equal value as unchanged is what keeps the setters from raising pending bits
    // and calling the module for nothing.
    if (*p == v) return false;
    *p = v;
    return true;
}

bool StoreFloat(KorSettingSlot* s, float v) {
    float* p = FloatRef(s);
    if (*p == v) return false;
    *p = v;
    return true;
}

}  // namespace

// Matches by address, so a copy of a definition, or one skipped as a duplicate name, is not found.
KorSettingSlot* KorSettings_SlotOf(const KorSettingDef* def) {
    if (!def) return nullptr;
    for (int i = 0; i < s_nslot; ++i) {
        if (s_slot[i].def == def) return &s_slot[i];
    }
    return nullptr;
}

// Splits at the first dot: "a.b.c" gives section "a" and key "b.c". The section buffer must hold
// KOR_SECTION_SIZE bytes, and the key points into name, so it lives only as long as name does.
void KorSettings_SplitName(const char* name, char* section, const char** key) {
    const char* dot = strchr(name, '.');
    if (!dot) {
        section[0] = '\0';
        *key = name;
        return;
    }
    size_t n = (size_t)(dot - name);
    if (n > KOR_SECTION_SIZE - 1) n = KOR_SECTION_SIZE - 1;
    memcpy(section, name, n);
    section[n] = '\0';
    *key = dot + 1;
}

// Returns 1 only when the stored value changed; 0 covers both refused text and an equal value.
// Nothing is announced here, so callers that act for the player must do that themselves.
int KorSettings_FromText(KorSettingSlot* s, const char* text) {
    const KorSettingDef* d = s->def;
    switch (d->nType) {
    case KOR_SET_BOOL: {
        int v;
        if (EqualsIgnoreCase(text, "on") || EqualsIgnoreCase(text, "true") ||
            EqualsIgnoreCase(text, "yes") || strcmp(text, "1") == 0) {
            v = 1;
        } else if (EqualsIgnoreCase(text, "off") || EqualsIgnoreCase(text, "false") ||
                   EqualsIgnoreCase(text, "no") || strcmp(text, "0") == 0) {
            v = 0;
        } else {
            return 0;
        }
        return StoreInt(s, v) ? 1 : 0;
    }
    case KOR_SET_INT: {
        int64_t v;
        int index = NameIndex(d, text);
        if (index >= 0) {
            // A name wins over a number: with dMin 1, the second name stores 2.
            v = ToInt64(d->dMin) + index;
        } else if (!ParseWhole(text, &v)) {
            return 0;
        }
        return StoreInt(s, ClampInt(d, v)) ? 1 : 0;
    }
    case KOR_SET_FLOAT: {
        double v;
        float f;
        if (!ParseDecimal(text, &v) || !ClampFloat(d, v, &f)) return 0;
        return StoreFloat(s, f) ? 1 : 0;
    }
    case KOR_SET_CHOICE: {
        int64_t v = NameIndex(d, text);
        // Unlike an int, a choice given as a number is not clamped: with two names, 0 and 1 are
        // taken and 2 is refused.
        if (v < 0 && (!ParseWhole(text, &v) || v < 0 || v > NameCount(d) - 1)) return 0;
        return StoreInt(s, (int)v) ? 1 : 0;
    }
    case KOR_SET_STRING: {
        // Cutting first compares what would really be stored; otherwise a text that is too long
        // would count as a change each time. It also lets text point at the setting's own value.
        char cut[KOR_SETTING_TEXT];
        CopyText(cut, sizeof cut, text);
        char* p = StrRef(s);
        if (strcmp(p, cut) == 0) return 0;
        memcpy(p, cut, sizeof cut);
        return 1;
    }
    default:
        return 0;
    }
}

void KorSettings_SetDefault(KorSettingSlot* s) {
    const KorSettingDef* d = s->def;
    switch (d->nType) {
    case KOR_SET_BOOL:
    case KOR_SET_INT:
    case KOR_SET_CHOICE:
        *IntRef(s) = ClampInt(d, ToInt64(d->dDefault));
        break;
    case KOR_SET_FLOAT: {
        // Stays 0 when ClampFloat refuses the default, for example an infinity without a range.
        float f = 0.0f;
        ClampFloat(d, d->dDefault, &f);
        *FloatRef(s) = f;
        break;
    }
    case KOR_SET_STRING:
        CopyText(StrRef(s), KOR_SETTING_TEXT, d->pszDefaultText ? d->pszDefaultText : "");
        break;
    default:
        break;
    }
}

void KorSettings_EnvOverride(KorSettingSlot* s) {
    char section[KOR_SECTION_SIZE];
    const char* key;
    KorSettings_SplitName(s->def->pszName, section, &key);
    char var[128];
    // "game.rules" becomes KOR_GAME_RULES; a name without a dot has an empty section and so gets
    // two underscores after KOR.
    snprintf(var, sizeof var, "KOR_%s_%s", section, key);
    for (char* p = var; *p; ++p) {
        if (*p >= 'a' && *p <= 'z') *p = (char)(*p - 'a' + 'A');
    }
    // An unset or empty variable does not override; the alias is tried instead.
    std::vector<char> value(256);
    auto read = [&value](const char* name) -> bool {
        DWORD n = GetEnvironmentVariableA(name, value.data(), (DWORD)value.size());
        // When the buffer is too small the call returns the size it needs, terminator included: a
        // 300-character value gives 301, and the second read has 302 bytes.
        if (n >= value.size()) {
            value.resize((size_t)n + 1);
            n = GetEnvironmentVariableA(name, value.data(), (DWORD)value.size());
        }
        return n > 0 && n < value.size();
    };
    if (!read(var) && !(s->def->pszEnvAlias && read(s->def->pszEnvAlias))) return;
    // Keeps the value from before the override. The test stops a second override from replacing it
    // with the environment's own value.
    if (!s->overridden) ToText(s, s->fileText, sizeof s->fileText);
    // Refused text, or a variable equal to the current value, does not set the mark.
    if (KorSettings_FromText(s, value.data())) s->overridden = 1;
}

int KorSettings_Register(const KorSettingDef* defs, int n) {
    for (int i = 0; defs && i < n; ++i) {
        const KorSettingDef* d = &defs[i];
        if (!d->pszName || SlotByName(d->pszName) || s_nslot >= KOR_SETTINGS_MAX) continue;
        KorSettingSlot* s = &s_slot[s_nslot++];
        // A reset lowers only the count, so the slot may still hold an earlier registration.
        memset(s, 0, sizeof *s);
        s->def = d;
        KorSettings_SetDefault(s);
        char section[KOR_SECTION_SIZE];
        const char* key;
        KorSettings_SplitName(d->pszName, section, &key);
        // A file line that had no setting when it was kept is claimed here and leaves the list;
        // the order of the rest is preserved.
        for (int k = 0; k < s_nunk; ++k) {
            if (strcmp(s_unk[k].section, section) == 0 && strcmp(s_unk[k].key, key) == 0) {
                KorSettings_FromText(s, s_unk[k].value);
                memmove(&s_unk[k], &s_unk[k + 1], (size_t)(s_nunk - k - 1) * sizeof(KorKeptLine));
                --s_nunk;
                break;
            }
        }
        // Before a load the path is empty and the override waits, since a load sets the defaults
        // again.
        if (s_path[0]) KorSettings_EnvOverride(s);
    }
    return n;
}

int KorSet_Count(void) { return s_nslot; }

const KorSettingDef* KorSet_At(int index) {
    return index >= 0 && index < s_nslot ? s_slot[index].def : nullptr;
}

const KorSettingDef* KorSet_Find(const char* name) {
    KorSettingSlot* s = SlotByName(name);
    return s ? s->def : nullptr;
}

int KorSet_Int(const char* name) {
    KorSettingSlot* s = SlotByName(name);
    if (!s) return 0;
    switch (s->def->nType) {
    case KOR_SET_FLOAT: {
        double f = *FloatRef(s);
        // The limits are compared as doubles because a float would round INT_MAX up to 2147483648,
        // which no longer fits an int.
        if (f <= (double)INT_MIN) return INT_MIN;
        if (f >= (double)INT_MAX) return INT_MAX;
        return (int)f;
    }
    case KOR_SET_STRING: {
        long long v = strtoll(StrRef(s), nullptr, 10);
        if (v < INT_MIN) return INT_MIN;
        if (v > INT_MAX) return INT_MAX;
        return (int)v;
    }
    default:
        return *IntRef(s);
    }
}

float KorSet_Float(const char* name) {
    KorSettingSlot* s = SlotByName(name);
    if (!s) return 0.0f;
    switch (s->def->nType) {
    case KOR_SET_FLOAT:
        return *FloatRef(s);
    case KOR_SET_STRING:
        return (float)strtod(StrRef(s), nullptr);
    default:
        return (float)*IntRef(s);
    }
}

const char* KorSet_Str(const char* name) {
    KorSettingSlot* s = SlotByName(name);
    if (!s) return "";
    // This is the storage itself, not a copy.
    if (s->def->nType == KOR_SET_STRING) return StrRef(s);
    if (s->def->nType == KOR_SET_CHOICE && NameCount(s->def) > 0) {
        return s->def->ppszNames[ClampInt(s->def, *IntRef(s))];
    }
    return "";
}

// Writing through the returned pointer skips the clamp, the pending bits and the changed function.
int* KorSet_IntPtr(const char* name) {
    KorSettingSlot* s = SlotByName(name);
    if (!s) return nullptr;
    unsigned t = s->def->nType;
    return t == KOR_SET_BOOL || t == KOR_SET_INT || t == KOR_SET_CHOICE ? IntRef(s) : nullptr;
}

float* KorSet_FloatPtr(const char* name) {
    KorSettingSlot* s = SlotByName(name);
    return s && s->def->nType == KOR_SET_FLOAT ? FloatRef(s) : nullptr;
}

int KorSet_SetInt(const char* name, int value) {
    KorSettingSlot* s = SlotByName(name);
    if (!s || s->def->nType == KOR_SET_STRING) return 0;
    if (s->def->nType == KOR_SET_FLOAT) return KorSet_SetFloat(name, (float)value);
    if (!StoreInt(s, ClampInt(s->def, value))) return 0;
    Announce(s);
    return 1;
}

int KorSet_SetFloat(const char* name, float value) {
    KorSettingSlot* s = SlotByName(name);
    float f;
    if (!s || s->def->nType != KOR_SET_FLOAT || !ClampFloat(s->def, value, &f)) return 0;
    // The comparison follows the clamp, so asking for more than the maximum when already there
    // reports no change.
    if (!StoreFloat(s, f)) return 0;
    Announce(s);
    return 1;
}

int KorSet_SetStr(const char* name, const char* text) {
    KorSettingSlot* s = SlotByName(name);
    if (!s || !text || !KorSettings_FromText(s, text)) return 0;
    Announce(s);
    return 1;
}

int KorSet_Step(const KorSettingDef* def, int direction) {
    KorSettingSlot* s = KorSettings_SlotOf(def);
    if (!s || direction == 0) return 0;
    int dir = direction > 0 ? 1 : -1;
    // The function's result is passed straight on: the override mark, the pending bits and the
    // changed function are then not handled here.
    if (def->pfnStep) return def->pfnStep(def, dir);
    bool changed = false;
    switch (def->nType) {
    case KOR_SET_BOOL:
        changed = StoreInt(s, *IntRef(s) ? 0 : 1);
        break;
    case KOR_SET_INT: {
        int64_t step = def->dStep >= 1.0 ? ToInt64(def->dStep) : 1;
        // The sum is made in 64 bits, so one step up from INT_MAX is clamped instead of wrapping
        // to a negative number.
        changed = StoreInt(s, ClampInt(def, (int64_t)*IntRef(s) + dir * step));
        break;
    }
    case KOR_SET_FLOAT: {
        double step = def->dStep > 0.0 ? def->dStep : 1.0;
        float f;
        changed = ClampFloat(def, (double)*FloatRef(s) + dir * step, &f) && StoreFloat(s, f);
        break;
    }
    case KOR_SET_CHOICE: {
        int n = NameCount(def);
        if (n == 0) break;
        // With three names, a step up from 2 gives 3, which wraps to 0; with KOR_SETF_NOWRAP it
        // returns to 2, and the unchanged value makes the step return 0.
        int v = ClampInt(def, *IntRef(s)) + dir;
        if (v < 0) v = (def->nFlags & KOR_SETF_NOWRAP) ? 0 : n - 1;
        if (v >= n) v = (def->nFlags & KOR_SETF_NOWRAP) ? n - 1 : 0;
        changed = StoreInt(s, v);
        break;
    }
    default:
        break;
    }
    if (!changed) return 0;
    Announce(s);
    return 1;
}

void KorSet_FileText(const KorSettingDef* def, char* buf, int size) {
    if (!buf || size < 1) return;
    KorSettingSlot* s = KorSettings_SlotOf(def);
    if (!s) {
        buf[0] = '\0';
        return;
    }
    ToText(s, buf, size);
}

void KorSet_Text(const KorSettingDef* def, char* buf, int size) {
    if (!buf || size < 1) return;
    KorSettingSlot* s = KorSettings_SlotOf(def);
    if (!s) {
        buf[0] = '\0';
    } else if (def->pfnFormat) {
        // Emptied first so that a format function that writes nothing leaves an empty text.
        buf[0] = '\0';
        def->pfnFormat(def, buf, size);
    } else if (def->nType == KOR_SET_BOOL) {
        CopyText(buf, size, *IntRef(s) ? "ON" : "OFF");
    } else {
        ToText(s, buf, size);
    }
}

int KorSet_IsOverridden(const KorSettingDef* def) {
    KorSettingSlot* s = KorSettings_SlotOf(def);
    return s ? s->overridden : 0;
}

// Only the counts, path and pending bits are cleared: variables bound by pVar keep their values
// until their settings are registered again.
void KorSettings_ResetRegistry(void) {
    s_nslot = 0;
    s_nunk = 0;
    s_path[0] = '\0';
    s_pending = 0;
}

unsigned KorSettings_Pending(void) { return s_pending; }

// Bits not named stay raised, so a display apply can be settled while a restart is still pending.
void KorSettings_ClearPending(unsigned bits) { s_pending &= ~bits; }

const char* KorSettings_Path(void) { return s_path; }

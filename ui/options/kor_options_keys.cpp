// The options page's keyboard: key capture for a binding, number entry into a row,
// characters typed into an own page's text field, and the apply request the frame
// takes.
#include <cstring>

#include "ui/options/kor_options_local.h"

namespace {

// Consecutive DirectInput key codes and the characters they type.
struct KeyRun {
    // Key code of the first character; character i has code first + i, so 0x10 + 4 = 0x14 types
    // "t".
    int first;
    const char* chars;
};
const KeyRun kKeyTable[] = {{0x02, "1234567890-"}, {0x10, "qwertyuiop"}, {0x1E, "asdfghjkl"},
                            {0x2C, "zxcvbnm"},     {0x39, " "},          {0x0E, "\b"},
                            {0x1C, "\r"},          {0x01, "\x1b"}};

// True only on the poll where the key goes down: the high bit is set now and was clear in
// prevKeys. A held key therefore types once.
bool Pressed(const unsigned char* keys, int code) {
    return (keys[code] & 0x80) && !(g_KorOpt.prevKeys[code] & 0x80);
}

void TypeIntoPage(const unsigned char* keys) {
    const bool shift = (keys[0x2A] & 0x80) || (keys[0x36] & 0x80);
    for (const KeyRun& run : kKeyTable) {
        for (int i = 0; run.chars[i]; ++i) {
            if (!Pressed(keys, run.first + i)) continue;
            int ch = (unsigned char)run.chars[i];
            // Shift affects letters and the minus key only; digits come through unchanged.
            if (shift && ch >= 'a' && ch <= 'z') ch = ch - 'a' + 'A';
            if (shift && ch == '-') ch = '_';
            g_KorOpt.scope->pfnKey(ch);
        }
    }
}

// One key of number entry; false once entry has ended.
bool EditKey(int ch) {
    KorOptionsState& s = g_KorOpt;
    const size_t n = strlen(s.editBuf);
    if (ch == 27) {
        KorOpt_EditEnd(0);
        return false;
    }
    if (ch == '\r') {
        KorOpt_EditEnd(1);
        return false;
    }
    if (ch == '\b') {
        if (n > 0) s.editBuf[n - 1] = '\0';
        return true;
    }
    // Other characters, digits past the limit and a leading zero are swallowed, and entry goes on.
    if (ch < '0' || ch > '9' || n >= KOPT_EDIT_DIGITS || (n == 0 && ch == '0')) return true;
    // Keeps the value within 32 bits, at most 4294967295. After "429496729" the digits 0 to 5 are
    // accepted; after "429496730" none is. Comparing as text works because both sides have nine
    // digits.
    if (n == 9) {
        const int cmp = strcmp(s.editBuf, "429496729");
        if (cmp > 0 || (cmp == 0 && ch > '5')) return true;
    }
    s.editBuf[n] = (char)ch;
    s.editBuf[n + 1] = '\0';
    return true;
}

void TypeNumber(const unsigned char* keys) {
    for (const KeyRun& run : kKeyTable) {
        for (int i = 0; run.chars[i]; ++i) {
            if (!Pressed(keys, run.first + i)) continue;
            // Stops at once when entry ends, so other keys pressed in the same poll cannot alter
            // the finished buffer.
            if (!EditKey((unsigned char)run.chars[i])) return;
        }
    }
}

}  // namespace

// Uses up the drawn flag. If no title was drawn since the last poll the screen has gone, and
// capture and entry end with it.
const KorSettingDef* KorOptions_Capturing(void) {
    if (g_KorOpt.drawn) {
        g_KorOpt.drawn = 0;
        return g_KorOpt.capture;
    }
    KorOpt_Abandon();
    return nullptr;
}

int KorOptions_TypeKeys(unsigned char* keys) {
    if (!keys) return 0;
    KorOptionsState& s = g_KorOpt;
    int took = 0;
    if (s.typing && s.scope && !s.edit && s.scope->pfnKey) {
        TypeIntoPage(keys);
        took = 1;
    } else if (s.edit) {
        TypeNumber(keys);
        took = 1;
    }
    // Stored even when nothing was typed, so a key already held when entry begins does not count
    // as a new press. The keys array must hold 256 bytes.
    memcpy(s.prevKeys, keys, sizeof s.prevKeys);
    return took;
}

void KorOptions_EndCapture(void) { g_KorOpt.capture = nullptr; }

// Reading clears the request, so it is acted on once.
int KorOptions_TakeApply(void) {
    const int r = g_KorOpt.applyRequest;
    g_KorOpt.applyRequest = 0;
    return r;
}

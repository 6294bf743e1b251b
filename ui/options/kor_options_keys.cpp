// The options page's keyboard hooks. Until the options screen exists no page
// captures or types, so the game keeps every key.
#include "ui/options/kor_options.h"

const KorSettingDef* KorOptions_Capturing(void) { return nullptr; }

int KorOptions_TypeKeys(unsigned char* keys) {
    (void)keys;
    return 0;
}

void KorOptions_EndCapture(void) {}

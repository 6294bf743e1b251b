// The "Sandbox" page: the sandbox settings of every module in six sections, the
// custom mark and summary by its open button, and "Reset all to preset".
#include "seafloor/sandbox/kor_sandbox_page.h"

#include "colony/services/kor_pages.h"
#include "seafloor/sandbox/kor_sandbox.h"

namespace {

const char* const kSections[] = {"Map", "Terrain", "Animals", "Decor", "Water", "Light", nullptr};

KorOwnPage MakePage(void) {
    KorOwnPage p = {};
    p.pszTitle = "Sandbox";
    p.pszMenu = "_sandbox";
    p.pszOpenButton = "kor_sandbox_open";
    p.pszCaption = "Custom";
    p.afButtonRect[0] = 0.7285f;
    p.afButtonRect[1] = 0.6966f;
    p.afButtonRect[2] = 0.1023f;
    p.afButtonRect[3] = 0.052f;
    p.pszAction2 = "Reset all to preset";
    p.pfnAction2 = KorSandbox_ResetAll;
    p.ppszSections = kSections;
    p.pfnIsCustom = KorSandbox_IsCustom;
    p.pfnSummary = KorSandbox_Summary;
    p.afPanel[0] = 0.1935f;
    p.afPanel[1] = 0.75f;
    p.afPanel[2] = 0.5f;
    p.pfnInstall = KorSandbox_Install;
    p.pszAction3 = "Presets";
    p.bInGame = 0;
    return p;
}

KorOwnPage s_page = MakePage();

}  // namespace

void KorSandbox_RegisterPage(void) { KorOptions_AddOwnPage(&s_page); }

KorOwnPage* KorSandbox_Page(void) { return &s_page; }

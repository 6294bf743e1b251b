// The framework's error messages.
#include "app/devices/d3d_devices.h"

#include "platform/d3d/kor_strbuf.h"
#include "platform/window/sdlw_window.h"

namespace {

// Turns failure codes into message boxes. The text is looked up in a table, with a generic one as
// fallback, and an ending chosen by kind is added. The code is handed back so that a caller can
// report a failure and return it in one statement.
struct ErrorText {
    HRESULT code;
    const char* text;
};

// Searched from the top, so a code should appear once. KOR_APPERR_NOWINDOW has no entry and gets
// the generic text, like any other code not listed here.
const ErrorText s_errors[] = {
    {KOR_APPERR_NODIRECT3D,
     "Could not initialize Direct3D. You may\nwant to check that the latest version of\nDirectX is correctly "
     "installed on your\nsystem.  Also make sure that this program\nwas compiled with header files that "
     "match\nthe installed DirectX DLLs."},
    {KOR_APPERR_NOCOMPATIBLEDEVICES, "Could not find any compatible Direct3D\ndevices."},
    {KOR_APPERR_NOWINDOWABLEDEVICES,
     "This sample cannot run in a desktop\nwindow with the current display settings.\nPlease change your "
     "desktop settings to a\n16- or 32-bit display mode and re-run this\nsample."},
    {KOR_APPERR_NOHARDWAREDEVICE, "No hardware-accelerated Direct3D devices\nwere found."},
    {KOR_APPERR_HALNOTCOMPATIBLE,
     "This sample requires functionality that is\nnot available on your Direct3D hardware\naccelerator."},
    {KOR_APPERR_NOWINDOWEDHAL,
     "Your Direct3D hardware accelerator cannot\nrender into a window.\nPress F2 while the app is running to "
     "see a\nlist of available devices and modes."},
    {KOR_APPERR_NODESKTOPHAL,
     "Your Direct3D hardware accelerator cannot\nrender into a window with the current\ndesktop display "
     "settings.\nPress F2 while the app is running to see a\nlist of available devices and modes."},
    {KOR_APPERR_NOHALTHISMODE,
     "This sample requires functionality that is\nnot available on your Direct3D hardware\naccelerator with "
     "the current desktop display\nsettings.\nPress F2 while the app is running to see a\nlist of available "
     "devices and modes."},
    {KOR_APPERR_NONZEROREFCOUNT,
     "A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up)."},
    {KOR_APPERR_MEDIANOTFOUND, "Could not load required media."},
    {KOR_APPERR_RESETFAILED, "Could not reset the Direct3D device."},
    {D3DERR_OUTOFVIDEOMEMORY, "Not enough video memory."},
    {E_OUTOFMEMORY, "Not enough memory."},
};

const char kGeneric[] = "Generic application error. Enable\ndebug output for detailed information.";
// The leading line breaks set this ending apart as a paragraph of its own.
const char kExit[] = "\n\nThis sample will now exit.";
const char kSwitching[] =
    "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\nDirect3D "
    "feature set, but runs very slowly.";

}  // namespace

// Compares exact codes. The result is static text and never null, so callers can print it directly
// and must not free it.
const char* CD3DApplication_ErrorText(HRESULT code) {
    for (const ErrorText& e : s_errors) {
        if (e.code == code) return e.text;
    }
    return kGeneric;
}

HRESULT CD3DApplication_DisplayErrorMsg(CMyD3DApplication* app, HRESULT code, int kind) {
    // The longest message with the longer ending takes less than half of this; a new table text
    // has to fit as well.
    char text[1024] = "";
    KorStr_Append(text, sizeof text, "%s%s", CD3DApplication_ErrorText(code),
                  kind == KOR_MSG_EXIT ? kExit : kind == KOR_MSG_SWITCHEDTOREF ? kSwitching : "");
    // A missing application or title gives an empty caption, so failures can be reported early in
    // the start.
    const char* caption = app && app->pszWindowTitle ? app->pszWindowTitle : "";
    // With no owner window the box does not depend on the game's window existing.
    sdlw_MessageBoxA(nullptr, text, caption, kind == KOR_MSG_EXIT ? MB_ICONERROR : MB_ICONWARNING);
    return code;
}

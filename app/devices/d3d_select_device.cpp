// The change-device command and the Select Device dialog's procedure.
#include <cstdio>

#include "app/devices/d3d_devices.h"
#include "app/object/app_globals.h"
#include "platform/d3d/kor_strbuf.h"
#include "platform/window/sdlw_window.h"

namespace {

// Controls of the dialog (resource 144).
constexpr int kIdDialog = 144;
constexpr int kIdDeviceList = 1000;
constexpr int kIdAdapterList = 1002;
constexpr int kIdModeList = 1003;
constexpr int kIdMultisampleList = 1005;
constexpr int kIdWindowedButton = 1016;
constexpr int kIdFullscreenButton = 1018;

// Holds indexes, not pointers. nDevice counts within the chosen adapter and nMode within the
// chosen device, so changing an upper one makes the lower ones meaningless until they are set
// again.
struct Choice {
    uint32_t nAdapter, nDevice, nMode;
    BOOL bWindowed;
    D3DMULTISAMPLE_TYPE multiSample;
};

bool SameChoice(const Choice& a, const Choice& b) {
    return a.nAdapter == b.nAdapter && a.nDevice == b.nDevice && a.nMode == b.nMode && a.bWindowed == b.bWindowed &&
           a.multiSample == b.multiSample;
}

// The dialog's state between its messages (one dialog at a time).
CMyD3DApplication* s_dialogApp = nullptr;
// s_old is the choice as the dialog opened and s_new follows the lists. The application is not
// written before StoreChoice, so Cancel has nothing to undo.
Choice s_old, s_new;
// Sixteen entries are enough: one for none and fifteen for the types 2 to 16.
D3DMULTISAMPLE_TYPE s_samples[16];  // by multisample list entry
int s_nSamples = 0;

LRESULT Item(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    return sdlw_SendMessageA(sdlw_GetDlgItem(dlg, id), msg, wParam, lParam);
}

// The list entry selected, or -1 when none or past the count.
int Selection(HWND dlg, int id, uint32_t count) {
    LRESULT sel = Item(dlg, id, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected. The upper test keeps the result usable as
    // an index into the records behind the list.
    return sel >= 0 && (uint64_t)sel < count ? (int)sel : -1;
}

// Counterpart of CD3DApplication_CurrentAdapter for the choice still being made. ChosenDevice and
// ChosenMode build on it, so an invalid adapter makes all three null.
AdapterRecord* ChosenAdapter() {
    if (!s_dialogApp || s_new.nAdapter >= s_dialogApp->nAdapters || s_new.nAdapter >= KOR_MAX_ADAPTERS) return nullptr;
    return &s_dialogApp->aAdapters[s_new.nAdapter];
}

DeviceRecord* ChosenDevice() {
    AdapterRecord* a = ChosenAdapter();
    return a && s_new.nDevice < a->nDevices && s_new.nDevice < KOR_MAX_DEVICES ? &a->aDevices[s_new.nDevice] : nullptr;
}

ModeRecord* ChosenMode() {
    DeviceRecord* d = ChosenDevice();
    return d && s_new.nMode < d->nModes && s_new.nMode < KOR_MAX_MODES ? &d->aModes[s_new.nMode] : nullptr;
}

void AddEntry(HWND dlg, int id, const char* text) { Item(dlg, id, CB_ADDSTRING, 0, (LPARAM)text); }

// Rebuilds every list from s_new, top down, because each depends on the choice above it. Entries
// are added in record order and TakeSelection reads their positions back as indexes, so the combo
// boxes must not sort.
void FillLists(HWND dlg) {
    CMyD3DApplication* app = s_dialogApp;
    Item(dlg, kIdAdapterList, CB_RESETCONTENT, 0, 0);
    for (uint32_t i = 0; i < app->nAdapters && i < KOR_MAX_ADAPTERS; ++i) {
        const D3DADAPTER_IDENTIFIER8& id = app->aAdapters[i].identifier;
        char description[sizeof id.Description];
        KorStr_CopyField(description, sizeof description, id.Description, sizeof id.Description);
        AddEntry(dlg, kIdAdapterList, description);
    }
    Item(dlg, kIdAdapterList, CB_SETCURSEL, s_new.nAdapter, 0);

    Item(dlg, kIdDeviceList, CB_RESETCONTENT, 0, 0);
    if (AdapterRecord* a = ChosenAdapter()) {
        for (uint32_t k = 0; k < a->nDevices && k < KOR_MAX_DEVICES; ++k) {
            AddEntry(dlg, kIdDeviceList, a->aDevices[k].pszDescription ? a->aDevices[k].pszDescription : "");
        }
    }
    Item(dlg, kIdDeviceList, CB_SETCURSEL, s_new.nDevice, 0);

    Item(dlg, kIdModeList, CB_RESETCONTENT, 0, 0);
    DeviceRecord* device = ChosenDevice();
    if (device) {
        for (uint32_t m = 0; m < device->nModes && m < KOR_MAX_MODES; ++m) {
            const ModeRecord& r = device->aModes[m];
            char text[48];
            // A 1024 by 768 mode in X8R8G8B8 reads "1024 x 768 x 32", and in R5G6B5 "1024 x 768 x
            // 16".
            snprintf(text, sizeof text, "%u x %u x %u", (unsigned)r.dwWidth, (unsigned)r.dwHeight,
                     r.format >= D3DFMT_R8G8B8 && r.format <= D3DFMT_X8R8G8B8 ? 32u : 16u);
            AddEntry(dlg, kIdModeList, text);
        }
    }
    Item(dlg, kIdModeList, CB_SETCURSEL, s_new.nMode, 0);

    Item(dlg, kIdMultisampleList, CB_RESETCONTENT, 0, 0);
    s_nSamples = 0;
    // Entry 0 is there even without a device or mode, so the list is never empty.
    s_samples[s_nSamples++] = D3DMULTISAMPLE_NONE;
    AddEntry(dlg, kIdMultisampleList, "none");
    ModeRecord* mode = ChosenMode();
    // Direct3D 8 has no type for one sample, so the count starts at 2. FALSE asks about
    // full-screen use.
    for (int t = 2; t <= 16 && device && mode && app->pD3D; ++t) {
        auto type = (D3DMULTISAMPLE_TYPE)t;
        if (FAILED(app->pD3D->CheckDeviceMultiSampleType(s_new.nAdapter, device->deviceType, mode->format, FALSE,
                                                         type))) {
            continue;
        }
        char text[24];
        snprintf(text, sizeof text, "%d samples", t);
        AddEntry(dlg, kIdMultisampleList, text);
        // Refused types are skipped, so positions and sample counts differ: if only 2 and 4 are
        // supported, entries 0, 1 and 2 stand for none, 2 and 4.
        s_samples[s_nSamples++] = type;
    }
    int selected = 0;
    for (int i = 0; i < s_nSamples; ++i) {
        if (s_samples[i] == s_new.multiSample) selected = i;
    }
    Item(dlg, kIdMultisampleList, CB_SETCURSEL, (WPARAM)selected, 0);

    // The buttons show full screen whatever s_new.bWindowed holds, in line with StoreChoice, which
    // clears the device's bWindowed.
    Item(dlg, kIdWindowedButton, BM_SETCHECK, BST_UNCHECKED, 0);
    Item(dlg, kIdFullscreenButton, BM_SETCHECK, BST_CHECKED, 0);
    sdlw_EnableWindow(sdlw_GetDlgItem(dlg, kIdModeList), TRUE);
    // With nothing but "none" to pick, the list is disabled.
    sdlw_EnableWindow(sdlw_GetDlgItem(dlg, kIdMultisampleList), s_nSamples > 1);
}

// A list's new selection into the choice; false when it named no entry.
bool TakeSelection(HWND dlg, int id) {
    // Every branch tests the selection before it writes, so false leaves s_new unchanged. A new
    // adapter brings its own current device and that device's current mode, since the old indexes
    // belong to other lists.
    if (id == kIdAdapterList) {
        int sel = Selection(dlg, id, s_dialogApp->nAdapters);
        if (sel < 0) return false;
        s_new.nAdapter = (uint32_t)sel;
        s_new.nDevice = s_dialogApp->aAdapters[sel].nCurrentDevice;
        DeviceRecord* d = ChosenDevice();
        s_new.nMode = d ? d->nCurrentMode : 0;
    } else if (id == kIdDeviceList) {
        AdapterRecord* a = ChosenAdapter();
        int sel = a ? Selection(dlg, id, a->nDevices) : -1;
        if (sel < 0) return false;
        s_new.nDevice = (uint32_t)sel;
        s_new.nMode = a->aDevices[sel].nCurrentMode;
    } else if (id == kIdModeList) {
        DeviceRecord* d = ChosenDevice();
        int sel = d ? Selection(dlg, id, d->nModes) : -1;
        if (sel < 0) return false;
        s_new.nMode = (uint32_t)sel;
    } else if (id == kIdMultisampleList) {
        int sel = Selection(dlg, id, (uint32_t)s_nSamples);
        if (sel < 0) return false;
        // The position is translated through the table that FillLists built for the entries now
        // shown.
        s_new.multiSample = s_samples[sel];
    } else {
        return false;
    }
    return true;
}

void StoreChoice() {
    CMyD3DApplication* app = s_dialogApp;
    DeviceRecord* device = ChosenDevice();
    // Checked before the first write, so the choice is stored whole or not at all.
    if (!device || !ChosenMode()) return;
    app->nCurrentAdapter = s_new.nAdapter;
    app->aAdapters[s_new.nAdapter].nCurrentDevice = s_new.nDevice;
    device->nCurrentMode = s_new.nMode;
    device->multiSampleType = s_new.multiSample;
    device->bWindowed = 0;
}

// Returns E_FAIL whatever code the reset itself gave.
HRESULT ResetFailed(CMyD3DApplication* app) {
    CD3DApplication_DisplayErrorMsg(app, KOR_APPERR_RESETFAILED, KOR_MSG_EXIT);
    return E_FAIL;
}

}  // namespace

INT_PTR CALLBACK CD3DApplication_SelectDeviceProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        s_dialogApp = reinterpret_cast<CMyD3DApplication*>(lParam);
        if (!s_dialogApp) return FALSE;
        CMyD3DApplication* app = s_dialogApp;
        // Filled from the adapter down: ChosenAdapter and ChosenDevice read the s_new fields set
        // just before them.
        s_new.nAdapter = app->nCurrentAdapter;
        AdapterRecord* a = ChosenAdapter();
        s_new.nDevice = a ? a->nCurrentDevice : 0;
        DeviceRecord* d = ChosenDevice();
        s_new.nMode = d ? d->nCurrentMode : 0;
        s_new.bWindowed = d ? d->bWindowed : app->bWindowed;
        s_new.multiSample = d ? d->multiSampleType : D3DMULTISAMPLE_NONE;
        s_old = s_new;
        FillLists(hDlg);
        return TRUE;
    }
    if (msg != WM_COMMAND || !s_dialogApp) return FALSE;
    int id = LOWORD(wParam);
    if (id == IDOK) {
        // OK without a change ends like Cancel, which spares re-creating the device.
        bool changed = !SameChoice(s_old, s_new);
        if (changed) StoreChoice();
        sdlw_EndDialog(hDlg, changed ? IDOK : IDCANCEL);
        return TRUE;
    }
    if (id == IDCANCEL) {
        sdlw_EndDialog(hDlg, IDCANCEL);
        return TRUE;
    }
    // Setting a selection by message sends no CBN_SELCHANGE, so FillLists does not bring the
    // procedure back here.
    if (HIWORD(wParam) == CBN_SELCHANGE && TakeSelection(hDlg, id)) {
        FillLists(hDlg);
        return TRUE;
    }
    return FALSE;
}

HRESULT CD3DApplication_UserSelectNewDevice(CMyD3DApplication* app) {
    if (g_bLogEnabled) WriteLog("CHANGING DISPLAY MODE", 1);
    // Dialogs need a window.
    if (!app->bWindowed && FAILED(CD3DApplication_ToggleFullscreen(app))) return ResetFailed(app);
    INT_PTR answer = sdlw_DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdDialog), app->hWnd,
                                          CD3DApplication_SelectDeviceProc, (LPARAM)app);
    if (answer != IDOK) {
        // The application is in a window by now, so this toggle leads to full screen, whichever of
        // the two it was in before the command.
        if (FAILED(CD3DApplication_ToggleFullscreen(app))) return ResetFailed(app);
        return S_OK;
    }

    DeviceRecord* device = CD3DApplication_CurrentDevice(app);
    ModeRecord* mode = CD3DApplication_CurrentMode(app);
    if (!device || !mode) return E_FAIL;
    // StoreChoice changed only the records. The application's own fields must follow before the
    // device is created from them.
    app->bWindowed = device->bWindowed;
    app->nScreenWidth = (int32_t)mode->dwWidth;
    app->nScreenHeight = (int32_t)mode->dwHeight;
    app->nScreenBpp = mode->format >= D3DFMT_R5G6B5 && mode->format <= D3DFMT_A1R5G5B5 ? 16 : 32;
    // Device objects hold references to the device, so they go first; otherwise the count from
    // Release below would not reach 0.
    app->pVtbl->InvalidateDeviceObjects(app);
    app->pVtbl->DeleteDeviceObjects(app);
    if (app->pd3dDevice) {
        ULONG left = app->pd3dDevice->Release();
        // Cleared even when references remain, so that nothing goes on using the old device
        // through this pointer.
        app->pd3dDevice = nullptr;
        if (left > 0) {
            char line[40];
            snprintf(line, sizeof line, "REFERENCE(S) = %lu", (unsigned long)left);
            if (g_bLogEnabled) WriteLog(line, 0);
            // A device that is still referenced still exists, so no new one is created beside it.
            return CD3DApplication_DisplayErrorMsg(app, KOR_APPERR_NONZEROREFCOUNT, KOR_MSG_EXIT);
        }
    }
    // A device that cannot be re-created ends the game: the failure goes to the caller.
    HRESULT hr = CD3DApplication_Initialize3DEnvironment(app);
    if (FAILED(hr)) return CD3DApplication_DisplayErrorMsg(app, hr, KOR_MSG_EXIT);
    if (!app->bFrameMoving) app->bSingleStep = 1;
    if (g_bLogEnabled) WriteLog("DISPLAY MODE CHANGED", 1);
    return S_OK;
}

// The framework's device list and device handling: adapters, devices and modes the
// game accepts, creating the Direct3D 8 device (with the fall-back to the reference
// rasterizer), resetting it, switching between window and full screen, the device
// change dialog and the framework's error messages.
#pragma once

#include "app/object/app_object.h"

// The framework's own failures.
#define KOR_APPERR_NODIRECT3D ((HRESULT)0x82000001L)
#define KOR_APPERR_NOWINDOW ((HRESULT)0x82000002L)
#define KOR_APPERR_NOCOMPATIBLEDEVICES ((HRESULT)0x82000003L)
#define KOR_APPERR_NOWINDOWABLEDEVICES ((HRESULT)0x82000004L)
#define KOR_APPERR_NOHARDWAREDEVICE ((HRESULT)0x82000005L)
#define KOR_APPERR_HALNOTCOMPATIBLE ((HRESULT)0x82000006L)
#define KOR_APPERR_NOWINDOWEDHAL ((HRESULT)0x82000007L)
#define KOR_APPERR_NODESKTOPHAL ((HRESULT)0x82000008L)
#define KOR_APPERR_NOHALTHISMODE ((HRESULT)0x82000009L)
#define KOR_APPERR_NONZEROREFCOUNT ((HRESULT)0x8200000AL)
#define KOR_APPERR_MEDIANOTFOUND ((HRESULT)0x8200000BL)
#define KOR_APPERR_RESETFAILED ((HRESULT)0x8200000CL)

// Kinds of CD3DApplication_DisplayErrorMsg.
#define KOR_MSG_EXIT 1             // the program ends: "This sample will now exit."
#define KOR_MSG_SWITCHEDTOREF 2    // falling back to the reference rasterizer

// Behaviour flags of a mode (the device creation flags of its vertex processing).
#define KOR_VP_PURE 0x10u
#define KOR_VP_SOFTWARE 0x20u
#define KOR_VP_HARDWARE 0x40u
#define KOR_VP_MIXED 0x80u

extern const char* g_szDevHAL;  // "HAL"
extern const char* g_szDevREF;  // "REF"

// --- d3d_device_list.cpp ---
// Fills aAdapters from pD3D (at most 10 adapters, 2 device types, 150 modes of at
// least 800 by 600 each) and makes the first device that can render in a window
// current. 0; KOR_APPERR_NOCOMPATIBLEDEVICES without any adapter with a device;
// KOR_APPERR_NOWINDOWABLEDEVICES when no device renders in a window. A reference
// device chosen over the hardware one is announced in a warning box.
HRESULT CD3DApplication_BuildDeviceList(CMyD3DApplication* app);
// The first depth-stencil format, in the framework's order, that satisfies the
// minimum depth and stencil bits and that TryDepthFormat accepts; 1 found, else 0.
BOOL CD3DApplication_FindDepthStencilFormat(CMyD3DApplication* app, UINT adapter, D3DDEVTYPE type,
                                            D3DFORMAT adapterFormat, D3DFORMAT* depthFormat);
// 1 when the depth format is a depth-stencil surface format of the device and
// matches the adapter format.
BOOL TryDepthFormat(CMyD3DApplication* app, UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                    D3DFORMAT depthFormat);
// qsort order of D3DDISPLAYMODE entries: format descending (signed), then width and
// height ascending.
int SortModesCallback(const void* a, const void* b);
// The game's device test (table slot 1): E_FAIL for hardware vertex processing
// (the flags contain KOR_VP_HARDWARE), else 0.
HRESULT CMyD3DApplication_ConfirmDevice(CMyD3DApplication* app, D3DCAPS8* caps, DWORD behavior, D3DFORMAT format);
// The current adapter, device and mode; null when the indexes name no filled record.
AdapterRecord* CD3DApplication_CurrentAdapter(CMyD3DApplication* app);
DeviceRecord* CD3DApplication_CurrentDevice(CMyD3DApplication* app);
ModeRecord* CD3DApplication_CurrentMode(CMyD3DApplication* app);

// --- d3d_device_create.cpp ---
// Creates the device from the current choice and its device objects (slots 3, 4).
// A hardware device that fails is replaced by adapter 0's reference device, tried
// once. S_OK, or the failure.
HRESULT CD3DApplication_Initialize3DEnvironment(CMyD3DApplication* app);
// Resets the device with d3dpp around slots 7 and 4; the first failure is returned.
HRESULT CD3DApplication_Resize3DEnvironment(CMyD3DApplication* app);
// Switches between window and full screen with a device reset.
HRESULT CD3DApplication_ToggleFullscreen(CMyD3DApplication* app);
// Re-creates the device in a window on a device that can render there; E_FAIL when
// there is none.
HRESULT CD3DApplication_ForceWindowed(CMyD3DApplication* app);
// d3dpp for the current device and mode in a window (client size, desktop format,
// interval 0) or in full screen (the mode's size and format, interval immediate),
// then the display settings' swap effect and interval.
void CD3DApplication_FillPresentParams(CMyD3DApplication* app, BOOL windowed);
// Places the window at rcWindowBounds, not topmost, and shows it.
void CD3DApplication_ShowWindowAtBounds(CMyD3DApplication* app);

// --- d3d_display.cpp: the display settings on the device lists ---
// Chooses the current adapter (only with chooseMonitor, from display.monitor), the
// current device's mode and multisample type, the screen size and the refresh rate
// from the settings, and logs the result. Nothing for a null application or one
// without adapters. The application is remembered for the options pages' texts and
// steps and the text size.
void KorDisplay_Resolve(CMyD3DApplication* app, int chooseMonitor);
// Window style and rectangle for the mode on the current adapter's monitor; nothing
// while the screen size is not positive.
void KorDisplay_PrepareWindow(CMyD3DApplication* app);
// Resets the device with changed display settings; when the device refuses them the
// previous values are set back and applied again. 1 when the new settings took, else
// 0 (also without an application, a device or while not ready).
int KorDisplay_Apply(CMyD3DApplication* app);

// --- d3d_select_device.cpp ---
// The change-device command: the Select Device dialog (answered Cancel by the
// window layer), then the device re-created with the choice; see the toggles.
HRESULT CD3DApplication_UserSelectNewDevice(CMyD3DApplication* app);
// The procedure of the Select Device dialog (resource 144).
INT_PTR CALLBACK CD3DApplication_SelectDeviceProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// --- d3d_error.cpp ---
// The message of a framework failure (KOR_APPERR_*, D3DERR_OUTOFVIDEOMEMORY,
// E_OUTOFMEMORY, else the generic text).
const char* CD3DApplication_ErrorText(HRESULT code);
// Shows the code's message in a box captioned with pszWindowTitle: kind
// KOR_MSG_EXIT adds the exit line (MB_ICONERROR), KOR_MSG_SWITCHEDTOREF the
// switching text (MB_ICONWARNING), other kinds nothing (MB_ICONWARNING). Returns code.
HRESULT CD3DApplication_DisplayErrorMsg(CMyD3DApplication* app, HRESULT code, int kind);

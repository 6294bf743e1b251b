// The game's DirectInput devices: the system mouse and keyboard on the game window.
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "platform/window/sdlw_dinput.h"
#include "platform/window/sdlw_window.h"

// Builds the mouse and keyboard in the order DirectInput needs: create the device, set its data
// format, set its cooperative level, then acquire it. The app object holds all three interface
// pointers, and the per-frame reads use the devices through them. Freeing first lets this be
// called again without leaking an earlier set.
HRESULT CMyD3DApplication_InitDirectInput(CMyD3DApplication* app) {
    if (!app) return E_INVALIDARG;
    CMyD3DApplication_FreeDirectInput(app);
    HRESULT hr = sdlw_DirectInput8Create(nullptr, 0x0800, IID_IDirectInput8A, reinterpret_cast<void**>(&app->pDI),
                                         nullptr);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = app->pDI->CreateDevice(GUID_SysMouse, &app->pMouseDevice, nullptr))) return hr;
    if (FAILED(hr = app->pDI->CreateDevice(GUID_SysKeyboard, &app->pKeyboardDevice, nullptr))) return hr;
    // The format fixes the layout of each read: it must match the DIMOUSESTATE2 that
    // CMyD3DApplication_ReadMouse passes, as the keyboard format must match the 256 bytes of
    // abKeyState.
    if (FAILED(hr = app->pMouseDevice->SetDataFormat(&c_dfDIMouse2))) return hr;
    if (FAILED(hr = app->pKeyboardDevice->SetDataFormat(&c_dfDIKeyboard))) return hr;
    hr = app->pMouseDevice->SetCooperativeLevel(app->hWnd, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
    if (hr == DIERR_UNSUPPORTED) {
        sdlw_MessageBoxA(app->hWnd,
                         "SetCooperativeLevel() returned DIERR_UNSUPPORTED.\nFor security reasons, background "
                         "exclusive mouse\naccess is not allowed.",
                         "Mouse", MB_OK);
        return S_OK;
    }
    if (FAILED(hr)) return hr;
    hr = app->pKeyboardDevice->SetCooperativeLevel(app->hWnd, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY);
    if (FAILED(hr)) return hr;
    // A window without focus refuses acquisition; the first read acquires again.
    app->pMouseDevice->Acquire();
    app->pKeyboardDevice->Acquire();
    return S_OK;
}

void CMyD3DApplication_FreeDirectInput(CMyD3DApplication* app) {
    if (!app) return;
    // Each pointer is tested, so a set left half built by a failed start can be freed too. The
    // devices are released before the object that created them.
    if (app->pMouseDevice) app->pMouseDevice->Unacquire();
    if (app->pKeyboardDevice) app->pKeyboardDevice->Unacquire();
    App_Release(app->pKeyboardDevice);
    App_Release(app->pMouseDevice);
    App_Release(app->pDI);
}

// An application object for the framework's device and display tests: the fields
// the framework starts with, and a table of operations whose slots record their
// calls and answer what the test sets. One fake application is current at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/object/app_object.h"

struct KorFakeApp {
    KorFakeApp();
    ~KorFakeApp();
    KorFakeApp(const KorFakeApp&) = delete;
    KorFakeApp& operator=(const KorFakeApp&) = delete;

    CMyD3DApplication& App() { return *m_app; }
    CMyD3DApplication* operator->() { return m_app.get(); }
    // How many calls of a slot the log holds ("InitDeviceObjects", "ConfirmDevice 128", ...),
    // counting lines that begin with the text.
    int Count(const std::string& prefix) const;

    std::vector<std::string> calls;  // slot calls in order; ConfirmDevice with its flags
    // Slot 1; null accepts every behaviour.
    HRESULT (*confirm)(CMyD3DApplication*, D3DCAPS8*, DWORD, D3DFORMAT) = nullptr;
    HRESULT hrInit = S_OK;        // slot 3
    HRESULT hrRestore = S_OK;     // slot 4
    HRESULT hrInvalidate = S_OK;  // slot 7
    HRESULT hrFrameMove = S_OK;   // slot 5
    HRESULT hrRender = S_OK;      // slot 6
    void (*onFrameMove)(CMyD3DApplication*) = nullptr;  // called by slot 5 before it answers
    // The table, for tests that put the framework's own operations in its slots.
    CMyD3DApplicationVtbl& Table() { return m_table; }

private:
    std::unique_ptr<CMyD3DApplication> m_app;
    CMyD3DApplicationVtbl m_table;
};

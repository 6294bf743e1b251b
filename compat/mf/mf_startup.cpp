// COM and the platform's start and stop. Nothing here needs a real apartment; the
// counts only keep the contracts the converter relies on (start before use, nesting).
#include "compat/mf/mf_local.h"

extern "C" {
#include <libavutil/log.h>
}

#include <atomic>

namespace {
thread_local int t_nComStarts = 0;  // CoInitializeEx calls not yet ended on this thread
thread_local DWORD t_dwComModel = COINIT_MULTITHREADED;
std::atomic<int> g_nMfStarts{0};  // MFStartup calls not yet ended, >= 0
}  // namespace

HRESULT CoInitializeEx(LPVOID, DWORD dwCoInit) {
    DWORD model = dwCoInit & COINIT_APARTMENTTHREADED;
    if (t_nComStarts > 0 && model != t_dwComModel) {
        return RPC_E_CHANGED_MODE;
    }
    t_dwComModel = model;
    return t_nComStarts++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (t_nComStarts > 0) {
        --t_nComStarts;
    }
}

HRESULT MFStartup(ULONG Version, DWORD) {
    if (Version != MF_VERSION) {
        return MF_E_BAD_STARTUP_VERSION;
    }
    if (g_nMfStarts++ == 0) {
        // The platform reports through its results, never on the console.
        av_log_set_level(AV_LOG_QUIET);
    }
    return S_OK;
}

HRESULT MFShutdown() {
    int n = g_nMfStarts.load();
    while (n > 0) {
        if (g_nMfStarts.compare_exchange_weak(n, n - 1)) {
            return S_OK;
        }
    }
    return MF_E_PLATFORM_NOT_INITIALIZED;
}

bool MfPlatform_Started() { return g_nMfStarts.load() > 0; }

// The OpenAL loader, the shared device and context, and the following of a changed
// audio output.
#include "platform/sound/dsal.h"

#include "platform/win32.h"

#include <atomic>
#include <cstring>

namespace {

// Resolves the OpenAL functions into a table, opens one device and context for the first user, and
// keeps that device on a working output. Acquiring loads the table if needed, builds the context
// and then sets up following, which needs the open device; the last release undoes this in
// reverse. The event callback only raises an atomic flag, and the poll step acts on it, so
// reopening happens on the polling thread. Without system events, the poll compares the default
// device's name instead. Apart from the device pointer and that flag, the state is unguarded.
const char* const kDefaultLibraries[2] = {"OpenAL32.dll", "soft_oal.dll"};
const ALCenum ev[2] = {ALC_EVENT_TYPE_DEFAULT_DEVICE_CHANGED_SOFT, ALC_EVENT_TYPE_DEVICE_REMOVED_SOFT};
const uint32_t kFollowIntervalMs = 2000;

DsalApi al;              // the entry points; valid while al_loaded
HMODULE al_lib;          // the loaded library; null for a table installed from outside
int al_loaded;           // 1 once the table is complete
const char* s_libraries[2] = {kDefaultLibraries[0], kDefaultLibraries[1]};

// Written by OpenAL's event thread, read by the main thread.
std::atomic<ALCdevice*> ctx_dev{nullptr};
ALCcontext* ctx_ctx;
int ctx_refs;            // users holding the device and context

// A null alcReopenDeviceSOFT in here switches the whole poll step off.
DsalFollowApi fx;
std::atomic<int> fx_changed{0};  // set by the event callback, cleared by the follow step
DsalClock fx_clock;              // null: GetTickCount
char fx_default[256];            // the last seen default device name
int fx_disconnect;               // ALC_EXT_disconnect usable
int fx_events;                   // system events enabled
int fx_failed;                   // the last reopen failed
uint32_t fx_next_name;           // next default-name check (ms)
uint32_t fx_next_retry;          // next retry after a failed reopen (ms)
int fx_reopens;                  // reopen attempts
int fx_set_by_test;              // fx came from dsal_set_follow_api

uint32_t Now() {
    return fx_clock ? fx_clock() : (uint32_t)GetTickCount();
}

// Whether the clock has reached a stored time; the signed difference survives the wrap.
bool Reached(uint32_t now, uint32_t when) {
    // For example, a time stored as 0xFFFFFF00 + 2000 wraps to 0x6D0; at 0xFFFFFFF0 the difference
    // is negative, so it is not yet reached. This holds while the two times are less than 2^31 ms
    // apart.
    return (int32_t)(now - when) >= 0;
}

template <typename T>
bool LookUp(HMODULE lib, const char* name, T& out) {
    out = lib ? reinterpret_cast<T>(reinterpret_cast<void (*)(void)>(GetProcAddress(lib, name))) : nullptr;
    return out != nullptr;
}

template <typename T>
void FromDevice(const char* name, T& out) {
    // Asks the open device, so ctx_dev must be set before this runs.
    out = reinterpret_cast<T>(reinterpret_cast<void (*)(void)>(fx.alcGetProcAddress(ctx_dev.load(), name)));
}

bool HasExtension(const char* name) {
    return fx.alcIsExtensionPresent && fx.alcIsExtensionPresent(ctx_dev.load(), name) == ALC_TRUE;
}

void CopyName(char* dst, const char* src) {
    // strncpy adds no terminator when the source has 255 characters or more, hence the explicit
    // one below.
    strncpy(dst, src, sizeof(fx_default) - 1);
    dst[sizeof(fx_default) - 1] = '\0';
}

void Reopen(uint32_t now) {
    ++fx_reopens;
    // The null name selects the default output. The device handle stays the same, so the context
    // and its sources survive. The retry time set below is read only after a failure.
    ALCboolean ok = fx.alcReopenDeviceSOFT(ctx_dev.load(), nullptr, nullptr);
    fx_next_retry = now + kFollowIntervalMs;
    fx_failed = ok ? 0 : 1;
}

// Looks up the follow functions for a newly opened device and switches on the kinds
// of following it offers.
void StartFollowing() {
    // Functions installed by a test are kept as they are; only the state below is reset for the
    // new device.
    if (!fx_set_by_test) {
        fx = DsalFollowApi{};
        LookUp(al_lib, "alcIsExtensionPresent", fx.alcIsExtensionPresent);
        LookUp(al_lib, "alcGetProcAddress", fx.alcGetProcAddress);
        LookUp(al_lib, "alcGetIntegerv", fx.alcGetIntegerv);
        LookUp(al_lib, "alcGetString", fx.alcGetString);
        if (!fx.alcIsExtensionPresent || !fx.alcGetProcAddress)
            return;
        if (HasExtension("ALC_SOFT_reopen_device"))
            FromDevice("alcReopenDeviceSOFT", fx.alcReopenDeviceSOFT);
        if (HasExtension("ALC_SOFT_system_events")) {
            FromDevice("alcEventIsSupportedSOFT", fx.alcEventIsSupportedSOFT);
            FromDevice("alcEventControlSOFT", fx.alcEventControlSOFT);
            FromDevice("alcEventCallbackSOFT", fx.alcEventCallbackSOFT);
        }
    }
    // Groups as (extension present && alcGetIntegerv) ? 1 : 0, so the poll can call alcGetIntegerv
    // without checking it again.
    fx_disconnect = HasExtension("ALC_EXT_disconnect") && fx.alcGetIntegerv ? 1 : 0;
    fx_events = 0;
    fx_changed = 0;
    fx_failed = 0;
    fx_default[0] = '\0';
    if (!fx.alcReopenDeviceSOFT)
        return;
    if (fx.alcEventIsSupportedSOFT && fx.alcEventControlSOFT && fx.alcEventCallbackSOFT &&
        fx.alcEventIsSupportedSOFT(ALC_EVENT_TYPE_DEFAULT_DEVICE_CHANGED_SOFT, ALC_PLAYBACK_DEVICE_SOFT) ==
            ALC_EVENT_SUPPORTED_SOFT) {
        fx.alcEventCallbackSOFT(dsal_on_event, nullptr);
        // Stays 0 if the events cannot be enabled, and the name check below then takes over.
        fx_events = fx.alcEventControlSOFT(2, ev, ALC_TRUE) ? 1 : 0;
    }
    // Records the starting name for later comparison. If none is available, fx_default stays empty
    // and the first name seen later causes a reopen.
    if (!fx_events && fx.alcGetString) {
        const ALCchar* name = fx.alcGetString(nullptr, ALC_DEFAULT_ALL_DEVICES_SPECIFIER);
        if (name)
            CopyName(fx_default, name);
    }
    fx_next_name = Now() + kFollowIntervalMs;
}

}  // namespace

int dsal_load(void) {
    if (al_loaded)
        return 1;
    HMODULE lib = nullptr;
    // The second name is tried only when the first library fails to load, not when it loads but
    // lacks an entry point.
    for (const char* name : s_libraries)
        if (!lib && name)
            lib = LoadLibraryA(name);
    if (!lib)
        return 0;
    DsalApi table{};
// Each entry expands to "&& LookUp(...)", so the chain stops at the first missing name. Filling a
// local table leaves the live one untouched on failure.
#define DSAL_LOOK_UP(type, name) &&LookUp(lib, #name, table.name)
    bool complete = true DSAL_ENTRY_POINTS(DSAL_LOOK_UP);
#undef DSAL_LOOK_UP
    if (!complete) {
        FreeLibrary(lib);
        return 0;
    }
    dsal_set_api(&table);
    al_lib = lib;
    return 1;
}

void dsal_set_api(const DsalApi* api) {
    if (!api)
        return;
#define DSAL_PRESENT(type, name) &&api->name != nullptr
    bool complete = true DSAL_ENTRY_POINTS(DSAL_PRESENT);
#undef DSAL_PRESENT
    if (!complete)
        return;
    // Copies the table, so the caller's need not outlive the call. al_lib is not touched here.
    al = *api;
    al_loaded = 1;
}

const DsalApi* dsal_get_api(void) {
    return al_loaded ? &al : nullptr;
}

DsalProc dsal_get_proc(const char* name) {
    DsalProc proc = nullptr;
    if (name)
        LookUp(al_lib, name, proc);
    return proc;
}

int dsal_ctx_acquire(void) {
    if (ctx_refs > 0) {
        ++ctx_refs;
        return 1;
    }
    if (!dsal_load())
        return 0;
    ALCdevice* dev = al.alcOpenDevice(nullptr);
    if (!dev)
        return 0;
    ALCcontext* ctx = al.alcCreateContext(dev, nullptr);
    if (!ctx) {
        al.alcCloseDevice(dev);
        return 0;
    }
    if (!al.alcMakeContextCurrent(ctx)) {
        al.alcDestroyContext(ctx);
        al.alcCloseDevice(dev);
        return 0;
    }
    ctx_dev = dev;
    ctx_ctx = ctx;
    // The distance model belongs to the current context, so it can only be set once the context is
    // current.
    al.alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    ctx_refs = 1;
    StartFollowing();
    return 1;
}

void dsal_ctx_release(void) {
    if (ctx_refs <= 0)
        return;
    if (--ctx_refs > 0)
        return;
    // Events go off while the device is still open, so that no callback is left registered for a
    // closed one.
    if (fx_events) {
        fx.alcEventControlSOFT(2, ev, ALC_FALSE);
        fx.alcEventCallbackSOFT(nullptr, nullptr);
        fx_events = 0;
    }
    // A context must not be current when it is destroyed, and the device can be closed only after
    // its context is gone.
    al.alcMakeContextCurrent(nullptr);
    al.alcDestroyContext(ctx_ctx);
    al.alcCloseDevice(ctx_dev.load());
    ctx_ctx = nullptr;
    ctx_dev = nullptr;
}

// Makes at most one reopen per call, checking in order: a pending retry, the event flag, a lost
// connection, then the default name.
void dsal_ctx_poll(void) {
    if (ctx_refs <= 0 || !fx.alcReopenDeviceSOFT)
        return;
    uint32_t now = Now();
    // After a failure the other checks wait for the retry time: a reopen that fails at 10000 ms is
    // tried again from 12000 ms.
    if (fx_failed) {
        if (!Reached(now, fx_next_retry))
            return;
        // The retry covers any change already flagged. Clearing before the reopen keeps an event
        // that arrives during it for the next pass.
        fx_changed = 0;
        Reopen(now);
        return;
    }
    // Reads and clears in one atomic step, so an event from the other thread cannot be lost
    // between the two.
    if (fx_changed.exchange(0)) {
        Reopen(now);
        return;
    }
    if (fx_disconnect) {
        ALCint connected = 1;  // an answer that is not written counts as connected
        fx.alcGetIntegerv(ctx_dev.load(), ALC_CONNECTED, 1, &connected);
        if (connected == 0) {
            Reopen(now);
            return;
        }
    }
    if (fx_events || !fx.alcGetString || !Reached(now, fx_next_name))
        return;
    fx_next_name = now + kFollowIntervalMs;
    fx.alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER);  // refreshes the device list
    const ALCchar* name = fx.alcGetString(nullptr, ALC_DEFAULT_ALL_DEVICES_SPECIFIER);
    // Compares only the 255 characters that CopyName keeps, otherwise a longer name would look
    // changed at every check. A null or empty name is ignored and the last one kept.
    if (name && *name && strncmp(name, fx_default, sizeof(fx_default) - 1) != 0) {
        // Stored before the reopen, so if that fails, fx_failed drives the retries rather than the
        // name.
        CopyName(fx_default, name);
        Reopen(now);
    }
}

void dsal_on_event(ALCenum eventType, ALCenum deviceType, ALCdevice* device, ALCsizei, const ALCchar*,
                   void*) {
    if (deviceType != ALC_PLAYBACK_DEVICE_SOFT)
        return;
    // A removal without a device handle counts as ours; a new default counts whatever the handle.
    if (eventType == ALC_EVENT_TYPE_DEFAULT_DEVICE_CHANGED_SOFT ||
        (eventType == ALC_EVENT_TYPE_DEVICE_REMOVED_SOFT && (!device || device == ctx_dev.load())))
        fx_changed = 1;
}

void dsal_set_follow_api(const DsalFollowApi* follow, DsalClock clock) {
    fx = follow ? *follow : DsalFollowApi{};
    fx_clock = clock;
    // Set even for a null table, which therefore turns following off instead of bringing back the
    // lookup.
    fx_set_by_test = 1;
}

void dsal_follow_test_event(ALCenum eventType) {
    if (eventType == ALC_EVENT_TYPE_DEFAULT_DEVICE_CHANGED_SOFT || eventType == ALC_EVENT_TYPE_DEVICE_REMOVED_SOFT)
        fx_changed = 1;
}

int dsal_follow_reopens(void) {
    return fx_reopens;
}

void dsal_test_reset(void) {
    if (ctx_refs > 0) {
        // Dropping the count to one makes the single release below run the full teardown, however
        // many users remain.
        ctx_refs = 1;
        dsal_ctx_release();
    }
    // Must follow the release above, which still calls into the library.
    if (al_lib)
        FreeLibrary(al_lib);
    al_lib = nullptr;
    al = DsalApi{};
    al_loaded = 0;
    s_libraries[0] = kDefaultLibraries[0];
    s_libraries[1] = kDefaultLibraries[1];
    fx = DsalFollowApi{};
    fx_changed = 0;
    fx_clock = nullptr;
    fx_default[0] = '\0';
    fx_disconnect = fx_events = fx_failed = fx_reopens = fx_set_by_test = 0;
    fx_next_name = fx_next_retry = 0;
}

void dsal_test_library_names(const char* first, const char* second) {
    // Only the pointers are kept, so the strings must outlive their use. A null first name
    // restores both defaults; a null second after a given first leaves just one library to try.
    s_libraries[0] = first ? first : kDefaultLibraries[0];
    s_libraries[1] = first ? second : kDefaultLibraries[1];
}

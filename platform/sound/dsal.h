// The OpenAL loader and the shared device: OpenAL Soft is loaded by name at run
// time, its entry points kept in one table that the DirectSound layer and the music
// window call through, and one device and context are shared between those two
// users by reference counting. A change of the system's audio output (a new
// default device, a device pulled out) moves the same device to the new output, so
// neither user rebuilds its sources and buffers.
#pragma once

#include "platform/sound/al_api.h"

#include <cstdint>

// The 22 entry points in table order; both users index the table.
#define DSAL_ENTRY_POINTS(X)                          \
    X(LPALCOPENDEVICE, alcOpenDevice)                 \
    X(LPALCCLOSEDEVICE, alcCloseDevice)               \
    X(LPALCCREATECONTEXT, alcCreateContext)           \
    X(LPALCMAKECONTEXTCURRENT, alcMakeContextCurrent) \
    X(LPALCDESTROYCONTEXT, alcDestroyContext)         \
    X(LPALGETERROR, alGetError)                       \
    X(LPALDISTANCEMODEL, alDistanceModel)             \
    X(LPALGENBUFFERS, alGenBuffers)                   \
    X(LPALDELETEBUFFERS, alDeleteBuffers)             \
    X(LPALBUFFERDATA, alBufferData)                   \
    X(LPALGENSOURCES, alGenSources)                   \
    X(LPALDELETESOURCES, alDeleteSources)             \
    X(LPALSOURCEI, alSourcei)                         \
    X(LPALSOURCEF, alSourcef)                         \
    X(LPALSOURCE3F, alSource3f)                       \
    X(LPALGETSOURCEI, alGetSourcei)                   \
    X(LPALSOURCEPLAY, alSourcePlay)                   \
    X(LPALSOURCEPAUSE, alSourcePause)                 \
    X(LPALSOURCESTOP, alSourceStop)                   \
    X(LPALSOURCEREWIND, alSourceRewind)               \
    X(LPALLISTENER3F, alListener3f)                   \
    X(LPALLISTENERFV, alListenerfv)

#define DSAL_DECLARE_ENTRY(type, name) type name;
struct DsalApi {
    DSAL_ENTRY_POINTS(DSAL_DECLARE_ENTRY)
};
#undef DSAL_DECLARE_ENTRY

// The functions that follow a change of the audio output, in this order; any of
// them may be null (the library or the device lacks the extension).
struct DsalFollowApi {
    LPALCISEXTENSIONPRESENT alcIsExtensionPresent;
    LPALCGETPROCADDRESS alcGetProcAddress;
    LPALCGETINTEGERV alcGetIntegerv;
    LPALCGETSTRING alcGetString;
    LPALCREOPENDEVICESOFT alcReopenDeviceSOFT;
    LPALCEVENTISSUPPORTEDSOFT alcEventIsSupportedSOFT;
    LPALCEVENTCONTROLSOFT alcEventControlSOFT;
    LPALCEVENTCALLBACKSOFT alcEventCallbackSOFT;
};

// A millisecond clock that wraps at 2^32.
typedef uint32_t (*DsalClock)(void);
// A function of the loaded library, to be cast to its own type.
typedef void (*DsalProc)(void);

// 1 when the table is loaded (now or before): "OpenAL32.dll", else "soft_oal.dll",
// then the 22 names in order. 0 when neither library loads or an entry point is
// missing; the table then stays unloaded.
int dsal_load(void);
// Installs a table and marks it loaded. A null table, or one with a null entry, is
// refused and changes nothing.
void dsal_set_api(const DsalApi* api);
// The loaded table, or null.
const DsalApi* dsal_get_api(void);
// A further function of the loaded library by name; null without a library (a table
// installed with dsal_set_api has none) or a null name.
DsalProc dsal_get_proc(const char* name);

// 1 with the shared device and context held by one more user; 0 when the library,
// the device or the context cannot be had (nothing is then held).
int dsal_ctx_acquire(void);
// Drops one user; the last one disables the device events, makes no context current,
// destroys the context and closes the device. Nothing without users.
void dsal_ctx_release(void);
// The device follow step, once per main-loop pass (the music window's pump): reopens
// the device on the current default output when it changed or went away. Nothing
// without users or without the reopen extension.
void dsal_ctx_poll(void);
// OpenAL's event callback (it runs on OpenAL's own thread): marks the device changed
// for a new default playback device or the removal of ours; nothing else.
void dsal_on_event(ALCenum eventType, ALCenum deviceType, ALCdevice* device, ALCsizei length,
                   const ALCchar* message, void* userParam);

// --- test seams (nothing in the game calls them) ---
// Installs the follow functions (null: none) and the clock (null: GetTickCount); later
// acquisitions use them instead of looking the functions up.
void dsal_set_follow_api(const DsalFollowApi* fx, DsalClock clock);
// Marks the device changed, as the callback does, for the two followed event types.
void dsal_follow_test_event(ALCenum eventType);
// Reopen attempts so far.
int dsal_follow_reopens(void);
// Back to the state before the first load: releases every user's hold on the device,
// unloads the library and forgets the table, the follow functions and the clock.
void dsal_test_reset(void);
// The two library names the loader tries (null restores "OpenAL32.dll" and
// "soft_oal.dll"); kept until dsal_test_reset.
void dsal_test_library_names(const char* first, const char* second);

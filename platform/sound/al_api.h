// The OpenAL types, constants and entry-point types the sound layer calls, declared
// here on every build (the library is loaded at run time, never linked).
#pragma once

#include <cstdint>

// Gives callers the types, numbers and function-pointer signatures they need to drive OpenAL
// through addresses looked up at run time. The AL names act on sources, buffers and the listener
// of the current context, while the ALC names act on devices and contexts. A caller opens a
// device, creates a context on it and makes that context current before AL calls have anything to
// work on. The compiler cannot check these declarations against the library, so a wrong width,
// value or parameter order would build and then fail at run time.
typedef char ALboolean;
typedef char ALchar;
typedef int ALint;
typedef unsigned int ALuint;
typedef int ALsizei;
typedef int ALenum;
typedef float ALfloat;
typedef void ALvoid;

// Both structs stay incomplete, so callers can only hold pointers to them; the library owns the
// objects behind them.
typedef struct ALCdevice ALCdevice;
typedef struct ALCcontext ALCcontext;
typedef char ALCboolean;
typedef char ALCchar;
typedef int ALCint;
typedef int ALCsizei;
typedef int ALCenum;
typedef void ALCvoid;

#define AL_NONE 0
#define AL_FALSE 0
#define AL_TRUE 1
#define AL_NO_ERROR 0
#define AL_SOURCE_RELATIVE 0x202
#define AL_POSITION 0x1004
#define AL_LOOPING 0x1007
#define AL_BUFFER 0x1009
#define AL_GAIN 0x100A
#define AL_ORIENTATION 0x100F
#define AL_SOURCE_STATE 0x1010
// A new source is in AL_INITIAL. A paused source keeps its place for the next play call, while a
// stopped one starts from the beginning unless an offset is set.
#define AL_INITIAL 0x1011
#define AL_PLAYING 0x1012
#define AL_PAUSED 0x1013
#define AL_STOPPED 0x1014
#define AL_BUFFERS_QUEUED 0x1015
#define AL_BUFFERS_PROCESSED 0x1016
#define AL_REFERENCE_DISTANCE 0x1020
#define AL_ROLLOFF_FACTOR 0x1021
#define AL_MAX_DISTANCE 0x1023
#define AL_BYTE_OFFSET 0x1026
#define AL_FORMAT_MONO8 0x1100
#define AL_FORMAT_MONO16 0x1101
#define AL_FORMAT_STEREO8 0x1102
#define AL_FORMAT_STEREO16 0x1103
#define AL_INVERSE_DISTANCE_CLAMPED 0xD002

#define ALC_FALSE 0
#define ALC_TRUE 1
// ALC numbers overlap AL ones, as 0x1012 is also AL_PLAYING, so a value only has a meaning
// together with the call it is passed to.
#define ALC_DEFAULT_ALL_DEVICES_SPECIFIER 0x1012
#define ALC_ALL_DEVICES_SPECIFIER 0x1013
// ALC_EXT_disconnect
#define ALC_CONNECTED 0x313
// ALC_SOFT_system_events
#define ALC_PLAYBACK_DEVICE_SOFT 0x19D4
#define ALC_EVENT_TYPE_DEFAULT_DEVICE_CHANGED_SOFT 0x19D6
#define ALC_EVENT_TYPE_DEVICE_REMOVED_SOFT 0x19D8
#define ALC_EVENT_SUPPORTED_SOFT 0x19D9

// The 22 entry points both sound users call.
typedef ALCdevice* (*LPALCOPENDEVICE)(const ALCchar* deviceName);
typedef ALCboolean (*LPALCCLOSEDEVICE)(ALCdevice* device);
typedef ALCcontext* (*LPALCCREATECONTEXT)(ALCdevice* device, const ALCint* attributes);
typedef ALCboolean (*LPALCMAKECONTEXTCURRENT)(ALCcontext* context);
typedef void (*LPALCDESTROYCONTEXT)(ALCcontext* context);
// Returns the stored error and clears it, so a caller reads it once before an operation to be sure
// that the next result belongs to that operation.
typedef ALenum (*LPALGETERROR)(void);
typedef void (*LPALDISTANCEMODEL)(ALenum model);
typedef void (*LPALGENBUFFERS)(ALsizei n, ALuint* buffers);
typedef void (*LPALDELETEBUFFERS)(ALsizei n, const ALuint* buffers);
typedef void (*LPALBUFFERDATA)(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq);
typedef void (*LPALGENSOURCES)(ALsizei n, ALuint* sources);
typedef void (*LPALDELETESOURCES)(ALsizei n, const ALuint* sources);
typedef void (*LPALSOURCEI)(ALuint source, ALenum param, ALint value);
typedef void (*LPALSOURCEF)(ALuint source, ALenum param, ALfloat value);
typedef void (*LPALSOURCE3F)(ALuint source, ALenum param, ALfloat x, ALfloat y, ALfloat z);
typedef void (*LPALGETSOURCEI)(ALuint source, ALenum param, ALint* value);
typedef void (*LPALSOURCEPLAY)(ALuint source);
typedef void (*LPALSOURCEPAUSE)(ALuint source);
typedef void (*LPALSOURCESTOP)(ALuint source);
typedef void (*LPALSOURCEREWIND)(ALuint source);
typedef void (*LPALLISTENER3F)(ALenum param, ALfloat x, ALfloat y, ALfloat z);
typedef void (*LPALLISTENERFV)(ALenum param, const ALfloat* values);

// The streaming queue of the music window.
typedef void (*LPALSOURCEQUEUEBUFFERS)(ALuint source, ALsizei n, const ALuint* buffers);
typedef void (*LPALSOURCEUNQUEUEBUFFERS)(ALuint source, ALsizei n, ALuint* buffers);

// The optional functions that follow a change of the audio output.
typedef ALCboolean (*LPALCISEXTENSIONPRESENT)(ALCdevice* device, const ALCchar* name);
typedef void* (*LPALCGETPROCADDRESS)(ALCdevice* device, const ALCchar* name);
typedef void (*LPALCGETINTEGERV)(ALCdevice* device, ALCenum param, ALCsizei size, ALCint* values);
typedef const ALCchar* (*LPALCGETSTRING)(ALCdevice* device, ALCenum param);
// Moves an open device to another output while its contexts, sources and buffers stay valid, so
// sounds need not be loaded again.
typedef ALCboolean (*LPALCREOPENDEVICESOFT)(ALCdevice* device, const ALCchar* deviceName,
                                           const ALCint* attributes);
typedef void (*ALCEVENTPROCTYPESOFT)(ALCenum eventType, ALCenum deviceType, ALCdevice* device,
                                     ALCsizei length, const ALCchar* message, void* userParam);
typedef ALCenum (*LPALCEVENTISSUPPORTEDSOFT)(ALCenum eventType, ALCenum deviceType);
typedef ALCboolean (*LPALCEVENTCONTROLSOFT)(ALCsizei count, const ALCenum* events, ALCboolean enable);
typedef void (*LPALCEVENTCALLBACKSOFT)(ALCEVENTPROCTYPESOFT callback, void* userParam);

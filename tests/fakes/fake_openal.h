// A fake OpenAL for the sound layer's tests: the 22-entry table, the streaming queue
// functions, the device-follow functions and a millisecond clock. Sources and buffers
// behave as OpenAL's do (states, byte offsets, queues); playback moves only when a
// test says so. One instance at a time; it installs itself into the loader.
#pragma once

#include "platform/sound/dsal.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct FakeAlSource {
    ALint state = AL_INITIAL;
    ALuint buffer = 0;          // the buffer bound with AL_BUFFER
    ALint looping = AL_FALSE;
    ALint relative = AL_FALSE;
    ALint offset = 0;           // byte offset of the play position
    float gain = 1.0f;
    int gainSends = 0;          // AL_GAIN calls
    float rolloff = 1.0f;
    float referenceDistance = 1.0f;
    float maxDistance = 3.4e38f;
    float pos[3] = {0, 0, 0};
    std::vector<ALuint> queue;  // the streaming queue, oldest first
    int processed = 0;          // leading queue entries finished while playing
    int plays = 0;              // alSourcePlay calls
};

struct FakeAlBuffer {
    ALenum format = 0;
    std::vector<uint8_t> data;
    ALsizei frequency = 0;
};

class FakeOpenAL {
public:
    // Resets the loader and installs the fake table; the destructor resets the loader.
    FakeOpenAL();
    ~FakeOpenAL();
    FakeOpenAL(const FakeOpenAL&) = delete;
    FakeOpenAL& operator=(const FakeOpenAL&) = delete;
    static FakeOpenAL& Current();

    static DsalApi Table();
    // The follow functions of a device that offers reopening, system events,
    // ALC_EXT_disconnect and the default-name query as asked (the extensions it
    // reports follow the same choice).
    DsalFollowApi Follow(bool reopen, bool events, bool disconnect, bool names);
    static uint32_t Clock();
    static void QueueInstall(LPALSOURCEQUEUEBUFFERS* queue, LPALSOURCEUNQUEUEBUFFERS* unqueue);

    // A playing source moves on by bytes; at the end of its buffer it wraps when
    // looping, else stops.
    void Advance(ALuint source, ALint bytes);
    // A playing streamed source finishes n more queued buffers; with all finished it stops.
    void Finish(ALuint source, int n);

    FakeAlSource& Source(ALuint name) { return sources.at(name); }
    const FakeAlBuffer& Buffer(ALuint name) const { return buffers.at(name); }
    // The one source created by the code under test (fails when there are several).
    FakeAlSource& OnlySource();

    // Device and context.
    int opens = 0, closes = 0, contexts = 0, destroys = 0, currents = 0;
    bool failOpen = false, failContext = false, failMakeCurrent = false;
    ALenum distanceModel = 0;
    // Names and errors.
    std::map<ALuint, FakeAlSource> sources;
    std::map<ALuint, FakeAlBuffer> buffers;
    ALuint nextName = 1;
    ALuint lastSource = 0, lastBuffer = 0;  // the newest names made
    bool failGenSources = false, failGenBuffers = false;
    ALenum error = AL_NO_ERROR;
    int misuses = 0;            // calls OpenAL would refuse (bad name, bad state)
    // Listener.
    float listenerPos[3] = {0, 0, 0};
    float listenerOrientation[6] = {0, 0, -1, 0, 1, 0};
    // Device following.
    uint32_t now = 0;
    ALCint connected = 1;
    bool answerConnected = true;   // false: alcGetIntegerv leaves the value unwritten
    std::string defaultDevice = "Speakers";
    int listQueries = 0;           // ALC_ALL_DEVICES_SPECIFIER queries
    bool reopenFails = false;
    int reopenCalls = 0;
    ALCEVENTPROCTYPESOFT callback = nullptr;
    bool eventsEnabled = false;
    bool eventsSupported = true;
    std::set<std::string> extensions;

private:
    static FakeOpenAL* s_current;
};

// The fake OpenAL: every entry point works on the one current FakeOpenAL.
#include "fakes/fake_openal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Simulates an audio library as plain data: the free functions find the living instance through F
// and read or change its maps, counters and failure switches, so a test can script an outcome
// beforehand and inspect the effects afterwards. The constructor registers the instance and gives
// the loader a table of these functions, and the destructor undoes both. Src resolves source names
// for the source calls and records bad ones. Sound makes no progress by itself: Advance moves a
// source with a bound buffer and Finish moves one with a queue, and the state queries then report
// the result.
FakeOpenAL* FakeOpenAL::s_current = nullptr;

namespace {

FakeOpenAL& F() {
    return FakeOpenAL::Current();
}

// The fake device and context are addresses nobody dereferences.
char s_device, s_context;
ALCdevice* FakeDevice() {
    return reinterpret_cast<ALCdevice*>(&s_device);
}

// Callers return at once on null, so a bad name changes nothing but the misuse count and the
// pending error. The pointer goes into a std::map and stays valid while other sources are added.
FakeAlSource* Src(ALuint name) {
    auto it = F().sources.find(name);
    if (it == F().sources.end()) {
        ++F().misuses;
        F().error = 0xA001;  // AL_INVALID_NAME
        return nullptr;
    }
    return &it->second;
}

// An unbound source has buffer 0, and generated names start at 1, so the lookup misses and gives
// 0. A bound buffer without data also gives 0, and Advance treats both alike.
ALsizei BoundBytes(const FakeAlSource& s) {
    auto it = F().buffers.find(s.buffer);
    return it == F().buffers.end() ? 0 : (ALsizei)it->second.data.size();
}

ALCdevice* alcOpenDevice(const ALCchar*) {
    // Counted before the failure switch is read, so opens is the number of attempts, not of
    // successes.
    ++F().opens;
    return F().failOpen ? nullptr : FakeDevice();
}
ALCboolean alcCloseDevice(ALCdevice*) {
    ++F().closes;
    return ALC_TRUE;
}
ALCcontext* alcCreateContext(ALCdevice*, const ALCint*) {
    ++F().contexts;
    return F().failContext ? nullptr : reinterpret_cast<ALCcontext*>(&s_context);
}
ALCboolean alcMakeContextCurrent(ALCcontext* ctx) {
    // Passing null detaches the context: it is not counted in currents and succeeds even with
    // failMakeCurrent set. A refused call with a real context is counted.
    if (ctx)
        ++F().currents;
    return ctx && F().failMakeCurrent ? ALC_FALSE : ALC_TRUE;
}
void alcDestroyContext(ALCcontext*) {
    ++F().destroys;
}
ALenum alGetError() {
    ALenum e = F().error;
    // Reading clears the error, so a second call in a row returns AL_NO_ERROR.
    F().error = AL_NO_ERROR;
    return e;
}
void alDistanceModel(ALenum model) {
    F().distanceModel = model;
}
void alGenBuffers(ALsizei n, ALuint* out) {
    if (F().failGenBuffers) {
        // A scripted failure leaves the output array unwritten and uses up no names.
        F().error = 0xA005;  // AL_OUT_OF_MEMORY
        return;
    }
    for (ALsizei i = 0; i < n; ++i) {
        // Buffers and sources draw from one counter: two buffers get 1 and 2, the next source gets
        // 3. A source name passed where a buffer is expected is therefore not found and shows up
        // as a misuse.
        out[i] = F().lastBuffer = F().nextName++;
        F().buffers[out[i]] = FakeAlBuffer{};
    }
}
void alDeleteBuffers(ALsizei n, const ALuint* names) {
    for (ALsizei i = 0; i < n; ++i) {
        for (auto& s : F().sources)
            if (s.second.buffer == names[i])
                ++F().misuses;  // OpenAL refuses to delete a buffer in use
        // erase returns 0 for a name that is not in the map, so deleting the same buffer twice
        // counts as a misuse.
        if (F().buffers.erase(names[i]) == 0)
            ++F().misuses;
    }
}
void alBufferData(ALuint name, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq) {
    auto it = F().buffers.find(name);
    if (it == F().buffers.end()) {
        ++F().misuses;
        return;
    }
    const uint8_t* p = static_cast<const uint8_t*>(data);
    it->second.format = format;
    // The bytes are copied, so the caller may reuse or free its memory afterwards, and earlier
    // contents are replaced whole.
    it->second.data.assign(p, p + size);
    it->second.frequency = freq;
}
void alGenSources(ALsizei n, ALuint* out) {
    if (F().failGenSources) {
        F().error = 0xA005;
        return;
    }
    for (ALsizei i = 0; i < n; ++i) {
        out[i] = F().lastSource = F().nextName++;
        F().sources[out[i]] = FakeAlSource{};
    }
}
void alDeleteSources(ALsizei n, const ALuint* names) {
    for (ALsizei i = 0; i < n; ++i)
        if (F().sources.erase(names[i]) == 0)
            ++F().misuses;
}
void alSourcei(ALuint name, ALenum param, ALint value) {
    FakeAlSource* s = Src(name);
    if (!s)
        return;
    switch (param) {
    case AL_BUFFER:
        // A playing or paused source keeps its buffer; the code under test has to stop or rewind
        // it before binding another one or detaching with 0.
        if (s->state == AL_PLAYING || s->state == AL_PAUSED) {
            ++F().misuses;
            return;
        }
        s->buffer = (ALuint)value;
        // Binding a buffer ends streaming use, so the queue and both progress values start afresh.
        // Otherwise a new sound would begin at the old offset.
        s->queue.clear();
        s->processed = 0;
        s->offset = 0;
        break;
    case AL_LOOPING: s->looping = value; break;
    case AL_SOURCE_RELATIVE: s->relative = value; break;
    case AL_BYTE_OFFSET: s->offset = value; break;
    default: ++F().misuses;
    }
}
void alSourcef(ALuint name, ALenum param, ALfloat value) {
    FakeAlSource* s = Src(name);
    if (!s)
        return;
    switch (param) {
    case AL_GAIN:
        s->gain = value;
        // Counts sends even when the value is unchanged, so a test can detect redundant gain
        // updates.
        ++s->gainSends;
        break;
    case AL_ROLLOFF_FACTOR: s->rolloff = value; break;
    case AL_REFERENCE_DISTANCE: s->referenceDistance = value; break;
    case AL_MAX_DISTANCE: s->maxDistance = value; break;
    default: ++F().misuses;
    }
}
void alSource3f(ALuint name, ALenum param, ALfloat x, ALfloat y, ALfloat z) {
    FakeAlSource* s = Src(name);
    if (!s)
        return;
    // Only the position is modelled as a three-float source property; another parameter is counted
    // and leaves the source untouched.
    if (param != AL_POSITION) {
        ++F().misuses;
        return;
    }
    s->pos[0] = x, s->pos[1] = y, s->pos[2] = z;
}
void alGetSourcei(ALuint name, ALenum param, ALint* value) {
    FakeAlSource* s = Src(name);
    if (!s)
        return;
    switch (param) {
    case AL_SOURCE_STATE: *value = s->state; break;
    case AL_LOOPING: *value = s->looping; break;
    // Only a playing or paused source has a position to report.
    case AL_BYTE_OFFSET: *value = s->state == AL_PLAYING || s->state == AL_PAUSED ? s->offset : 0; break;
    case AL_BUFFERS_QUEUED: *value = (ALint)s->queue.size(); break;
    // A stopped source reports its whole queue as processed, whatever the counter says. With three
    // buffers queued and one finished, the answer is 1 while playing and 3 after a stop.
    case AL_BUFFERS_PROCESSED: *value = s->state == AL_STOPPED ? (ALint)s->queue.size() : s->processed; break;
    case AL_BUFFER: *value = (ALint)s->buffer; break;
    // The output is left unwritten for an unknown parameter, as it is for a bad source name.
    default: ++F().misuses;
    }
}
void alSourcePlay(ALuint name) {
    FakeAlSource* s = Src(name);
    if (!s)
        return;
    ++s->plays;
    if (s->state == AL_PLAYING)
        s->offset = 0;  // playing again restarts
    // Starting from stopped or initial plays the queue from its first entry, so earlier progress
    // is dropped. A paused source resumes with both its offset and its processed count kept.
    if (s->state == AL_STOPPED || s->state == AL_INITIAL)
        s->processed = 0;
    s->state = AL_PLAYING;
}
// Pausing a source that is not playing is silently ignored and not counted as a misuse.
void alSourcePause(ALuint name) {
    if (FakeAlSource* s = Src(name); s && s->state == AL_PLAYING)
        s->state = AL_PAUSED;
}
void alSourceStop(ALuint name) {
    // A source that has not been played stays in its initial state, so its queued buffers do not
    // turn into processed ones. The queue survives a stop, and the processed counter is left alone
    // because a stopped source does not use it.
    if (FakeAlSource* s = Src(name); s && s->state != AL_INITIAL) {
        s->state = AL_STOPPED;
        s->offset = 0;
    }
}
void alSourceRewind(ALuint name) {
    if (FakeAlSource* s = Src(name)) {
        // Unlike a stop, this leaves no queue entry processed, so nothing can be unqueued until
        // the source has played or been stopped again.
        s->state = AL_INITIAL;
        s->offset = 0;
        s->processed = 0;
    }
}
void alListener3f(ALenum param, ALfloat x, ALfloat y, ALfloat z) {
    if (param != AL_POSITION) {
        ++F().misuses;
        return;
    }
    F().listenerPos[0] = x, F().listenerPos[1] = y, F().listenerPos[2] = z;
}
void alListenerfv(ALenum param, const ALfloat* v) {
    if (param != AL_ORIENTATION) {
        ++F().misuses;
        return;
    }
    // Copies six floats, the forward vector and then the up vector, so v must point to at least
    // that many.
    memcpy(F().listenerOrientation, v, sizeof(F().listenerOrientation));
}

void alSourceQueueBuffers(ALuint name, ALsizei n, const ALuint* names) {
    FakeAlSource* s = Src(name);
    if (!s)
        return;
    for (ALsizei i = 0; i < n; ++i) {
        if (!F().buffers.count(names[i]))
            ++F().misuses;
        // Appending keeps the oldest first, the order in which unqueueing returns them. A buffer
        // added to a stopped source counts as processed right away.
        s->queue.push_back(names[i]);
    }
}
void alSourceUnqueueBuffers(ALuint name, ALsizei n, ALuint* out) {
    FakeAlSource* s = Src(name);
    if (!s)
        return;
    // The same rule as the AL_BUFFERS_PROCESSED query, so a caller that unqueues exactly the
    // reported number is accepted.
    ALint done = s->state == AL_STOPPED ? (ALint)s->queue.size() : s->processed;
    // All or nothing: asking for 3 when 2 are finished removes none and leaves the output
    // unwritten.
    if (n > done) {
        ++F().misuses;  // only finished buffers can be taken off
        return;
    }
    for (ALsizei i = 0; i < n; ++i)
        out[i] = s->queue[(size_t)i];
    s->queue.erase(s->queue.begin(), s->queue.begin() + n);
    // The removed entries were the leading processed ones, so the counter drops with them: 3
    // processed less 2 taken leaves 1. In the stopped state the queue length serves as the count,
    // and the next play resets the counter.
    if (s->state != AL_STOPPED)
        s->processed -= n;
}

ALCboolean alcIsExtensionPresent(ALCdevice*, const ALCchar* name) {
    return F().extensions.count(name) ? ALC_TRUE : ALC_FALSE;
}
ALCboolean alcReopenDeviceSOFT(ALCdevice*, const ALCchar*, const ALCint*) {
    ++F().reopenCalls;
    return F().reopenFails ? ALC_FALSE : ALC_TRUE;
}
ALCenum alcEventIsSupportedSOFT(ALCenum, ALCenum deviceType) {
    // Support is reported for playback devices alone, and the event type asked about does not
    // matter.
    return F().eventsSupported && deviceType == ALC_PLAYBACK_DEVICE_SOFT ? ALC_EVENT_SUPPORTED_SOFT : 0;
}
ALCboolean alcEventControlSOFT(ALCsizei count, const ALCenum*, ALCboolean enable) {
    // Events count as enabled only if one call enables exactly two types. A disabling call clears
    // the flag whatever its count.
    F().eventsEnabled = enable && count == 2;
    return ALC_TRUE;
}
void alcEventCallbackSOFT(ALCEVENTPROCTYPESOFT callback, void*) {
    // Stored and not called here; a test fires a device event by calling the pointer itself.
    F().callback = callback;
}
void* alcGetProcAddress(ALCdevice*, const ALCchar* name) {
    std::string n = name;
    if (n == "alcReopenDeviceSOFT")
        return reinterpret_cast<void*>(alcReopenDeviceSOFT);
    return nullptr;
}
void alcGetIntegerv(ALCdevice*, ALCenum param, ALCsizei, ALCint* values) {
    // For a different parameter, or with answerConnected off, the value keeps what the caller put
    // there, so the caller's own initial value decides.
    if (param == ALC_CONNECTED && F().answerConnected)
        *values = F().connected;
}
const ALCchar* alcGetString(ALCdevice* device, ALCenum param) {
    // Only queries without a device are answered; one with a device gets null.
    if (device)
        return nullptr;
    if (param == ALC_ALL_DEVICES_SPECIFIER) {
        ++F().listQueries;
        // A list of strings, each ended by a zero, with an empty string as the end mark. The
        // literal's implicit terminator provides that last zero.
        return "Speakers\0Headphones\0";
    }
    // The pointer belongs to defaultDevice and may dangle once a test assigns a new name, so
    // callers have to copy the text if they keep it.
    return param == ALC_DEFAULT_ALL_DEVICES_SPECIFIER ? F().defaultDevice.c_str() : nullptr;
}

}  // namespace

FakeOpenAL::FakeOpenAL() {
    // Set before the table is installed, because each fake entry aborts when there is no current
    // instance.
    s_current = this;
    dsal_test_reset();
    DsalApi table = Table();
    dsal_set_api(&table);
}

FakeOpenAL::~FakeOpenAL() {
    // The loader is reset while the instance is still registered, so a fake entry reached during
    // the reset would still find it.
    dsal_test_reset();
    s_current = nullptr;
}

FakeOpenAL& FakeOpenAL::Current() {
    if (!s_current) {
        fprintf(stderr, "the fake OpenAL was called with no FakeOpenAL alive\n");
        abort();
    }
    return *s_current;
}

DsalApi FakeOpenAL::Table() {
    DsalApi t{};
// Entry and function share a name, so the loader's own list fills the table. An entry added to
// that list without a fake of the same name fails to compile.
#define FAKE_AL_ENTRY(type, name) t.name = ::name;
    DSAL_ENTRY_POINTS(FAKE_AL_ENTRY)
#undef FAKE_AL_ENTRY
    return t;
}

DsalFollowApi FakeOpenAL::Follow(bool reopen, bool events, bool disconnect, bool names) {
    // Cleared first so that a second call describes a new device instead of adding to the previous
    // one.
    extensions.clear();
    if (reopen)
        extensions.insert("ALC_SOFT_reopen_device");
    if (events)
        extensions.insert("ALC_SOFT_system_events");
    if (disconnect)
        extensions.insert("ALC_EXT_disconnect");
    DsalFollowApi fx{};
    fx.alcIsExtensionPresent = ::alcIsExtensionPresent;
    fx.alcGetProcAddress = ::alcGetProcAddress;
    fx.alcGetIntegerv = ::alcGetIntegerv;
    // Without names the pointer is null, which stands for a library that lacks the query. The
    // disconnect choice changes only the reported extension, since alcGetIntegerv is supplied
    // either way.
    fx.alcGetString = names ? ::alcGetString : nullptr;
    fx.alcReopenDeviceSOFT = reopen ? ::alcReopenDeviceSOFT : nullptr;
    if (events) {
        fx.alcEventIsSupportedSOFT = ::alcEventIsSupportedSOFT;
        fx.alcEventControlSOFT = ::alcEventControlSOFT;
        fx.alcEventCallbackSOFT = ::alcEventCallbackSOFT;
    }
    return fx;
}

// Static, so it fits a plain function pointer. Time stands still until a test changes now.
uint32_t FakeOpenAL::Clock() {
    return F().now;
}

void FakeOpenAL::QueueInstall(LPALSOURCEQUEUEBUFFERS* queue, LPALSOURCEUNQUEUEBUFFERS* unqueue) {
    *queue = ::alSourceQueueBuffers;
    *unqueue = ::alSourceUnqueueBuffers;
}

// An unknown name throws from the map lookup instead of counting as a misuse, since the mistake is
// then in the test.
void FakeOpenAL::Advance(ALuint name, ALint bytes) {
    FakeAlSource& s = Source(name);
    if (s.state != AL_PLAYING)
        return;
    ALsizei size = BoundBytes(s);
    s.offset += bytes;
    // With 100 bytes bound and the offset at 90, moving on by 30 gives 120: a looping source
    // continues at 20, another stops at 0. With size 0 there is no end to reach, so the offset
    // just grows; this also keeps the modulo from dividing by zero.
    if (size > 0 && s.offset >= size) {
        if (s.looping) {
            s.offset %= size;
        } else {
            s.state = AL_STOPPED;
            s.offset = 0;
        }
    }
}

void FakeOpenAL::Finish(ALuint name, int n) {
    FakeAlSource& s = Source(name);
    if (s.state != AL_PLAYING)
        return;
    s.processed += n;
    // Capped at the queue length: with three queued and one processed, finishing 5 gives 3 and
    // stops the source. A playing source with an empty queue stops at once, like a stream that has
    // run dry.
    if (s.processed >= (int)s.queue.size()) {
        s.processed = (int)s.queue.size();
        s.state = AL_STOPPED;
    }
}

FakeAlSource& FakeOpenAL::OnlySource() {
    // The expectation records a failure but does not leave the function, so with several sources
    // the test goes on with the one that has the lowest name.
    EXPECT_EQ(sources.size(), 1u);
    return sources.begin()->second;
}

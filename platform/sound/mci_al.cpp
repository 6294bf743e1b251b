// The MCI music window on OpenAL: Ogg Vorbis decoded in two-second chunks and
// streamed through one source with a queue of 16 buffers.
#include "platform/sound/mci_al.h"

#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "platform/sound/dsal.h"
#include "platform/sound/dsound8.h"
#include "platform/sound/vorbis.h"
#include "platform/window/sdlw_window.h"

#include <cstdlib>
#include <cstring>

namespace {

const int kBuffers = 16;
const int kMaxVolume = 1000;
const int kMinRate = 4000;
const int kMaxRate = 192000;

// The one music window; its address is the handle the game holds.
struct MciAlWindow {
    char szTag[8];
    HWND hParent;
    DWORD dwStyle;            // only MCIWNDF_NOTIFYMODE is looked at
    LPARAM nNotifiedMode;     // the last mode told to the parent
    LPARAM nMode;             // MCI_MODE_*
    int bOpen;
    int nVolume;              // 0..1000
    KorVorbis* pDecoder;
    int nChannels;            // 1 or 2
    int nRate;                // 4000..192000 Hz
    int bEndOfStream;         // the decoder has returned everything
    int bContextHeld;         // one reference of the shared OpenAL context is ours
    ALuint alSource;
    ALuint alBuffers[kBuffers];
    short* pSamples;          // one chunk of interleaved 16-bit samples
    int nChunkSamples;        // channels x rate x 2: two seconds
};

MciAlWindow g_mci = {"MCI_AL", nullptr, 0, MCI_MODE_NOT_READY, MCI_MODE_NOT_READY, 0, kMaxVolume,
                     nullptr, 0, 0, 0, 0, 0, {}, nullptr, 0};
int g_mci_muted;                 // music muted while the window is in the background
const DsalApi* A;                // the OpenAL table, taken at each open
LPALSOURCEQUEUEBUFFERS Q;        // looked up once
LPALSOURCEUNQUEUEBUFFERS Q_unqueue;
MciAlQueueInstall q_test_install;
MciAlSendFn s_send = sdlw_SendMessageA;

HWND Handle() {
    return reinterpret_cast<HWND>(&g_mci);
}

ALint SourceInt(ALenum param) {
    ALint value = 0;
    A->alGetSourcei(g_mci.alSource, param, &value);
    return value;
}

void SendGain() {
    A->alSourcef(g_mci.alSource, AL_GAIN, g_mci_muted ? 0.0f : g_mci.nVolume / (float)kMaxVolume);
}

void Notify() {
    if (!(g_mci.dwStyle & MCIWNDF_NOTIFYMODE) || g_mci.nMode == g_mci.nNotifiedMode)
        return;
    g_mci.nNotifiedMode = g_mci.nMode;
    // The parent is the game's window: sending reaches its procedure directly.
    s_send(g_mci.hParent, MCIWNDM_NOTIFYMODE, reinterpret_cast<WPARAM>(Handle()), g_mci.nMode);
}

bool HaveQueueFunctions() {
    if (Q && Q_unqueue)
        return true;
    if (q_test_install) {
        q_test_install(&Q, &Q_unqueue);
    } else {
        Q = reinterpret_cast<LPALSOURCEQUEUEBUFFERS>(dsal_get_proc("alSourceQueueBuffers"));
        Q_unqueue = reinterpret_cast<LPALSOURCEUNQUEUEBUFFERS>(dsal_get_proc("alSourceUnqueueBuffers"));
    }
    return Q && Q_unqueue;
}

void mci_close() {
    if (g_mci.bOpen) {
        A->alSourceStop(g_mci.alSource);
        A->alSourcei(g_mci.alSource, AL_BUFFER, 0);
        A->alDeleteSources(1, &g_mci.alSource);
        A->alDeleteBuffers(kBuffers, g_mci.alBuffers);
        KorVorbis_Close(g_mci.pDecoder);
        g_mci.pDecoder = nullptr;
        free(g_mci.pSamples);
        g_mci.pSamples = nullptr;
        g_mci.bOpen = 0;
    }
    if (g_mci.bContextHeld) {
        dsal_ctx_release();
        g_mci.bContextHeld = 0;
    }
    g_mci.nMode = g_mci.nNotifiedMode = MCI_MODE_NOT_READY;
}

// The stem of path (up to the last '.' after the last separator) with ".ogg".
bool OggName(const char* path, char* out, size_t size) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            base = p + 1;
    const char* dot = strrchr(base, '.');
    size_t stem = dot ? (size_t)(dot - path) : strlen(path);
    if (stem + 5 > size)
        return false;
    memcpy(out, path, stem);
    memcpy(out + stem, ".ogg", 5);
    return true;
}

KorVorbis* OpenDecoder(const char* name) {
    char path[KOR_PATH_SIZE];
    if (!*KorPath_ResolveRead(path, sizeof(path), name))
        return nullptr;
    FILE* f = kor_fopen_original(path, "rb");
    if (!f)
        return nullptr;
    KorVorbis* v = KorVorbis_OpenFile(f);  // the decoder closes f
    if (!v)
        fclose(f);
    return v;
}

LRESULT mci_open(const char* path) {
    mci_close();
    char name[KOR_PATH_SIZE];
    if (!path || !OggName(path, name, sizeof(name)))
        return MCIERR_FILE_NOT_FOUND;
    if (!g_mci.bContextHeld) {
        if (!dsal_ctx_acquire())
            return MCIERR_FILE_NOT_FOUND;
        g_mci.bContextHeld = 1;
    }
    A = dsal_get_api();
    if (!A || !HaveQueueFunctions())
        return MCIERR_FILE_NOT_FOUND;
    KorVorbis* v = OpenDecoder(name);
    if (!v)
        return MCIERR_FILE_NOT_FOUND;
    // Bounded as the wave reader bounds sounds, before the chunk is sized from them.
    int channels = 0, rate = 0;
    KorVorbis_Info(v, &channels, &rate);
    if (channels < 1 || channels > 2 || rate < kMinRate || rate > kMaxRate) {
        KorVorbis_Close(v);
        return MCIERR_FILE_NOT_FOUND;
    }
    int chunk = channels * rate * 2;
    short* samples = static_cast<short*>(malloc((size_t)chunk * sizeof(short)));
    if (!samples) {
        KorVorbis_Close(v);
        return MCIERR_FILE_NOT_FOUND;
    }
    A->alGetError();
    ALuint source = 0;
    A->alGenSources(1, &source);
    bool ok = A->alGetError() == AL_NO_ERROR;
    if (ok) {
        A->alGenBuffers(kBuffers, g_mci.alBuffers);
        ok = A->alGetError() == AL_NO_ERROR;
        if (!ok)
            A->alDeleteSources(1, &source);
    }
    if (!ok) {
        KorVorbis_Close(v);
        free(samples);
        return MCIERR_FILE_NOT_FOUND;
    }
    g_mci.pDecoder = v;
    g_mci.nChannels = channels;
    g_mci.nRate = rate;
    g_mci.pSamples = samples;
    g_mci.nChunkSamples = chunk;
    g_mci.alSource = source;
    A->alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    A->alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    A->alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    A->alSourcei(source, AL_LOOPING, AL_FALSE);
    g_mci.bOpen = 1;
    g_mci.bEndOfStream = 0;
    SendGain();
    return 0;
}

// Decodes the next chunk into buffer and queues it: 1, or 0 at the end of the stream.
int mci_fill(ALuint buffer) {
    if (g_mci.bEndOfStream)
        return 0;
    int n = 0;
    while (n < g_mci.nChunkSamples) {
        int got = KorVorbis_Read(g_mci.pDecoder, g_mci.pSamples + n, (g_mci.nChunkSamples - n) / g_mci.nChannels);
        if (got <= 0) {
            g_mci.bEndOfStream = 1;
            break;
        }
        n += got * g_mci.nChannels;
    }
    if (n == 0)
        return 0;
    A->alBufferData(buffer, g_mci.nChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, g_mci.pSamples,
                    (ALsizei)(n * (int)sizeof(short)), g_mci.nRate);
    Q(g_mci.alSource, 1, &buffer);
    return 1;
}

// Refills the buffers OpenAL has finished, or all 16 on an empty queue; the number
// of buffers queued afterwards. Once the stream has no more to give, the rest of the
// finished buffers are taken off too: left queued, they would be played again when
// the source is restarted.
int mci_refill() {
    bool more = true;
    for (ALint processed = SourceInt(AL_BUFFERS_PROCESSED); processed > 0; --processed) {
        ALuint buffer = 0;
        Q_unqueue(g_mci.alSource, 1, &buffer);
        if (more && !mci_fill(buffer))
            more = false;
    }
    if (SourceInt(AL_BUFFERS_QUEUED) == 0) {
        for (ALuint buffer : g_mci.alBuffers)
            if (!mci_fill(buffer))
                break;
    }
    return SourceInt(AL_BUFFERS_QUEUED);
}

void mci_play() {
    ALint state = SourceInt(AL_SOURCE_STATE);
    if (g_mci.bEndOfStream && state != AL_PLAYING && state != AL_PAUSED) {
        A->alSourceStop(g_mci.alSource);
        for (ALint queued = SourceInt(AL_BUFFERS_QUEUED); queued > 0; --queued) {
            ALuint buffer = 0;
            Q_unqueue(g_mci.alSource, 1, &buffer);
        }
        A->alSourcei(g_mci.alSource, AL_BUFFER, 0);
        KorVorbis_Rewind(g_mci.pDecoder);
        g_mci.bEndOfStream = 0;
    }
    if (mci_refill() > 0)
        A->alSourcePlay(g_mci.alSource);
    g_mci.nMode = MCI_MODE_PLAY;
}

void mci_focus(int focused) {
    int muted = 0;
    if (focused) {
        dsal_set_focus(1);
    } else if (KorSet_Int("audio.mute_in_background")) {
        dsal_set_focus(0);
        muted = 1;
    } else {
        return;  // muting in the background is off: both stay as they are
    }
    if (muted == g_mci_muted)
        return;
    g_mci_muted = muted;
    if (g_mci.bOpen)
        SendGain();
}

LRESULT SetVolume(LPARAM volume) {
    if (volume < 0 || volume > kMaxVolume)
        return MCIERR_OUTOFRANGE;
    if (!g_mci.bOpen)
        return MCIERR_INVALID_DEVICE_ID;
    g_mci.nVolume = (int)volume;
    SendGain();
    return 0;
}

}  // namespace

HWND MciAl_CreateA(HWND parent, HINSTANCE, DWORD style, LPCSTR file) {
    mci_close();
    g_mci.nMode = g_mci.nNotifiedMode = MCI_MODE_NOT_READY;
    g_mci.hParent = parent;
    g_mci.dwStyle = style;
    g_mci.nVolume = kMaxVolume;
    if (file)
        mci_open(file);
    return Handle();
}

LRESULT MciAl_SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != Handle())
        return s_send(window, message, wParam, lParam);
    switch (message) {
    case MCIWNDM_SETVOLUME:
        return SetVolume(lParam);
    case MCIWNDM_OPENA:
        return mci_open(reinterpret_cast<const char*>(lParam));
    case MCI_CLOSE:
        mci_close();
        return 0;
    case MCI_PLAY:
    case MCI_STOP:
    case MCI_PAUSE:
    case MCI_RESUME:
        break;
    default:
        return 0;
    }
    if (!g_mci.bOpen)
        return MCIERR_INVALID_DEVICE_ID;
    if (message == MCI_PLAY) {
        mci_play();
    } else if (message == MCI_STOP) {
        if (SourceInt(AL_SOURCE_STATE) == AL_PLAYING)
            A->alSourcePause(g_mci.alSource);  // PLAY continues from here
        g_mci.nMode = MCI_MODE_STOP;
    } else if (message == MCI_PAUSE) {
        if (g_mci.nMode == MCI_MODE_PLAY) {
            A->alSourcePause(g_mci.alSource);
            g_mci.nMode = MCI_MODE_PAUSE;
        }
    } else if (g_mci.nMode == MCI_MODE_PAUSE) {
        mci_refill();
        A->alSourcePlay(g_mci.alSource);
        g_mci.nMode = MCI_MODE_PLAY;
    }
    Notify();
    return 0;
}

void MciAl_Pump(void) {
    sdlw_focus_hook = mci_focus;
    dsal_ctx_poll();
    if (!g_mci.bOpen || g_mci.nMode != MCI_MODE_PLAY)
        return;
    int queued = mci_refill();
    if (SourceInt(AL_SOURCE_STATE) == AL_PLAYING)
        return;
    if (queued > 0) {
        A->alSourcePlay(g_mci.alSource);  // the source ran dry and resumes
        return;
    }
    g_mci.nMode = MCI_MODE_STOP;
    Notify();
}

void MciAl_TestSetQueueApi(MciAlQueueInstall install) {
    q_test_install = install;
    Q = nullptr;
    Q_unqueue = nullptr;
}

void MciAl_TestSetSend(MciAlSendFn send) {
    s_send = send ? send : sdlw_SendMessageA;
}

// The source reader on FFmpeg: libavformat reads the local file through our own I/O
// (so no protocol, network or otherwise, and no second file is ever opened),
// libavcodec decodes the first audio stream and libswresample turns each decoded
// frame into 16-bit interleaved PCM in the stream's own channels and rate.
#include "compat/mf/mf_local.h"
#include "compat/mf/mf_object.h"
#include "compat/mf/mf_posix.h"
#include "compat/mf/mf_sample.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

// Turns a local file path into a reader that hands out blocks of 16-bit PCM. The factory at the
// end opens the file and its container; the caller then sets a PCM type, which creates the
// decoder, and calls ReadSample until a flag reports the end or an error. Each read gets a frame
// through NextFrame, and FrameToSample converts it and stamps it from the running frame count. The
// current channels and rate start from the container and follow the decoded frames. End and
// failure are remembered, so later reads repeat the flag without calling FFmpeg.
const int kIoBufferSize = 64 * 1024;
const LONGLONG kHnsPerSecond = 10000000;

int File_Read(void* opaque, uint8_t* buf, int size) {
    FILE* file = static_cast<FILE*>(opaque);
    // A short read is passed on as it is. The end or an error is reported only by a call that gets
    // no bytes at all, so bytes read just before it still reach the demuxer.
    size_t n = fread(buf, 1, static_cast<size_t>(size), file);
    if (n > 0) {
        return static_cast<int>(n);
    }
    return ferror(file) ? AVERROR(EIO) : AVERROR_EOF;
}

int64_t File_Seek(void* opaque, int64_t offset, int whence) {
    FILE* file = static_cast<FILE*>(opaque);
    // This asks for the file size and is not a move, so the position must stay where it is.
    if (whence & AVSEEK_SIZE) {
        struct stat st;
        return fstat(fileno(file), &st) == 0 ? static_cast<int64_t>(st.st_size) : AVERROR(EIO);
    }
    // fseeko knows only the plain SEEK_ values, so FFmpeg's extra flag bit is removed first.
    whence &= ~AVSEEK_FORCE;
    if (fseeko(file, static_cast<off_t>(offset), whence) != 0) {
        return AVERROR(errno);
    }
    return static_cast<int64_t>(ftello(file));
}

// Demuxers that would open a further file or URL named inside the input (playlists,
// concatenation lists, image sequences) are refused here.
int Io_RefuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

// An audio subtype: the wave format tag in the first field of the PCM subtype's base.
GUID Mf_AudioSubtype(uint32_t waveTag) {
    // Only Data1 differs between these subtypes: tag 0x0055 gives the PCM GUID with Data1 set to
    // 0x00000055 and the other fields kept.
    GUID subtype = MFAudioFormat_PCM;
    subtype.Data1 = waveTag;
    return subtype;
}

// One packet and one frame are reused by all reads, so calls on the same reader must not overlap.
// The pointers start as null because Open can stop halfway and leaves the cleanup to the
// destructor.
class MfSourceReader final : public MfObject<IMFSourceReader> {
public:
    // Opens the file and its container; an HRESULT for the first failure.
    HRESULT Open(const std::string& path);

    HRESULT STDMETHODCALLTYPE GetStreamSelection(DWORD, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetStreamSelection(DWORD dwStreamIndex, BOOL fSelected) override;
    HRESULT STDMETHODCALLTYPE GetNativeMediaType(DWORD, DWORD, IMFMediaType**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCurrentMediaType(DWORD dwStreamIndex, IMFMediaType** ppMediaType) override;
    HRESULT STDMETHODCALLTYPE SetCurrentMediaType(DWORD dwStreamIndex, DWORD* pdwReserved,
                                                  IMFMediaType* pMediaType) override;
    HRESULT STDMETHODCALLTYPE SetCurrentPosition(REFGUID, REFPROPVARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReadSample(DWORD dwStreamIndex, DWORD dwControlFlags, DWORD* pdwActualStreamIndex,
                                         DWORD* pdwStreamFlags, LONGLONG* pllTimestamp,
                                         IMFSample** ppSample) override;
    HRESULT STDMETHODCALLTYPE Flush(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetServiceForStream(DWORD, REFGUID, REFIID, LPVOID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPresentationAttribute(DWORD, REFGUID, PROPVARIANT*) override {
        return E_NOTIMPL;
    }

private:
    ~MfSourceReader() override;
    bool Answers(REFIID riid) const override { return riid == IID_IMFSourceReader; }
    // The audio stream a reader index names: S_OK, MF_E_INVALIDSTREAMNUMBER for an
    // index past the streams, MF_E_INVALIDREQUEST for a stream that is not the first
    // audio stream (the only one this reader decodes).
    HRESULT CheckAudioIndex(DWORD index) const;
    HRESULT OpenDecoder();
    // The next decoded frame into m_pFrame: 1, 0 at the end, or a negative FFmpeg error.
    int NextFrame();
    HRESULT FrameToSample(IMFSample** ppSample);

    FILE* m_pFile = nullptr;
    AVIOContext* m_pIo = nullptr;
    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pDecoder = nullptr;  // null until a PCM type is set
    SwrContext* m_pSwr = nullptr;          // made for the first frame and each change
    AVPacket* m_pPacket = nullptr;
    AVFrame* m_pFrame = nullptr;
    int m_nAudio = -1;                     // index of the first audio stream, -1 for none
    std::vector<bool> m_selected;          // per stream
    UINT32 m_nChannels = 0;                // the current type's channels and rate
    UINT32 m_nRate = 0;
    // Compared only while m_pSwr is set; a null m_pSwr forces a new converter whatever these two
    // hold.
    int m_nSwrFormat = -1;                 // the sample format and layout m_pSwr converts from
    AVChannelLayout m_swrLayout{};
    bool m_bDraining = false;              // the decoder has been told the input ended
    bool m_bEnded = false;
    bool m_bFailed = false;
    uint64_t m_nFramesOut = 0;             // frames delivered, for the time stamps
};

// The order matters: the container is closed while its I/O context still exists, and the FILE goes
// last because the I/O callbacks use it. FFmpeg's free functions accept null members, so a
// half-opened reader can be destroyed too.
MfSourceReader::~MfSourceReader() {
    swr_free(&m_pSwr);
    av_channel_layout_uninit(&m_swrLayout);
    avcodec_free_context(&m_pDecoder);
    avformat_close_input(&m_pFormat);
    if (m_pIo != nullptr) {
        // The buffer is freed through the context because libavformat may have replaced the one
        // allocated in Open. Freeing the context does not free it.
        av_freep(&m_pIo->buffer);
        avio_context_free(&m_pIo);
    }
    av_packet_free(&m_pPacket);
    av_frame_free(&m_pFrame);
    if (m_pFile != nullptr) {
        fclose(m_pFile);
    }
}

// On failure nothing made so far is undone here, except a buffer that no context owns yet; the
// caller must release the reader. A file without audio still opens with S_OK, and m_nAudio stays
// -1 for CheckAudioIndex to report.
HRESULT MfSourceReader::Open(const std::string& path) {
    // The e asks for close-on-exec, so child programs do not inherit the descriptor.
    m_pFile = fopen(path.c_str(), "rbe");
    if (m_pFile == nullptr) {
        return MfError_FromErrno(errno);
    }
    struct stat st;
    if (fstat(fileno(m_pFile), &st) != 0) {
        return MfError_FromErrno(errno);
    }
    // Opening a directory for reading can succeed in fopen and fail only at the first read, so it
    // is turned away here with a clear error.
    if (S_ISDIR(st.st_mode)) {
        return MfError_FromErrno(EISDIR);
    }
    m_pPacket = av_packet_alloc();
    m_pFrame = av_frame_alloc();
    uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    if (m_pPacket == nullptr || m_pFrame == nullptr || buffer == nullptr) {
        // No context owns the buffer yet, so the destructor would not find it. av_free accepts
        // null, whichever of the three allocations failed.
        av_free(buffer);
        return E_OUTOFMEMORY;
    }
    m_pIo = avio_alloc_context(buffer, kIoBufferSize, 0, m_pFile, File_Read, nullptr, File_Seek);
    if (m_pIo == nullptr) {
        av_free(buffer);
        return E_OUTOFMEMORY;
    }
    m_pFormat = avformat_alloc_context();
    if (m_pFormat == nullptr) {
        return E_OUTOFMEMORY;
    }
    m_pFormat->pb = m_pIo;
    // Tells libavformat that the I/O context is ours, so closing the input leaves it for the
    // destructor.
    m_pFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
    m_pFormat->io_open = Io_RefuseOpen;
    // The name only helps to guess the container; it is never opened by FFmpeg.
    if (avformat_open_input(&m_pFormat, path.c_str(), nullptr, nullptr) < 0) {
        return MF_E_UNSUPPORTED_BYTESTREAM_TYPE;  // avformat_open_input freed the context
    }
    // Some containers give no full parameters in their header. This call reads ahead to fill them
    // in, so the channels and rate are taken only afterwards.
    if (avformat_find_stream_info(m_pFormat, nullptr) < 0) {
        return MF_E_UNSUPPORTED_BYTESTREAM_TYPE;
    }
    m_selected.assign(m_pFormat->nb_streams, true);
    for (unsigned i = 0; i < m_pFormat->nb_streams; ++i) {
        const AVCodecParameters* par = m_pFormat->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            m_nAudio = static_cast<int>(i);
            // Unknown or negative values become 0; ReadSample then takes the real ones from the
            // first frame and reports a type change.
            m_nChannels = par->ch_layout.nb_channels > 0 ? static_cast<UINT32>(par->ch_layout.nb_channels) : 0;
            m_nRate = par->sample_rate > 0 ? static_cast<UINT32>(par->sample_rate) : 0;
            break;
        }
    }
    return S_OK;
}

HRESULT MfSourceReader::CheckAudioIndex(DWORD index) const {
    // Tested before the range check, since this special value is not a real index and would
    // otherwise count as past the streams.
    if (index == MF_SOURCE_READER_FIRST_AUDIO_STREAM) {
        return m_nAudio >= 0 ? S_OK : MF_E_INVALIDSTREAMNUMBER;
    }
    if (index >= m_selected.size()) {
        return MF_E_INVALIDSTREAMNUMBER;
    }
    // Success means m_nAudio is a valid index, which the callers rely on when they use it on the
    // stream arrays.
    return static_cast<int>(index) == m_nAudio ? S_OK : MF_E_INVALIDREQUEST;
}

HRESULT MfSourceReader::SetStreamSelection(DWORD dwStreamIndex, BOOL fSelected) {
    if (dwStreamIndex == MF_SOURCE_READER_ALL_STREAMS) {
        // Keeps the size and overwrites each entry, so later index checks still match the streams
        // of the file.
        m_selected.assign(m_selected.size(), fSelected != FALSE);
        return S_OK;
    }
    DWORD index = dwStreamIndex;
    if (index == MF_SOURCE_READER_FIRST_AUDIO_STREAM) {
        if (m_nAudio < 0) {
            return MF_E_INVALIDSTREAMNUMBER;
        }
        index = static_cast<DWORD>(m_nAudio);
    }
    if (index >= m_selected.size()) {
        return MF_E_INVALIDSTREAMNUMBER;
    }
    // Selection only decides whether ReadSample accepts the audio stream. NextFrame drops the
    // packets of other streams whether they are selected or not.
    m_selected[index] = fSelected != FALSE;
    return S_OK;
}

HRESULT MfSourceReader::GetCurrentMediaType(DWORD dwStreamIndex, IMFMediaType** ppMediaType) {
    if (ppMediaType == nullptr) {
        return E_POINTER;
    }
    *ppMediaType = nullptr;
    HRESULT hr = CheckAudioIndex(dwStreamIndex);
    if (FAILED(hr)) {
        return hr;
    }
    IMFMediaType* type = nullptr;
    hr = MFCreateMediaType(&type);
    if (FAILED(hr)) {
        return hr;
    }
    type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
    // Before a PCM type is set the answer names the compressed format by the container's tag;
    // afterwards it describes what ReadSample delivers. Channels and rate are the current ones in
    // both cases.
    if (m_pDecoder != nullptr) {
        type->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
        type->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16);
    } else {
        type->SetGUID(MF_MT_SUBTYPE, Mf_AudioSubtype(m_pFormat->streams[m_nAudio]->codecpar->codec_tag));
    }
    type->SetUINT32(MF_MT_AUDIO_NUM_CHANNELS, m_nChannels);
    type->SetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, m_nRate);
    *ppMediaType = type;
    return S_OK;
}

// Accepts only 16-bit PCM. Setting a type again keeps the existing decoder and its position in the
// stream.
HRESULT MfSourceReader::SetCurrentMediaType(DWORD dwStreamIndex, DWORD*, IMFMediaType* pMediaType) {
    if (pMediaType == nullptr) {
        return E_POINTER;
    }
    HRESULT hr = CheckAudioIndex(dwStreamIndex);
    if (FAILED(hr)) {
        return hr;
    }
    GUID major = GUID_NULL;
    GUID subtype = GUID_NULL;
    UINT32 bits = 0;
    if (FAILED(pMediaType->GetGUID(MF_MT_MAJOR_TYPE, &major)) || major != MFMediaType_Audio ||
        FAILED(pMediaType->GetGUID(MF_MT_SUBTYPE, &subtype)) || subtype != MFAudioFormat_PCM ||
        FAILED(pMediaType->GetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, &bits)) || bits != 16) {
        return MF_E_INVALIDMEDIATYPE;
    }
    // The decoder keeps the stream's channels and rate; a type asking for others is refused.
    UINT32 value = 0;
    // A missing channel count or rate is accepted, as the failed lookup skips the comparison. For
    // a stream with 2 channels at 44100 Hz, a type asking for 48000 Hz is refused.
    if ((SUCCEEDED(pMediaType->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, &value)) && value != m_nChannels) ||
        (SUCCEEDED(pMediaType->GetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, &value)) && value != m_nRate)) {
        return MF_E_INVALIDMEDIATYPE;
    }
    return m_pDecoder != nullptr ? S_OK : OpenDecoder();
}

HRESULT MfSourceReader::OpenDecoder() {
    const AVCodecParameters* par = m_pFormat->streams[m_nAudio]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (codec == nullptr) {
        return MF_E_TOPO_CODEC_NOT_FOUND;
    }
    // Held in a local until it is open, because a non-null m_pDecoder tells the other methods that
    // PCM is set. After a failure the reader is unchanged and a type can be set again.
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    if (decoder == nullptr) {
        return E_OUTOFMEMORY;
    }
    if (avcodec_parameters_to_context(decoder, par) < 0 || avcodec_open2(decoder, codec, nullptr) < 0) {
        avcodec_free_context(&decoder);
        return MF_E_TOPO_CODEC_NOT_FOUND;
    }
    m_pDecoder = decoder;
    return S_OK;
}

// Asks the decoder for a frame first and reads a packet only when it wants more input, since one
// packet can yield several frames or none.
int MfSourceReader::NextFrame() {
    for (;;) {
        int ret = avcodec_receive_frame(m_pDecoder, m_pFrame);
        if (ret == 0) {
            return 1;
        }
        if (ret == AVERROR_EOF) {
            return 0;
        }
        if (ret != AVERROR(EAGAIN) && ret != AVERROR_INVALIDDATA) {
            return ret;
        }
        // Once draining, no more input can come, so a decoder that still asks for some is taken as
        // finished. Without this the loop would read past the end again.
        if (ret == AVERROR(EAGAIN) && m_bDraining) {
            return 0;
        }
        if (ret == AVERROR_INVALIDDATA) {
            continue;  // a damaged frame is dropped, as a player would
        }
        ret = av_read_frame(m_pFormat, m_pPacket);
        if (ret == AVERROR_EOF) {
            m_bDraining = true;
            // The null packet starts draining: the decoder now gives out the frames it held back
            // and then reports the end.
            avcodec_send_packet(m_pDecoder, nullptr);
            continue;
        }
        if (ret < 0) {
            return ret;
        }
        if (m_pPacket->stream_index == m_nAudio) {
            ret = avcodec_send_packet(m_pDecoder, m_pPacket);
            // The decoder keeps its own reference to what it needs, so the packet must be released
            // here before the next read reuses it.
            av_packet_unref(m_pPacket);
            // A packet the decoder cannot read is skipped; anything else is an error.
            if (ret < 0 && ret != AVERROR_INVALIDDATA) {
                return ret;
            }
        } else {
            av_packet_unref(m_pPacket);
        }
    }
}

// Needs a decoded frame in m_pFrame, and m_nChannels and m_nRate already set to that frame's
// non-zero values. ReadSample ensures both and releases the frame afterwards.
HRESULT MfSourceReader::FrameToSample(IMFSample** ppSample) {
    AVChannelLayout& layout = m_pFrame->ch_layout;
    // A rate change is not tested here; ReadSample frees the converter for that, which makes the
    // first condition true.
    if (m_pSwr == nullptr || m_nSwrFormat != m_pFrame->format ||
        av_channel_layout_compare(&m_swrLayout, &layout) != 0) {
        swr_free(&m_pSwr);
        av_channel_layout_uninit(&m_swrLayout);
        // Input and output share layout and rate, so only the sample format changes and no
        // resampling takes place.
        if (swr_alloc_set_opts2(&m_pSwr, &layout, AV_SAMPLE_FMT_S16, m_pFrame->sample_rate, &layout,
                                static_cast<AVSampleFormat>(m_pFrame->format), m_pFrame->sample_rate, 0,
                                nullptr) < 0 ||
            swr_init(m_pSwr) < 0) {
            swr_free(&m_pSwr);
            return E_FAIL;
        }
        m_nSwrFormat = m_pFrame->format;
        if (av_channel_layout_copy(&m_swrLayout, &layout) < 0) {
            swr_free(&m_pSwr);
            return E_OUTOFMEMORY;
        }
    }
    // Frames and channels come from the decoder: check the buffer size in 64 bits.
    uint64_t bytes = static_cast<uint64_t>(m_pFrame->nb_samples) * m_nChannels * 2;
    // The sign is tested separately because a negative count turns into a huge unsigned number. A
    // usual frame of 1024 samples in 2 channels needs 1024 * 2 * 2 = 4096 bytes.
    if (m_pFrame->nb_samples < 0 || bytes > 0x7FFFFFFFu) {
        return E_FAIL;
    }
    std::vector<BYTE> pcm(static_cast<size_t>(bytes));
    // Interleaved output has a single plane, so one pointer is enough. The input uses
    // extended_data, which also covers planar audio with more channels than the frame's fixed
    // pointer array holds.
    uint8_t* out[1] = {pcm.data()};
    int frames = swr_convert(m_pSwr, out, m_pFrame->nb_samples, const_cast<const uint8_t**>(m_pFrame->extended_data),
                             m_pFrame->nb_samples);
    if (frames < 0) {
        return E_FAIL;
    }
    pcm.resize(static_cast<size_t>(frames) * m_nChannels * 2);
    // Times come from the total count, so rounding does not add up. At 44100 Hz with 1024 frames a
    // block, each duration is 232199, yet the third block starts at 464399 and not at 464398.
    LONGLONG time = static_cast<LONGLONG>(m_nFramesOut * kHnsPerSecond / m_nRate);
    LONGLONG duration = static_cast<LONGLONG>(static_cast<uint64_t>(frames) * kHnsPerSecond / m_nRate);
    m_nFramesOut += static_cast<uint64_t>(frames);
    return MfSample_Create(std::move(pcm), time, duration, ppSample);
}

// Bad arguments and calls in the wrong state give a failing HRESULT; once reading starts, the end
// and decoding errors come as S_OK with a flag and no sample. Callers must therefore check the
// flags as well as the result.
HRESULT MfSourceReader::ReadSample(DWORD dwStreamIndex, DWORD, DWORD* pdwActualStreamIndex, DWORD* pdwStreamFlags,
                                   LONGLONG* pllTimestamp, IMFSample** ppSample) {
    if (pdwStreamFlags == nullptr || ppSample == nullptr) {
        return E_POINTER;
    }
    *pdwStreamFlags = 0;
    *ppSample = nullptr;
    HRESULT hr = CheckAudioIndex(dwStreamIndex);
    if (FAILED(hr)) {
        return hr;
    }
    if (!m_selected[m_nAudio] || m_pDecoder == nullptr) {
        return MF_E_INVALIDREQUEST;
    }
    if (pdwActualStreamIndex != nullptr) {
        *pdwActualStreamIndex = static_cast<DWORD>(m_nAudio);
    }
    // Set ahead for the returns without a sample: at the end it is the time just after the last
    // delivered frame.
    if (pllTimestamp != nullptr) {
        *pllTimestamp = m_nRate > 0 ? static_cast<LONGLONG>(m_nFramesOut * kHnsPerSecond / m_nRate) : 0;
    }
    if (m_bFailed) {
        *pdwStreamFlags = MF_SOURCE_READERF_ERROR;
        return S_OK;
    }
    if (m_bEnded) {
        *pdwStreamFlags = MF_SOURCE_READERF_ENDOFSTREAM;
        return S_OK;
    }
    int got = NextFrame();
    if (got == 0) {
        m_bEnded = true;
        *pdwStreamFlags = MF_SOURCE_READERF_ENDOFSTREAM;
        return S_OK;
    }
    if (got < 0) {
        m_bFailed = true;
        *pdwStreamFlags = MF_SOURCE_READERF_ERROR;
        return S_OK;
    }
    UINT32 channels = static_cast<UINT32>(m_pFrame->ch_layout.nb_channels);
    UINT32 rate = static_cast<UINT32>(m_pFrame->sample_rate);
    if (channels == 0 || rate == 0) {
        m_bFailed = true;
        av_frame_unref(m_pFrame);
        *pdwStreamFlags = MF_SOURCE_READERF_ERROR;
        return S_OK;
    }
    if (channels != m_nChannels || rate != m_nRate) {
        // The block comes in the new format, with the flag that says so.
        m_nChannels = channels;
        m_nRate = rate;
        *pdwStreamFlags = MF_SOURCE_READERF_CURRENTMEDIATYPECHANGED;
        // The old converter was built for the previous rate or channels, so FrameToSample must
        // make a new one.
        swr_free(&m_pSwr);
    }
    // Computed again because m_nRate may just have changed, so that it equals the time stamped on
    // the sample.
    if (pllTimestamp != nullptr) {
        *pllTimestamp = static_cast<LONGLONG>(m_nFramesOut * kHnsPerSecond / m_nRate);
    }
    hr = FrameToSample(ppSample);
    av_frame_unref(m_pFrame);
    if (FAILED(hr)) {
        m_bFailed = true;
        *pdwStreamFlags |= MF_SOURCE_READERF_ERROR;
    }
    return S_OK;
}

}  // namespace

// The attributes are ignored. The out pointer is cleared before the later checks, so it is null
// after each failure past the argument check.
HRESULT MFCreateSourceReaderFromURL(LPCWSTR pwszURL, IMFAttributes*, IMFSourceReader** ppSourceReader) {
    if (ppSourceReader == nullptr || pwszURL == nullptr) {
        return E_POINTER;
    }
    *ppSourceReader = nullptr;
    if (!MfPlatform_Started()) {
        return MF_E_PLATFORM_NOT_INITIALIZED;
    }
    std::string path;
    if (!MfText_ToUtf8(pwszURL, &path) || path.empty()) {
        return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    }
    MfSourceReader* reader = new (std::nothrow) MfSourceReader();
    if (reader == nullptr) {
        return E_OUTOFMEMORY;
    }
    HRESULT hr = reader->Open(path);
    if (FAILED(hr)) {
        // Releasing the reader frees whatever Open had already acquired.
        reader->Release();
        return hr;
    }
    *ppSourceReader = reader;
    return S_OK;
}

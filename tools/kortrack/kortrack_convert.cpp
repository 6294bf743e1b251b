// One conversion: the source reader's PCM through libvorbis into a temporary Ogg file
// that replaces the output only when everything succeeded.
#include "kortrack.h"

#include <vorbis/vorbisenc.h>

#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

namespace {

const int kExitInput = 3;
const int kExitDecode = 4;
const int kExitOutput = 5;
const int kExitEncoder = 6;
// The output's buffer: pages go to the file in few large writes.
const size_t kFileBuffer = 256 * 1024;
const char kNoDecoder[] = "no decoder for the music (Windows N needs the Media Feature Pack)";

// The encoder's and the stream's states, with what has been set up of them.
struct KortrackEncoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool bInfo = false;
    bool bComment = false;
    bool bDsp = false;
    bool bBlock = false;
    bool bStream = false;
};

void KortrackEncoder_Clear(KortrackEncoder* enc) {
    if (enc->bStream) {
        ogg_stream_clear(&enc->stream);
    }
    if (enc->bBlock) {
        vorbis_block_clear(&enc->block);
    }
    if (enc->bDsp) {
        vorbis_dsp_clear(&enc->dsp);
    }
    if (enc->bComment) {
        vorbis_comment_clear(&enc->comment);
    }
    if (enc->bInfo) {
        vorbis_info_clear(&enc->info);
    }
}

// Sets up the VBR encoder and writes the three header packets on pages of their own,
// so that the audio starts on a new page. 0, or the exit code after its message.
int KortrackEncoder_Start(KortrackEncoder* enc, UINT32 channels, UINT32 rate, float quality, FILE* file) {
    vorbis_info_init(&enc->info);
    enc->bInfo = true;
    if (vorbis_encode_init_vbr(&enc->info, static_cast<long>(channels), static_cast<long>(rate), quality) != 0) {
        return Kortrack_Fail(kExitEncoder, "encoder set-up failed", S_OK);
    }
    vorbis_comment_init(&enc->comment);
    enc->bComment = true;
    vorbis_comment_add_tag(&enc->comment, "ENCODER", KORTRACK_ENCODER_TAG);
    if (vorbis_analysis_init(&enc->dsp, &enc->info) != 0) {
        return Kortrack_Fail(kExitEncoder, "encoder set-up failed", S_OK);
    }
    enc->bDsp = true;
    vorbis_block_init(&enc->dsp, &enc->block);
    enc->bBlock = true;
    ogg_stream_init(&enc->stream, KORTRACK_SERIAL);
    enc->bStream = true;
    ogg_packet id, comments, setup;
    if (vorbis_analysis_headerout(&enc->dsp, &enc->comment, &id, &comments, &setup) != 0) {
        return Kortrack_Fail(kExitEncoder, "encoder set-up failed", S_OK);
    }
    if (ogg_stream_packetin(&enc->stream, &id) != 0 || ogg_stream_packetin(&enc->stream, &comments) != 0 ||
        ogg_stream_packetin(&enc->stream, &setup) != 0) {
        return Kortrack_Fail(kExitEncoder, "encoder failed", S_OK);
    }
    if (!Kortrack_WritePages(&enc->stream, file, true)) {
        return Kortrack_Fail(kExitOutput, "write failed", S_OK);
    }
    return 0;
}

// Exit code of the encoder's drain after a message; 0 when it succeeded.
int KortrackEncoder_Drain(KortrackEncoder* enc, FILE* file) {
    int drained = Kortrack_DrainEncoder(&enc->dsp, &enc->block, &enc->stream, file);
    if (drained < 0) {
        return Kortrack_Fail(kExitOutput, "write failed", S_OK);
    }
    if (drained == 0) {
        return Kortrack_Fail(kExitEncoder, "encoder failed", S_OK);
    }
    return 0;
}

// Encodes the queued blocks in order up to the end of the stream, which it ends, or
// to the first failure, the reading's or its own. 0, or the exit code after its message.
int KortrackEncoder_Run(KortrackEncoder* enc, KortrackQueue* queue, UINT32 channels, FILE* file) {
    for (;;) {
        KortrackBlock block = KortrackQueue_Pop(queue);
        if (block.nCode != 0) {
            return Kortrack_Fail(block.nCode, block.pMessage, block.hr);
        }
        if (block.bEnd) {
            vorbis_analysis_wrote(&enc->dsp, 0);
            int code = KortrackEncoder_Drain(enc, file);
            if (code != 0) {
                return code;
            }
            if (!Kortrack_WritePages(&enc->stream, file, true)) {
                return Kortrack_Fail(kExitOutput, "write failed", S_OK);
            }
            return 0;
        }
        // Each decoded block goes in as one write, as the encoder's start depends on
        // how much it has been given when it first has enough.
        int frames = static_cast<int>(block.nFrames);
        float** planes = vorbis_analysis_buffer(&enc->dsp, frames);
        for (UINT32 c = 0; c < channels; ++c) {
            memcpy(planes[c], block.pcm.data() + static_cast<size_t>(c) * block.nFrames,
                   static_cast<size_t>(block.nFrames) * sizeof(float));
        }
        vorbis_analysis_wrote(&enc->dsp, frames);
        KortrackQueue_Recycle(queue, std::move(block.pcm));
        int code = KortrackEncoder_Drain(enc, file);
        if (code != 0) {
            return code;
        }
    }
}

KortrackBlock KortrackBlock_Failure(int code, const char* message, HRESULT hr) {
    KortrackBlock block;
    block.nCode = code;
    block.pMessage = message;
    block.hr = hr;
    return block;
}

// One decoded sample as a block of planar floats; a partial frame at its end is
// dropped. A failure block when the sample cannot be read.
KortrackBlock KortrackBlock_FromSample(IMFSample* sample, UINT32 channels, KortrackQueue* queue) {
    IMFMediaBuffer* buffer = nullptr;
    HRESULT hr = sample->ConvertToContiguousBuffer(&buffer);
    if (FAILED(hr)) {
        return KortrackBlock_Failure(kExitDecode, "reading a decoded block failed", hr);
    }
    BYTE* data = nullptr;
    DWORD length = 0;
    hr = buffer->Lock(&data, nullptr, &length);
    if (FAILED(hr)) {
        buffer->Release();
        return KortrackBlock_Failure(kExitDecode, "reading a decoded block failed", hr);
    }
    KortrackBlock block;
    DWORD frameBytes = 2 * channels;
    if (data != nullptr && length >= frameBytes) {
        block.nFrames = length / frameBytes;  // at most 2^31 - 1, as the analysis takes an int
        block.pcm = KortrackQueue_Spare(queue);
        block.pcm.resize(static_cast<size_t>(block.nFrames) * channels);
        for (UINT32 c = 0; c < channels; ++c) {
            float* plane = block.pcm.data() + static_cast<size_t>(c) * block.nFrames;
            const BYTE* p = data + 2 * c;
            for (uint32_t f = 0; f < block.nFrames; ++f, p += frameBytes) {
                int16_t value = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
                plane[f] = value / 32768.0f;
            }
        }
    }
    buffer->Unlock();
    buffer->Release();
    return block;
}

// Reads every block of the first audio stream into the queue, in order, up to the end
// of the stream or the failure that stops the reading (which it queues too), or until
// the encoder stops. *pFrames counts the frames read.
void Kortrack_ReadBlocks(IMFSourceReader* reader, UINT32 channels, KortrackQueue* queue, uint64_t* pFrames) {
    for (;;) {
        DWORD flags = 0;
        IMFSample* sample = nullptr;
        HRESULT hr = reader->ReadSample(MF_SOURCE_READER_FIRST_AUDIO_STREAM, 0, nullptr, &flags, nullptr, &sample);
        if (FAILED(hr) || (flags & MF_SOURCE_READERF_CURRENTMEDIATYPECHANGED)) {
            if (sample != nullptr) {
                sample->Release();
            }
            KortrackQueue_Push(queue, FAILED(hr) ? KortrackBlock_Failure(kExitDecode, "decoding failed", hr)
                                                 : KortrackBlock_Failure(kExitDecode,
                                                                         "the audio format changed part way", S_OK));
            return;
        }
        if (sample != nullptr) {
            KortrackBlock block = KortrackBlock_FromSample(sample, channels, queue);
            sample->Release();
            if (block.nCode != 0) {
                KortrackQueue_Push(queue, std::move(block));
                return;
            }
            *pFrames += block.nFrames;
            if (block.nFrames > 0 && !KortrackQueue_Push(queue, std::move(block))) {
                return;
            }
        }
        if (flags & MF_SOURCE_READERF_ENDOFSTREAM) {
            KortrackBlock end;
            end.bEnd = true;
            if (*pFrames == 0) {
                end = KortrackBlock_Failure(kExitDecode, "the music file decoded to nothing", S_OK);
            }
            KortrackQueue_Push(queue, std::move(end));
            return;
        }
        if (flags & MF_SOURCE_READERF_ERROR) {
            KortrackQueue_Push(queue, KortrackBlock_Failure(kExitDecode, "decoder reported an error", S_OK));
            return;
        }
    }
}

// Decodes on this thread and encodes on another, so that the two overlap. 0, or the
// exit code after its message.
int KortrackEncoder_Pipe(KortrackEncoder* enc, IMFSourceReader* reader, UINT32 channels, FILE* file,
                         uint64_t* pFrames) {
    KortrackQueue queue;
    int code = 0;
    std::thread encoder;
    try {
        encoder = std::thread([&] {
            code = KortrackEncoder_Run(enc, &queue, channels, file);
            KortrackQueue_Stop(&queue);
        });
    } catch (const std::system_error&) {
        return Kortrack_Fail(kExitEncoder, "encoder failed", S_OK);
    }
    Kortrack_ReadBlocks(reader, channels, &queue, pFrames);
    encoder.join();
    return code;
}

// Selects the first audio stream alone and asks for 16-bit PCM from it; the format
// the reader then gives.
HRESULT Kortrack_SelectPcm(IMFSourceReader* reader, UINT32* pChannels, UINT32* pRate, UINT32* pBits) {
    HRESULT hr = reader->SetStreamSelection(MF_SOURCE_READER_ALL_STREAMS, FALSE);
    if (SUCCEEDED(hr)) {
        hr = reader->SetStreamSelection(MF_SOURCE_READER_FIRST_AUDIO_STREAM, TRUE);
    }
    if (FAILED(hr)) {
        return hr;
    }
    IMFMediaType* requested = nullptr;
    hr = MFCreateMediaType(&requested);
    if (FAILED(hr)) {
        return hr;
    }
    hr = requested->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
    if (SUCCEEDED(hr)) {
        hr = requested->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
    }
    if (SUCCEEDED(hr)) {
        hr = requested->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16);
    }
    if (SUCCEEDED(hr)) {
        hr = reader->SetCurrentMediaType(MF_SOURCE_READER_FIRST_AUDIO_STREAM, nullptr, requested);
    }
    requested->Release();
    if (FAILED(hr)) {
        return hr;
    }
    IMFMediaType* current = nullptr;
    hr = reader->GetCurrentMediaType(MF_SOURCE_READER_FIRST_AUDIO_STREAM, &current);
    if (FAILED(hr)) {
        return hr;
    }
    hr = current->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, pChannels);
    if (SUCCEEDED(hr)) {
        hr = current->GetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, pRate);
    }
    if (SUCCEEDED(hr)) {
        hr = current->GetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, pBits);
    }
    current->Release();
    return hr;
}

void KortrackString_Append(KortrackString* text, const char* ascii) {
    for (const char* p = ascii; *p != 0; ++p) {
        text->push_back(static_cast<WCHAR>(*p));
    }
}

}  // namespace

int Kortrack_ConvertReader(IMFSourceReader* pReader, const KortrackString& output, float quality) {
    UINT32 channels = 0;
    UINT32 rate = 0;
    UINT32 bits = 0;
    HRESULT hr = Kortrack_SelectPcm(pReader, &channels, &rate, &bits);
    if (FAILED(hr)) {
        return Kortrack_Fail(kExitInput, kNoDecoder, hr);
    }
    if (channels < 1 || channels > 8 || rate < 8000 || rate > 192000 || bits != 16) {
        return Kortrack_Fail(kExitInput, "unexpected audio format", S_OK);
    }

    KortrackString temp = output;
    KortrackString_Append(&temp, ".tmp");
    FILE* file = KortrackOs_OpenWrite(temp);
    if (file == nullptr) {
        return Kortrack_Fail(kExitOutput, "cannot create the output file", S_OK);
    }
    setvbuf(file, nullptr, _IOFBF, kFileBuffer);
    KortrackEncoder enc;
    uint64_t frames = 0;
    int code = KortrackEncoder_Start(&enc, channels, rate, quality, file);
    if (code == 0) {
        code = KortrackEncoder_Pipe(&enc, pReader, channels, file, &frames);
    }
    KortrackEncoder_Clear(&enc);
    if (fclose(file) != 0 && code == 0) {
        code = Kortrack_Fail(kExitOutput, "write failed", S_OK);
    }
    if (code != 0) {
        KortrackOs_Delete(temp);
        return code;
    }
    hr = KortrackOs_Replace(temp, output);
    if (FAILED(hr)) {
        KortrackOs_Delete(temp);
        return Kortrack_Fail(kExitOutput, "cannot rename the output file", hr);
    }
    Kortrack_Print("OK %.1f s, %u Hz, %u ch\n", static_cast<double>(frames) / rate, static_cast<unsigned>(rate),
                   static_cast<unsigned>(channels));
    fflush(stdout);
    return 0;
}

int Kortrack_Convert(const KortrackString& input, const KortrackString& output, float quality) {
    // The temporary name adds ".tmp" and its end to the output path within MAX_PATH.
    if (output.size() + 5 > MAX_PATH) {
        return Kortrack_Fail(kExitOutput, "output path too long", S_OK);
    }
    IMFSourceReader* reader = nullptr;
    HRESULT hr = MFCreateSourceReaderFromURL(input.c_str(), nullptr, &reader);
    if (FAILED(hr)) {
        return Kortrack_Fail(kExitInput, "cannot open the music file", hr);
    }
    int code = Kortrack_ConvertReader(reader, output, quality);
    reader->Release();
    return code;
}

// The music converter: one WMA file in, one Ogg Vorbis file out, decoded by the Media
// Foundation source reader and encoded with libvorbis (variable bit rate) and libogg.
#pragma once

#include "kortrack_os.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <vector>

#include <ogg/ogg.h>
#include <vorbis/codec.h>

// The logical stream's serial number and the one tag of the comment header.
#define KORTRACK_SERIAL 0x4B4F5231
#define KORTRACK_ENCODER_TAG "kortrack (libvorbis)"
// The quality when none is given, and the accepted range.
#define KORTRACK_DEFAULT_QUALITY 0.5
#define KORTRACK_QUALITY_MIN (-0.1)
#define KORTRACK_QUALITY_MAX 1.0

// --- kortrack_convert.cpp ---
// Converts input into output at the VBR quality (-0.1..1.0): a complete file replaces
// output, a failure leaves it as it was and leaves no temporary file. Prints one line
// (OK or ERROR) and returns the exit code: 0 done, 3 input, 4 decoding, 5 output,
// 6 encoder.
int Kortrack_Convert(const KortrackString& input, const KortrackString& output, float quality);
// The same from an opened source reader (which the caller keeps and releases).
int Kortrack_ConvertReader(IMFSourceReader* pReader, const KortrackString& output, float quality);

// --- kortrack_blocks.cpp ---
// One item from the reading thread to the encoding thread, in the stream's order: a
// decoded block, the end of the stream, or the failure that ended the reading.
struct KortrackBlock {
    std::vector<float> pcm;           // nFrames values of each channel, channel after channel
    uint32_t nFrames = 0;
    bool bEnd = false;                // the stream ended; no PCM
    int nCode = 0;                    // not 0: the reading failed with this exit code,
    const char* pMessage = nullptr;   // this message
    HRESULT hr = S_OK;                // and this result
};
// Blocks waiting for the encoder, and the buffers of encoded ones for reuse.
struct KortrackQueue {
    std::mutex lock;
    std::condition_variable filled;   // the encoder waits on it for blocks
    std::condition_variable roomy;    // the reader waits on it for room
    std::deque<KortrackBlock> blocks;
    std::vector<std::vector<float>> spare;
    size_t nValues = 0;               // PCM values in blocks
    bool bEncoderWaits = false;
    bool bReaderWaits = false;
    bool bStopped = false;            // the encoder has finished: nothing more is taken
};
// Adds a block at the end, waiting while the queue is full. False (and the block
// dropped) when the encoder has stopped.
bool KortrackQueue_Push(KortrackQueue* pQueue, KortrackBlock block);
// Takes the first block, waiting for one.
KortrackBlock KortrackQueue_Pop(KortrackQueue* pQueue);
// Says the encoder takes no more blocks and wakes a waiting reader.
void KortrackQueue_Stop(KortrackQueue* pQueue);
// A buffer of an encoded block (empty when there is none) and the hand-back of one.
std::vector<float> KortrackQueue_Spare(KortrackQueue* pQueue);
void KortrackQueue_Recycle(KortrackQueue* pQueue, std::vector<float> pcm);

// --- kortrack_encode.cpp ---
// Writes the stream's pages to file, header then body: with flush every page
// (ogg_stream_flush), otherwise the full ones (ogg_stream_pageout). 1 when no page
// is left, 0 on a short write.
int Kortrack_WritePages(ogg_stream_state* pStream, FILE* file, bool flush);
// Analyses every block the encoder has ready and puts its packets into the stream,
// writing the full pages. 1 when no block is left, 0 when the analysis or the
// bit-rate management fails or the stream refuses a packet, -1 when a page cannot be
// written.
int Kortrack_DrainEncoder(vorbis_dsp_state* pDsp, vorbis_block* pBlock, ogg_stream_state* pStream, FILE* file);

// --- kortrack_print.cpp ---
// printf to standard output.
void Kortrack_Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints "ERROR <code>: <message>", with " (0x<hr>)" as 8 hex digits when hr is not
// S_OK, flushes standard output and returns code.
int Kortrack_Fail(int code, const char* message, HRESULT hr);
// A number read as the C runtime's _wtof does: the longest leading decimal number
// after white space ("nan" and "inf" included), 0.0 when there is none.
double Kortrack_ParseNumber(const KortrackString& text);
// True for a quality the encoder is given: -0.1..1.0; NaN is refused.
bool Kortrack_QualityInRange(double quality);

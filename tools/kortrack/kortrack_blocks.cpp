// The hand-over of decoded blocks from the reading thread to the encoding thread.
#include "kortrack.h"

#include <utility>

namespace {

// Samples decoded ahead of the encoder (three seconds of stereo at 44100 Hz, 1 MB),
// however long the reader's blocks are. Each thread wakes the other only when the
// queue has become half full or half empty, so that they run side by side on two
// processors rather than wake each other block by block.
const size_t kQueueValues = 256 * 1024;
const size_t kQueueHalf = kQueueValues / 2;
// Buffers kept for reuse: as many as a queue of the usual blocks holds.
const size_t kSpareBuffers = 64;

}  // namespace

bool KortrackQueue_Push(KortrackQueue* pQueue, KortrackBlock block) {
    std::unique_lock<std::mutex> hold(pQueue->lock);
    // A block longer than the whole queue still goes in, alone.
    while (!pQueue->bStopped && !pQueue->blocks.empty() && pQueue->nValues >= kQueueValues) {
        pQueue->bReaderWaits = true;
        pQueue->roomy.wait(hold);
        pQueue->bReaderWaits = false;
    }
    if (pQueue->bStopped) {
        return false;
    }
    bool bLast = block.bEnd || block.nCode != 0;
    pQueue->nValues += block.pcm.size();
    pQueue->blocks.push_back(std::move(block));
    bool bWake = pQueue->bEncoderWaits && (bLast || pQueue->nValues >= kQueueHalf);
    hold.unlock();
    if (bWake) {
        pQueue->filled.notify_one();
    }
    return true;
}

KortrackBlock KortrackQueue_Pop(KortrackQueue* pQueue) {
    std::unique_lock<std::mutex> hold(pQueue->lock);
    while (pQueue->blocks.empty()) {
        pQueue->bEncoderWaits = true;
        pQueue->filled.wait(hold);
        pQueue->bEncoderWaits = false;
    }
    KortrackBlock block = std::move(pQueue->blocks.front());
    pQueue->blocks.pop_front();
    pQueue->nValues -= block.pcm.size();
    bool bWake = pQueue->bReaderWaits && pQueue->nValues <= kQueueHalf;
    hold.unlock();
    if (bWake) {
        pQueue->roomy.notify_one();
    }
    return block;
}

void KortrackQueue_Stop(KortrackQueue* pQueue) {
    {
        std::lock_guard<std::mutex> hold(pQueue->lock);
        pQueue->bStopped = true;
    }
    pQueue->roomy.notify_one();
}

std::vector<float> KortrackQueue_Spare(KortrackQueue* pQueue) {
    std::lock_guard<std::mutex> hold(pQueue->lock);
    if (pQueue->spare.empty()) {
        return {};
    }
    std::vector<float> pcm = std::move(pQueue->spare.back());
    pQueue->spare.pop_back();
    return pcm;
}

void KortrackQueue_Recycle(KortrackQueue* pQueue, std::vector<float> pcm) {
    std::lock_guard<std::mutex> hold(pQueue->lock);
    if (pQueue->spare.size() < kSpareBuffers) {
        pQueue->spare.push_back(std::move(pcm));
    }
}

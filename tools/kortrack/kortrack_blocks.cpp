// The hand-over of decoded blocks from the reading thread to the encoding thread.
#include "kortrack.h"

#include <utility>

namespace {

// Blocks decoded ahead of the encoder. Each thread wakes the other only when the queue
// has become half full or half empty, so that they run side by side on two processors
// rather than wake each other block by block.
const size_t kQueueBlocks = 64;
const size_t kQueueHalf = kQueueBlocks / 2;

}  // namespace

bool KortrackQueue_Push(KortrackQueue* pQueue, KortrackBlock block) {
    std::unique_lock<std::mutex> hold(pQueue->lock);
    while (!pQueue->bStopped && pQueue->blocks.size() >= kQueueBlocks) {
        pQueue->bReaderWaits = true;
        pQueue->roomy.wait(hold);
        pQueue->bReaderWaits = false;
    }
    if (pQueue->bStopped) {
        return false;
    }
    bool bLast = block.bEnd || block.nCode != 0;
    pQueue->blocks.push_back(std::move(block));
    bool bWake = pQueue->bEncoderWaits && (bLast || pQueue->blocks.size() >= kQueueHalf);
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
    bool bWake = pQueue->bReaderWaits && pQueue->blocks.size() <= kQueueHalf;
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
    // At most the queue's length and the block in each thread's hands are ever out.
    if (pQueue->spare.size() < kQueueBlocks + 2) {
        pQueue->spare.push_back(std::move(pcm));
    }
}

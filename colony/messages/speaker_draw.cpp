// The speaking advisor: the head message of a list fades in beside its speaker's
// picture, speaks, and when its time is over fades out and is answered yes.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "colony/messages/text_list.h"
#include "colony/services/app_services.h"
#include "platform/d3d8.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_timing.h"

namespace {

// Draws one frame of the message at the head of a list's queue and moves it through its life.
// TextList_DrawSpeaker raises the shared alpha, announces a new head, draws the text, darkens the
// picture's area, draws the picture over it and lowers the alpha in the last second. EndHead then
// unlinks the node and sets the new-message flag, so that the next frame announces the next head.
// The fade level, picture frame and flag are globals, not part of the list.
const DWORD kFrameMs = 185;
const DWORD kResetPauseMs = 20;

// The fade steps wait a little after the messages were reset (a new game).
bool PastReset(void) {
    // Both times are widened to 64 bits first, so the difference is signed and llabs gives the
    // distance in either direction.
    return std::llabs((long long)g_tNow - (long long)g_tMessagesResetTime) > (long long)kResetPauseMs;
}

// Repeats the low byte in all four channels: 0x40 gives 0x40404040, a texture factor that scales
// red, green and blue alike.
uint32_t EachByte(int v) {
    uint32_t b = (uint32_t)(v & 0xFF);
    return b << 24 | b << 16 | b << 8 | b;
}

void Announce(Message* m, TriggerQueue* queue) {
    MessageList_Add(queue, 8, m->pszId ? m->pszId : "", "", "", 0);
    g_bSpeakerNewMessage = 0;
    char sound[80];
    snprintf(sound, sizeof sound, "%s.wav", m->pszId ? m->pszId : "");
    float t = KorApp_PlaySoundEffect(sound, 0, -1, 0, GUID{}, 1);
    // A negative duration in the file means: as long as the sound, and a second.
    if (t + 1.0f > 0.0f && m->fDuration < 0.0f) {
        m->fDuration = t + 1.0f;
    } else {
        // Reached for a duration of 0 or more, or when t is -1 or less. Anything up to 1.5 seconds
        // becomes 15: both 1 and -1 end as 15, while -8 ends as 8.
        m->fDuration = std::fabs(m->fDuration);
        if (m->fDuration <= 1.5f) m->fDuration = 15.0f;
    }
}

// Null for a speaker index of -1, which a failed AddSet leaves in the message; Picture then draws
// without a texture.
const SpeakerPictureSet* SetOf(const TextList* list, const Message* m) {
    if (!list->ppSpeakerSets || m->nSpeaker < 0 || m->nSpeaker >= list->nSpeakerSets) return nullptr;
    return list->ppSpeakerSets[m->nSpeaker];
}

void DrawQuad(IDirect3DDevice8* d, const TextList* list) {
    if (!list->pSpeakerQuad) return;
    d->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1);
    // The stride of 32 must match SpeakerVertex in speaker_pictures.cpp, and the vertex format its
    // field order.
    d->SetStreamSource(0, list->pSpeakerQuad, 32);
    d->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}

// The screen under the picture darkened by the fade.
void Darken(IDirect3DDevice8* d, const TextList* list) {
    d->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, 1);
    d->SetRenderState(D3DRS_FOGENABLE, 0);
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    d->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    d->SetRenderState(D3DRS_LIGHTING, 0);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    // Source times zero plus screen times source colour multiplies the screen by the texture
    // factor. At alpha 255 the factor is 0 and the area turns black; at alpha 0 it is 255 and the
    // screen stays as it was.
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    d->SetRenderState(D3DRS_TEXTUREFACTOR, EachByte(255 - g_nSpeakerAlpha));
    d->SetTexture(0, nullptr);
    DrawQuad(d, list);
}

void Picture(IDirect3DDevice8* d, const TextList* list, const SpeakerPictureSet* set) {
    // Adds the picture weighted by the inverse of the screen colour, so over the area Darken has
    // blackened it shows its own colours, scaled by alpha. Darken must run first: it enables
    // blending and selects the texture factor as the second colour argument.
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_INVDESTCOLOR);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    d->SetRenderState(D3DRS_TEXTUREFACTOR, EachByte(g_nSpeakerAlpha));
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    bool frame = set && g_nSpeakerFrame >= 0 && g_nSpeakerFrame < 8;
    d->SetTexture(0, frame ? set->apFrames[g_nSpeakerFrame] : nullptr);
    DrawQuad(d, list);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    // Blending, clamping, the depth test and lighting are device state and would otherwise carry
    // over into later drawing.
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    d->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    d->SetRenderState(D3DRS_LIGHTING, 1);
}

// The head's time is over: the next message follows, the ended one is answered yes.
void EndHead(TextList* list, TriggerQueue* queue, Message* m) {
    MessageQueueNode* node = list->pQueue;
    g_nSpeakerFade = 1;
    list->pQueue = node->pNext;
    if (list->pQueue) {
        // The time on screen counts from here; the time spent waiting in the queue must not
        // shorten it.
        list->pQueue->tShown = g_tNow;
        list->pQueue->pPrev = nullptr;
    }
    --m->nQueued;
    // The node is already unlinked but still needed for the answer, so it is freed only
    // afterwards.
    TextList_ApplyAnswer(list, queue, node, 1);
    free(node);
    g_bSpeakerNewMessage = 1;
}

}  // namespace

void TextList_DrawSpeaker(TextList* list, CD3DFont** ppFont, TriggerQueue* queue, IDirect3DDevice8** ppDevice) {
    Message* m = list && list->pQueue ? TextList_Message(list, list->pQueue->nMessage) : nullptr;
    if (!m) return;
    int step = 8 * g_nKorTicks;
    if (g_nSpeakerFade == 1 && g_nSpeakerAlpha < 255 && PastReset()) {
        // Eight per tick: at one tick a frame the level reaches 248 after 31 frames, and the clamp
        // turns 256 into 255.
        g_nSpeakerAlpha = g_nSpeakerAlpha + step > 255 ? 255 : g_nSpeakerAlpha + step;
    }
    // Must come before the time check below: a duration still negative there would end the message
    // at once.
    if (g_bSpeakerNewMessage) Announce(m, queue);
    IDirect3DDevice8* d = ppDevice ? *ppDevice : nullptr;
    const bool text = m->pszText && m->pszText[0];
    if (d) d->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, 0);
    if (text) {
        CD3DFont* font = ppFont ? *ppFont : nullptr;
        float x = 0.11f * (float)list->nScreenW;
        KorApp_DrawText(font, x + 2.0f, 2.0f, (uint32_t)(g_nSpeakerAlpha & 0xFF) << 24, m->pszText, 0);
        KorApp_DrawText(font, x + 1.0f, 1.0f, TextList_Colour(m, g_nSpeakerAlpha), m->pszText, 0);
        if (d) Darken(d, list);
    }
    const SpeakerPictureSet* set = SetOf(list, m);
    if (g_tNow - g_tSpeakerFrameTime > kFrameMs) {
        // Each change with a loaded set takes a draw from zr_rand, the generator that UpdatePrices
        // also uses.
        g_nSpeakerFrame = set && set->nFrames > 0 ? zr_rand() % set->nFrames : 0;
        g_tSpeakerFrameTime = g_tNow;
    }
    if (text && d) Picture(d, list, set);
    long long shown = std::llabs((long long)g_tNow - (long long)list->pQueue->tShown);
    double duration = (double)m->fDuration * 1000.0;
    // A message of 15 seconds starts to fade out after 14 and ends after 15.
    if ((double)shown > duration - 1000.0) {
        g_nSpeakerFade = -1;
        if (g_nSpeakerAlpha > 0 && PastReset()) g_nSpeakerAlpha = g_nSpeakerAlpha - step < 0 ? 0 : g_nSpeakerAlpha - step;
    }
    if ((double)shown > duration) EndHead(list, queue, m);
}

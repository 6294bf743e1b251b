// The speakers' pictures of a text list and the quad they are drawn on: made with the
// device objects, released with them.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colony/messages/text_list.h"
#include "colony/services/app_services.h"
#include "platform/d3d8.h"
#include "platform/runtime/kor_log.h"

namespace {

// Creates and releases the Direct3D objects behind the speaker display: one quad for the list and
// a set of eight pictures for each distinct speaker name. TextList_LoadTextures rebuilds the quad,
// then gives each message the index of its speaker's set, adding a set for a name not yet known.
// Messages hold indexes, not pointers, so the array of sets may move as it grows.
// TextList_ReleaseTextures empties that array, and a later load assigns the indexes anew.
#define KOR_SPEAKER_FVF (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1)

// The fields follow the order Direct3D expects for KOR_SPEAKER_FVF: position with rhw, diffuse,
// specular, one texture coordinate pair.
struct SpeakerVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};
static_assert(sizeof(SpeakerVertex) == 32, "speaker quad vertices are 32 bytes");

void MakeQuad(TextList* list, IDirect3DDevice8* device) {
    // A repeated load replaces the quad; without this release the old buffer would leak.
    if (list->pSpeakerQuad) {
        list->pSpeakerQuad->Release();
        list->pSpeakerQuad = nullptr;
    }
    IDirect3DVertexBuffer8* vb = nullptr;
    if (FAILED(device->CreateVertexBuffer(4 * sizeof(SpeakerVertex), D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING,
                                          KOR_SPEAKER_FVF, D3DPOOL_SYSTEMMEM, &vb)) ||
        !vb) {
        return;
    }
    // At 800 by 600 the quad is 80 by 79.8 pixels in the top left corner. The text starts at 0.11
    // of the width, 88 pixels, just to its right. A new screen size takes effect only when the
    // quad is made again.
    float w = 0.1f * (float)list->nScreenW, h = 0.133f * (float)list->nScreenH;
    const SpeakerVertex quad[4] = {{0.0f, 0.0f, 0.0f, 0.5f, 0xFFFFFFFFu, 0, 0.0f, 0.0f},
                                   {w, 0.0f, 0.0f, 0.5f, 0xFFFFFFFFu, 0, 1.0f, 0.0f},
                                   {w, h, 0.0f, 0.5f, 0xFFFFFFFFu, 0, 1.0f, 1.0f},
                                   {0.0f, h, 0.0f, 0.5f, 0xFFFFFFFFu, 0, 0.0f, 1.0f}};
    BYTE* data = nullptr;
    if (SUCCEEDED(vb->Lock(0, 0, &data, 0)) && data) {
        memcpy(data, quad, sizeof quad);
        vb->Unlock();
    }
    list->pSpeakerQuad = vb;
}

int FindSet(const TextList* list, const char* name) {
    for (int i = 0; list->ppSpeakerSets && i < list->nSpeakerSets; ++i) {
        // szName keeps 31 characters, so comparing no more lets a longer name find its own
        // shortened copy.
        if (strncmp(list->ppSpeakerSets[i]->szName, name, 31) == 0) return i;
    }
    return -1;
}

// A new set for the speaker with its eight frames; its index, or -1 out of memory.
int AddSet(TextList* list, const char* name, IDirect3DDevice8* device) {
    SpeakerPictureSet* set = static_cast<SpeakerPictureSet*>(calloc(1, sizeof(SpeakerPictureSet)));
    SpeakerPictureSet** grown = set ? static_cast<SpeakerPictureSet**>(realloc(
                                          list->ppSpeakerSets, sizeof(SpeakerPictureSet*) * (list->nSpeakerSets + 1)))
                                    : nullptr;
    // A failed realloc leaves the old array valid, so the list keeps its pointer and count and
    // only the new set is freed.
    if (!grown) {
        free(set);
        return -1;
    }
    list->ppSpeakerSets = grown;
    set->nFrames = 8;
    snprintf(set->szName, sizeof set->szName, "%s", name);
    for (int f = 0; f < 8; ++f) {
        char file[64];
        snprintf(file, sizeof file, "%s_%d.bmp", set->szName, f);
        KorApp_CreateTextureColorKey(device, file, &set->apFrames[f], 0xFF000000u, 1);
    }
    grown[list->nSpeakerSets] = set;
    return list->nSpeakerSets++;
}

}  // namespace

void TextList_LoadTextures(TextList* list, IDirect3DDevice8* device) {
    if (!list || !device) return;
    MakeQuad(list, device);
    for (int i = 0; list->ppMessages && i < list->nMessages; ++i) {
        Message* m = list->ppMessages[i];
        const char* name = m->pszPerson ? m->pszPerson : "";
        int set = FindSet(list, name);
        m->nSpeaker = set >= 0 ? set : AddSet(list, name, device);
    }
}

void TextList_ReleaseTextures(TextList* list) {
    if (!list) return;
    int frames = 0;
    for (int i = 0; list->ppSpeakerSets && i < list->nSpeakerSets; ++i) {
        SpeakerPictureSet* set = list->ppSpeakerSets[i];
        for (IDirect3DTexture8*& t : set->apFrames) {
            if (t) t->Release();
            t = nullptr;
        }
        frames += set->nFrames;
        free(set);
    }
    free(list->ppSpeakerSets);
    list->ppSpeakerSets = nullptr;
    // With the count at 0, SetOf rejects the speaker indexes that the messages still hold.
    list->nSpeakerSets = 0;
    if (list->pSpeakerQuad) list->pSpeakerQuad->Release();
    list->pSpeakerQuad = nullptr;
    KorLog_Printf(0, "Adv.tx.del. :%d", frames);
}

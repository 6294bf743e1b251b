// Drawing the messages. The fonts and the speaker pictures are not made yet: nothing
// is drawn and no picture is loaded.
#include "colony/messages/text_list.h"

int TextList_DrawCurrent(TextList* list, CD3DFont* font, float x, float y) {
    (void)list, (void)font, (void)x, (void)y;
    return 0;
}

void TextList_DrawSpeaker(TextList* list, CD3DFont** ppFont, TriggerQueue* queue, IDirect3DDevice8** ppDevice) {
    (void)list, (void)ppFont, (void)queue, (void)ppDevice;
}

void TextBox_Draw(TextBox* box, CD3DFont* font, float x, float y) { (void)box, (void)font, (void)x, (void)y; }

void TextList_ReleaseTextures(TextList* list) { (void)list; }

void TextList_LoadTextures(TextList* list, IDirect3DDevice8* device) { (void)list, (void)device; }

// Drawing the messages as text: the head of a list, and the comments box with its
// latest comments or its history.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colony/messages/text_list.h"
#include "colony/services/app_services.h"

namespace {

#define KOR_BOX_LINE 101       // a box line: at most 100 bytes and the zero
const int kBoxColumns = 88;   // characters of a message line the box keeps
const int kBoxRows = 17;      // lines drawn at once

struct BoxLine {
    char text[KOR_BOX_LINE];
    uint32_t colour;
};

Message* HeadMessage(const TextList* list) {
    return list && list->pQueue ? TextList_Message(list, list->pQueue->nMessage) : nullptr;
}

// Lines of a message's text: one for each line break, and the empty line after it.
int LineCount(const Message* m) {
    int n = 2;
    for (const char* p = m->pszText; p && *p; ++p) n += *p == '\n';
    return n;
}

// Appends the message's lines at lines[n]; the count after them. count given in
// the " (N)" appended to its last text line when it is 0 or more.
int AddLines(BoxLine* lines, int n, const Message* m, int count) {
    uint32_t colour = TextList_Colour(m, 255);
    const char* p = m->pszText ? m->pszText : "";
    for (;;) {
        const char* end = strchr(p, '\n');
        int len = (int)(end ? end - p : (long)strlen(p));
        lines[n].colour = colour;
        snprintf(lines[n].text, KOR_BOX_LINE, "%.*s", len < kBoxColumns ? len : kBoxColumns, p);
        if (!end) break;
        ++n;
        p = end + 1;
    }
    if (count >= 0) {
        size_t used = strlen(lines[n].text);
        snprintf(lines[n].text + used, KOR_BOX_LINE - used, " (%d)", count);
    }
    ++n;
    lines[n].text[0] = '\0';
    lines[n].colour = colour;
    return n + 1;
}

// The history: every message queued at least once, the most queued first.
int HistoryLines(TextBox* box, BoxLine* lines) {
    int n = 0, last = 1 << 30;
    for (;;) {
        int best = -1, bestCount = 0;
        for (int i = 0; i < box->nMessages; ++i) {
            const Message* m = box->ppMessages[i];
            if (m->nQueued > bestCount && m->nQueued < last) {
                best = i;
                bestCount = m->nQueued;
            }
        }
        if (best < 0) return n;
        for (int i = 0; i < box->nMessages; ++i) {
            if (box->ppMessages[i]->nQueued == bestCount) n = AddLines(lines, n, box->ppMessages[i], bestCount);
        }
        last = bestCount;
    }
}

}  // namespace

uint32_t TextList_Colour(const Message* m, int alpha) {
    return (uint32_t)(alpha & 0xFF) << 24 | (uint32_t)(m->nRed & 0xFF) << 16 | (uint32_t)(m->nGreen & 0xFF) << 8 |
           (uint32_t)(m->nBlue & 0xFF);
}

int TextList_DrawCurrent(TextList* list, CD3DFont* font, float x, float y) {
    Message* m = HeadMessage(list);
    if (!m) return 0;
    KorApp_DrawText(font, x, y, TextList_Colour(m, 255), m->pszText ? m->pszText : "", 0);
    return 1;
}

void TextBox_Draw(TextBox* box, CD3DFont* font, float x, float y) {
    if (!HeadMessage(box)) return;
    int capacity = 0;
    if (box->bHistory) {
        for (int i = 0; i < box->nMessages; ++i) {
            if (box->ppMessages[i]->nQueued > 0) capacity += LineCount(box->ppMessages[i]);
        }
    } else {
        for (const MessageQueueNode* q = box->pQueue; q; q = q->pNext) {
            if (const Message* m = TextList_Message(box, q->nMessage)) capacity += LineCount(m);
        }
    }
    BoxLine* lines = static_cast<BoxLine*>(malloc(sizeof(BoxLine) * (size_t)(capacity > 0 ? capacity : 1)));
    if (!lines) return;
    int n = 0;
    if (box->bHistory) {
        n = HistoryLines(box, lines);
        if (box->nScroll > n - 5) box->nScroll = n - 5;
        if (box->nScroll < 0) box->nScroll = 0;
    } else {
        int nodes = 1;
        const MessageQueueNode* tail = box->pQueue;
        for (; tail->pNext; tail = tail->pNext) ++nodes;
        for (const MessageQueueNode* q = tail; q && nodes-- > 0; q = q->pPrev) {
            if (const Message* m = TextList_Message(box, q->nMessage)) n = AddLines(lines, n, m, -1);
        }
    }
    int first = box->nScroll < 0 ? 0 : box->nScroll;
    for (int line = first; line < n && line < first + kBoxRows; ++line) {
        float top = y + (float)box->nScreenH * (float)(line - first) * 0.026666667f;
        KorApp_DrawText(font, x, top, lines[line].colour, lines[line].text, 0);
    }
    free(lines);
}

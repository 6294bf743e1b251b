// Reading a text list file: messages, their texts, triggers, conditions, actions and
// modifiers.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colony/messages/text_list.h"
#include "colony/profiles/profile.h"
#include "colony/text/text_data.h"

namespace {

// Turns a token stream into an array of messages that are addressed by index. LoadTextList empties
// the list, then appends a new message to a chain at each [MESSAGE] and hands other keys, with
// their yes or no context, to ApplyKey, which changes the newest message. Collect then moves the
// chain into the array, and the patch step runs last, on the finished list. Message texts go
// through TextList_ReadText, which joins the words and wraps the result.
#define KOR_TEXT_LIST_WORD 256  // tokens of at most 255 characters

// The next token, or "[END]" when none can be read.
void NextToken(KorTok* t, char* token) { ld_tok(t, token, KOR_TEXT_LIST_WORD, "[END]"); }

char* Duplicate(const char* text) {
    const size_t n = strlen(text) + 1;
    char* copy = static_cast<char*>(malloc(n));
    if (copy)
        memcpy(copy, text, n);
    return copy;
}

// Appends piece to text when it still fits in KOR_MESSAGE_TEXT - 1 characters.
void AppendWhole(char* text, const char* piece, const char* after) {
    const size_t used = strlen(text), n = strlen(piece), m = strlen(after);
    // A piece that does not fit is dropped whole, with what should follow it, and a later shorter
    // one may still go in. The one character kept back is for the closing zero, which the second
    // copy brings along.
    if (used + n + m > KOR_MESSAGE_TEXT - 1)
        return;
    memcpy(text + used, piece, n);
    memcpy(text + used + n, after, m + 1);
}

bool MoreTextOnLine(const char* p) {
    for (; *p && *p != '\n'; ++p)
        if (*p != ' ')
            return true;
    return false;
}

int SpeakerSetIndex(const TextList* list, const char* name) {
    for (int i = 0; list->ppSpeakerSets && i < list->nSpeakerSets; ++i)
        if (list->ppSpeakerSets[i] && strcmp(list->ppSpeakerSets[i]->szName, name) == 0)
            return i;
    return -1;
}

// If no number can be read, the field keeps the value it had.
void ReadInt(KorTok* t, int* field) {
    int32_t v = *field;
    if (KorTok_Int(t, &v))
        *field = v;
}

// Applies one key (already resolved to its context) to the last message read.
void ApplyKey(TextList* list, Message* m, const char* key, int context, KorTok* t) {
    char word[KOR_TEXT_LIST_WORD];
    if (strcmp(key, "[PERSON]") == 0) {
        ld_tok(t, word, sizeof word, "");
        // The old string is freed only once the new one exists, so a failed allocation keeps the
        // former name.
        if (char* person = Duplicate(word)) {
            free(m->pszPerson);
            m->pszPerson = person;
        }
        const int set = SpeakerSetIndex(list, word);
        // A name without a speaker set leaves the speaker as it was.
        if (set >= 0)
            m->nSpeaker = set;
    } else if (strcmp(key, "[TXT_COLOR]") == 0) {
        ReadInt(t, &m->nRed);
        ReadInt(t, &m->nGreen);
        ReadInt(t, &m->nBlue);
    } else if (strcmp(key, "[OCCURRENCE]") == 0) {
        ReadInt(t, &m->nOccurrence);
    } else if (strcmp(key, "[DURATION]") == 0) {
        KorTok_Float(t, &m->fDuration);
    } else if (strcmp(key, "[PRIORITY]") == 0) {
        ReadInt(t, &m->nPriority);
    } else if (strcmp(key, "[TXT]") == 0) {
        char text[KOR_MESSAGE_TEXT];
        TextList_ReadText(t, text);
        if (char* copy = Duplicate(text)) {
            free(m->pszText);
            m->pszText = copy;
        }
    } else if (!TriggerKeys_Apply(&g_TriggerKeys, key, m, context, t)) {
        // A key gets here only if the trigger table did not take it. Modifiers with a neutral
        // context are stored with the yes modifiers.
        if (strcmp(key, "[MODIFIER]") != 0)
            TriggerKeys_Apply(&g_ActionKeys, key, m, context, t);
        else if (context == KOR_CONTEXT_NO)
            Modifier_Append(&m->pNoModifiers, &m->nNoModifiers, t);
        else
            Modifier_Append(&m->pYesModifiers, &m->nYesModifiers, t);
    }
}

// Builds the message array in file order from the chain; the chain's messages are
// freed when the array cannot be allocated.
void Collect(TextList* list, Message* chain, int count) {
    list->ppMessages = count > 0 ? static_cast<Message**>(malloc(sizeof(Message*) * (size_t)count)) : nullptr;
    int n = 0;
    for (Message* m = chain; m;) {
        Message* next = m->pNext;
        m->pNext = nullptr;
        if (list->ppMessages)
            list->ppMessages[n++] = m;
        else
            Message_Free(m);
        m = next;
    }
    list->nMessages = n;
}

}  // namespace

void TextList_ReadText(KorTok* t, char* text) {
    text[0] = '\0';
    char word[KOR_TEXT_LIST_WORD];
    while (KorTok_Word(t, word, sizeof word) && strcmp(word, "[TXT_END]") != 0) {
        if (strcmp(word, "[NL]") == 0) {
            AppendWhole(text, "\n", "");
        } else if (strcmp(word, "[PLAYER]") == 0) {
            char name[sizeof(PlayerProfile::szName)] = "";
            if (g_pPlayerProfile)
                snprintf(name, sizeof name, "%s", g_pPlayerProfile->szName);
            for (char* c = name; *c; ++c)
                if (*c == '_')
                    *c = ' ';
            AppendWhole(text, name, " ");
        } else {
            AppendWhole(text, word, " ");
        }
    }
    AsciiText(text, KOR_MESSAGE_TEXT);
    KorText_FixSpelling(text, KOR_MESSAGE_TEXT);
    // Wrapping comes last so that its columns are counted on the final characters.
    TextList_WrapText(text);
}

// Breaks replace spaces, so the text never grows and no buffer size is needed. With the limit at
// 80, a letter at column 80 and the last space at column 76 turn that space into the break, and
// the letter's word starts the next line. A line with no space up to the limit stays whole.
void TextList_WrapText(char* text) {
    size_t lineStart = 0;
    long lastSpace = -1;  // the last space of the line at a column of 80 or less
    for (size_t i = 0; text[i]; ++i) {
        const char c = text[i];
        if (c == '\n') {
            lineStart = i + 1;
            lastSpace = -1;
            continue;
        }
        const size_t column = i - lineStart;
        if (c == ' ' && column <= KOR_MESSAGE_WRAP)
            lastSpace = (long)i;
        bool wrap = false;
        if (lastSpace >= 0) {
            // A space at the limit breaks the line only if a word follows before the next line
            // break; trailing spaces would otherwise make an empty line.
            if (c != ' ')
                wrap = column >= KOR_MESSAGE_WRAP;
            else
                wrap = column >= KOR_MESSAGE_WRAP && MoreTextOnLine(text + i + 1);
        }
        if (wrap) {
            text[lastSpace] = '\n';
            i = (size_t)lastSpace;  // the scan goes on after the new line break
            lineStart = i + 1;
            lastSpace = -1;
        }
    }
}

int LoadTextList(TextList* list, const char* name) {
    if (!list)
        return 0;
    // Both are emptied before the file is opened, so a failed open leaves an empty list. The queue
    // must go too, as its nodes hold indexes into the old array.
    TextList_FreeMessages(list);
    TextList_FreeQueue(list);
    KorTok t;
    if (!name || !KorTok_Open(&t, name))
        return 0;
    Message* chain = nullptr;
    Message* last = nullptr;
    int count = 0;
    char token[KOR_TEXT_LIST_WORD];
    for (;;) {
        NextToken(&t, token);
        // The context lasts for one key. [ACTION_YES] followed directly by [ACTION_NO] ends as no.
        int context = KOR_CONTEXT_NEUTRAL;
        if (strcmp(token, "[ACTION_YES]") == 0) {
            NextToken(&t, token);
            context = KOR_CONTEXT_YES;
            if (strcmp(token, "[ACTION_NO]") == 0) {
                NextToken(&t, token);
                context = KOR_CONTEXT_NO;
            }
        } else if (strcmp(token, "[ACTION_NO]") == 0) {
            NextToken(&t, token);
            context = KOR_CONTEXT_NO;
        }
        if (strcmp(token, "[END]") == 0)
            break;
        if (strcmp(token, "[MESSAGE]") == 0) {
            char id[KOR_TEXT_LIST_WORD];
            ld_tok(&t, id, sizeof id, "");
            Message* m = Message_New();
            if (m && !(m->pszId = Duplicate(id))) {
                Message_Free(m);
                m = nullptr;
            }
            // A message that cannot be allocated is skipped: its keys go to the one before.
            if (m) {
                (last ? last->pNext : chain) = m;
                last = m;
                ++count;
            }
        } else if (last) {
            // Tokens before the first message are passed over, since there is nothing to apply
            // them to.
            ApplyKey(list, last, token, context, &t);
        }
    }
    KorTok_Close(&t);
    Collect(list, chain, count);
    return TextList_PatchShippedWaves(list, name);
}

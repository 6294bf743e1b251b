// The three global text lists read again from the game folder's files.
#include "colony/messages/text_list.h"
#include "platform/runtime/kor_path.h"
#include "ui/actions/actions.h"

void ReloadTextLists(void) {
    KorDir_Set(g_szGameDir);
    LoadTextList(&g_Advisors, "advisors.txt");
    KorDir_Set(g_szGameDir);
    LoadTextList(&g_SpecialComments, "special_comments.txt");
    KorDir_Set(g_szGameDir);
    LoadTextList(&g_SpecialRequests, "special_requests.txt");
    KorDir_Set(g_szGameDir);
}

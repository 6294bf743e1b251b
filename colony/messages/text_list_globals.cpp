// The game's three text lists (advisors, special comments, special requests) and the
// speaker display they share.
#include "colony/messages/text_list.h"

TextList g_Advisors = {};
TextBox g_SpecialComments = {};
TextList g_SpecialRequests = {};

int g_nSpeakerAlpha = 0;
int g_nSpeakerFade = 1;
int g_bSpeakerNewMessage = 1;
int g_nSpeakerFrame = 0;
uint32_t g_tSpeakerFrameTime = 0;
uint32_t g_tMessagesResetTime = 0;

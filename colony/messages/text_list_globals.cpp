// The game's three text lists: advisors, special comments and special requests.
#include "colony/messages/text_list.h"

TextList g_Advisors = {};
TextBox g_SpecialComments = {};
TextList g_SpecialRequests = {};

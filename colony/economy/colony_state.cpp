// The colony's records, figures and money; the economy's rules fill them.
#include "colony/economy/colony.h"

Colony g_Colony = {};
ColonyStats g_ColonyStats = {};
Loan* g_pLoans = nullptr;
float g_fColonyDataPercent[8] = {};
float g_fMoney = 0.0f;
float g_fToday = 0.0f;
float g_fDayLength = 1500.0f;

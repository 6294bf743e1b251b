// The lists of missions and of sandbox scenarios, empty until their files are read.
#include "colony/missions/mission.h"

MissionList g_MissionList = {};
MissionList g_SandboxList = {};

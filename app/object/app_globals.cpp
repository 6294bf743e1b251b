// The application's globals that the other subsystems read.
#include "app/object/app_globals.h"
#include "app/object/app_object.h"


int g_tBucketTick = 0;
D3DMATERIAL8 g_mtrlDefault = {};
float g_fFogStart = 8.5f;
BOOL g_bKeepSounds = 1;
BOOL g_bStartWindowed = 0;

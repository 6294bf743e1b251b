// What the stand-in's files share with each other (not part of its interface).
#pragma once

#include "compat/mf/mf.h"

// True between an MFStartup and its MFShutdown.
bool MfPlatform_Started();

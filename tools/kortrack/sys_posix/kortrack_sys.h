// The COM and Media Foundation declarations of the FFmpeg-based stand-in, for the
// builds without Media Foundation.
#pragma once

#include "compat/mf/mf.h"

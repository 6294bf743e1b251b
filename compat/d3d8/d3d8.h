// Direct3D 8 for the Linux build: types, caps and interfaces. Included through
// platform/d3d8.h only.
#pragma once

#include "compat/d3d8/d3d8_caps.h"
#include "compat/d3d8/d3d8_interfaces.h"
#include "compat/d3d8/d3d8_types.h"

// Decoded blocks as the source reader hands them out; also what test readers build.
#pragma once

#include "compat/mf/mf.h"

#include <vector>

// A sample of one memory buffer that takes over data (its current and maximum length
// are data's size), stamped with a time and a duration in 100-ns units. One
// reference; E_POINTER for a null out pointer, E_OUTOFMEMORY when it cannot be made.
HRESULT MfSample_Create(std::vector<BYTE> data, LONGLONG hnsTime, LONGLONG hnsDuration, IMFSample** ppSample);

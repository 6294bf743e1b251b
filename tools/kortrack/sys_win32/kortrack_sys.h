// The system's Win32, COM and Media Foundation declarations, for the Windows build.
#pragma once

#include <windows.h>
#include <shellapi.h>
#include <mfapi.h>
#include <mferror.h>
#include <mfidl.h>
#include <mfreadwrite.h>

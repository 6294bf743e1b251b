// POSIX glue the stand-in shares with its callers: wide text to UTF-8 paths and
// back, and system errors as the platform reports them.
#pragma once

#include "compat/win32/win32_types.h"

#include <string>

// The UTF-8 form of the terminated text pwsz; false (and out cleared) for a null
// pointer or an unpaired surrogate.
bool MfText_ToUtf8(LPCWSTR pwsz, std::string* out);
// The UTF-16 form of the terminated UTF-8 text psz; false (and out cleared) for a
// null pointer or bytes that are not UTF-8 (overlong forms and surrogates included).
bool MfText_FromUtf8(const char* psz, std::u16string* out);

// The HRESULT Windows gives for the system error that errno value err stands for
// (HRESULT_FROM_WIN32 of the nearest Win32 code; ERROR_NOT_SUPPORTED when none fits).
HRESULT MfError_FromErrno(int err);

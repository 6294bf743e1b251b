// Helpers the stand-in's own files share: handle encoding, errno to Win32 error
// codes, UTF-8/UTF-16 conversion. Not for game code.
#pragma once

#include "compat/win32/win32_types.h"

#include <sys/stat.h>

#include <string>

// --- win32_handle.cpp: what a HANDLE stands for ---
// Kernel objects other than open files (find searches, threads, events ...) derive
// from this; CloseHandle deletes them.
struct Win32Object {
    virtual ~Win32Object() = default;
};
// An open file descriptor as a handle (odd values, so never a valid object pointer,
// null or INVALID_HANDLE_VALUE).
HANDLE Win32Handle_FromFd(int fd);
// The descriptor of a file handle; -1 for anything else.
int Win32Handle_Fd(HANDLE h);
HANDLE Win32Handle_FromObject(Win32Object* object);
// The object behind a handle; null for null, INVALID_HANDLE_VALUE, the current
// thread's pseudo handle and file handles.
Win32Object* Win32Handle_Object(HANDLE h);

// --- win32_file.cpp ---
// The Win32 attributes of a name from its lstat(): a symbolic link is a reparse
// point, and also a folder when it leads to one.
DWORD Win32File_Attributes(const std::string& posixPath, const struct stat& linkStat);
// Writes all the bytes to a descriptor (again after an interrupted write); false when
// it cannot.
bool Win32File_WriteAll(int fd, const void* data, size_t size);
// A file time (100-nanosecond ticks since 1601-01-01) from a POSIX time.
FILETIME Win32File_ToFileTime(const struct timespec& t);

// --- win32_exception.cpp ---
// The x86-64 context of a signal's ucontext_t (also for the minidump writer).
struct _CONTEXT;
void Win32Context_FromUcontext(const void* ucontext, struct _CONTEXT* out);

// --- win32_error.cpp: errno to GetLastError codes ---
// The Win32 code for a failed POSIX call on posixPath (may be empty): a missing
// name is ERROR_FILE_NOT_FOUND when its folder exists, else ERROR_PATH_NOT_FOUND.
DWORD Win32Error_FromErrno(int err, const std::string& posixPath);
// SetLastError(Win32Error_FromErrno(err, posixPath)).
void Win32Error_SetFromErrno(int err, const std::string& posixPath);

// --- win32_codepage.cpp: UTF-8 and UTF-16 ---
// Lone surrogates and invalid UTF-8 become U+FFFD (UTF-8 EF BF BD).
std::string Win32_WideToUtf8(const WCHAR* text);
std::u16string Win32_Utf8ToWide(const char* text);

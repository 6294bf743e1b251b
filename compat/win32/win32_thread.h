// Threads on POSIX for the crash reporter: a thread with a stack of the size asked,
// the wait for its end, the ids and pseudo handles of the current process and thread,
// a real handle of the current thread, and the stack kept for handling a stack
// overflow. Thread handles are closed with CloseHandle.
#pragma once

#include "compat/win32/win32_file.h"  // SECURITY_ATTRIBUTES
#include "compat/win32/win32_types.h"

typedef ULONG* PULONG;
typedef HANDLE* LPHANDLE;
typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000u
#define DUPLICATE_CLOSE_SOURCE 0x00000001u
#define DUPLICATE_SAME_ACCESS 0x00000002u

// --- win32_thread.cpp ---
// Starts the routine on a new thread with a stack of dwStackSize bytes (the system's
// default for 0, at least the system's smallest), no signals blocked. Flags other than
// STACK_SIZE_PARAM_IS_A_RESERVATION: null and ERROR_INVALID_PARAMETER; a thread that
// cannot start: null and ERROR_NOT_ENOUGH_MEMORY. Closing the handle leaves the
// thread running.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                    LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                    LPDWORD lpThreadId);
// For a thread started by CreateThread: WAIT_OBJECT_0 once it has ended, WAIT_TIMEOUT
// when the time ran out first. The end of other threads cannot be seen here: a wait
// on their handles is WAIT_FAILED with ERROR_NOT_SUPPORTED; other handles WAIT_FAILED
// with ERROR_INVALID_HANDLE.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);

// Pseudo handles, valid only in the calling process and thread; they need no closing.
HANDLE GetCurrentProcess();  // (HANDLE)-1
HANDLE GetCurrentThread();   // (HANDLE)-2
DWORD GetCurrentProcessId();
// The kernel's id of the calling thread (the id minidumps and /proc name).
DWORD GetCurrentThreadId();
// Within the current process only: a real handle of the thread a thread handle (or
// the current thread's pseudo handle) stands for. Anything else: FALSE with
// ERROR_INVALID_HANDLE (ERROR_NOT_SUPPORTED for DUPLICATE_CLOSE_SOURCE).
BOOL DuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                     LPHANDLE lpTargetHandle, DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwOptions);
// Keeps *StackSizeInBytes bytes (never fewer than before) as the calling thread's
// alternate signal stack, so that the exception filter still runs once the thread's
// stack has overflowed; *StackSizeInBytes becomes the size kept before (0 at first).
// A request of 0 only reads it. FALSE for a null pointer or when no stack can be made.
BOOL SetThreadStackGuarantee(PULONG StackSizeInBytes);

// Threads on POSIX threads: a handle is an object holding the thread's shared end
// state, so a thread may outlive its handle and a handle its thread.
#include "compat/win32/win32_thread.h"

#include "compat/win32/win32_local.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>

namespace {

// Runs a routine on a detached POSIX thread and lets several handles wait for its end.
// CreateThread makes one ThreadEnd, shared by the handle and the start arguments; RunThread writes
// the id and later the ended flag into it under its lock and notifies after each. CreateThread
// waits for the id, WaitForSingleObject for the flag. DuplicateHandle copies the shared pointer,
// so both handles see the same end. The alternate signal stack is separate from all this and
// belongs to the calling thread.
struct ThreadEnd {
    std::mutex lock;
    std::condition_variable changed;
    DWORD id = 0;  // the kernel's id, once the thread runs
    bool ended = false;
};

// Passed through pthread_create as a raw pointer. CreateThread owns it until the thread has
// started, RunThread from then on.
struct StartArgs {
    std::shared_ptr<ThreadEnd> end;
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
};

// A thread handle. Threads this layer did not start have no end state.
struct Win32Thread final : Win32Object {
    std::shared_ptr<ThreadEnd> end;
    DWORD id = 0;
};

const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));

void* RunThread(void* raw) {
    // Holding the arguments until the function returns also keeps the ThreadEnd alive when the
    // handle is closed while the routine still runs.
    std::unique_ptr<StartArgs> args(static_cast<StartArgs*>(raw));
    // A thread started from a signal handler would inherit its blocked signals;
    // Windows threads have none.
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    {
        std::lock_guard<std::mutex> hold(args->end->lock);
        args->end->id = GetCurrentThreadId();
    }
    args->end->changed.notify_all();
    // The routine's result is dropped; waiters learn only that it has returned.
    args->routine(args->parameter);
    {
        std::lock_guard<std::mutex> hold(args->end->lock);
        // The flag stays set, so a wait that begins after the end returns at once.
        args->end->ended = true;
    }
    args->end->changed.notify_all();
    return nullptr;
}

// Null when the object behind the handle is of another kind, which lets callers reject foreign
// handles with one test.
Win32Thread* ThreadOf(HANDLE h) {
    return dynamic_cast<Win32Thread*>(Win32Handle_Object(h));
}

// The calling thread's alternate signal stack, as SetThreadStackGuarantee made it.
thread_local void* t_pAltStack;
// The size as mapped, rounded up to whole pages, because munmap needs it again; 0 until the thread
// has a stack.
thread_local ULONG t_nAltStackSize;

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId) {
    // Any other flag is refused instead of ignored: a thread asked to start suspended, for
    // example, would otherwise run at once.
    if (!lpStartAddress || (dwCreationFlags & ~STACK_SIZE_PARAM_IS_A_RESERVATION) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::unique_ptr<Win32Thread> handle(new (std::nothrow) Win32Thread);
    std::unique_ptr<StartArgs> args(new (std::nothrow) StartArgs);
    if (!handle || !args) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    handle->end = std::make_shared<ThreadEnd>();
    args->end = handle->end;
    args->routine = lpStartAddress;
    args->parameter = lpParameter;

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // Nobody joins the thread; its end is learned through ThreadEnd, and the system reclaims it by
    // itself.
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (dwStackSize > 0) {
        size_t size = dwStackSize;
        long smallest = sysconf(_SC_THREAD_STACK_MIN);
        // pthread_attr_setstacksize refuses a size below the minimum and would leave the default
        // in place, so small requests are raised first.
        if (smallest > 0 && size < static_cast<size_t>(smallest))
            size = static_cast<size_t>(smallest);
        pthread_attr_setstacksize(&attr, size);
    }
    pthread_t thread;
    // On failure the new thread never took the arguments, so both unique_ptrs still free what they
    // hold.
    int err = pthread_create(&thread, &attr, &RunThread, args.get());
    pthread_attr_destroy(&attr);
    if (err != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    args.release();  // the thread owns them now
    {
        // Its id is known once it runs.
        std::unique_lock<std::mutex> hold(handle->end->lock);
        // The condition is tested before sleeping and after each wake, so it does not matter if
        // the thread has stored its id already or the wake was spurious.
        handle->end->changed.wait(hold, [&] { return handle->end->id != 0; });
        handle->id = handle->end->id;
    }
    if (lpThreadId)
        *lpThreadId = handle->id;
    return Win32Handle_FromObject(handle.release());
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    Win32Thread* thread = ThreadOf(hHandle);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    if (!thread->end) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return WAIT_FAILED;
    }
    std::unique_lock<std::mutex> hold(thread->end->lock);
    auto ended = [&] { return thread->end->ended; };
    // INFINITE needs its own branch: taken as a number, 0xFFFFFFFF milliseconds would time out
    // after about 49.7 days.
    if (dwMilliseconds == INFINITE) {
        thread->end->changed.wait(hold, ended);
        return WAIT_OBJECT_0;
    }
    // With 0 milliseconds this is a poll that reports the present state.
    return thread->end->changed.wait_for(hold, std::chrono::milliseconds(dwMilliseconds), ended) ? WAIT_OBJECT_0
                                                                                                  : WAIT_TIMEOUT;
}

HANDLE GetCurrentProcess() { return kCurrentProcess; }

HANDLE GetCurrentThread() { return kCurrentThread; }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

BOOL DuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                     LPHANDLE lpTargetHandle, DWORD, BOOL, DWORD dwOptions) {
    if (dwOptions & DUPLICATE_CLOSE_SOURCE) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    // The pseudo handle is recognised by its value, before any object is looked up for it.
    Win32Thread* source = hSourceHandle == kCurrentThread ? nullptr : ThreadOf(hSourceHandle);
    if (hSourceProcessHandle != kCurrentProcess || hTargetProcessHandle != kCurrentProcess || !lpTargetHandle ||
        (hSourceHandle != kCurrentThread && !source)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Win32Thread* copy = new (std::nothrow) Win32Thread;
    if (!copy) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    if (source) {
        copy->end = source->end;
        copy->id = source->id;
    } else {
        // The copy stores the caller's id, so it still names this thread when another one uses it.
        // It gets no end state, even if CreateThread started the thread, and a wait on it is
        // refused.
        copy->id = GetCurrentThreadId();
    }
    *lpTargetHandle = Win32Handle_FromObject(copy);
    return TRUE;
}

BOOL SetThreadStackGuarantee(PULONG StackSizeInBytes) {
    if (!StackSizeInBytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ULONG want = *StackSizeInBytes;
    // Read before any change, since this is what the caller gets back: a first request for 10000
    // bytes answers 0, the next call 12288 with 4096-byte pages.
    ULONG before = t_nAltStackSize;
    if (want > before) {
        long page = sysconf(_SC_PAGESIZE);
        // Rounds up to whole pages, which works because the page size is a power of two: 10000 +
        // 4095 = 14095, and clearing the low 12 bits gives 12288.
        size_t size = (static_cast<size_t>(want) + static_cast<size_t>(page) - 1) & ~(static_cast<size_t>(page) - 1);
        void* stack = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (stack == MAP_FAILED) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return FALSE;
        }
        stack_t ss = {};
        ss.ss_sp = stack;
        ss.ss_size = size;
        // The new stack is installed before the old one is unmapped, so signals never point at
        // freed memory; if this fails, the old stack stays in use.
        if (sigaltstack(&ss, nullptr) != 0) {
            munmap(stack, size);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return FALSE;
        }
        if (t_pAltStack)
            munmap(t_pAltStack, t_nAltStackSize);
        t_pAltStack = stack;
        t_nAltStackSize = static_cast<ULONG>(size);
    }
    *StackSizeInBytes = before;
    return TRUE;
}

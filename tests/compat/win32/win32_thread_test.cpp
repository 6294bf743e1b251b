// Threads: the stack size asked for, no inherited signal mask, waits for the end,
// thread ids, real and pseudo handles, and the stack kept for stack overflows.
#include "compat/win32/win32.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace {

// Carries the findings of a thread back to its test. Only release is touched by both sides while
// the thread runs, so it alone is atomic; the test reads the plain fields after waiting for the
// thread's end.
struct Probe {
    std::atomic<bool> release{false};
    size_t stackSize = 0;
    // Starts as true, as nullGuarantee does, so that the expected false must come from the thread
    // itself.
    bool usr1Blocked = true;
    DWORD id = 0;
    // Each entry goes in as the size asked for and comes back as the size that was in force before
    // the call.
    ULONG guarantees[4] = {};
    BOOL nullGuarantee = TRUE;
    size_t altStack = 0;
};

// Measures the thread from inside, since its stack, signal mask and alternate stack can be asked
// for there. It then spins until the test lets it end.
DWORD WINAPI RunProbe(LPVOID raw) {
    Probe* p = static_cast<Probe*>(raw);
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &p->stackSize);
        pthread_attr_destroy(&attr);
    }
    sigset_t mask;
    // With a null new mask the call changes nothing and just reads the current one.
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    p->usr1Blocked = sigismember(&mask, SIGUSR1) == 1;
    p->id = GetCurrentThreadId();
    // The kept stack only grows: 64 KB, then asks for less and for nothing.
    for (ULONG& g : p->guarantees) {
        static const ULONG kAsk[] = {65536, 4096, 0, 131072};
        // The entry's position in the array picks the request. The four calls return 0, 65536,
        // 65536 and 65536: asking for 4096 or 0 does not shrink the stack, and the last call
        // raises it to 131072.
        g = kAsk[&g - p->guarantees];
        SetThreadStackGuarantee(&g);
    }
    p->nullGuarantee = SetThreadStackGuarantee(nullptr);
    stack_t ss;
    // The alternate signal stack belongs to the calling thread, so its size has to be read here.
    if (sigaltstack(nullptr, &ss) == 0)
        p->altStack = ss.ss_size;
    while (!p->release)
        sched_yield();
    return 0;
}

TEST(Win32Thread, runs_with_the_stack_asked_and_no_blocked_signals) {
    sigset_t usr1, old;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    // A POSIX thread inherits its creator's signal mask, so SIGUSR1 is blocked just for the
    // creation. The old mask is put back before the first assertion can leave the test.
    pthread_sigmask(SIG_BLOCK, &usr1, &old);
    Probe p;
    DWORD id = 0;
    HANDLE h = CreateThread(nullptr, 524288, &RunProbe, &p, 0, &id);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ASSERT_NE(h, nullptr);
    // The thread cannot end before release is set, so a wait of zero must time out.
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
    p.release = true;
    EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);  // stays ended
    EXPECT_TRUE(CloseHandle(h));

    // The results are read after the wait for the end, when the thread no longer writes them. The
    // size may be rounded up, but by less than 64 KB.
    EXPECT_GE(p.stackSize, 524288u);
    EXPECT_LT(p.stackSize, 524288u + 65536u);
    EXPECT_FALSE(p.usr1Blocked);
    EXPECT_EQ(id, p.id);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(p.guarantees[0], 0u);
    EXPECT_EQ(p.guarantees[1], 65536u);
    EXPECT_EQ(p.guarantees[2], 65536u);
    EXPECT_EQ(p.guarantees[3], 65536u);
    EXPECT_GE(p.altStack, 131072u);
    EXPECT_FALSE(p.nullGuarantee);
}

TEST(Win32Thread, a_thread_outlives_its_handle_and_duplicates_share_its_end) {
    Probe p;
    HANDLE h = CreateThread(nullptr, 0, &RunProbe, &p, 0, nullptr);
    ASSERT_NE(h, nullptr);
    HANDLE copy = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS));
    // The first handle goes while the thread still spins, so the copy alone must keep its end
    // observable. The wait is also what keeps p alive until the thread is done with it.
    EXPECT_TRUE(CloseHandle(h));
    p.release = true;
    EXPECT_EQ(WaitForSingleObject(copy, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(copy));
}

TEST(Win32Thread, ids_and_pseudo_handles) {
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
    EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));
    EXPECT_EQ(GetCurrentProcess(), reinterpret_cast<HANDLE>(intptr_t{-1}));
    EXPECT_EQ(GetCurrentThread(), reinterpret_cast<HANDLE>(intptr_t{-2}));
    EXPECT_FALSE(CloseHandle(GetCurrentThread()));  // nothing to free
    // The pseudo handle is refused by a wait. DuplicateHandle below turns it into a real handle,
    // which fails with a different code.
    EXPECT_EQ(WaitForSingleObject(GetCurrentThread(), 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    HANDLE self = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    ASSERT_NE(self, GetCurrentThread());
    // The end of a thread this layer did not start cannot be seen, so no wait hangs.
    EXPECT_EQ(WaitForSingleObject(self, INFINITE), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_TRUE(CloseHandle(self));

    HANDLE out = nullptr;
    // Closing the source while duplicating is not supported, and the process pseudo handle is
    // refused as a source.
    EXPECT_FALSE(DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &out, 0, FALSE,
                                 DUPLICATE_CLOSE_SOURCE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_FALSE(DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &out, 0, FALSE, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Win32Thread, refuses_what_it_cannot_start) {
    Probe p;
    // Set in advance, so that a thread started against expectation would end instead of spinning
    // on p.
    p.release = true;
    EXPECT_EQ(CreateThread(nullptr, 0, &RunProbe, &p, 0x4 /* suspended */, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}

}  // namespace

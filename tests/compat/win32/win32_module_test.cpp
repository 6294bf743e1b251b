// Modules by address: the program and the libraries that hold code, their names and
// the addresses their images start at.
#include "compat/win32/win32.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

// Gives the last part of the module's path, or an empty string when the name cannot be had in
// full.
std::string FileName(HMODULE module) {
    char name[MAX_PATH];
    DWORD n = GetModuleFileNameA(module, name, sizeof(name));
    // A result as large as the buffer means that the path was cut off, so it is refused along with
    // 0.
    if (n == 0 || n >= sizeof(name))
        return {};
    std::string path(name, n);
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    return path.substr(path.find_last_of("\\/") + 1);
}

// Serves as an address that surely lies in the test program's own image.
int InTheProgram() { return 1; }

TEST(Win32Module, an_address_names_the_module_that_holds_it) {
    HMODULE program = nullptr;
    // The unchanged-refcount flag means that this handle needs no FreeLibrary. The libc lookup
    // below omits the flag and has to give its use back.
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCSTR>(&InTheProgram), &program));
    EXPECT_EQ(program, GetModuleHandleA(nullptr));
    EXPECT_EQ(FileName(program), "test_compat_win32");
    const uintptr_t base = Win32Module_Base(program);
    EXPECT_NE(base, 0u);
    // The image starts below the code it holds, so the base must be less than a function's
    // address.
    EXPECT_LT(base, reinterpret_cast<uintptr_t>(&InTheProgram));

    HMODULE libc = nullptr;
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                   reinterpret_cast<LPCSTR>(&getpid), &libc));
    EXPECT_NE(libc, program);
    // Compares the beginning of the name only, since the library's file name may go on with a
    // version.
    EXPECT_EQ(FileName(libc).rfind("libc.so", 0), 0u) << FileName(libc);
    EXPECT_LT(Win32Module_Base(libc), reinterpret_cast<uintptr_t>(&getpid));
    EXPECT_TRUE(FreeLibrary(libc));  // the use this call added

    // Starts as a valid handle, so that the null check proves the failed call cleared it.
    HMODULE none = program;
    EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(16), &none));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(Win32Module_Base(nullptr), 0u);
}

}  // namespace

// Files and folders: dispositions, reads and writes, move and copy semantics,
// attributes, and the error codes Win32 documents for each failure.
#include "win32_test_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new fixture object is built for each test, so every test works in a Win32TestDir of its own
// and leaves no files for another to trip over.
class Win32FileTest : public ::testing::Test {
protected:
    Win32TestDir dir;
};

// One row of the table: the state before the call, the disposition, and what must be true
// afterwards. Error is checked on success too, since some dispositions succeed and still report
// something.
struct OpenCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const OpenCase& c) { return os << c.name; }
    DWORD disposition;
    bool exists;        // "old.txt" holds "old" before the call
    bool succeeds;
    DWORD error;        // GetLastError after the call
    const char* after;  // contents afterwards ("" for an empty or missing file)
};

class Win32CreateFileTest : public ::testing::TestWithParam<OpenCase> {
protected:
    Win32TestDir dir;
};

TEST_P(Win32CreateFileTest, follows_disposition) {
    const OpenCase& c = GetParam();
    if (c.exists) {
        ASSERT_TRUE(dir.WriteFile("old.txt", "old"));
    }
    // A value none of the rows expects. The rows with ERROR_SUCCESS pass only if CreateFileA
    // actively resets the last error, not if it merely leaves it alone.
    SetLastError(12345);
    // The name differs in case from "old.txt" on disk, so each row with an existing file also
    // tests the case-insensitive lookup.
    HANDLE h = CreateFileA(dir.Game("OLD.TXT").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           c.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Read before any other call can change it.
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.succeeds);
    if (h != INVALID_HANDLE_VALUE) {
        EXPECT_TRUE(CloseHandle(h));
    }
    // A file that was already there keeps its old spelling, while a newly made one takes the
    // spelling of the request, so the name to read back depends on the row.
    EXPECT_EQ(dir.ReadFile(c.exists ? "old.txt" : "OLD.TXT"), c.after);
    // An existing file is opened under its own spelling; no second one is made.
    if (c.exists) {
        EXPECT_FALSE(dir.Exists("OLD.TXT"));
    }
}

// CREATE_ALWAYS and OPEN_ALWAYS return a good handle together with ERROR_ALREADY_EXISTS when the
// file was there, so callers have to judge success by the handle and not by the error. The unknown
// value 9 must be turned down before the file is touched: "old" is still in it.
INSTANTIATE_TEST_SUITE_P(
    Dispositions, Win32CreateFileTest,
    ::testing::Values(
        OpenCase{"create_new_refuses_existing", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        OpenCase{"create_new_makes_file", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        OpenCase{"create_always_truncates_and_says_so", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        OpenCase{"open_existing_needs_file", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, ""},
        OpenCase{"open_existing_keeps_contents", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        OpenCase{"open_always_keeps_and_says_so", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        OpenCase{"truncate_existing_needs_file", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, ""},
        OpenCase{"truncate_existing_empties", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
        OpenCase{"unknown_disposition", 9, true, false, ERROR_INVALID_PARAMETER, "old"}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(Win32FileTest, create_in_missing_folder_is_path_not_found) {
    // CREATE_ALWAYS could make the file but not the folder above it. A missing parent is reported
    // as path not found, which sets it apart from a missing file in a folder that exists.
    HANDLE h = CreateFileA(dir.Game("nowhere\\a.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Win32FileTest, folder_cannot_be_opened_as_file) {
    ASSERT_TRUE(dir.MakeDir("sub"));
    // The folder exists, so the answer is access denied and not file not found.
    HANDLE h = CreateFileA(dir.Game("sub").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// The steps share one handle and build on its file position: 10 after the write, 6 after the seek
// from the end, 10 again after the read. Moving a step changes the numbers the later ones expect.
TEST_F(Win32FileTest, write_seek_read_and_size) {
    HANDLE h = CreateFileA(dir.Game("data.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
    EXPECT_EQ(n, 10u);
    // Starts at a wrong value to prove that the call writes the high half, even when it is zero.
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(h, &high), 10u);
    EXPECT_EQ(high, 0u);
    LARGE_INTEGER size;
    ASSERT_TRUE(GetFileSizeEx(h, &size));
    EXPECT_EQ(size.QuadPart, 10);

    // Four back from the end of ten bytes is offset 6.
    EXPECT_EQ(SetFilePointer(h, -4, nullptr, FILE_END), 6u);
    char buf[8] = {};
    // Eight bytes are asked for and four remain; a short read is a success, and the count tells
    // how much of the buffer is valid.
    ASSERT_TRUE(ReadFile(h, buf, sizeof(buf), &n, nullptr));
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(std::string(buf, n), "6789");
    // At the end a read succeeds with nothing read.
    ASSERT_TRUE(ReadFile(h, buf, sizeof(buf), &n, nullptr));
    EXPECT_EQ(n, 0u);

    // A seek before the start is refused and the position stays.
    EXPECT_EQ(SetFilePointer(h, -11, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    // Moving by 0 from the current position is the way to ask for it. It is still 10, where the
    // reads ended, so the refused seek moved nothing.
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 10u);
    // With a pointer for the high half the distance is a 64-bit number, and the high half of the
    // new position comes back through the same variable.
    LONG distHigh = 0;
    EXPECT_EQ(SetFilePointer(h, 2, &distHigh, FILE_BEGIN), 2u);
    EXPECT_EQ(distHigh, 0);
    EXPECT_TRUE(FlushFileBuffers(h));
    EXPECT_TRUE(CloseHandle(h));
    // The invalid handle value must fail cleanly with an error instead of being taken for a real
    // file.
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Win32FileTest, read_needs_read_access) {
    HANDLE h = CreateFileA(dir.Game("w.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    char c;
    // Preset to something other than 0, because a refused read must still reset the count; a
    // caller that looks only at the count then sees no data.
    DWORD n = 5;
    EXPECT_FALSE(ReadFile(h, &c, 1, &n, nullptr));
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(h);
}

TEST_F(Win32FileTest, stream_handle_flushes) {
    // The C library opens the file here, so it is given the path from Join instead of the game
    // form used for the Win32 calls.
    FILE* f = fopen(dir.Join("s.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("x", f);
    // Moves the text out of the stream's own buffer first; FlushFileBuffers works on the handle
    // and can't see what stdio still holds.
    fflush(f);
    // The handle is borrowed from the stream. fclose ends it, so there is no CloseHandle for it.
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(FlushFileBuffers(h));
    fclose(f);
    // A bad descriptor maps to INVALID_HANDLE_VALUE, which the flush then refuses, so the two
    // calls can be chained without a check between them.
    EXPECT_EQ(_get_osfhandle(-1), reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(FlushFileBuffers(INVALID_HANDLE_VALUE));
}

// One row of the move table. The source is always "new.tmp" holding "new", so the contents of the
// target show which of the two files survived.
struct MoveCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const MoveCase& c) { return os << c.name; }
    DWORD flags;
    bool targetExists;  // "save.sav" holds "old" before the move
    bool succeeds;
    DWORD error;
    const char* target;  // contents of save.sav afterwards
    bool sourceLeft;     // "new.tmp" still there
};

class Win32MoveTest : public ::testing::TestWithParam<MoveCase> {
protected:
    Win32TestDir dir;
};

TEST_P(Win32MoveTest, replaces_only_when_asked) {
    const MoveCase& c = GetParam();
    ASSERT_TRUE(dir.WriteFile("new.tmp", "new"));
    if (c.targetExists) {
        ASSERT_TRUE(dir.WriteFile("save.sav", "old"));
    }
    // The target is named in other letter case: it still means the existing file.
    BOOL ok = MoveFileExA(dir.Game("new.tmp").c_str(), dir.Game("SAVE.SAV").c_str(), c.flags);
    EXPECT_EQ(ok != FALSE, c.succeeds);
    // The error is compared for refused moves only; the 0 in the successful rows is a filler.
    if (!c.succeeds) {
        EXPECT_EQ(GetLastError(), c.error);
    }
    // A replaced file keeps the spelling it had on disk, while a move to a free name uses the
    // spelling asked for.
    EXPECT_EQ(dir.ReadFile(c.targetExists ? "save.sav" : "SAVE.SAV"), c.target);
    EXPECT_EQ(dir.Exists("new.tmp"), c.sourceLeft);
    if (c.targetExists) {
        EXPECT_FALSE(dir.Exists("SAVE.SAV"));
    }
}

// MOVEFILE_WRITE_THROUGH by itself gives no permission to replace: the last row must end like the
// one without flags, with both files untouched.
INSTANTIATE_TEST_SUITE_P(
    Flags, Win32MoveTest,
    ::testing::Values(
        MoveCase{"no_replace_refuses_existing", 0, true, false, ERROR_ALREADY_EXISTS, "old", true},
        MoveCase{"no_replace_moves_to_free_name", 0, false, true, 0, "new", false},
        MoveCase{"replace_existing", MOVEFILE_REPLACE_EXISTING, true, true, 0, "new", false},
        MoveCase{"replace_write_through", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, true, true, 0, "new",
                 false},
        MoveCase{"write_through_without_replace_refuses", MOVEFILE_WRITE_THROUGH, true, false,
                 ERROR_ALREADY_EXISTS, "old", true}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(Win32FileTest, move_never_replaces_a_folder) {
    ASSERT_TRUE(dir.WriteFile("a.tmp", "new"));
    ASSERT_TRUE(dir.MakeDir("target"));
    // The replace flag covers files, not folders. The source must still be there after the
    // refusal.
    EXPECT_FALSE(MoveFileExA(dir.Game("a.tmp").c_str(), dir.Game("target").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(dir.Exists("a.tmp"));
}

TEST_F(Win32FileTest, move_of_missing_file_fails) {
    EXPECT_FALSE(MoveFileExA(dir.Game("none").c_str(), dir.Game("b").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// Looked up without regard to case, the new name finds the source itself. That must not count as
// an existing target, or this move, made without the replace flag, would be refused. The last two
// checks tell the spellings apart on disk.
TEST_F(Win32FileTest, move_can_change_letter_case_only) {
    ASSERT_TRUE(dir.WriteFile("menu.txt", "m"));
    EXPECT_TRUE(MoveFileExA(dir.Game("menu.txt").c_str(), dir.Game("Menu.TXT").c_str(), 0));
    EXPECT_EQ(dir.ReadFile("Menu.TXT"), "m");
    EXPECT_FALSE(dir.Exists("menu.txt"));
}

TEST_F(Win32FileTest, copy_honours_fail_if_exists_and_never_copies_onto_itself) {
    ASSERT_TRUE(dir.WriteFile("a.txt", "aaa"));
    ASSERT_TRUE(dir.WriteFile("b.txt", "bbb"));
    // B.TXT means the existing b.txt, so TRUE for fail-if-exists must stop the copy and leave
    // "bbb" in place.
    EXPECT_FALSE(CopyFileA(dir.Game("a.txt").c_str(), dir.Game("B.TXT").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(dir.ReadFile("b.txt"), "bbb");
    EXPECT_TRUE(CopyFileA(dir.Game("a.txt").c_str(), dir.Game("B.TXT").c_str(), FALSE));
    EXPECT_EQ(dir.ReadFile("b.txt"), "aaa");
    // Both names lead to the same file. Opening it as an emptied target would destroy the source
    // before it was read, so the copy is refused even though overwriting is allowed, and the
    // contents are checked afterwards.
    EXPECT_FALSE(CopyFileA(dir.Game("a.txt").c_str(), dir.Game("A.TXT").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(dir.ReadFile("a.txt"), "aaa");
}

// The order matters: "sub" has to keep its file until the not-empty check is done, then the file
// goes, then the folder. Each error is read directly after the call that set it.
TEST_F(Win32FileTest, delete_and_folders_report_win32_errors) {
    ASSERT_TRUE(dir.WriteFile("sub/f.txt", "f"));
    EXPECT_FALSE(DeleteFileA(dir.Game("missing.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(DeleteFileA(dir.Game("sub").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(CreateDirectoryA(dir.Game("SUB").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // One level is made per call; the missing "x" is not created on the way to "y".
    EXPECT_FALSE(CreateDirectoryA(dir.Game("x\\y").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(RemoveDirectoryA(dir.Game("sub").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    // Names a file where a folder is required, which has an error of its own, different from the
    // one for a missing name.
    EXPECT_FALSE(RemoveDirectoryA(dir.Game("sub\\f.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    // Both the folder and the file part are given in other case, so each component of the path has
    // to be matched, not just the last.
    EXPECT_TRUE(DeleteFileA(dir.Game("SUB\\F.TXT").c_str()));
    EXPECT_TRUE(RemoveDirectoryA(dir.Game("Sub").c_str()));
    EXPECT_FALSE(dir.Exists("sub"));
}

TEST_F(Win32FileTest, attributes_of_files_folders_and_links) {
    ASSERT_TRUE(dir.WriteFile("f.txt", "f"));
    ASSERT_TRUE(dir.MakeDir("d"));
    ASSERT_EQ(symlink(dir.Join("d").c_str(), dir.Join("link").c_str()), 0);
    EXPECT_EQ(GetFileAttributesA(dir.Game("F.TXT").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA(dir.Game("D").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // A link to a folder reports both flags: the folder attribute comes from what it points to,
    // the reparse point from the link itself.
    EXPECT_EQ(GetFileAttributesA(dir.Game("link").c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    // Here the last component is missing; in the next call it is the folder before it. The
    // returned value is the same for both and the last error tells them apart.
    EXPECT_EQ(GetFileAttributesA(dir.Game("none").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesA(dir.Game("none\\x").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Win32FileTest, extended_attributes_give_size_and_write_time) {
    ASSERT_TRUE(dir.WriteFile("f.bin", std::string(1234, 'x')));
    // UTIME_OMIT leaves the access time alone; only the second entry, the write time, is set.
    struct timespec times[2] = {{0, UTIME_OMIT}, {946684800, 0}};  // written 2000-01-01 00:00 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, dir.Join("f.bin").c_str(), times, 0), 0);
    WIN32_FILE_ATTRIBUTE_DATA data;
    // The time goes from the file's POSIX timestamp to a FILETIME and on to a calendar date below,
    // so a wrong epoch or unit in either step would show in the year, day or hour.
    ASSERT_TRUE(GetFileAttributesExA(dir.Game("F.BIN").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(data.nFileSizeLow, 1234u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    SYSTEMTIME t;
    ASSERT_TRUE(FileTimeToSystemTime(&data.ftLastWriteTime, &t));
    EXPECT_EQ(t.wYear, 2000);
    EXPECT_EQ(t.wMonth, 1);
    EXPECT_EQ(t.wDay, 1);
    EXPECT_EQ(t.wHour, 0);
    EXPECT_EQ(t.wDayOfWeek, 6);  // a Saturday
    EXPECT_FALSE(GetFileAttributesExA(dir.Game("none").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // The file exists, so the refusal is due to the information level alone.
    EXPECT_FALSE(GetFileAttributesExA(dir.Game("f.bin").c_str(), GetFileExMaxInfoLevel, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The top bit of the high half makes the 64-bit value 2^63, too large for a signed count, and
    // the conversion refuses it.
    const FILETIME beyond = {0, 0x80000000u};
    EXPECT_FALSE(FileTimeToSystemTime(&beyond, &t));
    EXPECT_FALSE(FileTimeToSystemTime(nullptr, &t));
}

}  // namespace

// Files and folders on POSIX descriptors, with Win32's dispositions, results and
// error codes. Names are translated with Win32Path_ToPosix.
#include "compat/win32/win32_file.h"

#include "compat/win32/win32_local.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// The POSIX path of a game path; sets ERROR_PATH_NOT_FOUND and gives "" for null or
// empty names, as Windows fails them.
std::string HostPath(LPCSTR name) {
    // Callers only test for "" and return their own failure value, since the last error is already
    // set here.
    std::string path = Win32Path_ToPosix(name);
    if (path.empty())
        SetLastError(ERROR_PATH_NOT_FOUND);
    return path;
}

// Trailing slashes are dropped first, so "/saves/slot1/" gives "/saves" and not "/saves/slot1".
// "a.dat" gives "." and "/a" gives "/"; the size test keeps a lone "/" whole.
std::string ParentOf(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    size_t slash = trimmed.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : trimmed.substr(0, slash);
}

// fsync a file or folder by name; a folder must be opened read-only to be synced.
bool SyncPath(const std::string& path) {
    // fsync works on the file, not on the descriptor, so this also flushes data written earlier
    // through other descriptors.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    close(fd);
    return ok;
}


// Copies one regular file's bytes and permissions; the target must not exist when
// exclusive. Sets the last error on failure.
bool CopyContents(const std::string& from, const std::string& to, bool exclusive, bool sync) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        Win32Error_SetFromErrno(errno, from);
        return false;
    }
    struct stat st;
    // Opening a folder read-only succeeds on POSIX, so a folder as source is caught here and not
    // by the open above.
    if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(in);
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    struct stat dst;
    // A missing target is the normal case and simply falls through to the open that creates it.
    if (stat(to.c_str(), &dst) == 0) {
        // Copying a file onto itself would truncate it before a byte is read.
        if (dst.st_dev == st.st_dev && dst.st_ino == st.st_ino) {
            close(in);
            SetLastError(ERROR_SHARING_VIOLATION);
            return false;
        }
        if (S_ISDIR(dst.st_mode)) {
            close(in);
            SetLastError(exclusive ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
            return false;
        }
    }
    // O_EXCL lets the open itself refuse a target made after the stat above. The mask drops the
    // file-type bits from the mode, which counts only when the file is created and is still
    // reduced by the umask.
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC),
                   st.st_mode & 07777);
    if (out < 0) {
        // Saved first, because close may change errno.
        int err = errno;
        close(in);
        SetLastError(err == EEXIST ? ERROR_FILE_EXISTS : Win32Error_FromErrno(err, to));
        return false;
    }
    char buf[65536];
    bool ok = true;
    int err = 0;
    for (;;) {
        // A read of 0 bytes is the end of the file; a read interrupted by a signal is simply
        // repeated.
        ssize_t n = read(in, buf, sizeof(buf));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            err = errno;
            break;
        }
        if (n == 0)
            break;
        if (!Win32File_WriteAll(out, buf, static_cast<size_t>(n))) {
            ok = false;
            err = errno;
            break;
        }
    }
    // Must come before the close, since it needs the descriptor.
    if (ok && sync && fsync(out) != 0) {
        ok = false;
        err = errno;
    }
    // The close runs whether or not the copy went well. Some file systems report a failed write
    // only here, so its error counts, but only when no earlier one is held.
    if (close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    close(in);
    if (!ok) {
        // Removes the partial target, so a failed copy does not leave a shortened file that looks
        // complete.
        unlink(to.c_str());
        Win32Error_SetFromErrno(err, to);
    }
    return ok;
}

// Uses lstat, so a link is judged as itself: a dangling link exists, and a link to a folder is not
// a folder. The stat record is filled only when this returns true, so callers must test the result
// first.
bool Exists(const std::string& path, struct stat* st) { return lstat(path.c_str(), st) == 0; }

// rename(), which without replace refuses an existing target atomically where the
// file system can (a target made after our check is not overwritten).
int Rename(const std::string& from, const std::string& to, bool replace) {
    if (!replace) {
        // EINVAL is how a file system without RENAME_NOREPLACE answers, and only then does the
        // plain rename below run. Any other error, EEXIST included, goes back to the caller in
        // errno.
        int r = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (r == 0 || errno != EINVAL)
            return r;
    }
    return rename(from.c_str(), to.c_str());
}

}  // namespace

// Maps access and disposition to open flags, screens out folders, then opens. Share mode, security
// attributes and template are ignored, so a file opened here is not locked against other openers.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD /*dwShareMode*/,
                   LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE /*hTemplateFile*/) {
    std::string path = HostPath(lpFileName);
    if (path.empty())
        return INVALID_HANDLE_VALUE;
    const bool wantRead = (dwDesiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
    const bool wantWrite = (dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    // Read and write together give O_RDWR and write alone O_WRONLY; a request for neither still
    // opens read-only, because POSIX needs some access mode.
    int flags = O_CLOEXEC | (wantWrite ? (wantRead ? O_RDWR : O_WRONLY) : O_RDONLY);
    // With O_DSYNC each write returns only after its data has reached the storage device.
    if (dwFlagsAndAttributes & FILE_FLAG_WRITE_THROUGH)
        flags |= O_DSYNC;

    struct stat st;
    // Must be asked before the open, which may create the file; afterwards a new file and an old
    // one could not be told apart.
    const bool existed = stat(path.c_str(), &st) == 0;
    switch (dwCreationDisposition) {
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    // No flag is added, so a missing file makes the open fail with ENOENT.
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        // Refused before the open, because truncating is a change that needs write access.
        if (!wantWrite) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Folders are not files to Win32: opening one is refused.
    if (existed && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) {
        int err = errno;
        // The general table turns EEXIST into ERROR_ALREADY_EXISTS; a CREATE_NEW that meets a file
        // must report ERROR_FILE_EXISTS instead.
        SetLastError(err == EEXIST ? ERROR_FILE_EXISTS : Win32Error_FromErrno(err, path));
        return INVALID_HANDLE_VALUE;
    }
    // CREATE_ALWAYS and OPEN_ALWAYS succeed on an existing file and say so.
    const bool reportExisting =
        existed && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS);
    // The last error is written on success too, so a caller that wants to know whether the file
    // was there must read it before its next call.
    SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return Win32Handle_FromFd(fd);
}

// Repeats read until the full count has arrived or the file ends. The end of the file is no
// failure: asking for 100 bytes with 40 left returns TRUE and a count of 40, and the next call
// returns TRUE with 0.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPVOID /*lpOverlapped*/) {
    if (lpNumberOfBytesRead)
        *lpNumberOfBytesRead = 0;
    int fd = Win32Handle_Fd(hFile);
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A null buffer is accepted for a count of 0, where the loop never touches it.
    if (!lpBuffer && nNumberOfBytesToRead > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    char* out = static_cast<char*>(lpBuffer);
    DWORD done = 0;
    while (done < nNumberOfBytesToRead) {
        ssize_t n = read(fd, out + done, nNumberOfBytesToRead - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // A handle opened without read access reads as access denied.
            SetLastError(errno == EBADF ? ERROR_ACCESS_DENIED : Win32Error_FromErrno(errno, {}));
            if (lpNumberOfBytesRead)
                *lpNumberOfBytesRead = done;
            return FALSE;
        }
        if (n == 0)
            break;
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesRead)
        *lpNumberOfBytesRead = done;
    return TRUE;
}

// Repeats write until all bytes are taken, as one call may accept only part. On failure the count
// tells how many bytes went out before the error.
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPVOID /*lpOverlapped*/) {
    if (lpNumberOfBytesWritten)
        *lpNumberOfBytesWritten = 0;
    int fd = Win32Handle_Fd(hFile);
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!lpBuffer && nNumberOfBytesToWrite > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const char* in = static_cast<const char*>(lpBuffer);
    DWORD done = 0;
    while (done < nNumberOfBytesToWrite) {
        ssize_t n = write(fd, in + done, nNumberOfBytesToWrite - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk; retrying it
            // could loop forever.
            int err = n < 0 ? errno : ENOSPC;
            // The handle itself was accepted above, so EBADF here means a descriptor not opened
            // for writing.
            SetLastError(err == EBADF ? ERROR_ACCESS_DENIED : Win32Error_FromErrno(err, {}));
            if (lpNumberOfBytesWritten)
                *lpNumberOfBytesWritten = done;
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesWritten)
        *lpNumberOfBytesWritten = done;
    return TRUE;
}

// A handle stands for either a descriptor or a heap object; the descriptor is tried first, and a
// value that is neither is refused.
BOOL CloseHandle(HANDLE hObject) {
    int fd = Win32Handle_Fd(hObject);
    if (fd >= 0) {
        // Only EBADF counts as failure. On Linux the descriptor is released even when close
        // reports another error, and closing it again could hit a file opened meanwhile.
        if (close(fd) != 0 && errno == EBADF) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        return TRUE;
    }
    Win32Object* object = Win32Handle_Object(hObject);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The object ends here, so other copies of this handle value must not be used afterwards.
    delete object;
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
    int fd = Win32Handle_Fd(hFile);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!lpFileSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    lpFileSize->QuadPart = st.st_size;
    return TRUE;
}

// Splits the 64-bit size in two: 5368709120 bytes (0x140000000) gives a high part of 1 and returns
// 0x40000000. With a null high pointer the upper half is dropped.
DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(hFile, &size))
        return INVALID_FILE_SIZE;
    if (lpFileSizeHigh)
        *lpFileSizeHigh = static_cast<DWORD>(static_cast<ULONGLONG>(size.QuadPart) >> 32);
    // A size whose low part is INVALID_FILE_SIZE is told apart by the last error.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size.QuadPart & 0xFFFFFFFFu);
}

// Works out the absolute target itself and seeks there with SEEK_SET, so that a bad target can be
// refused before the position moves for good. A high part of -1 with a low part of -10 makes the
// distance -10, and a high part of 1 with a low part of 0 makes it 4294967296.
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, LPLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
    int fd = Win32Handle_Fd(hFile);
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    int whence = dwMoveMethod == FILE_BEGIN ? SEEK_SET
                 : dwMoveMethod == FILE_CURRENT ? SEEK_CUR
                 : dwMoveMethod == FILE_END     ? SEEK_END
                                                : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // Without the high part the distance is a signed 32-bit value; with it, the two
    // halves make one signed 64-bit distance.
    int64_t distance = lpDistanceToMoveHigh
                           ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*lpDistanceToMoveHigh)) << 32) |
                                                  static_cast<uint32_t>(lDistanceToMove))
                           : static_cast<int64_t>(lDistanceToMove);
    // Kept so that a refused move can go back, since finding the end below moves the position.
    // Something that cannot seek, such as a pipe, fails here.
    off_t current = lseek(fd, 0, SEEK_CUR);
    off_t end = whence == SEEK_END ? lseek(fd, 0, SEEK_END) : 0;
    if (current < 0 || end < 0) {
        Win32Error_SetFromErrno(errno, {});
        return INVALID_SET_FILE_POINTER;
    }
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? current : end;
    // From position 100 a distance of -101 is refused, as 100 is less than 101. The 32-bit limit
    // stops at 0xFFFFFFFE because 0xFFFFFFFF is INVALID_SET_FILE_POINTER.
    if ((distance < 0 && base < -distance) || (!lpDistanceToMoveHigh && base + distance > 0xFFFFFFFELL)) {
        // Negative positions are refused and the position stays; a 32-bit caller
        // cannot be told a position past 4 GB.
        lseek(fd, current, SEEK_SET);
        SetLastError(distance < 0 ? ERROR_NEGATIVE_SEEK : ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // A target past the end is accepted; the file grows only when something is written there.
    off_t pos = lseek(fd, static_cast<off_t>(base + distance), SEEK_SET);
    if (pos < 0) {
        Win32Error_SetFromErrno(errno, {});
        return INVALID_SET_FILE_POINTER;
    }
    if (lpDistanceToMoveHigh)
        *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<uint64_t>(pos) >> 32);
    // With a high part the low half may be 0xFFFFFFFF on success, so a cleared last error is what
    // tells it from failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(static_cast<uint64_t>(pos) & 0xFFFFFFFFu);
}

BOOL FlushFileBuffers(HANDLE hFile) {
    int fd = Win32Handle_Fd(hFile);
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (fsync(fd) != 0) {
        Win32Error_SetFromErrno(errno, {});
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteFileA(LPCSTR lpFileName) {
    std::string path = HostPath(lpFileName);
    if (path.empty())
        return FALSE;
    struct stat st;
    // The test does not follow links, so a link to a folder passes, and unlink removes the link
    // and not the folder.
    if (Exists(path, &st) && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(path.c_str()) != 0) {
        Win32Error_SetFromErrno(errno, path);
        return FALSE;
    }
    return TRUE;
}

// Tries a rename first and falls back to copy and delete only when the two names are on different
// file systems and the flags allow it. The checks before it give Win32's errors for cases where
// rename would silently replace the target.
BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
    std::string from = HostPath(lpExistingFileName);
    if (from.empty())
        return FALSE;
    if (!lpNewFileName || !*lpNewFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);  // deleting on reboot is not offered
        return FALSE;
    }
    // HostPath is not needed here, as null and empty names were refused above with a different
    // error.
    std::string to = Win32Path_ToPosix(lpNewFileName);
    struct stat src;
    if (!Exists(from, &src)) {
        Win32Error_SetFromErrno(errno, from);
        return FALSE;
    }
    // The new name may differ from the old only in letter case; the case-insensitive
    // match then finds the old file itself, and the rename takes the new spelling.
    if (to == from) {
        // If "/saves/Slot1.sav" is to become "SLOT1.sav", both names translate to the old path.
        // The last part is then taken from the caller's spelling, giving "/saves/SLOT1.sav".
        std::string spelled = lpNewFileName;
        size_t cut = spelled.find_last_of("/\\");
        std::string leaf = cut == std::string::npos ? spelled : spelled.substr(cut + 1);
        // A name that ends in a separator has no last part, so there is no new spelling to apply.
        if (leaf.empty())
            return TRUE;
        to = ParentOf(from) + "/" + leaf;
        if (to == from)
            return TRUE;
    }
    const bool replace = (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0;
    const bool writeThrough = (dwFlags & MOVEFILE_WRITE_THROUGH) != 0;
    struct stat dst;
    // Equal device and inode mean that both names lead to the same file, as on a case-insensitive
    // file system; that is not a target to be replaced.
    const bool targetExists = Exists(to, &dst) && !(dst.st_dev == src.st_dev && dst.st_ino == src.st_ino);
    if (targetExists) {
        if (!replace) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // Win32 replaces files only, never a folder, and never with a folder.
        if (S_ISDIR(dst.st_mode) || S_ISDIR(src.st_mode)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    // Write-through: the file's data is on disk before its name changes, and the
    // folder's new entry is on disk before we report success.
    if (writeThrough && S_ISREG(src.st_mode) && !SyncPath(from)) {
        Win32Error_SetFromErrno(errno, from);
        return FALSE;
    }
    if (Rename(from, to, replace) != 0) {
        // Only EXDEV leads on to the copy; every other error ends the move.
        int err = errno;
        if (err != EXDEV) {
            Win32Error_SetFromErrno(err, to);
            return FALSE;
        }
        // CopyContents handles a single file, so a folder is never moved across file systems.
        if (!(dwFlags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(src.st_mode)) {
            SetLastError(ERROR_NOT_SAME_DEVICE);
            return FALSE;
        }
        if (!CopyContents(from, to, false, writeThrough))
            return FALSE;
        // The source goes only after the copy has succeeded, and with write-through after the copy
        // was synced, so a failure before this point leaves the original in place.
        unlink(from.c_str());
    }
    if (writeThrough && !SyncPath(ParentOf(to))) {
        Win32Error_SetFromErrno(errno, to);
        return FALSE;
    }
    return TRUE;
}

BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
    std::string from = HostPath(lpExistingFileName);
    if (from.empty())
        return FALSE;
    std::string to = HostPath(lpNewFileName);
    if (to.empty())
        return FALSE;
    // Any nonzero flag means an existing target is refused. No sync is asked for, so the data may
    // still be in the system's cache on return.
    return CopyContents(from, to, bFailIfExists != FALSE, false) ? TRUE : FALSE;
}

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/) {
    std::string path = HostPath(lpPathName);
    if (path.empty())
        return FALSE;
    if (mkdir(path.c_str(), 0777) != 0) {
        // For mkdir, ENOENT means a missing parent. Passing ENOTDIR makes the table answer
        // ERROR_PATH_NOT_FOUND directly. Only the last level is created: "a/b/c" needs "a/b" to
        // exist.
        Win32Error_SetFromErrno(errno == ENOENT ? ENOTDIR : errno, path);
        return FALSE;
    }
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes) {
    if (!lpPathName) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // The temporary UTF-8 string lives until the call returns, so the pointer stays valid
    // throughout.
    return CreateDirectoryA(Win32_WideToUtf8(lpPathName).c_str(), lpSecurityAttributes);
}

BOOL RemoveDirectoryA(LPCSTR lpPathName) {
    std::string path = HostPath(lpPathName);
    if (path.empty())
        return FALSE;
    struct stat st;
    // A link is refused here even when it leads to a folder, since the check looks at the link
    // itself.
    if (Exists(path, &st) && !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    // rmdir takes only an empty folder; otherwise ENOTEMPTY becomes ERROR_DIR_NOT_EMPTY.
    if (rmdir(path.c_str()) != 0) {
        Win32Error_SetFromErrno(errno, path);
        return FALSE;
    }
    return TRUE;
}

DWORD GetFileAttributesA(LPCSTR lpFileName) {
    std::string path = HostPath(lpFileName);
    if (path.empty())
        return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    // Looks at the link itself, so a dangling link still has attributes; Win32File_Attributes
    // follows it where needed.
    if (lstat(path.c_str(), &st) != 0) {
        Win32Error_SetFromErrno(errno, path);
        return INVALID_FILE_ATTRIBUTES;
    }
    return Win32File_Attributes(path, st);
}

BOOL GetFileAttributesExA(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
    if (fInfoLevelId != GetFileExInfoStandard || !lpFileInformation) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path = HostPath(lpFileName);
    if (path.empty())
        return FALSE;
    struct stat linkStat;
    // Two records are needed: the link's own decides whether the name exists and supplies the
    // attributes, while the target's supplies times and size. If the target is missing, the link's
    // record serves for both.
    if (lstat(path.c_str(), &linkStat) != 0) {
        Win32Error_SetFromErrno(errno, path);
        return FALSE;
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        st = linkStat;
    auto* data = static_cast<LPWIN32_FILE_ATTRIBUTE_DATA>(lpFileInformation);
    data->dwFileAttributes = Win32File_Attributes(path, linkStat);
    data->ftCreationTime = Win32File_ToFileTime(st.st_ctim);
    data->ftLastAccessTime = Win32File_ToFileTime(st.st_atim);
    data->ftLastWriteTime = Win32File_ToFileTime(st.st_mtim);
    // The st_size of a folder depends on the file system, so 0 is reported instead.
    uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    return TRUE;
}

// Goes on after short writes: if 4096 of 65536 bytes are taken, the next call starts 4096 bytes
// further with 61440 left. A size of 0 succeeds without a write.
bool Win32File_WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

FILETIME Win32File_ToFileTime(const struct timespec& t) {
    // Seconds between the start of FILETIME and the start of Unix time.
    const uint64_t kEpochDiff = 11644473600ull;
    // A FILETIME counts units of 100 nanoseconds, ten million to the second. Unix time 0 becomes
    // 116444736000000000, and 150 nanoseconds add 1 tick, the rest being cut off. The offset is
    // added before scaling, so a time one second before the Unix epoch still comes out right, as
    // 11644473599 seconds.
    uint64_t ticks = (static_cast<uint64_t>(t.tv_sec) + kEpochDiff) * 10000000ull +
                     static_cast<uint64_t>(t.tv_nsec) / 100u;
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return ft;
}

// The caller passes the lstat record; the path is used only to follow a link. A dangling link
// keeps its own record and so is never marked as a folder.
DWORD Win32File_Attributes(const std::string& posixPath, const struct stat& linkStat) {
    DWORD attr = 0;
    struct stat st = linkStat;
    if (S_ISLNK(linkStat.st_mode)) {
        // A link is a reparse point, and a folder when it leads to one, as on Windows.
        attr |= FILE_ATTRIBUTE_REPARSE_POINT;
        if (stat(posixPath.c_str(), &st) != 0)
            st = linkStat;
    }
    if (S_ISDIR(st.st_mode))
        attr |= FILE_ATTRIBUTE_DIRECTORY;
    // Only the owner's write bit is looked at, not whether this process may write: mode 0444 is
    // read-only, mode 0644 is not.
    if (!(st.st_mode & S_IWUSR))
        attr |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it appears just when no other bit is set.
    return attr ? attr : FILE_ATTRIBUTE_NORMAL;
}

intptr_t _get_osfhandle(int fd) {
    // F_GETFD changes nothing and fails for a descriptor that is not open, which makes it a plain
    // test. Failure is reported in errno, not in the last error.
    if (fd < 0 || fcntl(fd, F_GETFD) < 0) {
        errno = EBADF;
        return reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);
    }
    return reinterpret_cast<intptr_t>(Win32Handle_FromFd(fd));
}

int _fileno(FILE* stream) {
    if (!stream) {
        errno = EINVAL;
        return -1;
    }
    return fileno(stream);
}

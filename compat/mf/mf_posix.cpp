// UTF-16 and UTF-8 conversion, strict both ways so a path never changes on the trip,
// and system errors in the platform's terms.
#include "compat/mf/mf_posix.h"

#include <cerrno>

// Converts terminated text between UTF-16 and UTF-8 and maps errno values to HRESULTs. Both
// converters clear the output first, decode one code point at a time, check it and append its
// other form; at the first bad unit they clear the output again, so a caller never sees half a
// path. The functions share no state and can be called in any order.
bool MfText_ToUtf8(LPCWSTR pwsz, std::string* out) {
    out->clear();
    if (pwsz == nullptr) {
        return false;
    }
    for (const WCHAR* p = pwsz; *p != 0; ++p) {
        uint32_t c = *p;
        if (c >= 0xD800 && c <= 0xDBFF) {
            uint32_t low = p[1];
            // A high surrogate at the end of the text has the terminator as p[1]; 0 is below
            // 0xDC00, so it is refused here and the loop never steps over the end.
            if (low < 0xDC00 || low > 0xDFFF) {
                out->clear();
                return false;
            }
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600,
            // written below as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            ++p;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            out->clear();
            return false;
        }
        if (c < 0x80) {
            out->push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out->push_back(static_cast<char>(0xC0 | (c >> 6)));
            out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out->push_back(static_cast<char>(0xE0 | (c >> 12)));
            out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out->push_back(static_cast<char>(0xF0 | (c >> 18)));
            out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

bool MfText_FromUtf8(const char* psz, std::u16string* out) {
    out->clear();
    if (psz == nullptr) {
        return false;
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(psz);
    while (*p != 0) {
        uint32_t c = *p;
        int more = 0;
        // The smallest code point that needs this many bytes; a smaller result means an overlong
        // form.
        uint32_t least = 0;
        if (c < 0x80) {
            more = 0;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            c &= 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            c &= 0x0F;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            c &= 0x07;
            least = 0x10000;
        } else {
            out->clear();
            return false;
        }
        ++p;
        for (int i = 0; i < more; ++i, ++p) {
            // A terminator here fails the test too, so the loop never reads past it.
            if ((*p & 0xC0) != 0x80) {
                out->clear();
                return false;
            }
            c = (c << 6) | (*p & 0x3F);
        }
        // C0 80 decodes to 0, below its least of 0x80, and F4 90 80 80 to 0x110000, past the last
        // code point; both are refused. Encoded surrogates are refused because MfText_ToUtf8 could
        // not turn them back.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out->clear();
            return false;
        }
        if (c >= 0x10000) {
            // The reverse of the pairing in MfText_ToUtf8: 0x1F600 leaves 0xF600, whose top bits
            // 0x3D give D83D and whose low ten bits 0x200 give DE00.
            c -= 0x10000;
            out->push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out->push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out->push_back(static_cast<char16_t>(c));
        }
    }
    return true;
}

// The result is a failure code for any input, 0 included, so call it only after a call has failed,
// and with errno saved before anything else can change it. EACCES, for example, becomes Win32 code
// 5 and so 0x80070005.
HRESULT MfError_FromErrno(int err) {
    DWORD code = ERROR_NOT_SUPPORTED;
    switch (err) {
    case ENOENT:
        code = ERROR_FILE_NOT_FOUND;
        break;
    case ENOTDIR:
        code = ERROR_PATH_NOT_FOUND;
        break;
    // Windows refuses to open or replace a folder, or a protected file, as access denied.
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case EEXIST:
    case ENOTEMPTY:
        code = ERROR_ACCESS_DENIED;
        break;
    case ENAMETOOLONG:
        code = ERROR_FILENAME_EXCED_RANGE;
        break;
    case ENOSPC:
    case EDQUOT:
        code = ERROR_DISK_FULL;
        break;
    case EXDEV:
        code = ERROR_NOT_SAME_DEVICE;
        break;
    case EBUSY:
    case ETXTBSY:
        code = ERROR_SHARING_VIOLATION;
        break;
    case ENOMEM:
        code = ERROR_NOT_ENOUGH_MEMORY;
        break;
    case EIO:
        code = ERROR_WRITE_FAULT;
        break;
    default:
        break;
    }
    return HRESULT_FROM_WIN32(code);
}

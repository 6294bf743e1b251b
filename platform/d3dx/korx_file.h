// Whole-file reads for the D3DX readers, through the game's file access.
#pragma once

#include <cstddef>
#include <cstdint>

enum KorxReadResult {
    KORX_READ_OK = 0,
    KORX_READ_OPEN,     // the file cannot be opened, or the name is a folder or a device
    KORX_READ_SHORT,    // its size cannot be told, or it ends before that size
    KORX_READ_NOMEM,
};

// --- korx_file.cpp ---
// Reads the whole file, opened with kor_fopen(name, "rb"), into a malloc'd buffer
// the caller frees; an empty file gives a null buffer and size 0. On failure *data
// is null and *size 0.
KorxReadResult korx_read_file(const char* name, uint8_t** data, size_t* size);

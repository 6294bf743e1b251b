// Binary X files (plain "bin " and compressed "bzip") read into a tree of generic
// data objects; the meaning of the objects is the mesh loader's business.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// The file cannot be opened.
#define KORX_XFILE_E_OPEN ((HRESULT)0x88760370)
// Any fault of the file: header, compression, token stream.
#define KORX_XFILE_E_BADFILE ((HRESULT)0x88760371)

// One data object. Owned by its parent; the top-level ones by an XFileList.
// Each array pointer is null when its count and capacity are 0.
struct XFileObject {
    char szType[64];            // template name ("Frame", "Mesh" ...), cut to 63 characters
    char szName[128];           // instance name, cut to 127; empty when it has none
    uint32_t* pWords;           // every integer and float of the body, in file order;
                                // floats as their IEEE bits; a string as its index in ppStrings
    int nWords;
    int nWordCap;
    char** ppStrings;           // the body's strings, owned, zero-terminated
    int nStrings;
    int nStringCap;
    XFileObject** ppChildren;   // nested data objects, in file order
    int nChildren;
    int nChildCap;
};

// The top-level objects of one file. Zero-initialise before the first read.
struct XFileList {
    XFileObject** ppObjects;
    int nObjects;
    int nCap;
};

// --- korx_xfile.cpp ---
// Empties the list, then reads the file (through kor_fopen, so mods and the current
// directory apply) and fills the list with its top-level data objects; templates
// are skipped and references are not resolved. S_OK; KORX_XFILE_E_OPEN when the file
// cannot be opened, E_OUTOFMEMORY, KORX_XFILE_E_BADFILE for every fault of the file
// and for a null name or list. On failure the list is left empty.
HRESULT korx_xfile_read(const char* fileName, XFileList* list);
// As korx_xfile_read on bytes already in memory (a whole file, header included).
HRESULT korx_xfile_parse(const uint8_t* data, size_t size, XFileList* list);
// Frees every object with its words, strings and children and empties the list;
// a null list is ignored.
void korx_xfile_free(XFileList* list);

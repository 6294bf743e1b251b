// Binary X files, plain and compressed, read into their tree of data objects.
#include <cstdlib>

#include "fuzz/fuzz_files.h"
#include "platform/d3dx/korx_xfile.h"

namespace {

void Walk(const XFileObject* o, int depth) {
    // The depth limit ends a runaway or circular tree with an abort before the stack runs out.
    // Negative counts must be caught here, because the loops below would just skip them.
    if (depth > 10000 || o->nWords < 0 || o->nStrings < 0 || o->nChildren < 0) {
        abort();
    }
    for (int i = 0; i < o->nWords; ++i) {
        Fuzz_Use(o->pWords[i]);
    }
    for (int i = 0; i < o->nStrings; ++i) {
        Fuzz_Use(uint8_t(o->ppStrings[i][0]));
    }
    for (int i = 0; i < o->nChildren; ++i) {
        Walk(o->ppChildren[i], depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XFileList list{};
    if (korx_xfile_parse(data, size, &list) == S_OK) {
        for (int i = 0; i < list.nObjects; ++i) {
            Walk(list.ppObjects[i], 0);
        }
    } else if (list.nObjects != 0) {
        // A failed parse must leave no objects behind. The free below runs after success and
        // failure alike.
        abort();
    }
    korx_xfile_free(&list);
    return 0;
}

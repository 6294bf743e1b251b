// Command line and files on Windows, through the wide-character calls.
#include "kortrack_os.h"

bool KortrackOs_GetArguments(int, char**, std::vector<KortrackString>* pArgs) {
    pArgs->clear();
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) {
        return false;
    }
    // Index 0 is the program's name. The strings lie in the one block that LocalFree releases, so
    // they are copied into pArgs first.
    for (int i = 1; i < count; ++i) {
        pArgs->push_back(argv[i]);
    }
    LocalFree(argv);
    return true;
}

FILE* KortrackOs_OpenWrite(const KortrackString& path) {
    const WCHAR mode[] = {'w', 'b', 0};
    return _wfopen(path.c_str(), mode);
}

void KortrackOs_Delete(const KortrackString& path) { DeleteFileW(path.c_str()); }

HRESULT KortrackOs_Replace(const KortrackString& from, const KortrackString& to) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails; the converter's temporary file
    // lies beside its output, so a plain rename is enough.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return HRESULT_FROM_WIN32(GetLastError());
    }
    return S_OK;
}

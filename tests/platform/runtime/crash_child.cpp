// The crashing process of the Windows crash report tests: the case and the folder
// come in the environment. It links the crash handler and little else, so its
// full-memory dump stays small enough to write in seconds, under Wine too.
#include "crash_cases.h"

int main() {
    char name[64], root[MAX_PATH];
    if (!GetEnvironmentVariableA("KOR_TEST_CRASH_CASE", name, sizeof(name)) ||
        !GetEnvironmentVariableA("KOR_TEST_CRASH_DIR", root, sizeof(root)))
        return 3;
    const CrashCase* c = CrashCase_Find(name);
    return c ? CrashCase_Run(*c, root) : 3;
}

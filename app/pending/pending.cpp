// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"

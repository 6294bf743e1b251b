// The application's tests run with the application's own services installed, as the
// program installs them at start-up.
#include "app/services/install_services.h"

namespace {

struct Installed {
    Installed() { App_InstallServices(); }
} s_installed;

}  // namespace

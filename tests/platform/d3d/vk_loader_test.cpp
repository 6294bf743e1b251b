// The Vulkan check on the machine's own loader and devices.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/d3d/kor_vk_check.h"
#include "platform/win32.h"

namespace {

// Loads the machine's Vulkan loader, probes through its entry point and checks that every device
// found has a name and that its line starts with it. A missing loader or a result of -2 skips the
// test, while -1 or 0 fails it.
TEST(KorVkLoader, ProbeRunsAndNamesTheDevices) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs a real Vulkan device; the Windows tests run under Wine without one";
#else
    HMODULE loader = LoadLibraryA("vulkan-1.dll");
    if (!loader) GTEST_SKIP() << "no Vulkan loader on this machine (scripts/setup installs it)";
    auto getProc = reinterpret_cast<PFN_vkGetInstanceProcAddr>(
        reinterpret_cast<void (*)(void)>(GetProcAddress(loader, "vkGetInstanceProcAddr")));
    ASSERT_NE(getProc, nullptr);
    KorVulkanDevice devices[8] = {};
    int n = KorVk_Probe(getProc, devices, 8);
    // The loader can go before the checks because each record holds its name in its own array.
    FreeLibrary(loader);
    if (n == -2) GTEST_SKIP() << "the loader found no Vulkan driver (scripts/setup installs Mesa's)";
    ASSERT_GE(n, 1);
    for (int i = 0; i < n; ++i) {
        EXPECT_GT(strlen(devices[i].szName), 0u) << i;
        char line[301];
        KorVk_DeviceLine(line, sizeof line, &devices[i]);
        EXPECT_EQ(strncmp(line, devices[i].szName, strlen(devices[i].szName)), 0) << line;
    }
#endif
}

}  // namespace

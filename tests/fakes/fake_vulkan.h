// A scripted Vulkan loader for the Vulkan check: an instance that can fail to be
// made, entry points that can be missing, physical devices with their versions and
// extensions, and queries that can fail. One fake is current at a time.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/d3d/kor_vulkan.h"

struct KorFakeVkDevice {
    std::string name;
    uint32_t apiVersion = KorVk_MakeVersion(1, 3, 0);
    uint32_t deviceType = 2;  // a discrete GPU
    std::vector<std::string> extensions;
};

struct KorFakeVulkan {
    // Behaviour the test sets.
    VkResult createResult = VK_SUCCESS;
    bool bNullInstance = false;           // creation succeeds without an instance
    std::set<std::string> missing;        // entry points vkGetInstanceProcAddr does not answer
    VkResult enumerateResult = VK_SUCCESS;
    std::vector<KorFakeVkDevice> devices;
    VkResult extensionCountResult = VK_SUCCESS;
    uint32_t extensionCountOverride = 0;  // non-zero: the count reported in place of the real one
    VkResult extensionReadResult = VK_SUCCESS;

    // What happened.
    int nCreated = 0;
    int nDestroyed = 0;
    std::string applicationName;  // of the creation
    uint32_t apiVersionAsked = 0;
    uint32_t nLayers = 0, nExtensions = 0;  // enabled at the creation
    uint32_t enumerateRoom = 0;             // room the caller offered for devices
};

// Makes the fake current and returns its vkGetInstanceProcAddr.
PFN_vkGetInstanceProcAddr KorFakeVulkan_Install(KorFakeVulkan* fake);
// A device that has every extension the check knows of.
KorFakeVkDevice KorFakeVulkan_FullDevice(const std::string& name, uint32_t apiVersion);

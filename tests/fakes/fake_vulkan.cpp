// The scripted Vulkan loader.
#include "fakes/fake_vulkan.h"

#include <algorithm>
#include <cstring>

namespace {

// Plays a Vulkan loader whose answers come from the current KorFakeVulkan, and writes back into it
// what the caller asked for. The caller starts at GetInstanceProcAddr, gets vkCreateInstance
// without an instance, and needs the instance to get the remaining entry points. Handles are
// made-up values that only these functions understand. The fake must be installed before use and
// stay alive while its entry points are called.
KorFakeVulkan* s_fake = nullptr;
int s_instanceTag = 0;  // the address the fake's instance handle points at

VkInstance FakeInstance() { return reinterpret_cast<VkInstance>(&s_instanceTag); }

// One is added so that the first device does not look like a null handle: index 0 becomes 1 and
// index 2 becomes 3. DeviceOf takes it off again.
VkPhysicalDevice DeviceHandle(size_t index) { return reinterpret_cast<VkPhysicalDevice>((uintptr_t)index + 1); }

KorFakeVkDevice* DeviceOf(VkPhysicalDevice handle) {
    // A null handle wraps round to the largest size_t, which then fails the bounds check and gives
    // null.
    size_t index = (size_t)reinterpret_cast<uintptr_t>(handle) - 1;
    return s_fake && index < s_fake->devices.size() ? &s_fake->devices[index] : nullptr;
}

VkResult KOR_VKAPI CreateInstance(const VkInstanceCreateInfo* info, const VkAllocationCallbacks*,
                                  VkInstance* instance) {
    // Application info is optional in Vulkan; without it the recorded name and version keep their
    // earlier values.
    if (info->pApplicationInfo) {
        s_fake->applicationName = info->pApplicationInfo->pApplicationName ? info->pApplicationInfo->pApplicationName : "";
        s_fake->apiVersionAsked = info->pApplicationInfo->apiVersion;
    }
    s_fake->nLayers = info->enabledLayerCount;
    s_fake->nExtensions = info->enabledExtensionCount;
    *instance = nullptr;
    // By now the request has been recorded, so a test can examine a failed creation too. Only
    // successes reach the counter below.
    if (s_fake->createResult != VK_SUCCESS) return s_fake->createResult;
    ++s_fake->nCreated;
    // With bNullInstance the creation still counts and reports success, but the caller is left
    // with a null handle.
    if (!s_fake->bNullInstance) *instance = FakeInstance();
    return VK_SUCCESS;
}

void KOR_VKAPI DestroyInstance(VkInstance instance, const VkAllocationCallbacks*) {
    // Counts only the fake's own handle, so destroying a null instance does not hide a missing
    // real destroy.
    if (instance == FakeInstance()) ++s_fake->nDestroyed;
}

VkResult KOR_VKAPI EnumeratePhysicalDevices(VkInstance, uint32_t* count, VkPhysicalDevice* devices) {
    // Negative results are errors in Vulkan and end both the count call and the read call. A
    // positive one is returned only from the read call, after the list has been filled.
    if (s_fake->enumerateResult < 0) return s_fake->enumerateResult;
    uint32_t total = (uint32_t)s_fake->devices.size();
    if (!devices) {
        *count = total;
        return VK_SUCCESS;
    }
    s_fake->enumerateRoom = *count;
    // Never writes beyond the caller's room. With three devices and room for two, it writes two
    // handles, sets the count to 2 and returns VK_INCOMPLETE.
    uint32_t n = std::min(*count, total);
    for (uint32_t i = 0; i < n; ++i) devices[i] = DeviceHandle(i);
    *count = n;
    if (s_fake->enumerateResult != VK_SUCCESS) return s_fake->enumerateResult;
    return n < total ? VK_INCOMPLETE : VK_SUCCESS;
}

void KOR_VKAPI GetPhysicalDeviceProperties(VkPhysicalDevice handle, VkPhysicalDeviceProperties* props) {
    KorFakeVkDevice* d = DeviceOf(handle);
    if (!d) return;
    props->apiVersion = d->apiVersion;
    props->deviceType = d->deviceType;
    // As a driver writes it: the whole array, terminated only when the name is shorter.
    memset(props->deviceName, 0, sizeof props->deviceName);
    memcpy(props->deviceName, d->name.data(), std::min(d->name.size(), sizeof props->deviceName));
}

VkResult KOR_VKAPI EnumerateDeviceExtensionProperties(VkPhysicalDevice handle, const char*, uint32_t* count,
                                                      VkExtensionProperties* props) {
    KorFakeVkDevice* d = DeviceOf(handle);
    if (!d) return VK_ERROR_INITIALIZATION_FAILED;
    uint32_t total = (uint32_t)d->extensions.size();
    if (!props) {
        // Counting and reading have separate scripted results, so a test can let the first succeed
        // and the second fail.
        if (s_fake->extensionCountResult != VK_SUCCESS) return s_fake->extensionCountResult;
        *count = s_fake->extensionCountOverride ? s_fake->extensionCountOverride : total;
        return VK_SUCCESS;
    }
    if (s_fake->extensionReadResult != VK_SUCCESS) return s_fake->extensionReadResult;
    // Uses the real total, not the override: if 5 were reported for 3 extensions, the read would
    // still deliver 3 and set the count to 3.
    uint32_t n = std::min(*count, total);
    for (uint32_t i = 0; i < n; ++i) {
        memset(props[i].extensionName, 0, sizeof props[i].extensionName);
        const std::string& e = d->extensions[i];
        memcpy(props[i].extensionName, e.data(), std::min(e.size(), sizeof props[i].extensionName));
        props[i].specVersion = 1;
    }
    *count = n;
    return n < total ? VK_INCOMPLETE : VK_SUCCESS;
}

template <class Fn>
PFN_vkVoidFunction AsVoid(Fn fn) {
    return reinterpret_cast<PFN_vkVoidFunction>(reinterpret_cast<void (*)(void)>(fn));
}

PFN_vkVoidFunction KOR_VKAPI GetInstanceProcAddr(VkInstance instance, const char* name) {
    // The null test must come before the lookup, which builds a std::string from the name. The
    // missing set applies to vkCreateInstance as well.
    if (!s_fake || !name || s_fake->missing.count(name)) return nullptr;
    std::string n = name;
    if (!instance) return n == "vkCreateInstance" ? AsVoid(CreateInstance) : nullptr;
    if (n == "vkDestroyInstance") return AsVoid(DestroyInstance);
    if (n == "vkEnumeratePhysicalDevices") return AsVoid(EnumeratePhysicalDevices);
    if (n == "vkGetPhysicalDeviceProperties") return AsVoid(GetPhysicalDeviceProperties);
    if (n == "vkEnumerateDeviceExtensionProperties") return AsVoid(EnumerateDeviceExtensionProperties);
    return nullptr;
}

}  // namespace

PFN_vkGetInstanceProcAddr KorFakeVulkan_Install(KorFakeVulkan* fake) {
    // Stores the pointer, not a copy, so changes the test makes afterwards take effect at once.
    // Installing null makes each lookup answer null.
    s_fake = fake;
    return GetInstanceProcAddr;
}

KorFakeVkDevice KorFakeVulkan_FullDevice(const std::string& name, uint32_t apiVersion) {
    KorFakeVkDevice d;
    d.name = name;
    d.apiVersion = apiVersion;
    d.extensions = {"VK_KHR_swapchain",          "VK_KHR_maintenance5",      "VK_KHR_maintenance6",
                    "VK_EXT_robustness2",        "VK_KHR_load_store_op_none", "VK_EXT_depth_clip_enable"};
    return d;
}

// The few Vulkan types, constants and entry-point types the start-up check calls,
// with the loader's layouts and calling convention. The program never links the
// loader: every entry point is looked up through vkGetInstanceProcAddr.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define KOR_VKAPI __stdcall
#else
#define KOR_VKAPI
#endif

typedef struct VkInstance_T* VkInstance;
typedef struct VkPhysicalDevice_T* VkPhysicalDevice;
typedef int32_t VkResult;
typedef uint32_t VkFlags;

constexpr VkResult VK_SUCCESS = 0;
constexpr VkResult VK_INCOMPLETE = 5;
constexpr VkResult VK_ERROR_OUT_OF_HOST_MEMORY = -1;
constexpr VkResult VK_ERROR_INITIALIZATION_FAILED = -3;
constexpr VkResult VK_ERROR_INCOMPATIBLE_DRIVER = -9;

constexpr uint32_t VK_STRUCTURE_TYPE_APPLICATION_INFO = 0;
constexpr uint32_t VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO = 1;

constexpr uint32_t VK_MAX_PHYSICAL_DEVICE_NAME_SIZE = 256;
constexpr uint32_t VK_MAX_EXTENSION_NAME_SIZE = 256;
constexpr uint32_t VK_UUID_SIZE = 16;

// Packed versions: major in bits 22 and up, minor in bits 12 to 21, patch in 0 to 11.
constexpr uint32_t KorVk_MakeVersion(uint32_t major, uint32_t minor, uint32_t patch) {
    return (major << 22) | (minor << 12) | patch;
}

struct VkApplicationInfo {
    uint32_t sType;
    const void* pNext;
    const char* pApplicationName;
    uint32_t applicationVersion;
    const char* pEngineName;
    uint32_t engineVersion;
    uint32_t apiVersion;
};

struct VkInstanceCreateInfo {
    uint32_t sType;
    const void* pNext;
    VkFlags flags;
    const VkApplicationInfo* pApplicationInfo;
    uint32_t enabledLayerCount;
    const char* const* ppEnabledLayerNames;
    uint32_t enabledExtensionCount;
    const char* const* ppEnabledExtensionNames;
};

// The head of the device properties with the loader's layout. The limits and sparse
// properties that follow are never read: they are kept as reserved room larger than
// the loader writes (824 bytes in all on 64-bit builds, less on 32-bit ones).
struct VkPhysicalDeviceProperties {
    uint32_t apiVersion;
    uint32_t driverVersion;
    uint32_t vendorID;
    uint32_t deviceID;
    uint32_t deviceType;
    char deviceName[VK_MAX_PHYSICAL_DEVICE_NAME_SIZE];
    uint8_t pipelineCacheUUID[VK_UUID_SIZE];
    alignas(8) uint8_t abLimitsAndSparse[1024];
};

struct VkExtensionProperties {
    char extensionName[VK_MAX_EXTENSION_NAME_SIZE];
    uint32_t specVersion;
};

struct VkAllocationCallbacks;

typedef void(KOR_VKAPI* PFN_vkVoidFunction)(void);
typedef PFN_vkVoidFunction(KOR_VKAPI* PFN_vkGetInstanceProcAddr)(VkInstance instance, const char* pName);
typedef VkResult(KOR_VKAPI* PFN_vkCreateInstance)(const VkInstanceCreateInfo* pCreateInfo,
                                                  const VkAllocationCallbacks* pAllocator,
                                                  VkInstance* pInstance);
typedef void(KOR_VKAPI* PFN_vkDestroyInstance)(VkInstance instance, const VkAllocationCallbacks* pAllocator);
typedef VkResult(KOR_VKAPI* PFN_vkEnumeratePhysicalDevices)(VkInstance instance, uint32_t* pPhysicalDeviceCount,
                                                            VkPhysicalDevice* pPhysicalDevices);
typedef void(KOR_VKAPI* PFN_vkGetPhysicalDeviceProperties)(VkPhysicalDevice physicalDevice,
                                                           VkPhysicalDeviceProperties* pProperties);
typedef VkResult(KOR_VKAPI* PFN_vkEnumerateDeviceExtensionProperties)(VkPhysicalDevice physicalDevice,
                                                                      const char* pLayerName,
                                                                      uint32_t* pPropertyCount,
                                                                      VkExtensionProperties* pProperties);

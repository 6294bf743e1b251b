// The Vulkan check made before Direct3D 8 is taken from DXVK: which devices exist,
// their Vulkan version, and which of the features DXVK needs each one lacks. It
// only reads: one instance is made and destroyed again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/d3d/kor_vulkan.h"

#define KOR_VK_DEVICE_NAME 64  // a device name holds at most 63 characters

// Bits of KorVulkanDevice::nMissing.
#define KOR_VK_NEED_13 0x01u          // Vulkan 1.3
#define KOR_VK_NEED_MAINT5 0x02u      // VK_KHR_maintenance5 (part of Vulkan 1.4)
#define KOR_VK_NEED_MAINT6 0x04u      // VK_KHR_maintenance6 (part of Vulkan 1.4)
#define KOR_VK_NEED_ROBUST2 0x08u     // VK_EXT_robustness2
#define KOR_VK_NEED_LOADSTORE 0x10u   // VK_KHR_load_store_op_none (part of Vulkan 1.4)
#define KOR_VK_NEED_DEPTHCLIP 0x20u   // VK_EXT_depth_clip_enable

// One probed device.
struct KorVulkanDevice {
    char szName[KOR_VK_DEVICE_NAME];
    uint32_t nApiVersion;
    uint32_t nDeviceType;
    uint32_t nMissing;  // KOR_VK_NEED_* bits; 0: the device can run DXVK
};

// --- kor_vk_check.cpp ---
// Probes the loader's devices into devices (at most capacity, and at most 8): the
// number probed (1 or more); -2 when there is no Vulkan driver or no device; -1 when
// the check cannot be made (no loader function, no array, capacity below 1, a
// missing entry point, any failed query or allocation).
int KorVk_Probe(PFN_vkGetInstanceProcAddr getProc, KorVulkanDevice* devices, int capacity);
// The missing bits of a device with this api version and these extension names
// (null entries are skipped); a null list counts every needed extension missing.
// The extensions folded into Vulkan 1.4 are not needed from a device above 1.3.4095.
uint32_t KorVk_Missing(uint32_t apiVersion, const char* const* names, int count);
// Index of the first device with nothing missing; -1 when none (or no array).
int KorVk_FirstUsable(const KorVulkanDevice* devices, int count);
// "NAME (Vulkan MAJOR.MINOR), can run DXVK" or "..., lacks " and what is missing;
// returns the length written (0 and an empty buffer for a null device).
int KorVk_DeviceLine(char* buf, size_t size, const KorVulkanDevice* device);
// The message shown when no device qualifies, naming at most the first three
// devices (count 0 or below: the no-driver text); returns the length written.
// Nothing for a null buffer or size 0.
int KorVk_Message(char* buf, size_t size, const KorVulkanDevice* devices, int count);

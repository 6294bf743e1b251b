// The Vulkan check: probing the loader's devices and the texts that describe them.
#include "platform/d3d/kor_vk_check.h"

#include <cstdlib>
#include <cstring>

#include "platform/d3d/kor_strbuf.h"

namespace {

// Asks the Vulkan loader which physical devices exist and turns the answers into a bit mask per
// device and into text to show. KorVk_Probe makes an instance, fills one record per device and
// gets its mask through ProbeExtensions, which reads the extension names and hands them to
// KorVk_Missing. KorVk_FirstUsable then looks for an empty mask, while KorVk_Message puts the
// records into words, one KorVk_DeviceLine each. The s_need table drives both the test and the
// wording, so a requirement is added in one place.
struct Need {
    uint32_t nBit;
    const char* pszName;  // null: the Vulkan version itself
    bool bIn14;           // not needed from a device with Vulkan 1.4 or later
};

// The row order is also the order in which KorVk_DeviceLine names what is missing.
const Need s_need[] = {
    {KOR_VK_NEED_13, nullptr, false},
    {KOR_VK_NEED_MAINT5, "VK_KHR_maintenance5", true},
    {KOR_VK_NEED_MAINT6, "VK_KHR_maintenance6", true},
    {KOR_VK_NEED_ROBUST2, "VK_EXT_robustness2", false},
    {KOR_VK_NEED_LOADSTORE, "VK_KHR_load_store_op_none", true},
    {KOR_VK_NEED_DEPTHCLIP, "VK_EXT_depth_clip_enable", false},
};

constexpr int kMaxProbe = 8;              // physical devices asked for
constexpr uint32_t kMaxExtensions = 4096; // more is taken for a broken driver
// All six needs joined with ", " take 125 characters, so the list has room for a few more rows
// before it is cut.
constexpr size_t kLackListSize = 201;     // what a device lacks, at most 200 characters
constexpr size_t kDeviceLineSize = 301;   // one line of the message, at most 300

bool HasName(const char* const* names, int count, const char* want) {
    for (int i = 0; i < count; ++i) {
        if (names[i] && strcmp(names[i], want) == 0) return true;
    }
    return false;
}

// Entry points come back as one function type and are called by their own (the
// cast goes through void (*)(void), which matches every function type).
template <class Fn>
Fn Lookup(PFN_vkGetInstanceProcAddr getProc, VkInstance instance, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)(void)>(getProc(instance, name)));
}

// There is no destructor: once handle is set, KorVk_Probe has to reach its own destroy call, so it
// must not return early after the lookups.
struct Instance {
    VkInstance handle = nullptr;
    PFN_vkDestroyInstance destroy = nullptr;
    PFN_vkEnumeratePhysicalDevices enumerate = nullptr;
    PFN_vkGetPhysicalDeviceProperties properties = nullptr;
    PFN_vkEnumerateDeviceExtensionProperties extensions = nullptr;
};

// The missing bits of one device from its extension list; -1 when the list cannot
// be read (or held).
int64_t ProbeExtensions(const Instance& vk, VkPhysicalDevice device, uint32_t apiVersion) {
    uint32_t count = 0;
    // Errors are negative, so only they fail here; VK_INCOMPLETE is positive and passes.
    if (vk.extensions(device, nullptr, &count, nullptr) < 0 || count > kMaxExtensions) return -1;
    // The spare entry keeps the allocation above zero bytes when count is 0 and takes one
    // extension that appears between the two calls.
    uint32_t room = count + 1;
    auto* props = static_cast<VkExtensionProperties*>(calloc(room, sizeof(VkExtensionProperties)));
    auto* names = static_cast<const char**>(calloc(room, sizeof(const char*)));
    int64_t result = -1;
    if (props && names) {
        uint32_t got = room;
        VkResult r = vk.extensions(device, nullptr, &got, props);
        if ((r == VK_SUCCESS || r == VK_INCOMPLETE) && got <= room) {
            for (uint32_t i = 0; i < got; ++i) {
                // HasName runs strcmp on these names, so each one is made to end inside its array.
                props[i].extensionName[VK_MAX_EXTENSION_NAME_SIZE - 1] = '\0';
                names[i] = props[i].extensionName;
            }
            // names points into props, so both blocks must live until this call returns.
            result = KorVk_Missing(apiVersion, names, (int)got);
        }
    }
    free(names);
    free(props);
    return result;
}

}  // namespace

uint32_t KorVk_Missing(uint32_t apiVersion, const char* const* names, int count) {
    // 4095 is the largest patch number the 12 bits hold, so 1.3.4095 is the last value before
    // 1.4.0.
    bool is14 = apiVersion > KorVk_MakeVersion(1, 3, 4095);
    uint32_t missing = 0;
    for (const Need& need : s_need) {
        if (!need.pszName) {
            if (apiVersion < KorVk_MakeVersion(1, 3, 0)) missing |= need.nBit;
        } else if (!(need.bIn14 && is14) && (!names || !HasName(names, count, need.pszName))) {
            missing |= need.nBit;
        }
    }
    return missing;
}

// Works in two stages: before the instance exists a failure returns at once, afterwards it goes
// through result so that the instance is destroyed first.
int KorVk_Probe(PFN_vkGetInstanceProcAddr getProc, KorVulkanDevice* devices, int capacity) {
    if (!getProc || !devices || capacity < 1) return -1;
    // This entry point is looked up with a null instance because none exists yet; the later ones
    // need the created handle.
    auto create = Lookup<PFN_vkCreateInstance>(getProc, nullptr, "vkCreateInstance");
    if (!create) return -1;

    VkApplicationInfo app = {};
    app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    app.pApplicationName = "Korvellan";
    // Asking for 1.0 is enough for the calls made here, and a 1.0 loader may refuse more. Each
    // device still reports its own version in its properties.
    app.apiVersion = KorVk_MakeVersion(1, 0, 0);
    VkInstanceCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &app;

    Instance vk;
    VkResult r = create(&info, nullptr, &vk.handle);
    if (r == VK_ERROR_INCOMPATIBLE_DRIVER) return -2;
    if (r != VK_SUCCESS || !vk.handle) return -1;

    // Fetched before the others, so that a failed lookup among them can still be cleaned up.
    vk.destroy = Lookup<PFN_vkDestroyInstance>(getProc, vk.handle, "vkDestroyInstance");
    if (!vk.destroy) return -1;  // nothing can destroy it: the instance is left
    vk.enumerate = Lookup<PFN_vkEnumeratePhysicalDevices>(getProc, vk.handle, "vkEnumeratePhysicalDevices");
    vk.properties = Lookup<PFN_vkGetPhysicalDeviceProperties>(getProc, vk.handle, "vkGetPhysicalDeviceProperties");
    vk.extensions = Lookup<PFN_vkEnumerateDeviceExtensionProperties>(getProc, vk.handle,
                                                                     "vkEnumerateDeviceExtensionProperties");
    int result = -1;
    VkPhysicalDevice found[kMaxProbe] = {};
    uint32_t nFound = kMaxProbe;
    if (vk.enumerate && vk.properties && vk.extensions) {
        r = vk.enumerate(vk.handle, &nFound, found);
        // VK_INCOMPLETE means more devices exist than found can hold; the ones returned are still
        // used.
        if (r != VK_SUCCESS && r != VK_INCOMPLETE) {
            result = -1;
        } else if (nFound == 0) {
            result = -2;
        } else {
            if (nFound > (uint32_t)kMaxProbe) nFound = kMaxProbe;  // a loader that overstates
            int probed = 0;
            for (uint32_t i = 0; i < nFound && probed < capacity; ++i) {
                VkPhysicalDeviceProperties props;
                memset(&props, 0, sizeof props);
                vk.properties(found[i], &props);
                KorVulkanDevice& d = devices[probed];
                KorStr_CopyField(d.szName, sizeof d.szName, props.deviceName, sizeof props.deviceName);
                d.nApiVersion = props.apiVersion;
                d.nDeviceType = props.deviceType;
                int64_t missing = ProbeExtensions(vk, found[i], props.apiVersion);
                // One unreadable device fails the whole probe. Records written before it stay in
                // the array, so callers must go by the return value and not by the contents.
                if (missing < 0) {
                    probed = -1;
                    break;
                }
                d.nMissing = (uint32_t)missing;
                ++probed;
            }
            result = probed;
        }
    }
    vk.destroy(vk.handle, nullptr);
    return result;
}

// Returns the lowest index, so the loader's own device order decides between several usable ones.
int KorVk_FirstUsable(const KorVulkanDevice* devices, int count) {
    if (!devices) return -1;
    for (int i = 0; i < count; ++i) {
        if (devices[i].nMissing == 0) return i;
    }
    return -1;
}

int KorVk_DeviceLine(char* buf, size_t size, const KorVulkanDevice* device) {
    if (!buf || size == 0) return 0;
    // KorStr_Append adds after the text already present, so the buffer has to start empty.
    buf[0] = '\0';
    if (!device) return 0;
    char lacks[kLackListSize] = "";
    for (const Need& need : s_need) {
        if (!(device->nMissing & need.nBit)) continue;
        // The separator depends on whether lacks already holds text, so the first name gets none
        // whichever bit it comes from.
        KorStr_Append(lacks, sizeof lacks, "%s%s", lacks[0] ? ", " : "", need.pszName ? need.pszName : "Vulkan 1.3");
    }
    char name[KOR_VK_DEVICE_NAME];
    KorStr_CopyField(name, sizeof name, device->szName, sizeof device->szName);
    // Undoes KorVk_MakeVersion: 4206592 is (1 << 22) + (3 << 12) and prints as 1.3. The patch is
    // dropped, and the masks keep out bits above each field. With nothing missing, lacks is empty
    // and the last %s adds nothing.
    return KorStr_Append(buf, size, "%s (Vulkan %u.%u)%s%s", name, (unsigned)((device->nApiVersion >> 22) & 0x7F),
                         (unsigned)((device->nApiVersion >> 12) & 0x3FF),
                         device->nMissing ? ", lacks " : ", can run DXVK", lacks);
}

int KorVk_Message(char* buf, size_t size, const KorVulkanDevice* devices, int count) {
    if (!buf || size == 0) return 0;
    buf[0] = '\0';
    if (!devices || count <= 0) {
        // The fixed texts go through "%s" so that a percent sign added to them later is not read
        // as a format.
        KorStr_Append(buf, size, "%s",
                      "Korvellan's 64-bit version needs Vulkan, and this PC has no Vulkan driver for its "
                      "graphics card.\n\n");
    } else {
        KorStr_Append(buf, size, "%s",
                      "Korvellan's 64-bit version draws through DXVK, which needs a graphics card and driver "
                      "with Vulkan 1.3 and some newer Vulkan features. This PC has:\n\n");
        // The array must hold at least count records, though no more than three are read.
        for (int i = 0; i < count && i < 3; ++i) {
            char line[kDeviceLineSize];
            KorVk_DeviceLine(line, sizeof line, &devices[i]);
            KorStr_Append(buf, size, "  %s\n", line);
        }
        KorStr_Append(buf, size, "\n");
    }
    // Added last in both cases, so a short buffer loses this advice before the device lines. The
    // returned length covers the whole message, since KorStr_Append counts the text already there.
    return KorStr_Append(buf, size, "%s",
                         "Install the current driver for your graphics card from AMD, Nvidia or Intel. If there "
                         "is no newer driver for this card, run the game's setup again and choose the 32-bit "
                         "version: it uses Windows' own Direct3D 8 and needs no Vulkan.");
}

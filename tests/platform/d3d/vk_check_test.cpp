// The Vulkan check: missing bits with the 1.4 waivers, the device line and message,
// and the probe against a scripted loader, with every way it can fail.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/fake_vulkan.h"
#include "platform/d3d/kor_vk_check.h"

namespace {

// Exercises the Vulkan check in three layers: the missing-bits calculation, the text made from
// device records, and the probe itself. The calculation is driven by a table of API versions and
// extension lists, the text by records filled by hand. The probe talks to a KorFakeVulkan whose
// fields script what the driver answers; the fake also records what was asked of it and how many
// instances were created and destroyed. A test must therefore set up the fake before it probes,
// and reads the results and counters afterwards.
const std::vector<std::string> kAll = {"VK_KHR_maintenance5", "VK_KHR_maintenance6", "VK_EXT_robustness2",
                                       "VK_KHR_load_store_op_none", "VK_EXT_depth_clip_enable"};

// Copies kAll in order without the one name. A name that is not in kAll removes nothing, so a
// misspelt case would get 0 missing bits and fail against its expected bit.
std::vector<std::string> AllBut(const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& e : kAll) {
        if (e != name) out.push_back(e);
    }
    return out;
}

struct MissingCase {
    const char* name;
    uint32_t api;
    // False passes a null array to KorVk_Missing; the extensions are then ignored.
    bool bList;
    std::vector<std::string> extensions;
    uint32_t want;
};

class KorVkMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(KorVkMissing, Bits) {
    const MissingCase& c = GetParam();
    std::vector<const char*> names;
    // The pointers borrow the strings held by the test parameter, so they stay valid for the call
    // below.
    for (const std::string& e : c.extensions) names.push_back(e.c_str());
    names.push_back(nullptr);  // null entries are skipped
    // The count includes the null entry, so the no_list cases pass a null array together with a
    // count of 1, not 0.
    EXPECT_EQ(KorVk_Missing(c.api, c.bList ? names.data() : nullptr, (int)names.size()), c.want);
}

const uint32_t k13 = KorVk_MakeVersion(1, 3, 0);

INSTANTIATE_TEST_SUITE_P(
    Table, KorVkMissing,
    ::testing::Values(
        MissingCase{"everything_on_13", k13, true, kAll, 0},
        MissingCase{"v14_needs_no_maintenance", KorVk_MakeVersion(1, 4, 0), true,
                    {"VK_EXT_robustness2", "VK_EXT_depth_clip_enable"}, 0},
        MissingCase{"v13_280_lacks_both_maintenance", KorVk_MakeVersion(1, 3, 280), true,
                    {"VK_EXT_robustness2", "VK_KHR_load_store_op_none", "VK_EXT_depth_clip_enable"},
                    KOR_VK_NEED_MAINT5 | KOR_VK_NEED_MAINT6},
        MissingCase{"last_13_patch_is_no_14", KorVk_MakeVersion(1, 3, 4095), true,
                    {"VK_EXT_robustness2", "VK_EXT_depth_clip_enable"},
                    KOR_VK_NEED_MAINT5 | KOR_VK_NEED_MAINT6 | KOR_VK_NEED_LOADSTORE},
        MissingCase{"v12_with_every_extension", KorVk_MakeVersion(1, 2, 195), true, kAll, KOR_VK_NEED_13},
        MissingCase{"lacks_maintenance5", k13, true, AllBut("VK_KHR_maintenance5"), KOR_VK_NEED_MAINT5},
        MissingCase{"lacks_maintenance6", k13, true, AllBut("VK_KHR_maintenance6"), KOR_VK_NEED_MAINT6},
        MissingCase{"lacks_robustness2", k13, true, AllBut("VK_EXT_robustness2"), KOR_VK_NEED_ROBUST2},
        MissingCase{"lacks_load_store_none", k13, true, AllBut("VK_KHR_load_store_op_none"),
                    KOR_VK_NEED_LOADSTORE},
        MissingCase{"lacks_depth_clip", k13, true, AllBut("VK_EXT_depth_clip_enable"), KOR_VK_NEED_DEPTHCLIP},
        MissingCase{"v14_still_needs_robustness_and_depth_clip", KorVk_MakeVersion(1, 4, 0), true, {},
                    KOR_VK_NEED_ROBUST2 | KOR_VK_NEED_DEPTHCLIP},
        MissingCase{"no_list_misses_every_extension", k13, false, {}, 0x3Eu},
        MissingCase{"no_list_on_14_misses_the_two_kept", KorVk_MakeVersion(1, 4, 0), false, {},
                    KOR_VK_NEED_ROBUST2 | KOR_VK_NEED_DEPTHCLIP}),
    [](const auto& info) { return std::string(info.param.name); });

// Zeroes the record first so that fields not given here are defined; snprintf cuts a long name and
// still terminates it.
KorVulkanDevice Device(const char* name, uint32_t api, uint32_t missing) {
    KorVulkanDevice d = {};
    snprintf(d.szName, sizeof d.szName, "%s", name);
    d.nApiVersion = api;
    d.nMissing = missing;
    return d;
}

// Drops the returned length and keeps the text up to its terminator; the lengths are checked
// directly in DeviceLines.
std::string Line(const KorVulkanDevice& d) {
    char buf[301];
    KorVk_DeviceLine(buf, sizeof buf, &d);
    return buf;
}

// The version is shown as major and minor alone, so 1.4.303 reads 1.4. What a device lacks comes
// from nMissing: 0 gives the DXVK ending, and 0x3F names all six needs in rising bit order.
TEST(KorVkText, DeviceLines) {
    EXPECT_EQ(Line(Device("Example GPU", KorVk_MakeVersion(1, 2, 0), KOR_VK_NEED_13 | KOR_VK_NEED_MAINT5)),
              "Example GPU (Vulkan 1.2), lacks Vulkan 1.3, VK_KHR_maintenance5");
    EXPECT_EQ(Line(Device("Fast GPU", KorVk_MakeVersion(1, 4, 303), 0)), "Fast GPU (Vulkan 1.4), can run DXVK");
    EXPECT_EQ(Line(Device("Old GPU", KorVk_MakeVersion(1, 1, 0), 0x3F)),
              "Old GPU (Vulkan 1.1), lacks Vulkan 1.3, VK_KHR_maintenance5, VK_KHR_maintenance6, "
              "VK_EXT_robustness2, VK_KHR_load_store_op_none, VK_EXT_depth_clip_enable");

    KorVulkanDevice full = Device("", k13, 0);  // a record whose name fills its array
    // Leaves no terminator in the name array, so the line has to bound its read by the array size;
    // 63 characters come through.
    memset(full.szName, 'N', sizeof full.szName);
    EXPECT_EQ(Line(full), std::string(63, 'N') + " (Vulkan 1.3), can run DXVK");

    char small[12];
    // Twelve bytes hold 11 characters and the terminator. The result is the length written, not
    // the length the whole line would have had.
    EXPECT_EQ(KorVk_DeviceLine(small, sizeof small, &full), 11);
    EXPECT_EQ(std::string(small), std::string(11, 'N'));
    // A null device gives length 0 and an empty string, so the buffer is still terminated.
    EXPECT_EQ(KorVk_DeviceLine(small, sizeof small, nullptr), 0);
    EXPECT_STREQ(small, "");
}

// The ending shared by the message with devices and the one without.
const char kInstall[] =
    "Install the current driver for your graphics card from AMD, Nvidia or Intel. If there is no newer driver for "
    "this card, run the game's setup again and choose the 32-bit version: it uses Windows' own Direct3D 8 and needs "
    "no Vulkan.";

TEST(KorVkText, MessageWithoutDevices) {
    char buf[901];
    KorVk_Message(buf, sizeof buf, nullptr, 0);
    EXPECT_EQ(std::string(buf),
              std::string("Korvellan's 64-bit version needs Vulkan, and this PC has no Vulkan driver for its graphics "
                          "card.\n\n") +
                  kInstall);
}

TEST(KorVkText, MessageListsAtMostThreeDevices) {
    std::vector<KorVulkanDevice> five;
    // The temporary string lives until the end of the statement, and Device copies the name out of
    // it. Missing bits of 1 mean Vulkan 1.3 alone.
    for (int i = 1; i <= 5; ++i) five.push_back(Device(("GPU " + std::to_string(i)).c_str(), KorVk_MakeVersion(1, 2, 0), 1));
    char buf[901];
    int n = KorVk_Message(buf, sizeof buf, five.data(), 5);
    std::string want = std::string("Korvellan's 64-bit version draws through DXVK, which needs a graphics card and "
                                   "driver with Vulkan 1.3 and some newer Vulkan features. This PC has:\n\n") +
                       "  GPU 1 (Vulkan 1.2), lacks Vulkan 1.3\n  GPU 2 (Vulkan 1.2), lacks Vulkan 1.3\n"
                       "  GPU 3 (Vulkan 1.2), lacks Vulkan 1.3\n\n" +
                       kInstall;
    EXPECT_EQ(std::string(buf), want);
    // The length matches the text with three devices: the fourth and fifth are left out without a
    // note.
    EXPECT_EQ(n, (int)want.size());

    char tiny[10] = "untouched";
    // With no room nothing may be written, not even a terminator, so the old text survives. With
    // 10 bytes the message is cut to 9 characters and terminated.
    EXPECT_EQ(KorVk_Message(tiny, 0, five.data(), 5), 0);
    EXPECT_STREQ(tiny, "untouched");
    EXPECT_EQ(KorVk_Message(tiny, sizeof tiny, five.data(), 5), 9);
    EXPECT_STREQ(tiny, "Korvellan");
}

// Usable means nMissing is 0, and the first such index wins: b at 1 comes before c at 2. A count
// of 1 sees a alone and gives -1, as does a null list whatever its count.
TEST(KorVkText, FirstUsable) {
    KorVulkanDevice list[] = {Device("a", k13, 2), Device("b", k13, 0), Device("c", k13, 0)};
    EXPECT_EQ(KorVk_FirstUsable(list, 3), 1);
    EXPECT_EQ(KorVk_FirstUsable(list, 1), -1);
    EXPECT_EQ(KorVk_FirstUsable(nullptr, 3), -1);
}

// Gives each test a fresh fake and a zeroed array. Probe installs the fake and passes the result
// to KorVk_Probe as the loader entry; the capacity must not exceed the array's 8 records.
class KorVkProbe : public ::testing::Test {
protected:
    int Probe(int capacity = 8) { return KorVk_Probe(KorFakeVulkan_Install(&vk), devices, capacity); }
    KorFakeVulkan vk;
    KorVulkanDevice devices[8] = {};
};

TEST_F(KorVkProbe, ReadsEachDeviceAndDestroysTheInstance) {
    vk.devices.push_back(KorFakeVulkan_FullDevice("Good GPU", KorVk_MakeVersion(1, 3, 250)));
    // The 300-character name is longer than the record can hold, so it must arrive cut to 63
    // characters and terminated.
    KorFakeVkDevice old = KorFakeVulkan_FullDevice(std::string(300, 'x'), KorVk_MakeVersion(1, 2, 0));
    old.deviceType = 4;
    old.extensions = {"VK_EXT_robustness2"};
    vk.devices.push_back(old);

    ASSERT_EQ(Probe(), 2);
    EXPECT_STREQ(devices[0].szName, "Good GPU");
    EXPECT_EQ(devices[0].nMissing, 0u);
    EXPECT_EQ(devices[0].nApiVersion, KorVk_MakeVersion(1, 3, 250));
    EXPECT_EQ(std::string(devices[1].szName), std::string(63, 'x'));
    EXPECT_EQ(devices[1].nDeviceType, 4u);
    // 0x3F less 0x08, the robustness2 bit: the device is below 1.3 and offers that one extension.
    EXPECT_EQ(devices[1].nMissing, 0x37u);
    EXPECT_EQ(vk.applicationName, "Korvellan");
    // Asking for 1.0 does not limit what is reported, since a device's properties carry its own
    // version. A driver limited to 1.0 may refuse an instance for a higher version, and then its
    // devices could not be listed.
    EXPECT_EQ(vk.apiVersionAsked, KorVk_MakeVersion(1, 0, 0));
    // Both counts are unsigned, so a zero sum shows that neither layers nor extensions were asked
    // for.
    EXPECT_EQ(vk.nLayers + vk.nExtensions, 0u);
    EXPECT_EQ(vk.enumerateRoom, 8u);
    EXPECT_EQ(vk.nCreated, 1);
    EXPECT_EQ(vk.nDestroyed, 1);
}

// More devices than room is no failure: the result is the capacity, so a caller cannot tell from
// it that others exist. Two probes destroy two instances, one each.
TEST_F(KorVkProbe, StopsAtTheCapacityAndAtEightDevices) {
    for (int i = 0; i < 10; ++i) vk.devices.push_back(KorFakeVulkan_FullDevice("GPU", k13));
    EXPECT_EQ(Probe(3), 3);
    EXPECT_EQ(Probe(8), 8);
    EXPECT_EQ(vk.nDestroyed, 2);
}

struct ProbeFailure {
    const char* name;
    // Runs after one fully capable device has been added, so it can also take that device away.
    std::function<void(KorFakeVulkan&)> script;
    // In this table -2 means no usable driver or no device, -1 another failure, and 1 the single
    // device read.
    int want;
    int destroyed;  // instances destroyed
};

// Takes the parameter through WithParamInterface because KorVkProbe already derives from Test;
// TestWithParam would bring in a second Test base.
class KorVkProbeFails : public KorVkProbe, public ::testing::WithParamInterface<ProbeFailure> {};

TEST_P(KorVkProbeFails, Result) {
    vk.devices.push_back(KorFakeVulkan_FullDevice("GPU", k13));
    // All but the scripted step would succeed, so the result can be put down to that one change.
    GetParam().script(vk);
    EXPECT_EQ(Probe(), GetParam().want);
    EXPECT_EQ(vk.nDestroyed, GetParam().destroyed);
    EXPECT_LE(vk.nDestroyed, vk.nCreated);
}

// The destroyed count follows the point of failure. Without an instance it is 0; once one exists,
// a later failure must still destroy it, so it is 1. The exception is a missing vkDestroyInstance,
// where the probe gives -1 and there is nothing to destroy with. VK_INCOMPLETE is a partial
// success and its device is kept. The extension limit is tried on both sides: 4096 is taken, 4097
// refused.
INSTANTIATE_TEST_SUITE_P(
    Table, KorVkProbeFails,
    ::testing::Values(
        ProbeFailure{"no_create_entry", [](KorFakeVulkan& v) { v.missing = {"vkCreateInstance"}; }, -1, 0},
        ProbeFailure{"incompatible_driver", [](KorFakeVulkan& v) { v.createResult = VK_ERROR_INCOMPATIBLE_DRIVER; },
                     -2, 0},
        ProbeFailure{"out_of_memory", [](KorFakeVulkan& v) { v.createResult = VK_ERROR_OUT_OF_HOST_MEMORY; }, -1, 0},
        ProbeFailure{"null_instance", [](KorFakeVulkan& v) { v.bNullInstance = true; }, -1, 0},
        ProbeFailure{"no_destroy_leaves_the_instance", [](KorFakeVulkan& v) { v.missing = {"vkDestroyInstance"}; },
                     -1, 0},
        ProbeFailure{"no_enumerate", [](KorFakeVulkan& v) { v.missing = {"vkEnumeratePhysicalDevices"}; }, -1, 1},
        ProbeFailure{"no_properties", [](KorFakeVulkan& v) { v.missing = {"vkGetPhysicalDeviceProperties"}; }, -1,
                     1},
        ProbeFailure{"no_extension_query",
                     [](KorFakeVulkan& v) { v.missing = {"vkEnumerateDeviceExtensionProperties"}; }, -1, 1},
        ProbeFailure{"enumerate_fails", [](KorFakeVulkan& v) { v.enumerateResult = VK_ERROR_INITIALIZATION_FAILED; },
                     -1, 1},
        ProbeFailure{"enumerate_incomplete_is_taken", [](KorFakeVulkan& v) { v.enumerateResult = VK_INCOMPLETE; },
                     1, 1},
        ProbeFailure{"no_device", [](KorFakeVulkan& v) { v.devices.clear(); }, -2, 1},
        ProbeFailure{"extension_count_fails",
                     [](KorFakeVulkan& v) { v.extensionCountResult = VK_ERROR_OUT_OF_HOST_MEMORY; }, -1, 1},
        ProbeFailure{"too_many_extensions", [](KorFakeVulkan& v) { v.extensionCountOverride = 4097; }, -1, 1},
        ProbeFailure{"most_extensions_taken", [](KorFakeVulkan& v) { v.extensionCountOverride = 4096; }, 1, 1},
        ProbeFailure{"extension_read_fails",
                     [](KorFakeVulkan& v) { v.extensionReadResult = VK_ERROR_OUT_OF_HOST_MEMORY; }, -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each call has one bad argument. The fake would have answered, so nCreated staying 0 shows the
// refusal comes before any instance is created.
TEST(KorVkProbeArguments, RefusedWithoutLoaderArrayOrRoom) {
    KorFakeVulkan vk;
    KorVulkanDevice d[1];
    EXPECT_EQ(KorVk_Probe(nullptr, d, 1), -1);
    EXPECT_EQ(KorVk_Probe(KorFakeVulkan_Install(&vk), nullptr, 1), -1);
    EXPECT_EQ(KorVk_Probe(KorFakeVulkan_Install(&vk), d, 0), -1);
    EXPECT_EQ(vk.nCreated, 0);
}

}  // namespace

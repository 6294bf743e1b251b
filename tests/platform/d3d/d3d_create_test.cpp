// Direct3D start-up: where d3d8.dll comes from, DXVK's configuration, the Vulkan
// check's verdicts, and the message of every failure.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fixtures/d3d_app_env.h"
#include "fixtures/scoped_env.h"
#include "fakes/d3d_system_fake.h"
#include "platform/d3d/kor_d3d.h"
#include "platform/runtime/kor_settings.h"

namespace {

// Checks which d3d8.dll KorD3D_Create8 loads, how it sets up DXVK and what it tells the player
// when the start fails. The system calls, the Vulkan driver and the message boxes are fakes, and
// the game folder is a scratch one. A test places dlls there, changes the fakes or the
// environment, calls Create, and then looks at the result, the list of loads, the environment, the
// launch log and the boxes. Tables for the configuration, the check flag and the failures build on
// the same fixture. Env reports an unset, an empty and an overlong variable alike.
std::string Env(const char* name) {
    char buf[1024];
    DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return n > 0 && n < sizeof buf ? std::string(buf) : std::string("<unset>");
}

// Brings a test path into the backslash form in which the expected load paths and messages are
// written.
std::string GameForm(std::string path) {
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

// Ends in a semicolon, so that a player's own options can follow it directly.
const std::string kProgramOptions = "dxvk.enableGraphicsPipelineLibrary = False;dxvk.allowFse = True;";

class KorD3DCreate : public KorD3DAppTest {
protected:
    void SetUp() override {
        KorD3DAppTest::SetUp();
        // A null value unsets the variable, so settings of the machine that runs the tests cannot
        // steer the start.
        for (const char* name : {"DXVK_CONFIG", "DXVK_LOG_PATH", "KOR_VK_CHECK"}) {
            m_env.push_back(std::make_unique<KorScopedEnv>(name, nullptr));
        }
        // The game folder is found from the program's path, so this places the program in the
        // scratch folder.
        sys.moduleName = GameForm(m_dir.Join("game")) + "\\Korvellan.exe";
        sys.pCreated = &d3d;
        // One device that can run DXVK is the starting point, so a test of a failing check has to
        // replace it or change the result of creating Vulkan.
        sys.vulkan.devices.push_back(KorFakeVulkan_FullDevice("Good GPU", KorVk_MakeVersion(1, 3, 280)));
        sys.Install();
    }
    // The files hold two letters because their presence is what counts: loading goes through the
    // fake, which does not need a real library.
    void Dlls(bool d3d8, bool d3d9) {
        if (d3d8) {
            ASSERT_TRUE(m_dir.WriteFile("game/d3d8.dll", "MZ"));
        }
        if (d3d9) {
            ASSERT_TRUE(m_dir.WriteFile("game/d3d9.dll", "MZ"));
        }
    }
    void SetEnv(const char* name, const char* value) { m_env.push_back(std::make_unique<KorScopedEnv>(name, value)); }
    // The number must reach Direct3D unchanged, and "Game" must come back as the title of the
    // message box.
    IDirect3D8* Create() { return KorD3D_Create8(120, "Game"); }
    // The one message box of a failed start-up.
    std::string OnlyBox() {
        // These checks do not end the test, so the empty case returns before the first box is
        // touched. The same message has to be in the launch log as well.
        EXPECT_EQ(sdl.boxes.size(), 1u);
        if (sdl.boxes.empty()) return "";
        EXPECT_EQ(BoxKind(sdl.boxes[0]), (uint32_t)sdl3::MESSAGEBOX_ERROR);
        EXPECT_EQ(sdl.boxes[0].title, "Game");
        EXPECT_NE(LaunchLog().find(sdl.boxes[0].message), std::string::npos);
        return sdl.boxes[0].message;
    }
    std::string GameFolder() const { return GameForm(m_dir.Join("game")); }

    D3DSystemFake sys;
    std::vector<std::unique_ptr<KorScopedEnv>> m_env;
};

TEST_F(KorD3DCreate, SystemDirect3DWithoutDllsInTheFolder) {
    EXPECT_EQ(Create(), &d3d);
    EXPECT_EQ(sys.nSdk, 120u);
    // One load under the bare name: with no dll in the folder, no path is built and Vulkan is not
    // asked for.
    ASSERT_EQ(sys.loaded.size(), 1u);
    EXPECT_EQ(sys.loaded[0], "d3d8.dll");  // the system's search order
    EXPECT_EQ(KorD3D_IsDxvk(), 0);
    EXPECT_EQ(Env("DXVK_CONFIG"), "<unset>");
    EXPECT_NE(LaunchLog().find("Direct3D 8: the system's d3d8.dll\n"), std::string::npos);
    EXPECT_TRUE(sdl.boxes.empty());
}

TEST_F(KorD3DCreate, OnlyD3d8IsLoadedByItsPathWithoutDxvkOrVulkan) {
    Dlls(true, false);
    EXPECT_EQ(Create(), &d3d);
    ASSERT_EQ(sys.loaded.size(), 1u);
    EXPECT_EQ(sys.loaded[0], GameFolder() + "\\d3d8.dll");
    EXPECT_EQ(sys.Loads("vulkan-1.dll"), 0);
    EXPECT_EQ(Env("DXVK_CONFIG"), "<unset>");
    // d3d8.dll alone is not taken for DXVK, so neither of DXVK's variables is set for it.
    EXPECT_EQ(Env("DXVK_LOG_PATH"), "<unset>");
    EXPECT_EQ(KorD3D_IsDxvk(), 0);
}

TEST_F(KorD3DCreate, OnlyD3d8ThatFailsToLoadNamesTheMissingD3d9) {
    Dlls(true, false);
    sys.bD3d8Loads = false;
    EXPECT_EQ(Create(), nullptr);
    // The message goes by what is in the folder: d3d9.dll is absent, so it is named as the cause.
    // The bit width follows the pointer size of the build that runs the test.
    EXPECT_EQ(OnlyBox(), "Korvellan could not load d3d8.dll from the game folder.\n\nd3d9.dll, which it needs, is "
                         "missing from that folder.\n\nCopy d3d8.dll and d3d9.dll (DXVK) from the port's package into "
                         "the game folder again. Both must be the " +
                             std::string(sizeof(void*) == 8 ? "64-bit" : "32-bit") + " versions.");
    EXPECT_EQ(sys.Loads("vulkan-1.dll"), 1);  // tried for the cause, and freed
    // The load made to find the cause has to be matched by one free.
    EXPECT_EQ(sys.nFreedVulkan, 1);
}

TEST_F(KorD3DCreate, BothDllsMeanDxvkWithItsConfigurationAndTheCheck) {
    Dlls(true, true);
    EXPECT_EQ(Create(), &d3d);
    EXPECT_EQ(KorD3D_IsDxvk(), 1);
    EXPECT_EQ(Env("DXVK_CONFIG"), kProgramOptions);
    EXPECT_EQ(Env("DXVK_LOG_PATH"), m_dir.Join("user") + "\\logs");
    // The last load is compared, because the Vulkan check loads its own library before Direct3D.
    EXPECT_EQ(sys.loaded.back(), GameFolder() + "\\d3d8.dll");
    EXPECT_EQ(sys.vulkan.nCreated, 1);
    EXPECT_EQ(sys.nFreedVulkan, 1);
    std::string log = LaunchLog();
    // One search text covers both lines, so it also proves that they follow each other in this
    // order with nothing between them.
    EXPECT_NE(log.find("Direct3D 8: DXVK (d3d8.dll and d3d9.dll in the game folder)\n"
                       "Vulkan device 1: Good GPU (Vulkan 1.3), can run DXVK\n"),
              std::string::npos)
        << log;
}

TEST_F(KorD3DCreate, AGivenLogFolderIsKept) {
    Dlls(true, true);
    SetEnv("DXVK_LOG_PATH", "C:\\dxvk-logs");
    EXPECT_EQ(Create(), &d3d);
    EXPECT_EQ(Env("DXVK_LOG_PATH"), "C:\\dxvk-logs");
}

struct ConfigCase {
    const char* name;
    bool bPipelineLibraries;
    std::string hud;
    std::string player;  // DXVK_CONFIG before the start; empty: unset
    // The whole value of DXVK_CONFIG after the start, so option order and semicolons count too.
    std::string want;
};

class KorD3DConfig : public KorD3DCreate, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(KorD3DConfig, DxvkConfig) {
    const ConfigCase& c = GetParam();
    Dlls(true, true);
    // Settings and environment have to be in place before Create, which builds the configuration
    // from them.
    KorSet_SetInt("debug.pipeline_libraries", c.bPipelineLibraries);
    KorSet_SetStr("debug.dxvk_hud", c.hud.c_str());
    if (!c.player.empty()) SetEnv("DXVK_CONFIG", c.player.c_str());
    EXPECT_EQ(Create(), &d3d);
    EXPECT_EQ(Env("DXVK_CONFIG"), c.want);
}

// These strings and kProgramOptions are copied into the table below while the program starts.
// Globals in one source file are set up from top to bottom, so they must stay above it.
const std::string kLong240(240, 'p');
const std::string kLong260(260, 'q');

// A semicolon separates options, so a HUD text of "fps;dxvk.x = 1" would smuggle in a second
// option and is left out; of the lengths, 59 is taken and 60 is not. The program's options are 64
// characters. With the player's 22 they are joined, with 240 they would make 304 and the player's
// text stays alone, and a text of 260 is ignored in favour of the program's.
INSTANTIATE_TEST_SUITE_P(
    Table, KorD3DConfig,
    ::testing::Values(
        ConfigCase{"defaults", false, "", "", kProgramOptions},
        ConfigCase{"hud", false, "fps,compiler", "",
                   "dxvk.enableGraphicsPipelineLibrary = False;dxvk.hud = fps,compiler;dxvk.allowFse = True;"},
        ConfigCase{"hud_with_semicolon_left_out", false, "fps;dxvk.x = 1", "", kProgramOptions},
        ConfigCase{"hud_of_60_left_out", false, std::string(60, 'h'), "", kProgramOptions},
        ConfigCase{"hud_of_59_taken", false, std::string(59, 'h'), "",
                   "dxvk.enableGraphicsPipelineLibrary = False;dxvk.hud = " + std::string(59, 'h') +
                       ";dxvk.allowFse = True;"},
        ConfigCase{"pipeline_libraries_on", true, "", "", "dxvk.allowFse = True;"},
        ConfigCase{"players_own_after_the_programs", false, "", "dxgi.maxFrameRate = 30",
                   kProgramOptions + "dxgi.maxFrameRate = 30"},
        ConfigCase{"too_long_together_leaves_the_players", false, "", kLong240, kLong240},
        ConfigCase{"players_of_260_ignored", false, "", kLong260, kProgramOptions}),
    [](const auto& info) { return std::string(info.param.name); });

struct CheckCase {
    const char* name;
    const char* flag;  // KOR_VK_CHECK; null: unset
    bool bRuns;
};

class KorD3DCheckFlag : public KorD3DCreate, public ::testing::WithParamInterface<CheckCase> {};

// Every device lacks something: only a skipped check lets the start go on.
TEST_P(KorD3DCheckFlag, OnlyZeroSkipsTheCheck) {
    Dlls(true, true);
    if (GetParam().flag) SetEnv("KOR_VK_CHECK", GetParam().flag);
    // Vulkan 1.2 is too old for the check, so a check that runs must end the start with a box, and
    // a skipped one must let it succeed.
    sys.vulkan.devices = {KorFakeVulkan_FullDevice("Old GPU", KorVk_MakeVersion(1, 2, 0))};
    IDirect3D8* result = Create();
    EXPECT_EQ(sys.vulkan.nCreated, GetParam().bRuns ? 1 : 0);
    EXPECT_EQ(result, GetParam().bRuns ? nullptr : &d3d);
    EXPECT_EQ(sdl.boxes.size(), GetParam().bRuns ? 1u : 0u);
}

// The flag is compared as text and not as a number: "00" is also zero, yet the check still runs.
INSTANTIATE_TEST_SUITE_P(Table, KorD3DCheckFlag,
                         ::testing::Values(CheckCase{"unset", nullptr, true}, CheckCase{"zero", "0", false},
                                           CheckCase{"double_zero", "00", true}, CheckCase{"no", "no", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KorD3DCreate, EveryDeviceLackingEndsTheStartNamingThreeOfThem) {
    Dlls(true, true);
    sys.vulkan.devices.clear();
    for (int i = 1; i <= 5; ++i) {
        KorFakeVkDevice d = KorFakeVulkan_FullDevice("GPU " + std::to_string(i), KorVk_MakeVersion(1, 3, 200));
        // The list lacks VK_KHR_maintenance5, and that is the name the messages must give. The
        // version is high enough, so the extension is the one reason for the refusal.
        d.extensions = {"VK_EXT_robustness2", "VK_EXT_depth_clip_enable", "VK_KHR_load_store_op_none",
                        "VK_KHR_maintenance6"};
        sys.vulkan.devices.push_back(d);
    }
    EXPECT_EQ(Create(), nullptr);
    std::string box = OnlyBox();
    EXPECT_NE(box.find("This PC has:\n\n  GPU 1 (Vulkan 1.3), lacks VK_KHR_maintenance5\n"), std::string::npos) << box;
    // "Install" right after the third device shows that the list ends there. The log is not cut
    // short and still has the fifth device.
    EXPECT_NE(box.find("  GPU 3 (Vulkan 1.3), lacks VK_KHR_maintenance5\n\nInstall"), std::string::npos) << box;
    EXPECT_EQ(box.find("GPU 4"), std::string::npos);
    EXPECT_NE(LaunchLog().find("Vulkan device 5: GPU 5 (Vulkan 1.3), lacks VK_KHR_maintenance5\n"), std::string::npos);
    // The check comes before Direct3D is loaded, so a refused PC does not get as far as d3d8.dll.
    EXPECT_EQ(sys.Loads("d3d8.dll"), 0);
    EXPECT_EQ(sys.nFreedVulkan, 1);
}

TEST_F(KorD3DCreate, OneUsableDeviceIsEnough) {
    Dlls(true, true);
    // The device that is too old goes first, so a check that looked no further than the first one
    // would fail here.
    sys.vulkan.devices.insert(sys.vulkan.devices.begin(),
                              KorFakeVulkan_FullDevice("Old GPU", KorVk_MakeVersion(1, 1, 0)));
    EXPECT_EQ(Create(), &d3d);
    EXPECT_TRUE(sdl.boxes.empty());
}

TEST_F(KorD3DCreate, NoVulkanDriverEndsTheStart) {
    Dlls(true, true);
    sys.vulkan.createResult = VK_ERROR_INCOMPATIBLE_DRIVER;
    EXPECT_EQ(Create(), nullptr);
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with this text.
    EXPECT_EQ(OnlyBox().rfind("Korvellan's 64-bit version needs Vulkan, and this PC has no Vulkan driver", 0), 0u);
}

TEST_F(KorD3DCreate, ACheckThatCannotBeMadeLeavesItToDxvk) {
    Dlls(true, true);
    // Running out of memory says nothing about the driver, unlike VK_ERROR_INCOMPATIBLE_DRIVER
    // above. The start therefore goes on, and Vulkan still has to be freed.
    sys.vulkan.createResult = VK_ERROR_OUT_OF_HOST_MEMORY;
    EXPECT_EQ(Create(), &d3d);
    EXPECT_NE(LaunchLog().find("Vulkan check: not known, left to DXVK\n"), std::string::npos);
    EXPECT_EQ(sys.nFreedVulkan, 1);
    EXPECT_TRUE(sdl.boxes.empty());
}

TEST_F(KorD3DCreate, WithoutAVulkanLoaderTheCheckIsSkipped) {
    Dlls(true, true);
    sys.bVulkanLoads = false;
    EXPECT_EQ(Create(), &d3d);
}

struct FailCase {
    const char* name;
    bool bD3d8, bD3d9;
    // Changes the fake just before the start, after the dlls are in place.
    std::function<void(D3DSystemFake&)> script;
    std::string start;  // the message begins with this
};

class KorD3DFails : public KorD3DCreate, public ::testing::WithParamInterface<FailCase> {};

TEST_P(KorD3DFails, Message) {
    Dlls(GetParam().bD3d8, GetParam().bD3d9);
    // Without the check the start reaches the failure that the script prepares, and no verdict on
    // a device can end it sooner.
    SetEnv("KOR_VK_CHECK", "0");
    GetParam().script(sys);
    EXPECT_EQ(Create(), nullptr);
    std::string box = OnlyBox();
    // Only the beginning is compared, because some messages go on with a folder or a bit width
    // that depends on the run. substr shortens to what is there, so a short message gives a plain
    // mismatch.
    EXPECT_EQ(box.substr(0, GetParam().start.size()), GetParam().start) << box;
}

// With pCreated null the library loads but creates nothing, with bD3d8Loads false it does not
// load, and with bHasExport false it loads without the function that is needed. The first two
// cases differ only in whether Vulkan can be loaded, which decides between advice about an old
// driver and advice about a missing one.
INSTANTIATE_TEST_SUITE_P(
    Table, KorD3DFails,
    ::testing::Values(
        FailCase{"dxvk_with_vulkan", true, true, [](D3DSystemFake& s) { s.pCreated = nullptr; },
                 "Korvellan could not start Vulkan.\n\nThe graphics driver may be too old for DXVK. Install the "
                 "current driver for your graphics card from AMD, Nvidia or Intel, then start the game again. If there "
                 "is no newer driver for this card, run the game's setup again and choose the 32-bit version: it uses "
                 "Windows' own Direct3D 8 and needs no Vulkan.\n\nDetails are in the _d3d9.log file in "},
        FailCase{"dxvk_without_vulkan", true, true,
                 [](D3DSystemFake& s) {
                     s.pCreated = nullptr;
                     s.bVulkanLoads = false;
                 },
                 "Korvellan needs Vulkan, and this PC has no Vulkan driver (vulkan-1.dll was not found).\n\nInstall "
                 "the current driver for your graphics card from AMD, Nvidia or Intel, then start the game again. If "
                 "there is none for this card, run the game's setup again and choose the 32-bit version: it uses "
                 "Windows' own Direct3D 8 and needs no Vulkan."},
        FailCase{"system_direct3d_refuses", false, false, [](D3DSystemFake& s) { s.pCreated = nullptr; },
                 "Korvellan could not start Direct3D 8.\n\nCheck that the graphics driver is installed."},
        FailCase{"no_dll_anywhere", false, false, [](D3DSystemFake& s) { s.bD3d8Loads = false; },
                 "Korvellan could not find its graphics files.\n\nd3d8.dll and d3d9.dll (DXVK) belong in the game "
                 "folder, next to the game's exe:\n"},
        FailCase{"dll_without_export", true, true, [](D3DSystemFake& s) { s.bHasExport = false; },
                 "Korvellan could not load d3d8.dll from the game folder.\n\nThe file may be damaged or of the wrong "
                 "kind.\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KorD3DCreate, FailureMessagesNameTheFolders) {
    sys.bD3d8Loads = false;
    EXPECT_EQ(Create(), nullptr);
    EXPECT_NE(OnlyBox().find(":\n" + GameFolder() + "\n\nInstall the game again"), std::string::npos);

    // OnlyBox asks for exactly one box, so the first start's box has to go before the second
    // start.
    sdl.boxes.clear();
    Dlls(true, true);
    sys.bD3d8Loads = true;
    sys.pCreated = nullptr;
    SetEnv("DXVK_LOG_PATH", "C:\\my logs");
    EXPECT_EQ(Create(), nullptr);
    std::string box = OnlyBox();
    // 47 is the length of the expected ending, 37 characters of text and 10 of folder, so the
    // message must stop right after the folder's name. A message shorter than that would make
    // substr throw.
    EXPECT_EQ(box.substr(box.size() - 47), "Details are in the _d3d9.log file in C:\\my logs");
}

TEST_F(KorD3DCreate, AProgramFolderThatDoesNotExistFallsBackToTheGameFolder) {
    sys.moduleName = "Z:\\nowhere\\at\\all\\Korvellan.exe";
    Dlls(true, false);
    EXPECT_EQ(Create(), &d3d);
    // The ending is 9 characters with its backslash. Together with the next check it shows that a
    // path was loaded and not the bare name, which would have meant the system's search order.
    EXPECT_EQ(sys.loaded[0].substr(sys.loaded[0].size() - 9), "\\d3d8.dll");
    EXPECT_NE(sys.loaded[0], "d3d8.dll");
}

}  // namespace

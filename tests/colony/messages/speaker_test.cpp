// The speaking advisor and the message boxes: a message appears, speaks, fades and is
// answered yes when its time is over; the speakers' pictures load once and are let go
// with the device; the comments box and the current request as text.
#include <gtest/gtest.h>

#include "colony/harness/fake_services.h"
#include "colony/messages/script_fixture.h"
#include "fakes/fake_d3d8.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_timing.h"
#include "tools/demodata/demodata.h"

namespace {

// Messages are shown at a fixed clock time, then frames are drawn at chosen later times, and the
// tests read the fake device, the recorded service calls and the trigger queue. Frame sets the
// clock and draws once, so fading and expiry follow from the times passed in and the number of
// frames. The textures belong to the fake device and must be released before the list is cleared.
// CommentsBox, further down, tests the text box in a similar way but without a device.
class Speaker : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        g_tNow = 100000;
        g_nKorTicks = 1;
        ASSERT_GT(Load(&list, "advisors.txt",
                       "[MESSAGE] hello [PERSON] diver [TXT] Welcome aboard [TXT_END] [DURATION] -1\n"
                       "[ACTION_YES] [TRIGGER_ACTION_DESTROY_BUILDING] 20\n"
                       "[MESSAGE] quiet [PERSON] diver [DURATION] 1\n"
                       "[MESSAGE] other [PERSON] gone [TXT] Stand by [TXT_END] [DURATION] -3\n"
                       "[END]\n"),
                  -1);
        ASSERT_EQ(list.nMessages, 3);
        TextList_Reset(&list);
    }
    void TearDown() override {
        // This comes before the base TearDown, which clears the list and with it the way to the
        // picture sets. Releasing is harmless in tests that loaded no pictures.
        TextList_ReleaseTextures(&list);
        ScriptTest::TearDown();
        g_nKorTicks = 0;
    }
    // One rendered frame at time t.
    void Frame(DWORD t) {
        g_tNow = t;
        TextList_DrawSpeaker(&list, &font, &g_MessageList, &pDevice);
    }
    // Unlike TakeActions this leaves the events in place, so a later call in the same test still
    // counts the earlier ones.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const TriggerEntry* e = g_MessageList.pEvents; e; e = e->pNext) out.push_back(Entry(e));
        return out;
    }
    std::string ExitLog() const { return dir.ReadFile("user/logs/exit.log"); }

    KorFakeDevice device;
    IDirect3DDevice8* pDevice = &device;
    CD3DFont* font = nullptr;
};

// The three messages name two speakers, so there are 2 sets of 8 frames and 16 loads. Only the
// diver's 8 pictures become textures, and the quad makes 9 resources. The log line counts all 16
// frame slots, including the empty ones.
TEST_F(Speaker, pictures_load_once_per_speaker_and_go_with_the_device) {
    TextList_LoadTextures(&list, pDevice);
    EXPECT_EQ(list.nSpeakerSets, 2);
    EXPECT_EQ(list.ppMessages[0]->nSpeaker, 0);
    EXPECT_EQ(list.ppMessages[1]->nSpeaker, 0);
    EXPECT_EQ(list.ppMessages[2]->nSpeaker, 1);
    std::vector<std::string> loads = KorFakes_Calls("texture ");
    ASSERT_EQ(loads.size(), 16u);
    EXPECT_EQ(loads[0], "texture diver_0.bmp");
    EXPECT_EQ(loads[15], "texture gone_7.bmp");
    EXPECT_EQ(device.LiveTextures(), 8);  // the missing frames stay empty
    EXPECT_EQ(device.LiveResources(), 9);  // and the quad
    TextList_LoadTextures(&list, pDevice);  // the sets are there: nothing loads again
    EXPECT_EQ(KorFakes_Calls("texture ").size(), 16u);
    EXPECT_EQ(device.LiveResources(), 9);
    TextList_ReleaseTextures(&list);  // device lost or shut down
    EXPECT_EQ(device.LiveResources(), 0);
    EXPECT_EQ(list.nSpeakerSets, 0);
    EXPECT_EQ(list.pSpeakerQuad, nullptr);
    EXPECT_NE(ExitLog().find("Adv.tx.del. :16"), std::string::npos);
    TextList_Clear(&list);  // the exit-time free after it
}

// The time runs from TextList_Show at 100000, not from the first frame. With a sound of 4 seconds
// the message lasts 5, so it starts to fade at 104000 and is over at 105000. The frame at 105050
// is therefore the first one past its end.
TEST_F(Speaker, a_message_appears_speaks_fades_and_is_answered_yes) {
    TextList_LoadTextures(&list, pDevice);
    g_KorFakes.fSoundLength = 4.0f;
    TextList_Show(&list, 0, 0);
    Frame(100100);
    EXPECT_EQ(Events(), std::vector<std::string>{"8|hello||"});
    EXPECT_EQ(KorFakes_Calls("sound "), std::vector<std::string>{"sound hello.wav loop=0 owner=-1"});
    EXPECT_FLOAT_EQ(list.ppMessages[0]->fDuration, 5.0f);  // the sound and a second
    EXPECT_EQ(g_nSpeakerAlpha, 8);
    // The text is drawn twice, first in black one pixel right and down as a shadow, then in the
    // message colour. The leading 08 is the current alpha, and 64FF78 is the default colour 100,
    // 255, 120.
    EXPECT_EQ(KorFakes_Calls("text "),
              (std::vector<std::string>{"text 90 2 08000000 Welcome aboard ", "text 89 1 0864FF78 Welcome aboard "}));
    // The frame leaves lighting on, the depth test at less or equal and blending off for whatever
    // is drawn next.
    EXPECT_EQ(device.RenderState(D3DRS_LIGHTING), 1u);
    EXPECT_EQ(device.RenderState(D3DRS_ZFUNC), (DWORD)D3DCMP_LESSEQUAL);
    EXPECT_EQ(device.RenderState(D3DRS_ALPHABLENDENABLE), 0u);
    // Alpha grows by 8 per frame, not by elapsed time. The first frame and these 38 would reach
    // 312, so the value must stop at 255. The last frame here is at 103900, just before the fade
    // begins.
    for (DWORD t = 100200; t < 104000; t += 100) Frame(t);
    EXPECT_EQ(g_nSpeakerAlpha, 255);
    EXPECT_EQ(g_nSpeakerFade, 1);
    Frame(104150);  // the last second fades out
    EXPECT_EQ(g_nSpeakerFade, -1);
    EXPECT_EQ(g_nSpeakerAlpha, 247);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{});
    Frame(105050);  // its time is over
    EXPECT_EQ(list.pQueue, nullptr);
    EXPECT_EQ(list.ppMessages[0]->nQueued, 0);
    EXPECT_EQ(g_bSpeakerNewMessage, 1);
    // Running out of time counts as a yes, so the message's yes action is posted: code 27 with
    // building 20.
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"27|20||"});
    EXPECT_EQ(KorFakes_Calls("sound ").size(), 1u);  // spoke once
}

TEST_F(Speaker, short_durations_without_a_sound_show_15_seconds_and_negative_ones_their_size) {
    TextList_Show(&list, 1, 0);
    Frame(100100);
    EXPECT_FLOAT_EQ(list.ppMessages[1]->fDuration, 15.0f);
    EXPECT_TRUE(KorFakes_Calls("text ").empty());  // no text: nothing drawn, still spoken
    EXPECT_EQ(KorFakes_Calls("sound ").size(), 1u);
    // This is more than 15 seconds after both the showing and the first frame.
    Frame(100100 + 15001);
    EXPECT_EQ(list.pQueue, nullptr);
    TextList_Show(&list, 2, 0);
    Frame(120000);
    // A negative duration is taken by its size, so -3 gives 3 seconds and escapes the 15 second
    // default that the duration 1 received.
    EXPECT_FLOAT_EQ(list.ppMessages[2]->fDuration, 3.0f);
}

// The new head takes over the running fade: alpha goes on from 8 to 16, the 10 in the colour,
// instead of starting again. It posts no event of its own and plays no sound.
TEST_F(Speaker, an_answered_head_makes_way_without_a_second_announcement) {
    TextList_Show(&list, 0, 0);
    TextList_Show(&list, 2, 0);
    Frame(100100);
    EXPECT_EQ(Events().size(), 1u);
    TextList_Answer(&list, &g_MessageList, -1);
    Frame(100200);
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_EQ(KorFakes_Calls("sound ").size(), 1u);
    EXPECT_EQ(KorFakes_Calls("text ").back(), "text 89 1 1064FF78 Stand by ");
}

TEST_F(Speaker, nothing_speaks_without_a_queue) {
    Frame(100100);
    EXPECT_TRUE(g_KorFakes.calls.empty());
    EXPECT_TRUE(device.Log().empty());
    EXPECT_EQ(TextList_DrawCurrent(&list, font, 5, 6), 0);
}

TEST_F(Speaker, the_current_request_as_text) {
    TextList_Show(&list, 2, 0);
    EXPECT_EQ(TextList_DrawCurrent(&list, font, 5, 6), 1);
    // Here the text is drawn once, without a shadow and at full alpha, whatever the fade of the
    // speaker is.
    EXPECT_EQ(KorFakes_Calls("text "), std::vector<std::string>{"text 5 6 FF64FF78 Stand by "});
}

// Three comments cover the cases of the box: one line, two lines and a line of 100 characters,
// longer than the box prints.
class CommentsBox : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        TextBox_TextBox(&box);
        std::string line100(100, 'w');
        ASSERT_GT(Load(&box, "special_comments.txt",
                       "[MESSAGE] a [TXT] first [TXT_END]\n[MESSAGE] b [TXT] second [NL] more [TXT_END]\n"
                       "[MESSAGE] c [TXT] " + line100 + " [TXT_END]\n[END]\n"),
                  -1);
    }
    void TearDown() override {
        TextList_Clear(&box);
        ScriptTest::TearDown();
    }
    std::vector<std::string> Lines() {
        // Earlier calls are dropped first, so the result holds only the lines of this one drawing.
        g_KorFakes.calls.clear();
        TextBox_Draw(&box, nullptr, 10, 20);
        return KorFakes_Calls("text ");
    }
    TextBox box;
};

// With counts of 2, 5 and 2 the second message leads, and the tie between the first and third
// keeps their list order. Lines stand 16 apart and each message takes one extra line after its
// text: 20, 36 and 52 for the second, then 68 for the first. The count follows the last text line,
// even when that line was cut.
TEST_F(CommentsBox, the_history_lists_the_most_queued_first_with_their_counts) {
    const int counts[3] = {2, 5, 2};
    for (int m = 0; m < 3; ++m) {
        for (int i = 0; i < counts[m]; ++i) TextList_Show(&box, m, 0);
    }
    box.bHistory = 1;
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "text 10 20 FF64FF78 second ");
    EXPECT_EQ(lines[1], "text 10 36 FF64FF78 more  (5)");
    EXPECT_EQ(lines[3], "text 10 68 FF64FF78 first  (2)");
    EXPECT_EQ(lines[5], "text 10 100 FF64FF78 " + std::string(88, 'w') + " (2)");  // cut at 88
}

// Without bHistory the newest message comes first and no counts are added. The five lines are two
// of text and one extra for b, then one of text and one extra for a.
TEST_F(CommentsBox, the_latest_view_runs_from_the_last_queued_back) {
    TextList_Show(&box, 0, 0);
    TextList_Show(&box, 1, 0);
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "text 10 20 FF64FF78 second ");
    EXPECT_EQ(lines[3], "text 10 68 FF64FF78 first ");
}

// The demo files are written and then read with the game's own loaders, so a speaker named in a
// script without matching pictures is found here. The global lists filled by this test are freed
// in TearDown.
TEST_F(ScriptTest, every_speaker_of_the_demo_set_has_its_eight_pictures) {
    DemoFolders folders{dir.Join("game"), ""};
    ASSERT_TRUE(Demo_WriteMessages(folders));
    ASSERT_TRUE(Demo_WriteSpeakers(folders));
    ASSERT_EQ(LoadTextList(&g_Advisors, "advisors.txt"), 0);
    ASSERT_EQ(LoadTextList(&g_SpecialComments, "special_comments.txt"), 0);
    ASSERT_EQ(LoadTextList(&g_SpecialRequests, "special_requests.txt"), 0);
    MissionList_Load(&g_MissionList, "missions.txt");
    std::vector<const TextList*> lists = {&g_Advisors, &g_SpecialComments, &g_SpecialRequests};
    // A mission is itself a text list, so its messages go through the same check.
    for (const Mission* m = g_MissionList.pHead; m; m = m->pNext) lists.push_back(m);
    int speakers = 0;
    for (const TextList* l : lists) {
        for (int i = 0; i < l->nMessages; ++i) {
            const char* person = l->ppMessages[i]->pszPerson;
            // The assertion stops the test before the null pointer could reach std::string below.
            ASSERT_NE(person, nullptr) << l->ppMessages[i]->pszId;
            for (int f = 0; f < 8; ++f) {
                EXPECT_TRUE(dir.Exists("game/other_graphics/" + std::string(person) + "_" + std::to_string(f) + ".bmp"))
                    << person << " frame " << f;
            }
            ++speakers;
        }
    }
    // This counts messages with a speaker, not different speakers. The fixed total keeps the test
    // from passing when the lists load empty.
    EXPECT_EQ(speakers, 14);
}

}  // namespace

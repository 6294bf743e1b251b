// Reading text list files: the keys and their defaults, the answer contexts, the
// entry keys with their arguments, the message text and its wrapping.
#include <cstdlib>
#include <cstring>
#include <string>

#include "colony/messages/script_fixture.h"

namespace {

// Small scripts are written to a file, loaded, and compared field by field with what the reader
// stored. Entry lists and modifiers are first turned into strings, so that one comparison covers
// order, codes and arguments together. The later tests leave the files and wrap a string in place
// with TextList_WrapText.
std::string Mods(const Modifier* m, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (out.empty() ? "" : ",") + std::string(m[i].szName) + "|" + std::to_string((int)m[i].fValue) + "|" +
               std::to_string(m[i].nMode) + "|" + std::to_string(m[i].lTarget);
    return out;
}

class TextListLoad : public ScriptTest {};

// Without a marker a key goes to the yes side, as for building 20 and Morale. Of two markers in a
// row the last one counts, so d2 lands on the no side. The word "stray" uses up its marker, which
// is why the end of script action (34) is a yes action.
TEST_F(TextListLoad, yes_and_no_markers_apply_to_the_one_key_after_them) {
    ASSERT_EQ(Load(&list, "advisors.txt",
                   "[MESSAGE] m1\n"
                   "[ACTION_YES] [TRIGGER_ACTION_LAUNCH_DISASTER] d9\n"
                   "[TRIGGER_ACTION_DESTROY_BUILDING] 20\n"
                   "[ACTION_NO] [TRIGGER_ACTION_DESTROY_BUILDING] 30\n"
                   "[ACTION_YES] [ACTION_NO] [TRIGGER_ACTION_LAUNCH_DISASTER] d2\n"
                   "[ACTION_NO] [MODIFIER] Funds -500 0 -1\n"
                   "[MODIFIER] Morale 2 0 -1\n"
                   "[ACTION_YES] [MODIFIER] Cost 5 1 10\n"
                   "[ACTION_NO] stray [TRIGGER_ACTION_END_OF_SCRIPT]\n"
                   "[END]\n"),
              0);
    ASSERT_EQ(list.nMessages, 1);
    const Message* m = list.ppMessages[0];
    EXPECT_EQ(Entries(m->pYesActions), "28|d9||,27|20||,34|||");
    EXPECT_EQ(Entries(m->pNoActions), "27|30||,28|d2||");
    EXPECT_EQ(Mods(m->pYesModifiers, m->nYesModifiers), "Morale|2|0|-1,Cost|5|1|10");
    EXPECT_EQ(Mods(m->pNoModifiers, m->nNoModifiers), "Funds|-500|0|-1");
}

TEST_F(TextListLoad, keys_set_fields_and_missing_numbers_keep_the_old_values) {
    // The priority and text before the first message have no message to go to and are passed over.
    // The file also ends without its end key, right after a key that lacks its number, and still
    // loads.
    ASSERT_EQ(Load(&list, "advisors.txt",
                   "[PRIORITY] 9 [TXT] before the first message [TXT_END]\r\n"
                   "[MESSAGE] plain\r\n"
                   "[MESSAGE] set [PERSON] diver [TXT_COLOR] 1 2 3 [OCCURRENCE] 4 [DURATION] 2.5\r\n"
                   "[PRIORITY] -3\r\n"
                   "[MESSAGE] partial [TXT_COLOR] 7 [PRIORITY] 5 [DURATION] long\r\n"
                   "[MESSAGE] again [PERSON] one [PERSON] two [OCCURRENCE]\r\n"),  // no [END]
              0);
    ASSERT_EQ(list.nMessages, 4);
    const Message* plain = Find(&list, "plain");
    EXPECT_EQ(plain->fDuration, 15.0f);
    EXPECT_EQ(plain->nPriority, 0);
    EXPECT_EQ(plain->nOccurrence, -1);
    EXPECT_EQ(plain->pszText, nullptr);
    EXPECT_EQ(plain->pszPerson, nullptr);
    // This colour is the default that messages keep when the script gives none.
    EXPECT_EQ((std::vector<int>{plain->nRed, plain->nGreen, plain->nBlue}), (std::vector<int>{100, 255, 120}));
    const Message* set = Find(&list, "set");
    EXPECT_STREQ(set->pszPerson, "diver");
    EXPECT_EQ((std::vector<int>{set->nRed, set->nGreen, set->nBlue}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(set->nOccurrence, 4);
    EXPECT_EQ(set->fDuration, 2.5f);
    EXPECT_EQ(set->nPriority, -3);
    const Message* partial = Find(&list, "partial");
    // Numbers are stored one at a time: 7 replaces red, then the next key ends the colour and
    // leaves green and blue at their defaults. That key is not swallowed, since the priority 5
    // still arrives. A repeated key, as with the person of "again", overwrites the earlier value.
    EXPECT_EQ((std::vector<int>{partial->nRed, partial->nGreen, partial->nBlue}), (std::vector<int>{7, 255, 120}));
    EXPECT_EQ(partial->nPriority, 5);
    EXPECT_EQ(partial->fDuration, 15.0f);
    const Message* again = Find(&list, "again");
    EXPECT_STREQ(again->pszPerson, "two");
    EXPECT_EQ(again->nOccurrence, -1);
}

TEST_F(TextListLoad, trigger_and_condition_keys_read_their_arguments) {
    const std::string longArg(40, 'x');
    ASSERT_EQ(Load(&list, "requests.txt",
                   "[MESSAGE] once [OCCURRENCE] 4 [TRIGGER_DATE] 2031 5\n"
                   "[MESSAGE] set_later [TRIGGER_TILE_CLICKED] 3 4 [OCCURRENCE] 4\n"
                   "[MESSAGE] repeat [TRIGGER_RANDOM] 10 [TRIGGER_AFTER_MESSAGE] once\n"
                   "[MESSAGE] long [TRIGGER_AFTER_DISASTER] " + longArg + " [TRIGGER_BUILDING_CLICKED] 12\n"
                   "[MESSAGE] conditions [TRIGGER_CONDITION_DATE] 3 2030 + [TRIGGER_CONDITION_BUILDING] 20 2 -\n"
                   "[TRIGGER_CONDITION_PROBABILITY] 50 [TRIGGER_CONDITION_H2O] -5 5\n"
                   "[MESSAGE] cut [TRIGGER_CONDITION_MORALE] 10\n"),
              0);
    EXPECT_EQ(Entries(Find(&list, "once")->pTriggers), "20|2031|5|");
    // The date trigger sets the occurrence to 1 and overrides the 4 read before it. The order in
    // the file decides, so in "set_later" the 4 stands because it comes after the trigger. The
    // triggers of "repeat" leave the default -1 alone.
    EXPECT_EQ(Find(&list, "once")->nOccurrence, 1);
    EXPECT_EQ(Find(&list, "set_later")->nOccurrence, 4);
    EXPECT_EQ(Entries(Find(&list, "repeat")->pTriggers), "3|10||,8|once||");
    EXPECT_EQ(Find(&list, "repeat")->nOccurrence, -1);
    // The rest of an over-long argument is a word of its own, passed over.
    EXPECT_EQ(Entries(Find(&list, "long")->pTriggers), "7|" + std::string(31, 'x') + "||,22|12||");
    // Each condition takes as many words as its key needs, and the entries keep their order in the
    // file.
    EXPECT_EQ(Entries(Find(&list, "conditions")->pConditions), "32|3|2030|+,26|20|2|-,18|50||,11|-5|5|");
    // An argument the file does not have stays empty.
    EXPECT_EQ(Entries(Find(&list, "cut")->pConditions), "14|10||");
}

// The words after the add-objects key and the entry they must produce; name only labels the test.
struct WaveLine {
    const char* name;
    const char* line;
    const char* action;
};

class WaveInterval : public ScriptTest, public ::testing::WithParamInterface<WaveLine> {};

// An entry has room for three arguments, so the fourth number is joined to the count with a colon:
// "raider 5 1.57 2" becomes raider, 5:2 and 1.57.
TEST_P(WaveInterval, fourth_number_of_an_add_objects_line) {
    const std::string text = std::string("[MESSAGE] w [ACTION_YES] [TRIGGER_ACTION_ADD_TERRAIN_OBJECT] ") +
                             GetParam().line + " [TRIGGER_ACTION_END_OF_SCRIPT]\n";
    ASSERT_EQ(Load(&list, "w.txt", text), 0);
    // The end of script entry after the comma shows that the reader finds the next key again,
    // whether the fourth word was taken, dropped or missing.
    EXPECT_EQ(Entries(list.ppMessages[0]->pYesActions), std::string(GetParam().action) + ",34|||");
}

// The fourth number must stand on the same line and be a number to its end, so "2x" is dropped
// whole. In the last case the long count fits its argument, but adding ":2" would pass the 31
// characters, so the count stays as it is and the interval is dropped.
INSTANTIATE_TEST_SUITE_P(
    Lines, WaveInterval,
    ::testing::Values(WaveLine{"interval", "raider 5 1.57 2", "33|raider|5:2|1.57"},
                      WaveLine{"fraction", "raider 5 -1\t.5", "33|raider|5:.5|-1"},
                      WaveLine{"crlf", "raider 5 -1 2\r\n", "33|raider|5:2|-1"},
                      WaveLine{"none", "raider 5 1.57", "33|raider|5|1.57"},
                      WaveLine{"next_line_is_not_taken", "raider 5 1.57\n2", "33|raider|5|1.57"},
                      WaveLine{"not_a_number_dropped", "raider 5 1.57 2x", "33|raider|5|1.57"},
                      WaveLine{"a_word_stays", "raider 5 1.57 [NL]", "33|raider|5|1.57"},
                      WaveLine{"too_long_for_the_count", "raider 777777777777777777777777777777 0 2",
                               "33|raider|777777777777777777777777777777|0"}),
    [](const ::testing::TestParamInfo<WaveLine>& info) { return std::string(info.param.name); });

TEST_F(TextListLoad, text_gets_line_breaks_the_player_and_clean_words) {
    ASSERT_EQ(Load(&list, "a.txt",
                   "[MESSAGE] m [TXT] Hello [PLAYER] , how [NL] wierd Caf\xC3\xA9 [TXT_END] [PRIORITY] 2\n"),
              0);
    // Each word is stored with a space after it, even a comma, while a line break gets none. The
    // underscore of the player's name becomes a space, the misspelt word is corrected and the
    // accented letter loses its accent.
    EXPECT_STREQ(list.ppMessages[0]->pszText, "Hello Ada Marlow , how \nweird Cafe ");
    EXPECT_EQ(list.ppMessages[0]->nPriority, 2);
}

// Each word takes 10 characters, so 102 of them make 1020 and the next would pass the limit. The
// reader skips what does not fit and goes on: "abc " would make 1024, but "ab " ends exactly at
// 1023.
TEST_F(TextListLoad, text_keeps_at_most_1023_characters_dropping_words_that_do_not_fit) {
    std::string words;
    for (int i = 0; i < 110; ++i)
        words += "abcdefghi ";  // 1100 characters
    ASSERT_EQ(Load(&list, "a.txt", "[MESSAGE] m [TXT] " + words + "abc ab [TXT_END]\n"), 0);
    const std::string text = list.ppMessages[0]->pszText;
    EXPECT_EQ(text.size(), 1023u);  // 102 words; "abc " would not fit, "ab " does
    EXPECT_EQ(text.substr(text.size() - 3), "ab ");
}

TEST_F(TextListLoad, without_a_profile_the_player_is_an_empty_name) {
    g_pPlayerProfile = nullptr;
    ASSERT_EQ(Load(&list, "a.txt", "[MESSAGE] m [TXT] Hi [PLAYER] ! [TXT_END]\n"), 0);
    // The empty name still gets the space that follows each word, hence the two spaces.
    EXPECT_STREQ(list.ppMessages[0]->pszText, "Hi  ! ");
}

TEST_F(TextListLoad, person_takes_the_index_of_a_loaded_picture_set) {
    // The sets are made by hand, so names can be matched without a device. A person without a set
    // gets index 0, the same value as the first set.
    list.ppSpeakerSets = static_cast<SpeakerPictureSet**>(calloc(2, sizeof(SpeakerPictureSet*)));
    for (int i = 0; i < 2; ++i) {
        list.ppSpeakerSets[i] = static_cast<SpeakerPictureSet*>(calloc(1, sizeof(SpeakerPictureSet)));
        strcpy(list.ppSpeakerSets[i]->szName, i ? "captain" : "diver");
    }
    list.nSpeakerSets = 2;
    ASSERT_EQ(Load(&list, "a.txt", "[MESSAGE] a [PERSON] captain [MESSAGE] b [PERSON] nobody\n"), 0);
    EXPECT_EQ(Find(&list, "a")->nSpeaker, 1);
    EXPECT_EQ(Find(&list, "b")->nSpeaker, 0);
    EXPECT_EQ(list.nSpeakerSets, 2);  // a reload keeps the picture sets
}

TEST_F(TextListLoad, missing_file_leaves_the_list_empty) {
    ASSERT_EQ(Load(&list, "a.txt", "[MESSAGE] a [MESSAGE] b\n"), 0);
    TextList_Show(&list, 0, 0);
    // Loading empties the list before the file is read, so even a missing file removes the old
    // messages and their queue. The result is 0 here too, and does not tell a missing file from a
    // loaded one.
    EXPECT_EQ(LoadTextList(&list, "missing.txt"), 0);
    EXPECT_EQ(list.nMessages, 0);
    EXPECT_EQ(list.ppMessages, nullptr);
    EXPECT_EQ(list.pQueue, nullptr);
    EXPECT_EQ(LoadTextList(&list, nullptr), 0);
    EXPECT_EQ(LoadTextList(nullptr, "a.txt"), 0);
}

struct WrapCase {
    const char* name;
    std::string text;
    std::string wrapped;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, breaks_at_the_last_space_within_80_columns) {
    std::string text = GetParam().text;
    // The wrapping works in place by turning a space into a line break, so the length stays the
    // same and no extra room is needed.
    TextList_WrapText(&text[0]);
    EXPECT_EQ(text, GetParam().wrapped);
}

// Seven words of nine letters, each with its space, make 70 characters. The spaces sit at columns
// 9, 19 and so on to 69, counted from 0, and the cases below build on these positions.
const std::string kSeventy = "abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi ";

// Ten digits after the seventy fill columns 70 to 79, so the space at 80 becomes the break. With
// an "x" at column 80 the break falls back to the space at 69. In "two_breaks" the second line
// starts with 12 characters, so column 80 is again a letter and the last space before it is the
// one at 59 of the repeated text, column 71 of that line. A final space with nothing after it is
// left alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextWrap,
    ::testing::Values(
        WrapCase{"space_at_column_80_is_the_break", kSeventy + "0123456789 next ", kSeventy + "0123456789\nnext "},
        WrapCase{"letter_at_column_80_breaks_at_the_space_before",
                 kSeventy + "0123456789x next ", kSeventy.substr(0, 69) + "\n0123456789x next "},
        WrapCase{"nothing_after_the_space", kSeventy + "0123456789 ", kSeventy + "0123456789 "},
        WrapCase{"short_lines_stay", "one [NL] two ", "one [NL] two "},
        WrapCase{"line_break_resets_the_column", std::string(60, 'a') + "\n" + kSeventy + "b ",
                 std::string(60, 'a') + "\n" + kSeventy + "b "},
        WrapCase{"long_word_is_not_broken", std::string(90, 'w') + " b c ", std::string(90, 'w') + " b c "},
        WrapCase{"two_breaks", kSeventy + "0123456789x " + kSeventy + "0123456789x end ",
                 kSeventy.substr(0, 69) + "\n0123456789x " + kSeventy.substr(0, 59) + "\n" +
                     kSeventy.substr(60) + "0123456789x end "}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace

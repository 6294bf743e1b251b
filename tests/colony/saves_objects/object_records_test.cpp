// The object records of saved games: a round trip, the type a record gets, records
// that are dropped, damaged values, missing lines and the counters after a load.
#include "creatures/objects_fixture.h"

#include "colony/saves_objects/object_records.h"

#include <climits>
#include <functional>

namespace {

// Checks the text form of the object store in both directions. Written saves the store to a
// scratch file and returns its text, while Read feeds a text to the record reader one opening key
// at a time and All collects what ended up in the buckets. The tests share the fixture's store and
// the global enemy and light counters. The type table has to be loaded before a record is read,
// because records name their type by table index or model name.
class ObjectRecordsTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // The order of these lines sets the type indexes used by the cases below: rock 0, fish 1,
        // raider 2, lamp 3, ghost 4 and worker 5. A line inserted in the middle would shift them,
        // and a seventh type would make index 6 valid and break index_past_table_dropped.
        Types("[OBJECT_BEGIN] [MODEL_NAME] rock\n"
              "[OBJECT_BEGIN] [MODEL_NAME] fish [OBJECT_TYPE] 1 [DOCK_WITH] 20 0 0 0 0 0 0 0 30 0 0 0 0 0 0 0 -1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] raider [OBJECT_TYPE] 1 [ENEMY] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] lamp [ACTIVE_LIGHT] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] ghost [DISABLE] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] worker [INSIDE_BUILDING] 1\n");
    }

    // Reads the records of a text: each "[TERRAIN_OBJECT]" key hands the file on to
    // the record reader, as the save reader does.
    void Read(const std::string& text) {
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(dir.WriteFile("records.txt", text));
        FILE* f = fopen(dir.Join("records.txt").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char token[512];
        // Words other than the opening key are skipped here, so whatever a record leaves unread
        // does no harm unless it is itself an opening key.
        while (Sf_Word(f, token, sizeof(token)))
            if (strcmp(token, "[TERRAIN_OBJECT]") == 0) TerrainObjects_ReadOne(&store, f);
        fclose(f);
    }

    std::string Written() {
        FILE* f = fopen(dir.Join("written.txt").c_str(), "wb");
        TerrainObjects_Write(&store, f);
        fclose(f);
        return dir.ReadFile("written.txt");
    }

    // The result is ordered by bucket first and by place in the bucket's list second. Checks that
    // index several objects depend on that order.
    std::vector<TerrainObject*> All() const {
        std::vector<TerrainObject*> all;
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* o : List(b)) all.push_back(o);
        return all;
    }
};

// Puts the keys on lines of their own around the given lines. The case file_ends_inside_a_record
// spells out its text instead, because it needs a record without the end key.
std::string Record(const std::string& lines) { return "[TERRAIN_OBJECT]\n" + lines + "\n[TERRAIN_OBJECT_END]\n"; }

TEST_F(ObjectRecordsTest, moving_object_comes_back_the_same) {
    // The numbers set here are exact in binary and have at most three decimals, so a short decimal
    // print can carry them without loss.
    TerrainObject* o = Make("fish", 12.25f, 3.5f, 40.75f);
    o->nState = 13;
    o->fAltitude = 2.5f;
    o->fPitch = 0.125f;
    o->fYaw = 1.5f;
    o->fAnimPhase = 2.25f;
    // One component of each vector is set, at differing places and with differing values, so that
    // swapped vectors or shifted components would show.
    o->vStep[0] = 0.5f;
    o->vDockA[1] = 1.25f;
    o->vDockB[2] = -3.5f;
    o->vHome[0] = 7.125f;
    o->lDockBuildingId = 20;
    // The fish has two dock rows, so 1 is its last valid dock point and survives the load; the
    // case dock_point_outside_the_rows covers 2 and -4.
    o->nDockPoint = 1;
    o->fHitPoints = 6.5f;
    o->fDamage = 1.5f;
    o->lAmmunition = 17;
    o->lChildrenLeft = 2;
    o->bLocked = 1;
    o->tCreated = 123456;
    o->lTargetId = 77;
    // The values are copied because the object belongs to the store that is emptied two lines
    // below; o is not used after that.
    TerrainObject saved = *o;
    std::string text = Written();
    // With the store emptied, the single object found below can come from nowhere but the text.
    TerrainObjects_DeleteAll(&store);
    Read(text);
    ASSERT_EQ(List(KOR_BUCKET_MOVING).size(), 1u);
    const TerrainObject* r = List(KOR_BUCKET_MOVING)[0];
    EXPECT_EQ(r->lId, saved.lId);
    EXPECT_EQ(r->nType, saved.nType);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(r->vPos[i], saved.vPos[i]) << i;
        EXPECT_FLOAT_EQ(r->vStep[i], saved.vStep[i]) << i;
        EXPECT_FLOAT_EQ(r->vDockA[i], saved.vDockA[i]) << i;
        EXPECT_FLOAT_EQ(r->vDockB[i], saved.vDockB[i]) << i;
        EXPECT_FLOAT_EQ(r->vHome[i], saved.vHome[i]) << i;
    }
    EXPECT_EQ(r->nState, 13);
    EXPECT_FLOAT_EQ(r->fAltitude, 2.5f);
    EXPECT_FLOAT_EQ(r->fPitch, 0.125f);
    EXPECT_FLOAT_EQ(r->fYaw, 1.5f);
    EXPECT_FLOAT_EQ(r->fAnimPhase, 2.25f);
    EXPECT_EQ(r->lDockBuildingId, 20);
    EXPECT_EQ(r->nDockPoint, 1);
    EXPECT_FLOAT_EQ(r->fHitPoints, 6.5f);
    EXPECT_FLOAT_EQ(r->fDamage, 1.5f);
    EXPECT_EQ(r->lAmmunition, 17);
    EXPECT_EQ(r->lChildrenLeft, 2);
    EXPECT_EQ(r->bLocked, 1);
    EXPECT_EQ(r->tCreated, 123456);
    EXPECT_EQ(r->lTargetId, 77);
    EXPECT_NE(store.pppGrid, nullptr);
}

TEST_F(ObjectRecordsTest, inside_building_and_typeless_objects_are_not_written) {
    Make("worker", 1, 1, 1);
    // The rock is the one object expected in the text. Its empty tag lets the same record show
    // that the tag line is left out.
    Make("rock", 2, 2, 2)->szTag[0] = '\0';
    TerrainObject* typeless = WP3_AppendObject(&store, 0);
    (void)typeless;
    std::string text = Written();
    EXPECT_EQ(text.find("[T_O_P12] worker"), std::string::npos);
    // Exactly one record is proved by finding the opening key and then searching again from one
    // character further on. The end key does not match, since "[TERRAIN_OBJECT" is followed there
    // by "_END" and not by the bracket.
    size_t first = text.find("[TERRAIN_OBJECT]");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("[TERRAIN_OBJECT]", first + 1), std::string::npos);
    EXPECT_EQ(text.find("[T_O_P8]"), std::string::npos);  // no tag, no tag line
}

// One text and the check of what it loads. The name becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct ReadCase {
    const char* name;
    std::string text;
    // Runs after the whole text is read and may look at the global counters too. A check asserts
    // the size before it indexes, so a dropped record fails the test instead of reading past the
    // list.
    std::function<void(const std::vector<TerrainObject*>&)> check;
};

// The parameter comes in through WithParamInterface, because the fixture already derives from the
// test base and TestWithParam would bring in a second one.
class RecordRead : public ObjectRecordsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(RecordRead, reads) {
    Read(GetParam().text);
    GetParam().check(All());
}

// The second number of [T_O_P0] is the type index and [T_O_P12] the model name. In [T_O_P14] the
// fifth number is the creation time and the seventh the light. An index of -1, 6 or 4 (the
// disabled ghost) drops the record even though the name beside it is the valid rock.
const ReadCase kReadCases[] = {
    {"model_name_wins_over_index", Record("[T_O_P0] 5 0\n[T_O_P12] raider"),
     [](const std::vector<TerrainObject*>& all) {
         // The index says rock, the name says raider. The enemy counter has to follow the type
         // finally chosen, not the index.
         ASSERT_EQ(all.size(), 1u);
         EXPECT_EQ(all[0]->nType, 2);
         EXPECT_EQ(g_nEnemyObjects, 1);
     }},
    {"unknown_model_keeps_index", Record("[T_O_P0] 5 1\n[T_O_P12] whale"),
     [](const std::vector<TerrainObject*>& all) {
         ASSERT_EQ(all.size(), 1u);
         EXPECT_EQ(all[0]->nType, 1);
     }},
    {"disabled_model_not_chosen", Record("[T_O_P0] 5 0\n[T_O_P12] ghost"),
     [](const std::vector<TerrainObject*>& all) {
         // A disabled type is not matched by name, so the record keeps index 0 and is a rock.
         ASSERT_EQ(all.size(), 1u);
         EXPECT_EQ(all[0]->nType, 0);
     }},
    {"negative_index_dropped", Record("[T_O_P0] 5 -1\n[T_O_P12] rock"),
     [](const std::vector<TerrainObject*>& all) { EXPECT_TRUE(all.empty()); }},
    {"index_past_table_dropped", Record("[T_O_P0] 5 6\n[T_O_P12] rock"),
     [](const std::vector<TerrainObject*>& all) { EXPECT_TRUE(all.empty()); }},
    {"disabled_index_dropped", Record("[T_O_P0] 5 4\n[T_O_P12] rock"),
     [](const std::vector<TerrainObject*>& all) { EXPECT_TRUE(all.empty()); }},
    {"not_a_number_position", Record("[T_O_P0] 5 0\n[T_O_P1] 1.50 nan 3.25"),
     [](const std::vector<TerrainObject*>& all) {
         // The bad word is used up and gives 0 for its own component alone; the 3.25 after it
         // still lands in the third.
         ASSERT_EQ(all.size(), 1u);
         EXPECT_EQ(all[0]->vPos[0], 1.5f);
         EXPECT_EQ(all[0]->vPos[1], 0.0f);
         EXPECT_EQ(all[0]->vPos[2], 3.25f);
     }},
    {"letter_after_digits", Record("[T_O_P0] 5 0\n[T_O_P1] 1.50 1.5x 3.25\n[T_O_P9] inf 2 1e999"),
     [](const std::vector<TerrainObject*>& all) {
         // A word such as 1.5x is refused whole rather than read as 1.5. Infinity and the
         // overflowing 1e999 give 0 in the same way, while the 2 between them is kept.
         ASSERT_EQ(all.size(), 1u);
         EXPECT_EQ(all[0]->vPos[1], 0.0f);
         EXPECT_EQ(all[0]->vPos[2], 3.25f);
         EXPECT_EQ(all[0]->vHome[0], 0.0f);
         EXPECT_EQ(all[0]->vHome[1], 2.0f);
         EXPECT_EQ(all[0]->vHome[2], 0.0f);
     }},
    {"short_line_leaves_the_rest", Record("[T_O_P0] 5 0\n[T_O_P1] 4\n[T_O_P3]\n7 8 9"),
     [](const std::vector<TerrainObject*>& all) {
         ASSERT_EQ(all.size(), 1u);
         EXPECT_EQ(all[0]->vPos[0], 4.0f);
         EXPECT_EQ(all[0]->vPos[1], 0.0f);
         EXPECT_EQ(all[0]->vStep[0], 7.0f);  // an empty line takes the words after it
         EXPECT_EQ(all[0]->vStep[2], 9.0f);
     }},
    {"missing_lines_take_the_record_defaults", Record("[T_O_P0] 5 0"),
     [](const std::vector<TerrainObject*>& all) {
         // The text gives nothing but [T_O_P0], so these values are the reader's own defaults.
         // Changing one changes how a record without that line loads.
         ASSERT_EQ(all.size(), 1u);
         EXPECT_EQ(all[0]->fDamage, 12.0f);
         EXPECT_EQ(all[0]->fHitPoints, 10.0f);
         EXPECT_EQ(all[0]->lTargetId, -1);
         EXPECT_EQ(all[0]->nLight, 10);
         EXPECT_EQ(all[0]->lLastHitPlacement, -1);
         EXPECT_EQ(all[0]->lDockBuildingId, 0);
     }},
    {"created_time_rounded_and_held",
     Record("[T_O_P0] 5 0\n[T_O_P14] 1 2 0 0 123456.5 0 -1 -1") +
         Record("[T_O_P0] 6 0\n[T_O_P14] 1 2 0 0 -2.5 0 -1 -1") +
         Record("[T_O_P0] 7 0\n[T_O_P14] 1 2 0 0 1e12 0 -1 -1"),
     [](const std::vector<TerrainObject*>& all) {
         // Halves round away from zero: 123456.5 becomes 123457 and -2.5 becomes -3. 1e12 is
         // beyond 32 bits and is held at the largest int.
         ASSERT_EQ(all.size(), 3u);
         EXPECT_EQ(all[0]->tCreated, 123457);
         EXPECT_EQ(all[1]->tCreated, -3);
         EXPECT_EQ(all[2]->tCreated, INT_MAX);
     }},
    {"dock_point_outside_the_rows", Record("[T_O_P0] 5 1\n[T_O_P13] 2") + Record("[T_O_P0] 6 1\n[T_O_P13] -4"),
     [](const std::vector<TerrainObject*>& all) {
         ASSERT_EQ(all.size(), 2u);
         EXPECT_EQ(all[0]->nDockPoint, 0);
         EXPECT_EQ(all[1]->nDockPoint, 0);
     }},
    {"saved_lights_raise_the_counter",
     Record("[T_O_P0] 5 3\n[T_O_P14] 1 2 0 0 0 0 40 -1") + Record("[T_O_P0] 6 3\n[T_O_P14] 1 2 0 0 0 0 12 -1"),
     [](const std::vector<TerrainObject*>& all) {
         // The counter must pass the highest saved light, not the last one read: after 40 and then
         // 12 the next free number is at least 41.
         ASSERT_EQ(all.size(), 2u);
         EXPECT_EQ(all[0]->nLight, 40);
         EXPECT_EQ(all[1]->nLight, 12);
         EXPECT_GE(g_nNextLightId, 41);
     }},
    {"saved_lights_kept_on_every_type",
     Record("[T_O_P0] 5 3\n[T_O_P14] 1 2 0 0 0 0 2000000000 -1") + Record("[T_O_P0] 6 0\n[T_O_P14] 1 2 0 0 0 0 3 -1") +
         Record("[T_O_P0] 7 0\n[T_O_P14] 1 2 0 0 0 0 -5 -1"),
     [](const std::vector<TerrainObject*>& all) {
         // The saved number is stored as it stands, whatever the type and however large or
         // negative it is.
         ASSERT_EQ(all.size(), 3u);
         EXPECT_EQ(all[0]->nLight, 2000000000);
         EXPECT_EQ(all[1]->nLight, 3);  // a type without a light of its own
         EXPECT_EQ(all[2]->nLight, -5);
         EXPECT_EQ(g_nNextLightId, 10);  // the lamp's light given back; the wild one moves nothing
     }},
    {"file_ends_inside_a_record", "[TERRAIN_OBJECT]\n[T_O_P0] 5 0\n",
     [](const std::vector<TerrainObject*>& all) { EXPECT_TRUE(all.empty()); }},
};

INSTANTIATE_TEST_SUITE_P(Records, RecordRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectRecordsTest, enemy_count_after_a_load_covers_the_loaded_enemies) {
    // Two raiders and a fish: the fish must not be counted.
    Read(Record("[T_O_P0] 5 2") + Record("[T_O_P0] 6 2") + Record("[T_O_P0] 7 1"));
    EXPECT_EQ(g_nEnemyObjects, 2);
    EXPECT_EQ(g_nEnemyObjects, TerrainObjects_CountEnemies(&store));
    // The first entry is deleted twice on purpose, since after the first delete the other raider
    // has moved to the front of the list.
    TerrainObjects_Delete(&store, List(KOR_BUCKET_ENEMY)[0]);
    TerrainObjects_Delete(&store, List(KOR_BUCKET_ENEMY)[0]);
    EXPECT_EQ(g_nEnemyObjects, 0);
}

TEST_F(ObjectRecordsTest, grid_made_for_the_map_on_the_first_record) {
    Read(Record("[T_O_P0] 5 0\n[T_O_P1] 3 0 3"));
    ASSERT_NE(store.pppGrid, nullptr);
    // For the fixture's map this comes to 61 * 3 / 100 = 1.83.
    EXPECT_FLOAT_EQ(store.fCellSize, (21 + 40) * 3.0f / 100);
}

}  // namespace

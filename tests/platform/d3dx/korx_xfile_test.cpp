// X-file reader: the tree it builds from plain and compressed files, and the files
// it refuses (header faults, truncation, sizes past the end, nesting).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "fixtures/temp_dir.h"
#include "platform/d3dx/korx_xfile.h"
#include "tools/writers/xfile_writer.h"

namespace {

// Holds one object list per test and frees it at the end, also when an assertion leaves the test
// early.
class XFileTest : public ::testing::Test {
protected:
    ~XFileTest() override { korx_xfile_free(&m_list); }
    HRESULT Parse(const std::string& file) {
        return korx_xfile_parse((const uint8_t*)file.data(), file.size(), &m_list);
    }
    // Zeroed, so the destructor has an empty list to free if a test ends before parsing.
    XFileList m_list{};
};

// Values are kept as raw 32-bit words. Copying the bytes reads the float back without a pointer
// cast that would break the aliasing rules.
float WordFloat(uint32_t w) {
    float f;
    memcpy(&f, &w, 4);
    return f;
}

// A frame holding a mesh with a material, a texture name and a material reference.
XTokens SampleStream() {
    XTokens t;
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The frame stays open here, which makes the mesh added below its child. The Close near the
    // end shuts the frame, and ExpectSampleTree relies on this nesting.
    XFile_BeginFrame(t, "Root", identity);
    XMesh mesh;
    mesh.name = "Hull";
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.faces = {{0, 1, 2}};
    mesh.faceMaterials = {0};
    XMaterial m;
    m.texture = "hull.bmp";
    mesh.materials = {m};
    // A reference by name, with no object of that name in the stream. The reader has to step over
    // it without adding a child.
    mesh.materialReferences = {"SharedPaint"};
    XFile_AddMesh(t, mesh);
    t.Close();
    return t;
}

void ExpectSampleTree(const XFileList& list) {
    // Counts are asserted before anything is indexed. A failed ASSERT leaves only this function,
    // so the calling test goes on with its next statement.
    ASSERT_EQ(1, list.nObjects);
    const XFileObject* frame = list.ppObjects[0];
    EXPECT_STREQ("Frame", frame->szType);
    EXPECT_STREQ("Root", frame->szName);
    ASSERT_EQ(2, frame->nChildren);
    EXPECT_STREQ("FrameTransformMatrix", frame->ppChildren[0]->szType);
    EXPECT_EQ(16, frame->ppChildren[0]->nWords);
    const XFileObject* mesh = frame->ppChildren[1];
    EXPECT_STREQ("Mesh", mesh->szType);
    EXPECT_STREQ("Hull", mesh->szName);
    // vertex count, 9 floats, face count, then the face (3; 0 1 2)
    ASSERT_EQ(1 + 9 + 1 + 4, mesh->nWords);
    EXPECT_EQ(3u, mesh->pWords[0]);
    // Positions start at word 1 with three words per vertex, so word 4 is the x of the second
    // vertex (1, 0, 0). Word 10 follows the nine floats and holds the face count.
    EXPECT_EQ(1.0f, WordFloat(mesh->pWords[4]));
    EXPECT_EQ(1u, mesh->pWords[10]);
    ASSERT_EQ(1, mesh->nChildren);
    const XFileObject* list2 = mesh->ppChildren[0];
    EXPECT_STREQ("MeshMaterialList", list2->szType);
    ASSERT_EQ(1, list2->nChildren);  // the reference made no child
    const XFileObject* material = list2->ppChildren[0];
    EXPECT_STREQ("Material", material->szType);
    ASSERT_EQ(1, material->nChildren);
    const XFileObject* tex = material->ppChildren[0];
    EXPECT_STREQ("TextureFilename", tex->szType);
    ASSERT_EQ(1, tex->nStrings);
    EXPECT_STREQ("hull.bmp", tex->ppStrings[0]);
    ASSERT_EQ(1, tex->nWords);
    EXPECT_EQ(0u, tex->pWords[0]);  // a string's word is its index
}

TEST_F(XFileTest, binary_file_builds_the_object_tree) {
    // The plain and the compressed test share one check, so both forms of the file must give the
    // same tree.
    ASSERT_EQ(S_OK, Parse(XFile_Bin(SampleStream())));
    ExpectSampleTree(m_list);
}

TEST_F(XFileTest, compressed_file_with_small_chunks_builds_the_same_tree) {
    // Chunks of 40 bytes: later chunks refer back into the earlier ones.
    ASSERT_EQ(S_OK, Parse(XFile_Bzip(SampleStream(), 40)));
    ExpectSampleTree(m_list);
}

TEST_F(XFileTest, header_alone_is_an_empty_file) {
    // Exactly 16 bytes of header with no tokens after it is valid. This is why the truncation test
    // starts at 17.
    EXPECT_EQ(S_OK, Parse("xof 0303bin 0032"));
    EXPECT_EQ(0, m_list.nObjects);
}

TEST_F(XFileTest, templates_are_skipped) {
    XTokens t;
    // The templates carry the same names as real types. They must add nothing to the list, so two
    // objects are expected from four top-level entries.
    XFile_AddTemplate(t, "Mesh");
    XFile_AddTemplate(t, "Frame");
    t.Begin("Header").Int(1).Int(0).Int(1).Close();
    t.Begin("Frame", "A").Close();
    ASSERT_EQ(S_OK, Parse(XFile_Bin(t)));
    ASSERT_EQ(2, m_list.nObjects);
    EXPECT_STREQ("Header", m_list.ppObjects[0]->szType);
    EXPECT_EQ(3, m_list.ppObjects[0]->nWords);
    EXPECT_STREQ("A", m_list.ppObjects[1]->szName);
}

TEST_F(XFileTest, guid_and_punctuation_are_skipped_and_values_keep_file_order) {
    XTokens t;
    t.Name("Thing").Guid().Open();
    // The six words are 7, 2.5, string index 0, 8, 9 and string index 1. The two Keyword calls add
    // none, and strings take their place among the numbers.
    t.Int(7).Keyword(20).FloatList({2.5f}).Keyword(19).String("s0").IntList({8, 9}).String("s1");
    t.Close();
    ASSERT_EQ(S_OK, Parse(XFile_Bin(t)));
    const XFileObject* o = m_list.ppObjects[0];
    // An object without a name has an empty string here, not a null pointer.
    EXPECT_STREQ("", o->szName);
    ASSERT_EQ(6, o->nWords);
    EXPECT_EQ(7u, o->pWords[0]);
    EXPECT_EQ(2.5f, WordFloat(o->pWords[1]));
    EXPECT_EQ(0u, o->pWords[2]);
    EXPECT_EQ(8u, o->pWords[3]);
    EXPECT_EQ(9u, o->pWords[4]);
    EXPECT_EQ(1u, o->pWords[5]);
    ASSERT_EQ(2, o->nStrings);
    EXPECT_STREQ("s1", o->ppStrings[1]);
}

TEST_F(XFileTest, long_names_are_cut) {
    XTokens t;
    // The type is cut from 80 to 63 characters and the name from 200 to 127, each still ending in
    // a terminator.
    t.Begin(std::string(80, 't'), std::string(200, 'n')).Close();
    ASSERT_EQ(S_OK, Parse(XFile_Bin(t)));
    EXPECT_EQ(std::string(63, 't'), m_list.ppObjects[0]->szType);
    EXPECT_EQ(std::string(127, 'n'), m_list.ppObjects[0]->szName);
}

TEST_F(XFileTest, many_values_grow_the_arrays) {
    XTokens t;
    t.Begin("Big");
    std::vector<uint32_t> values(1000);
    for (uint32_t i = 0; i < 1000; ++i)
        values[i] = i * 3;
    t.IntList(values);
    // Nine children with three strings apiece make the child and string arrays take several
    // entries as well. The checks look at the last ones: 999 * 3 = 2997 and the third string of
    // child 8.
    for (int i = 0; i < 9; ++i)
        t.Begin("Child").String("x").String("y").String("z").Close();
    t.Close();
    ASSERT_EQ(S_OK, Parse(XFile_Bin(t)));
    const XFileObject* o = m_list.ppObjects[0];
    ASSERT_EQ(1000, o->nWords);
    EXPECT_EQ(2997u, o->pWords[999]);
    ASSERT_EQ(9, o->nChildren);
    EXPECT_STREQ("z", o->ppChildren[8]->ppStrings[2]);
}

XTokens Nested(int levels) {
    XTokens t;
    // Opens the levels one inside another and then closes them, so the depth equals levels, with
    // the outermost frame counted as 1.
    for (int i = 0; i < levels; ++i)
        t.Begin("Frame");
    for (int i = 0; i < levels; ++i)
        t.Close();
    return t;
}

TEST_F(XFileTest, objects_nest_65_levels_but_not_66) {
    EXPECT_EQ(S_OK, Parse(XFile_Bin(Nested(65))));
    // Uses the list that has just received the 65-level tree, so the refusal must also leave none
    // of that tree visible.
    EXPECT_EQ(KORX_XFILE_E_BADFILE, Parse(XFile_Bin(Nested(66))));
    EXPECT_EQ(0, m_list.nObjects);
}

TEST_F(XFileTest, reads_a_file_through_the_game_file_access) {
    KorTestDir dir;
    ASSERT_TRUE(dir.WriteFile("model.x", XFile_Bin(SampleStream())));
    ASSERT_EQ(S_OK, korx_xfile_read(dir.Join("model.x").c_str(), &m_list));
    ExpectSampleTree(m_list);
    // A file that cannot be opened has its own error code, apart from the one for bad content. The
    // list still held the sample tree and must come back empty.
    EXPECT_EQ(KORX_XFILE_E_OPEN, korx_xfile_read(dir.Join("missing.x").c_str(), &m_list));
    EXPECT_EQ(0, m_list.nObjects);
    EXPECT_EQ(KORX_XFILE_E_OPEN, korx_xfile_read(nullptr, &m_list));
}

// --- damaged files ---

std::string Le32(uint32_t v) {
    // Four bytes, low byte first, for putting counts and sizes into a file that do not agree with
    // the data behind them.
    std::string s;
    XFile_AppendLE(s, v, 4);
    return s;
}

struct BadCase {
    const char* name;
    std::function<std::string()> make;
};

// Takes the parameter through WithParamInterface because XFileTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class XFileBad : public XFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(XFileBad, is_refused_and_leaves_the_list_empty) {
    EXPECT_EQ(KORX_XFILE_E_BADFILE, Parse(GetParam().make()));
    EXPECT_EQ(0, m_list.nObjects);
    // The pointer is checked along with the count, so a refused file leaves no array behind.
    EXPECT_EQ(nullptr, m_list.ppObjects);
}

// In the result the stated size is at offset 16, the first chunk's packed size at 22, its "CK"
// mark at 24 and its DEFLATE data at 26. The cases below patch these places.
std::string Bzip() { return XFile_Bzip(SampleStream(), 50); }

// The token cases end in a damaged or missing piece, while the compressed ones patch a good file.
// The count 0x40000000 matters because times four bytes it is 2^32, which wraps to 0 in 32 bits
// and would pass a careless size check. For a packed size below 2 there is no room even for "CK".
const BadCase kBad[] = {
    {"shorter_than_a_header", [] { return std::string("xof 0303bin 003"); }},
    {"wrong_magic", [] { return std::string("xog 0303bin 0032"); }},
    {"text_format", [] { return std::string("xof 0303txt 0032Frame {}"); }},
    {"float_size_64", [] { return std::string("xof 0303bin 0064"); }},
    {"stray_token_at_top_level", [] { return XFile_Bin(XTokens().Int(4)); }},
    {"object_without_open_brace", [] { return XFile_Bin(XTokens().Name("Frame").Int(1)); }},
    {"object_without_close_brace", [] { return XFile_Bin(XTokens().Begin("Frame").Int(1)); }},
    {"unterminated_template", [] { return XFile_Bin(XTokens().Template().Name("T").Open().Name("x")); }},
    {"unterminated_reference", [] { return XFile_Bin(XTokens().Begin("Frame").Open().Name("x")); }},
    {"name_length_past_the_end",
     [] { return XFile_Bin(XTokens().Keyword(1).Raw(Le32(0xFFFFFFFFu)).Raw("ab")); }},
    {"string_without_terminator",
     [] { return XFile_Bin(XTokens().Begin("A").Keyword(2).Raw(Le32(2)).Raw("ab")); }},
    {"integer_list_count_past_the_end",
     [] { return XFile_Bin(XTokens().Begin("A").Keyword(6).Raw(Le32(0x40000000u)).Raw(Le32(1)).Close()); }},
    {"float_list_count_past_the_end",
     [] { return XFile_Bin(XTokens().Begin("A").Keyword(7).Raw(Le32(3)).Raw(Le32(1)).Close()); }},
    {"integer_cut_short", [] { return XFile_Bin(XTokens().Begin("A").Keyword(3).Raw("ab")); }},
    {"guid_cut_short", [] { return XFile_Bin(XTokens().Name("A").Keyword(5).Raw("0123")); }},
    {"half_a_token", [] { return XFile_Bin(XTokens().Begin("A").Close().Raw("\x01")); }},
    {"bzip_shorter_than_its_size_field", [] { return std::string("xof 0303bzip0032\x10\x00", 18); }},
    {"bzip_stated_size_below_16", [] { return Bzip().replace(16, 4, Le32(15)); }},
    {"bzip_one_byte_short",
     [] {
         std::string s = Bzip();
         // The correct stated size: the 16-byte header plus the unpacked tokens. Being off by one
         // in either direction must be refused.
         uint32_t stated = (uint32_t)(16 + SampleStream().Bytes().size());
         return s.replace(16, 4, Le32(stated + 1));  // the chunks give one byte less
     }},
    {"bzip_one_byte_long",
     [] {
         std::string s = Bzip();
         uint32_t stated = (uint32_t)(16 + SampleStream().Bytes().size());
         // Now the chunks give one byte more than stated.
         return s.replace(16, 4, Le32(stated - 1));
     }},
    {"bzip_huge_stated_size", [] { return Bzip().replace(16, 4, Le32(0xFFFFFFF0u)); }},
    {"bzip_chunk_without_signature", [] { return Bzip().replace(24, 2, "CX"); }},
    {"bzip_chunk_size_below_2", [] { return Bzip().replace(22, 2, std::string("\x01\x00", 2)); }},
    {"bzip_chunk_past_the_end", [] { return Bzip().replace(22, 2, std::string("\xFF\x7F", 2)); }},
    {"bzip_chunk_claims_more_than_it_can_hold",
     [] {
         // 10 bytes of data cannot decode to 60000 bytes.
         return std::string("xof 0303bzip0032") + Le32(16 + 60000) + std::string("\x60\xEA\x0C\x00" "CK", 6) +
                std::string(10, '\0');
     }},
    {"bzip_damaged_deflate_data",
     [] {
         std::string s = Bzip();
         // Offset 26 is the first DEFLATE byte. The low three bits of 0xFF are the final bit and
         // type 3, which the decoder refuses at once.
         s[26] = (char)0xFF;  // block type 3
         return s;
     }},
};

INSTANTIATE_TEST_SUITE_P(Damaged, XFileBad, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

TEST_F(XFileTest, every_truncation_of_a_file_is_refused) {
    for (const std::string& file : {XFile_Bin(SampleStream()), Bzip()}) {
        // The first 16 bytes alone would be a valid empty file in the plain form. From 17 on, a
        // cut always loses the Close of the root frame, the last token of the stream, or part of
        // the compressed data.
        for (size_t n = 17; n < file.size(); ++n)
            ASSERT_EQ(KORX_XFILE_E_BADFILE, Parse(file.substr(0, n))) << "cut at " << n;
    }
}

TEST_F(XFileTest, damaged_bytes_never_crash_the_reader) {
    // Random damage must end in a clean refusal or a parse, never in a fault.
    std::mt19937 rng(99);
    const std::string files[] = {XFile_Bin(SampleStream()), Bzip()};
    for (int round = 0; round < 3000; ++round) {
        // Even rounds damage the plain file, odd rounds the compressed one.
        std::string f = files[round % 2];
        // The limit is drawn again on each pass, giving one to four changed bytes. They fall at
        // offset 16 or later, so the header stays good and the damage reaches the code behind it.
        for (int k = 0; k < 1 + (int)(rng() % 4); ++k)
            f[16 + rng() % (f.size() - 16)] = (char)rng();
        HRESULT hr = Parse(f);
        // Some damage leaves a readable file, for instance a changed float, so both results are
        // accepted but no other error code.
        ASSERT_TRUE(hr == S_OK || hr == KORX_XFILE_E_BADFILE);
    }
}

}  // namespace

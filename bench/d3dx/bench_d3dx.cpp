// The D3DX replacement beside the libraries it stands in for, in one run: inflate
// beside zlib's (goal: 0.8 of its throughput or better), PNG decoding beside libpng
// (goal 0.8 or better), and loading a 20,000-triangle X file.
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"
#include "platform/d3dx/d3dx8.h"
#include "platform/d3dx/korx_image.h"
#include "platform/d3dx/korx_inflate.h"
#include "tools/writers/deflate_writer.h"
#include "tools/writers/png_writer.h"
#include "tools/writers/xfile_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

bool ZlibInflate(const std::string& packed, std::vector<uint8_t>& out) {
    z_stream z{};
    inflateInit2(&z, -15);
    z.next_in = (Bytef*)packed.data();
    z.avail_in = (uInt)packed.size();
    z.next_out = out.data();
    z.avail_out = (uInt)out.size();
    int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return r == Z_STREAM_END;
}

// A grid of quads with shared normals and texture coordinates: 2 x n x n triangles.
XTokens GridMesh(int n) {
    XMesh m;
    m.name = "Grid";
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            float h = 0.25f * (float)((x * 7 + y * 13) % 5);
            m.positions.push_back({(float)x, h, (float)y});
            m.normals.push_back({0.1f * (float)(x % 3), 1.0f, 0.1f * (float)(y % 3)});
            m.uv.push_back((float)x / (float)n);
            m.uv.push_back((float)y / (float)n);
        }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint32_t a = (uint32_t)(y * (n + 1) + x);
            m.faces.push_back({a, a + 1, a + (uint32_t)n + 2, a + (uint32_t)n + 1});
        }
    m.normalFaces = m.faces;
    XMaterial mat;
    mat.texture = "grid.bmp";
    m.materials = {mat};
    m.faceMaterials = {0};
    XTokens t;
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    XFile_BeginFrame(t, "Root", identity);
    XFile_AddMesh(t, m);
    t.Close();
    return t;
}

// Inputs for the inflate comparison, each about 2 MB.
std::string Corpus(int kind) {
    std::mt19937 rng(42);
    std::string s;
    switch (kind) {
    case 0: {  // text
        const char* words[] = {"colony ", "habitat ", "tube ", "oxygen ", "the ", "sea ", "floor\n", "power, ",
                               "research ", "10 ", "1999 "};
        while (s.size() < (2u << 20))
            s += words[rng() % 11];
        break;
    }
    case 1:  // a model's token stream
        s = GridMesh(180).Bytes();
        break;
    default: {  // picture rows: smooth colours with noise
        for (int y = 0; s.size() < (2u << 20); ++y)
            for (int x = 0; x < 1024; ++x) {
                s.push_back((char)(x / 4 + rng() % 8));
                s.push_back((char)(y + rng() % 8));
                s.push_back((char)((x + y) / 8 + rng() % 4));
            }
        break;
    }
    }
    return s;
}

const char* kCorpusNames[] = {"text", "model", "pixels"};

// Both decoders on the same data in turn; the counters give each one's throughput
// and their ratio (ours over zlib's).
void BM_InflateBesideZlib(benchmark::State& state) {
    std::string data = Corpus((int)state.range(0));
    std::string packed = Deflate_Raw(data);
    std::vector<uint8_t> out(data.size());
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        size_t pos = 0;
        if (korx_inflate((const uint8_t*)packed.data(), packed.size(), out.data(), out.size(), &pos) != 0 ||
            pos != data.size())
            state.SkipWithError("korx_inflate failed");
        Clock::time_point t1 = Clock::now();
        if (!ZlibInflate(packed, out))
            state.SkipWithError("zlib failed");
        Clock::time_point t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
        benchmark::DoNotOptimize(out.data());
    }
    double mb = (double)data.size() * (double)state.iterations() / 1e6;
    double oursS = std::chrono::duration<double>(ours).count(), theirsS = std::chrono::duration<double>(theirs).count();
    state.counters["korx_MBps"] = mb / oursS;
    state.counters["zlib_MBps"] = mb / theirsS;
    state.counters["ratio"] = theirsS / oursS;
    state.SetLabel(kCorpusNames[state.range(0)]);
}
BENCHMARK(BM_InflateBesideZlib)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

struct PngInput {
    std::string file;
    size_t pixels;
};

PngInput MakePng(int colourType) {
    const int w = 1024, h = 1024;
    PngSpec spec;
    spec.colourType = colourType;
    int channels = Png_Channels(colourType);
    std::mt19937 rng(7);
    std::vector<uint16_t> samples((size_t)w * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t* p = &samples[((size_t)y * w + x) * channels];
            p[0] = (uint16_t)((x / 4 + rng() % 6) & 0xFF);
            p[1] = (uint16_t)((y / 4 + rng() % 6) & 0xFF);
            p[2] = (uint16_t)(((x + y) / 8 + rng() % 6) & 0xFF);
            if (channels == 4)
                p[3] = (uint16_t)(((x * y) >> 10) & 0xFF);
        }
    return {Png_Write(w, h, samples, spec), (size_t)w * h};
}

bool LibpngDecode(const std::string& file, std::vector<uint32_t>& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return false;
    image.format = PNG_FORMAT_BGRA;  // the same ARGB words the decoder makes
    out.resize((size_t)image.width * image.height);
    bool ok = png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// 1024 x 1024 RGB (argument 2) or RGBA (6) with every row filter, both decoders in turn.
void BM_PngBesideLibpng(benchmark::State& state) {
    PngInput in = MakePng((int)state.range(0));
    std::vector<uint32_t> theirs;
    Clock::duration oursT{}, theirsT{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        KorxImage img;
        if (korx_image_decode((const uint8_t*)in.file.data(), in.file.size(), &img) != KORX_IMAGE_OK)
            state.SkipWithError("korx_image_decode failed");
        benchmark::DoNotOptimize(img.pPixels);
        korx_image_free(&img);
        Clock::time_point t1 = Clock::now();
        if (!LibpngDecode(in.file, theirs))
            state.SkipWithError("libpng failed");
        benchmark::DoNotOptimize(theirs.data());
        Clock::time_point t2 = Clock::now();
        oursT += t1 - t0;
        theirsT += t2 - t1;
    }
    double mp = (double)in.pixels * (double)state.iterations() / 1e6;
    double oursS = std::chrono::duration<double>(oursT).count(),
           theirsS = std::chrono::duration<double>(theirsT).count();
    state.counters["korx_Mpixps"] = mp / oursS;
    state.counters["libpng_Mpixps"] = mp / theirsS;
    state.counters["ratio"] = theirsS / oursS;
    state.SetLabel(state.range(0) == 6 ? "rgba" : "rgb");
}
BENCHMARK(BM_PngBesideLibpng)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

// A 100 x 100 grid: 10,201 positions, 20,000 triangles, normals, texture
// coordinates and a material; argument 1 compressed.
void BM_LoadMesh20000Triangles(benchmark::State& state) {
    KorTestDir dir;
    XTokens t = GridMesh(100);
    dir.WriteFile("grid.x", state.range(0) ? XFile_Bzip(t) : XFile_Bin(t));
    std::string path = dir.Join("grid.x");
    KorFakeDevice device;
    for (auto _ : state) {
        ID3DXMesh* mesh = nullptr;
        ID3DXBuffer* materials = nullptr;
        DWORD count = 0;
        if (FAILED(D3DXLoadMeshFromX(path.c_str(), D3DXMESH_SYSTEMMEM, &device, nullptr, &materials, &count, &mesh)) ||
            mesh->GetNumFaces() != 20000)
            state.SkipWithError("load failed");
        if (mesh)
            mesh->Release();
        if (materials)
            materials->Release();
        device.ClearLog();
    }
    state.SetLabel(state.range(0) ? "bzip" : "bin");
}
BENCHMARK(BM_LoadMesh20000Triangles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

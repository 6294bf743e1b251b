// The D3DX replacement beside the libraries it stands in for, in one run: inflate
// beside zlib's and PNG decoding beside libpng (goal: at least their speed on every
// class and kind), and loading a 20,000-triangle X file. Each iteration runs both
// decoders in turn on the same data, so the machine's load falls on both alike; run
// with --benchmark_repetitions for the median and range of the "ratio" counter.
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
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
    const size_t size = 2u << 20;
    switch (kind) {
    case 0: {  // text
        const char* words[] = {"colony ", "habitat ", "tube ", "oxygen ", "the ", "sea ", "floor\n", "power, ",
                               "research ", "10 ", "1999 "};
        while (s.size() < size)
            s += words[rng() % 11];
        break;
    }
    case 1:  // HTML: nested tags with attributes around short texts
        while (s.size() < size) {
            int n = (int)(rng() % 1000);
            s += "<tr class=\"row" + std::to_string(n % 7) + "\"><td><a href=\"/colony/" + std::to_string(n) +
                 ".html\">Habitat " + std::to_string(n) + "</a></td><td align=\"right\">" +
                 std::to_string(rng() % 100000) + "</td><td>" + (n % 3 ? "oxygen" : "power") + "</td></tr>\n";
        }
        break;
    case 2:  // XML: records of named fields
        while (s.size() < size) {
            s += "  <building id=\"" + std::to_string(rng() % 5000) + "\" kind=\"" +
                 std::to_string(rng() % 40) + "\">\n    <x>" + std::to_string(rng() % 254) + "</x><y>" +
                 std::to_string(rng() % 254) + "</y>\n    <level>" + std::to_string(rng() % 5) +
                 "</level>\n  </building>\n";
        }
        break;
    case 3:  // picture rows: smooth colours with noise
        for (int y = 0; s.size() < size; ++y)
            for (int x = 0; x < 1024; ++x) {
                s.push_back((char)(x / 4 + rng() % 8));
                s.push_back((char)(y + rng() % 8));
                s.push_back((char)((x + y) / 8 + rng() % 4));
            }
        break;
    default:  // a model's token stream
        s = GridMesh(180).Bytes();
        break;
    }
    return s;
}

const char* kCorpusNames[] = {"text", "html", "xml", "pixels", "model"};

// Lowest and highest of the repetitions, beside Google Benchmark's mean and median.
double Lowest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Highest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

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
BENCHMARK(BM_InflateBesideZlib)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Lowest)
    ->ComputeStatistics("max", Highest);

struct PngInput {
    std::string file;
    size_t pixels;
};

PngInput MakePng(int colourType, int depth) {
    const int w = 1024, h = 1024;
    PngSpec spec;
    spec.colourType = colourType;
    spec.depth = depth;
    int channels = Png_Channels(colourType);
    // Sixteen-bit samples carry a low byte that changes from pixel to pixel.
    const int shift = depth == 16 ? 8 : 0;
    const uint16_t mask = depth == 16 ? 0xFFFF : 0xFF;
    std::mt19937 rng(7);
    std::vector<uint16_t> samples((size_t)w * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t* p = &samples[((size_t)y * w + x) * channels];
            p[0] = (uint16_t)((((x / 4 + rng() % 6) << shift) | (rng() & 0xFF)) & mask);
            p[1] = (uint16_t)((((y / 4 + rng() % 6) << shift) | (x & 0xFF)) & mask);
            p[2] = (uint16_t)(((((x + y) / 8 + rng() % 6) << shift) | (y & 0xFF)) & mask);
            if (channels == 4)
                p[3] = (uint16_t)(((((x * y) >> 10) << shift) | 0x80) & mask);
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

// 1024 x 1024 RGB (first argument 2) or RGBA (6) at 8 or 16 bits (second argument)
// with every row filter, both decoders in turn.
void BM_PngBesideLibpng(benchmark::State& state) {
    PngInput in = MakePng((int)state.range(0), (int)state.range(1));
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
    state.SetLabel(std::string(state.range(0) == 6 ? "rgba" : "rgb") + std::to_string(state.range(1)));
}
BENCHMARK(BM_PngBesideLibpng)
    ->ArgsProduct({{2, 6}, {8, 16}})
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Lowest)
    ->ComputeStatistics("max", Highest);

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

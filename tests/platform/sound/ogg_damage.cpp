#include "ogg_damage.h"

#include <cstring>

namespace {

// The page checksum of the Ogg format: CRC-32, polynomial 0x04C11DB7, no reflection,
// starting from 0, over the page with its checksum field zeroed.
uint32_t PageCrc(const unsigned char* page, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= (uint32_t)page[i] << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

uint32_t Le32(const unsigned char* p) {
    return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

void PutLe32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = (unsigned char)(v >> (8 * i));
}

// Calls change(page, data, body) for every whole page and makes the checksum of each
// page it changed good again; false when the stream is cut short or change says stop.
template <typename Change>
bool EachPage(std::string& ogg, Change change) {
    auto* bytes = reinterpret_cast<unsigned char*>(&ogg[0]);
    size_t at = 0;
    while (at + 27 <= ogg.size() && memcmp(bytes + at, "OggS", 4) == 0) {
        const size_t segments = bytes[at + 26];
        if (at + 27 + segments > ogg.size())
            return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += bytes[at + 27 + i];
        const size_t size = 27 + segments + body;
        if (at + size > ogg.size())
            return false;
        const int changed = change(bytes + at, bytes + at + 27 + segments, body);
        if (changed < 0)
            return false;
        if (changed > 0) {
            PutLe32(bytes + at + 22, 0);
            PutLe32(bytes + at + 22, PageCrc(bytes + at, size));
        }
        at += size;
    }
    return at == ogg.size();
}

}  // namespace

std::string KorOgg_WithSerial(const std::string& ogg, uint32_t serial) {
    std::string out = ogg;
    bool ok = EachPage(out, [serial](unsigned char* page, unsigned char*, size_t) {
        PutLe32(page + 14, serial);
        return 1;
    });
    return ok ? out : std::string();
}

std::string KorOgg_WithCommentCount(const std::string& ogg, uint32_t count) {
    std::string out = ogg;
    bool found = false;
    // The comment header opens the second page: 3, "vorbis", the vendor, the count.
    bool ok = EachPage(out, [&](unsigned char*, unsigned char* data, size_t body) {
        if (found || body < 11 || memcmp(data, "\x03vorbis", 7) != 0)
            return 0;
        const size_t field = 11 + Le32(data + 7);
        if (field + 4 > body)
            return -1;
        PutLe32(data + field, count);
        found = true;
        return 1;
    });
    return ok && found ? out : std::string();
}

// Changed Ogg Vorbis streams for the decoder's tests: a valid stream with header
// fields replaced and its page checksums made good again, so the decoder parses it.
#pragma once

#include <cstdint>
#include <string>

// The stream with every page given another serial number, so that it can follow a
// stream of the encoder's as the next link of a chain.
std::string KorOgg_WithSerial(const std::string& ogg, uint32_t serial);
// The stream with the comment header's comment count set to count; empty when the
// stream has no comment header where the encoder puts it.
std::string KorOgg_WithCommentCount(const std::string& ogg, uint32_t count);

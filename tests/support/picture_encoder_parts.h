#pragma once

// Pieces the builds' picture encoders (support/picture_encoders*.cpp)
// share; defined in support/picture_encoders_common.cpp.

#include <cstdint>
#include <vector>

namespace dotweaver::testing::encoder_parts {

// Throws std::runtime_error("cannot encode: `what`") unless `ok`.
void Check(bool ok, const char* what);

void PutU32Be(std::vector<uint8_t>& out, uint32_t v);

// A PNG chunk: length, type, data and CRC.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data);

// Samples a pixel of a PNG colour type (support/picture_encoders.h).
int ChannelsOf(int color_type);

}  // namespace dotweaver::testing::encoder_parts

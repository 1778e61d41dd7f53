#pragma once

// Where the builds' picture decoders and sample encoders
// (support/picture_encoders.h) differ, for the decoder tests every build
// shares: the picture libraries' (support/decoder_facts_library.cpp) or the
// Windows Imaging Component's (support/decoder_facts_wic.cpp).

namespace dotweaver::testing {

// What a shared test case needs beyond PNG, GIF, baseline JPEG and BMP.
enum class DecoderNeed {
  kNothing,
  // WebP files are written and read.
  kWebp,
  // JPEG in Adobe's inverted CMYK is written and read back as its RGB.
  kAdobeCmykJpeg,
  // Damage inside the data is named as the library decoders name it: a CRC
  // error, JPEG data cut short or broken by a marker.
  kDamageInsideTheData,
  // Headers beyond what the library decoders accept (a PNG 2^31 - 1 pixels
  // wide, a JPEG beyond libjpeg's 65500 a side) are refused by their size.
  kLibraryDecoderLimits,
};

bool BuildHas(DecoderNeed need);

// How far a baseline JPEG at quality 100 of a smooth picture reads back
// from it, in any channel.
int BaselineJpegTolerance();

}  // namespace dotweaver::testing

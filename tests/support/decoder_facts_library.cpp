// The picture libraries' decoders and encoders: libpng, libjpeg, giflib and
// libwebp do all the shared decoder tests ask.
#include "support/decoder_facts.h"

namespace dotweaver::testing {

bool BuildHas(DecoderNeed) { return true; }

int BaselineJpegTolerance() { return 8; }

}  // namespace dotweaver::testing

// The Windows Imaging Component's decoders and the Windows build's sample
// encoders: no WebP encoder, and none of the cases written for the library
// decoders' own wording and limits.
#include "support/decoder_facts.h"

namespace dotweaver::testing {

bool BuildHas(DecoderNeed need) { return need == DecoderNeed::kNothing; }

// WIC's JPEG encoder at quality 100 keeps less than libjpeg's.
int BaselineJpegTolerance() { return 12; }

}  // namespace dotweaver::testing

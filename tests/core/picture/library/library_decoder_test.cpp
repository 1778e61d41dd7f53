// What only the picture libraries' decoders do: WebP's alpha, the memory a
// decoder holds, a bare signature, files read as memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/picture/library/on_white.h"
#include "core/picture/picture_decoder.h"
#include "support/decoded_pictures.h"
#include "support/picture_encoders.h"
#include "support/pictures.h"
#include "support/printers.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

using testing::Alpha;
using testing::Cut;
using testing::Decoded;
using testing::EncodeJpeg;
using testing::EncodeWebp;
using testing::ErrorOf;
using testing::MaxDifference;
using testing::Noisy;
using testing::Smooth;
using testing::SolidImage;
using testing::Value;

TEST(WebpFormatTest, LosslessKeepsEveryPixelAndCompositesAlpha) {
  constexpr int32_t kW = testing::kSmallWidth;
  constexpr int32_t kH = testing::kSmallHeight;
  Image picture(kW, kH);
  std::vector<uint8_t> alpha;
  Image expected(kW, kH);
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t x = 0; x < kW; ++x) {
      const Rgb p{Value(x, y), static_cast<uint8_t>(255 - Value(x, y)), Value(y, x)};
      picture.set_pixel(x, y, p);
      alpha.push_back(Alpha(x, y));
      expected.set_pixel(x, y, OnWhite(p.r, p.g, p.b, Alpha(x, y)));
    }
  }
  EXPECT_EQ(Decoded(EncodeWebp(picture, true)), picture);
  EXPECT_EQ(Decoded(EncodeWebp(picture, true, alpha)), expected);
}

TEST(WebpFormatTest, LossyWithAlphaCompositesOnWhite) {
  const Image picture = SolidImage(16, 16, Rgb{0, 0, 0});
  std::vector<uint8_t> alpha(256, 255);
  std::fill(alpha.begin(), alpha.begin() + 128, 0);  // the top half clear
  const Image decoded = Decoded(EncodeWebp(picture, false, alpha));
  ASSERT_EQ(decoded.width(), 16);
  EXPECT_EQ(decoded.pixel(5, 2), (Rgb{255, 255, 255}));
  EXPECT_LE(MaxDifference(SolidImage(1, 1, decoded.pixel(5, 12)), SolidImage(1, 1, Rgb{})), 3);
}

TEST(HeldMemoryTest, ProgressiveJpegBeyondTheHeldLimitIsRefused) {
  // 256 by 256 at 4:2:0: 1024 luma and 2 x 256 chroma blocks of 128 bytes.
  const std::vector<uint8_t> bytes = EncodeJpeg(Smooth(256, 256), {.progressive = true});
  PictureLimits limits;
  limits.max_held_bytes = 65536;
  EXPECT_EQ(ErrorOf(bytes, limits),
            (Error{ErrorCause::kPictureTooLarge,
                   "picture too large: 256 x 256 pixels (at most 21845 pixels)"}));
  // A baseline JPEG streams: the limit does not apply.
  EXPECT_EQ(Decoded(EncodeJpeg(Smooth(256, 256)), limits).width(), 256);
}

TEST(HeldMemoryTest, LosslessWebpBeyondTheHeldLimitIsRefused) {
  const std::vector<uint8_t> bytes = EncodeWebp(Smooth(100, 100), true);
  PictureLimits limits;
  limits.max_held_bytes = 30000;
  // 4 bytes a pixel for libwebp, and the file.
  const int64_t at_most = static_cast<int64_t>((30000 - bytes.size()) / 4);
  EXPECT_EQ(ErrorOf(bytes, limits),
            (Error{ErrorCause::kPictureTooLarge, "picture too large: 100 x 100 pixels (at most " +
                                                     std::to_string(at_most) + " pixels)"}));
  limits.max_held_bytes = 100;
  EXPECT_EQ(ErrorOf(bytes, limits), (Error{ErrorCause::kPictureTooLarge,
                                           "picture too large: " + std::to_string(bytes.size()) +
                                               " bytes of WebP data (at most 100 bytes)"}));
}

TEST(PictureDecoderTest, SignatureAloneIsADamagedFileOfThatFormat) {
  EXPECT_EQ(ErrorOf({0xFF, 0xD8, 0xFF}),
            (Error{ErrorCause::kJpegDamaged, "JPEG image is damaged: premature end of data"}));
  EXPECT_EQ(ErrorOf({'G', 'I', 'F', '8', '9', 'a'}),
            (Error{ErrorCause::kGifDamaged, "GIF image is damaged: premature end of data"}));
  EXPECT_EQ(ErrorOf({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}),
            (Error{ErrorCause::kPngDamaged, "PNG image is damaged: premature end of data"}));
  EXPECT_EQ(ErrorOf({'R', 'I', 'F', 'F', 0xE8, 3, 0, 0, 'W', 'E', 'B', 'P'}),
            (Error{ErrorCause::kWebpDamaged, "WebP image is damaged: premature end of data"}));
}

TEST(PictureDecoderTest, FileAndMemoryAgree) {
  testing::TempDir dir("picture_decoder_test");
  for (const auto& bytes :
       {EncodeJpeg(Smooth(30, 20)), EncodeWebp(Smooth(30, 20), false), Cut(Noisy(40, 30), 0.5)}) {
    const Result<Image> from_memory = DecodePicture(bytes);
    const Result<Image> from_file = LoadPictureFile(dir.Write("picture", bytes));
    ASSERT_EQ(from_memory.ok(), from_file.ok());
    if (from_memory) {
      EXPECT_EQ(*from_memory, *from_file);
    } else {
      EXPECT_EQ(from_memory.error(), from_file.error());
    }
  }
}

}  // namespace
}  // namespace dotweaver

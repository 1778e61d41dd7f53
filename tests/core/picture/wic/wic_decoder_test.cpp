// What only the Windows build's decoders do, through the Windows Imaging
// Component: TIFF and icons, which the seam does not name, WebP where the
// system has a decoder, COM on the calling thread, the dialog's types and
// WIC's problems. The cases every build shares are in
// core/picture/formats/picture_decoder_test.cpp.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/picture/picture_decoder.h"
#include "core/picture/picture_name_filters.h"
#include "core/picture/wic/wic_problem.h"
#include "support/decoded_pictures.h"
#include "support/picture_encoders.h"
#include "support/pictures.h"
#include "support/printers.h"
#include "support/temp_files.h"
#include "support/wic_encoders.h"

namespace dotweaver {
namespace {

using testing::Cut;
using testing::Decoded;
using testing::EncodePngRgb;
using testing::EncodeTiff;
using testing::ErrorOf;
using testing::Fitting;
using testing::LargePicture;
using testing::LargeSeen;
using testing::MaxDifference;
using testing::Smooth;
using testing::SolidImage;

// ---------------------------------------------------------------------------
// TIFF: its first page, cut or fitted, chosen by content; damage named.

class WicTiffPagesTest : public ::testing::TestWithParam<int> {};

TEST_P(WicTiffPagesTest, FirstPageIsThePicture) {
  const Image picture = Smooth(48, 40);
  EXPECT_EQ(MaxDifference(Decoded(EncodeTiff(picture, GetParam())), picture), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, WicTiffPagesTest, ::testing::Values(1, 3));

TEST(WicTiffTest, LargeIsCutOrFitted) {
  const std::vector<uint8_t> bytes = EncodeTiff(LargePicture());
  EXPECT_EQ(MaxDifference(Decoded(bytes), LargeSeen(false, false)), 0);
  EXPECT_EQ(MaxDifference(Decoded(bytes, Fitting()), LargeSeen(true, false)), 0);
}

TEST(WicTiffTest, CutFileGivesTheFormatAndTheProblem) {
  const std::vector<uint8_t> bytes = Cut(EncodeTiff(Smooth(64, 64)), 0.3);
  const Error damaged{ErrorCause::kPictureDamaged, "TIFF image is damaged: unreadable data"};
  EXPECT_EQ(ErrorOf(bytes), damaged);
  EXPECT_EQ(ErrorOf(bytes, Fitting()), damaged);
}

TEST(WicTiffTest, IsChosenByContentNotByName) {
  testing::TempDir dir("wic_decoder_test");
  const Image picture = SolidImage(3, 2, Rgb{10, 20, 30});
  const Result<Image> loaded = LoadPictureFile(dir.Write("really_not_a.bmp", EncodeTiff(picture)));
  ASSERT_TRUE(loaded) << loaded.error().message;
  EXPECT_EQ(*loaded, picture);
}

TEST(WicHeldMemoryTest, FileBeyondTheHeldLimitIsRefusedWithItsLength) {
  const std::vector<uint8_t> bytes = EncodePngRgb(Smooth(100, 100));
  PictureLimits limits;
  limits.max_held_bytes = 1000;
  EXPECT_EQ(ErrorOf(bytes, limits), (Error{ErrorCause::kPictureTooLarge,
                                           "picture too large: " + std::to_string(bytes.size()) +
                                               " bytes of PNG data (at most 1000 bytes)"}));
}

// ---------------------------------------------------------------------------
// WebP, icons, COM on the calling thread, the dialog's types.

// A 4 by 4 lossless WebP of one colour, (10, 200, 30).
const std::vector<uint8_t> kWebp = {0x52, 0x49, 0x46, 0x46, 0x1E, 0x00, 0x00, 0x00, 0x57, 0x45,
                                    0x42, 0x50, 0x56, 0x50, 0x38, 0x4C, 0x11, 0x00, 0x00, 0x00,
                                    0x2F, 0x03, 0xC0, 0x00, 0x00, 0x07, 0x50, 0xE4, 0x2A, 0xD4,
                                    0xA3, 0xFF, 0x81, 0x88, 0xE8, 0x7F, 0x00, 0x00};

TEST(WicDecoderTest, WebpIsReadWhereTheSystemHasADecoderAndNamedWhereNot) {
  const Result<Image> decoded = DecodePicture(kWebp);
  if (decoded) {
    EXPECT_EQ(*decoded, SolidImage(4, 4, Rgb{10, 200, 30}));
  } else {
    EXPECT_EQ(decoded.error(),
              (Error{ErrorCause::kFormatNotBuiltIn,
                     "WebP pictures cannot be read: this system has no decoder for them"}));
  }
}

// An icon of one picture, stored as a PNG.
std::vector<uint8_t> IconOf(const Image& image, const std::vector<uint8_t>& alpha) {
  const std::vector<uint8_t> png = EncodePngRgb(image, alpha);
  std::vector<uint8_t> icon = {0,
                               0,
                               1,
                               0,
                               1,
                               0,  // an icon file of one picture
                               static_cast<uint8_t>(image.width()),
                               static_cast<uint8_t>(image.height()),
                               0,
                               0,
                               1,
                               0,
                               32,
                               0};
  for (const uint32_t v : {static_cast<uint32_t>(png.size()), uint32_t{22}}) {
    for (int i = 0; i < 4; ++i) icon.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  icon.insert(icon.end(), png.begin(), png.end());
  return icon;
}

TEST(WicDecoderTest, FormatsTheSeamDoesNotNameAreReadByTheDecoderThatKnowsThem) {
  // An icon: no signature of the seam's, read by the system's icon decoder.
  Image expected = SolidImage(4, 2, {0, 0, 255});
  expected.set_pixel(0, 0, {255, 255, 255});
  std::vector<uint8_t> alpha(8, 255);
  alpha[0] = 0;
  EXPECT_EQ(Decoded(IconOf(SolidImage(4, 2, {0, 0, 255}), alpha)), expected);
  // A TIFF beyond the limits is refused from its frame's size.
  EXPECT_EQ(ErrorOf(EncodeTiff(Smooth(64, 64)),
                    [] {
                      PictureLimits limits;
                      limits.max_pixels = 1000;
                      return limits;
                    }()),
            (Error{ErrorCause::kPictureTooLarge,
                   "picture too large: 64 x 64 pixels (at most 1000 pixels)"}));
}

// Decodes after `initialise` has run on the calling thread. Out of line:
// inlined into std::thread's runner, GCC 12 warns falsely of freeing the
// Result (-Wfree-nonheap-object).
[[gnu::noinline]] void DecodeAfter(const std::function<void()>& initialise,
                                   const std::vector<uint8_t>& bytes,
                                   std::optional<Result<Image>>& result) {
  initialise();
  result.emplace(DecodePicture(bytes));
  CoUninitialize();
}

// Decodes on a new thread after `initialise` has run there.
Result<Image> DecodedOnThread(const std::vector<uint8_t>& bytes,
                              const std::function<void()>& initialise) {
  std::optional<Result<Image>> result;
  std::thread thread([&] { DecodeAfter(initialise, bytes, result); });
  thread.join();
  return std::move(*result);
}

TEST(WicDecoderTest, DecodesWhateverApartmentTheThreadIsIn) {
  const Image picture = SolidImage(5, 4, Rgb{1, 2, 3});
  const std::vector<uint8_t> bytes = EncodePngRgb(picture);
  const std::function<void()> kInitialisations[] = {
      [] { CoInitializeEx(nullptr, COINIT_MULTITHREADED); },
      [] { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); },
      // No COM at all: the extra CoUninitialize is harmless.
      [] {}};
  for (const auto& initialise : kInitialisations) {
    const Result<Image> decoded = DecodedOnThread(bytes, initialise);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(*decoded, picture);
  }
}

TEST(WicDecoderTest, DialogOffersBmpAndTheFormatsTheSystemDecodes) {
  const std::vector<PictureNameFilter> types = ReadablePictureTypes();
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.front(), (PictureNameFilter{"BMP", "*.bmp"}));
  std::vector<std::string> names;
  for (const PictureNameFilter& type : types) names.push_back(type.name);
  for (const char* name : {"PNG", "JPEG", "GIF", "TIFF"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  for (const PictureNameFilter& type : types) {
    EXPECT_EQ(type.patterns.rfind("*.", 0), 0u) << type.name << ": " << type.patterns;
  }
}

struct ProblemCase {
  HRESULT result;
  const char* problem;
};

TEST(WicProblemTest, NamesTheProblemsInTheLibraryDecodersWords) {
  for (const ProblemCase& c :
       {ProblemCase{WINCODEC_ERR_STREAMREAD, "premature end of data"},
        ProblemCase{WINCODEC_ERR_BADHEADER, "bad header"},
        ProblemCase{WINCODEC_ERR_FRAMEMISSING, "no picture in the file"},
        ProblemCase{E_OUTOFMEMORY, "out of memory"}, ProblemCase{E_FAIL, "unreadable data"},
        ProblemCase{E_NOTIMPL, "error 0x80004001"}}) {
    EXPECT_EQ(WicProblem(c.result), c.problem);
  }
}

}  // namespace
}  // namespace dotweaver

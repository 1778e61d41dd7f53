// Importing the formats read through the picture libraries.
#include <gtest/gtest.h>

#include "core/model/picture_import_fixture.h"
#include "core/picture/bmp/bmp_writer.h"
#include "support/picture_encoders.h"
#include "support/pictures.h"
#include "support/printers.h"

namespace dotweaver {
namespace {

using testing::SolidImage;

TEST_F(PictureImportTest, PngAndTheSameBitmapGiveTheSameModel) {
  Image picture(600, 300);
  for (int32_t y = 0; y < 300; ++y) {
    for (int32_t x = 0; x < 600; ++x) {
      picture.set_pixel(x, y,
                        Rgb{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 13),
                            static_cast<uint8_t>(x ^ y)});
    }
  }
  for (const ImportOptions options :
       {ImportOptions{}, ImportOptions{.fit = true}, ImportOptions{.dither = true}}) {
    Import(EncodeBmp24(picture), options);
    const PictureModel bitmap = *model_;
    *model_ = PictureModel();
    Import(testing::EncodePngRgb(picture), options);
    EXPECT_EQ(model_->source, bitmap.source);
    EXPECT_EQ(model_->preview, bitmap.preview);
    EXPECT_EQ(model_->pixel_total, bitmap.pixel_total);
    EXPECT_EQ(model_->grid, bitmap.grid);
  }
}

TEST_F(PictureImportTest, FailedLoadOfAnotherFormatKeepsThePicture) {
  Import(EncodeBmp24(SolidImage(20, 30, Rgb{128, 127, 26})));
  const PictureModel before = *model_;
  const Result<> refused = ImportPicture(*model_, Write(testing::PngClaiming(100000, 100000)));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().cause, ErrorCause::kPictureTooLarge);
  std::vector<uint8_t> cut = testing::EncodeJpeg(SolidImage(64, 64, Rgb{1, 2, 3}));
  cut.resize(cut.size() / 2);
  const Result<> damaged = ImportPicture(*model_, Write(cut), {.fit = true, .dither = true});
  ASSERT_FALSE(damaged);
  EXPECT_EQ(damaged.error(),
            (Error{ErrorCause::kJpegDamaged, "JPEG image is damaged: premature end of data"}));
  EXPECT_EQ(model_->source, before.source);
  EXPECT_EQ(model_->preview, before.preview);
  EXPECT_EQ(model_->pixel_total, before.pixel_total);
  EXPECT_EQ(model_->grid, before.grid);
}

}  // namespace
}  // namespace dotweaver

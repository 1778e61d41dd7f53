// The rules both front ends share: hiding the overlays before a pass, where
// a pass's outcome is shown, the run choices in use, the dialog's picture
// types and a clipboard bitmap made a BMP file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/front_end/main_controller.h"
#include "core/front_end/main_run_choices.h"
#include "core/front_end/overlay_hiding.h"
#include "core/front_end/window_layout.h"
#include "core/pass/fixed_pass_windows.h"
#include "core/picture/bmp/bmp_decoder.h"
#include "core/picture/bmp/bmp_from_dib.h"
#include "core/picture/bmp/bmp_writer.h"
#include "core/picture/picture_name_filters.h"
#include "platform/fake/recording_input.h"
#include "support/pictures.h"
#include "support/recording_main_window_view.h"

namespace dotweaver {
namespace {

class LoggedOverlay : public HidingOverlay {
 public:
  LoggedOverlay(std::string name, std::vector<std::string>& log, bool shown)
      : name_(std::move(name)), log_(log), shown_(shown) {}
  bool IsShown() override { return shown_; }
  void KeepScreenPosition() override { log_.push_back("keep " + name_); }
  void ShowAgain() override {
    log_.push_back("show " + name_);
    shown_ = true;
  }
  void Hide() { shown_ = false; }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool shown_;
};

TEST(OverlayHiding, BothKeepTheirPlacesBeforeTheyAreHidden) {
  std::vector<std::string> log;
  LoggedOverlay crosshair("crosshair", log, true);
  LoggedOverlay picture("picture", log, true);
  const Result<> hidden = HideOverlaysOrRestore(crosshair, picture, [&] {
    log.push_back("hide");
    crosshair.Hide();
    picture.Hide();
    return true;
  });
  EXPECT_TRUE(hidden.ok());
  EXPECT_EQ(log, (std::vector<std::string>{"keep crosshair", "keep picture", "hide"}));
}

TEST(OverlayHiding, OnesNotGoneInTimeAreShownAgainIfTheyWereShownAndThePassIsRefused) {
  std::vector<std::string> log;
  LoggedOverlay crosshair("crosshair", log, false);
  LoggedOverlay picture("picture", log, true);
  const Result<> hidden = HideOverlaysOrRestore(crosshair, picture, [&] {
    picture.Hide();
    return false;
  });
  ASSERT_FALSE(hidden.ok());
  EXPECT_EQ(hidden.error().cause, ErrorCause::kOverlaysNotHidden);
  EXPECT_EQ(hidden.error().message, layout::kOverlaysNotHiddenMessage);
  EXPECT_EQ(log, (std::vector<std::string>{"keep crosshair", "keep picture", "show picture"}));
}

TEST(PassOutcomePlace, LabelHoldsWhatFitsBetweenItsLeftAndTheRightMargin) {
  const int32_t room = layout::kMainClientWidth - layout::MainControl("Label4").rect.left -
                       layout::MainControl("Label2").rect.left;
  EXPECT_TRUE(layout::PassOutcomeFitsLabel(0));
  EXPECT_TRUE(layout::PassOutcomeFitsLabel(room));
  EXPECT_FALSE(layout::PassOutcomeFitsLabel(room + 1));
}

class RunChoicesInUseTest : public ::testing::Test {
 protected:
  testing::RecordingMainWindowView view_;
  FixedPassWindows windows_{{0, 0}, {0, 0}};
  platform::RecordingInput input_;
  MainController controller_{view_, windows_, input_};
  std::vector<StoredChoices> stored_;
  RunChoices choices_;

  void Choose(std::string_view id) {
    ChooseRunItem(id, choices_, controller_, nullptr,
                  [this](const StoredChoices& changed) { stored_.push_back(changed); });
  }
};

TEST_F(RunChoicesInUseTest, StartingChoicesAreTheStoredOnesWithTheOverridesOverThem) {
  RunChoiceOverrides overrides;
  overrides.pause_ms = 7;
  const RunChoices choices =
      StartingRunChoices({{"pace", "fastest"}, {"verify", "true"}, {"fit", "x"}}, overrides);
  EXPECT_EQ(choices.pause_ms, 7);
  EXPECT_TRUE(choices.verify);
  EXPECT_FALSE(choices.fit);
}

TEST_F(RunChoicesInUseTest, ChoiceHoldsForTheNextPassAndLoadAndOnlyWhatChangedIsStored) {
  Choose("verify");
  EXPECT_TRUE(controller_.pass_options().verify);
  Choose("dither");
  EXPECT_TRUE(controller_.import_options().dither);
  EXPECT_EQ(stored_, (std::vector<StoredChoices>{{{"verify", "true"}}, {{"dither", "true"}}}));
}

TEST_F(RunChoicesInUseTest, ScaleAsTheDesktopIsTheInputsDesktopScale) {
  EXPECT_EQ(controller_.desktop_scale(), DisplayScale{});
  platform::RecordingInput scaled_input;
  scaled_input.set_desktop_scale_thousandths(1500);
  MainController controller(view_, windows_, scaled_input);
  ChooseRunItem("scale:1.25", choices_, controller, nullptr, [](const StoredChoices&) {});
  EXPECT_EQ(controller.pass_options().scale.thousandths(), 1250);
  ChooseRunItem("scale:desktop", choices_, controller, nullptr, [](const StoredChoices&) {});
  EXPECT_EQ(controller.pass_options().scale.thousandths(), 1500);
}

TEST_F(RunChoicesInUseTest, DesktopScaleNoScaleCanBeIsOne) {
  for (const int32_t thousandths : {0, -1000, 4001}) {
    platform::RecordingInput odd_input;
    odd_input.set_desktop_scale_thousandths(thousandths);
    EXPECT_EQ(MainController(view_, windows_, odd_input).desktop_scale(), DisplayScale{})
        << thousandths;
  }
}

TEST_F(RunChoicesInUseTest, ChosenScaleIsStored) {
  Choose("scale:1.25");
  Choose("scale:desktop");
  EXPECT_EQ(stored_, (std::vector<StoredChoices>{{{"scale", "1.25"}}, {{"scale", "desktop"}}}));
}

TEST_F(RunChoicesInUseTest, IdThatIsNoEnabledItemChangesAndStoresNothing) {
  Choose("nonsense");
  EXPECT_EQ(choices_, RunChoices{});
  EXPECT_TRUE(stored_.empty());
}

TEST(PictureNameFilters, BmpFirstEveryFormatReadThenAllFiles) {
  const std::vector<PictureNameFilter> types = ReadablePictureTypes();
  const std::vector<PictureNameFilter> filters = PictureNameFilters();
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(filters.front(), (PictureNameFilter{"BMP", "*.bmp"}));
  EXPECT_EQ(filters.back(), (PictureNameFilter{"Все файлы", "*"}));
  // With more than one format, one entry lists them all.
  EXPECT_EQ(filters.size(), types.size() == 1 ? 2u : types.size() + 2);
}

// The clipboard's form of a BMP file: the file without its 14-byte header.
std::vector<uint8_t> Dib(const std::vector<uint8_t>& file) {
  return std::vector<uint8_t>(file.begin() + 14, file.end());
}

TEST(BmpFromDib, ClipboardBitmapDecodesAsTheFileItCameFrom) {
  const Image image = testing::SolidImage(5, 3, {0, 51, 255});
  const std::vector<uint8_t> file = EncodeBmp24(image);
  EXPECT_EQ(BmpFileFromDib(Dib(file)), file);
  const Result<Image> decoded = DecodeBmp(BmpFileFromDib(Dib(file)));
  ASSERT_TRUE(decoded.ok()) << decoded.error().message;
  EXPECT_EQ(*decoded, image);
}

TEST(BmpFromDib, PixelsBeginAfterTheMasksAndTheColourTable) {
  std::vector<uint8_t> dib(40 + 12 + 4, 0);
  dib[0] = 40;   // header size
  dib[14] = 32;  // bits per pixel
  dib[16] = 3;   // bit fields: three masks follow a 40-byte header
  std::vector<uint8_t> file = BmpFileFromDib(dib);
  ASSERT_EQ(file.size(), 14 + dib.size());
  EXPECT_EQ(file[10], 14 + 40 + 12);

  std::vector<uint8_t> paletted(40 + 16 * 4 + 4, 0);
  paletted[0] = 40;
  paletted[14] = 4;  // 4 bits: 16 colours when the count is 0
  file = BmpFileFromDib(paletted);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file[10], 14 + 40 + 64);
}

TEST(BmpFromDib, TooShortForItsHeaderOrTableGivesNothing) {
  EXPECT_TRUE(BmpFileFromDib(std::vector<uint8_t>(39, 0)).empty());
  std::vector<uint8_t> dib(40, 0);
  dib[0] = 124;  // a later header than the bytes hold
  EXPECT_TRUE(BmpFileFromDib(dib).empty());
  dib[0] = 40;
  dib[14] = 8;  // 256 colours that are not there
  EXPECT_TRUE(BmpFileFromDib(dib).empty());
}

}  // namespace
}  // namespace dotweaver

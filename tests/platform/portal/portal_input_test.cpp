// The portal backend in a private headless GNOME session (tests/with_gnome):
// the consent dialog answered as a person would, pointer actions landing on
// the exact pixels of a native Wayland client's surface, the screen read
// through the stream, and the user's hand on the mouse pausing a pass.
#include "platform/portal/portal_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "consent_dialog.h"
#include "contract/contract_desktop.h"
#include "mutter_remote.h"
#include "platform/opened_as.h"
#include "platform/portal/portal_screen_reader.h"
#include "wayland_probe.h"

namespace dotweaver::platform {
namespace {

using testing::PointerEvent;
using testing::WaylandProbe;
using Kind = PointerEvent::Kind;

constexpr ScreenSize kMonitor{1280, 1024};  // tests/with_gnome's monitor, at (0, 0)
constexpr auto kDeliveryWait = std::chrono::seconds(2);

// One session for the whole run, as the program has: the user consents
// once, and the probe's surface is shown after the dialog has gone.
class GnomeSession : public ::testing::Test {
 public:
  static void Open() {
    user_ = testing::MutterRemote::Open().release();
    ASSERT_NE(user_, nullptr) << "mutter's remote desktop cannot be reached";
    ASSERT_TRUE(user_->screen().WaitFirstFrame(std::chrono::seconds(5)));
    bool answered = false;
    std::thread person([&] { answered = testing::ConsentDialog(*user_).Answer(true); });
    Result<std::unique_ptr<PortalInput>> opened = PortalInput::Open();
    person.join();
    ASSERT_TRUE(answered) << "the consent dialog did not show";
    ASSERT_TRUE(opened) << opened.error().message;
    input_ = std::move(opened).value().release();
    probe_ = WaylandProbe::Show().release();
    ASSERT_NE(probe_, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    probe_->Pump();
  }
  static void Close() {
    delete probe_;
    delete input_;
    delete user_;
  }
  static PortalInput* input() { return input_; }
  static WaylandProbe* probe() { return probe_; }
  static testing::MutterRemote* user() { return user_; }

  // Where the desktop shows the cursor once it has settled: the latest
  // report, after none newer has come for a moment.
  static ScreenPoint SettledCursor() {
    std::optional<CursorSample> cursor = user_->screen().Cursor();
    while (cursor) {
      std::optional<CursorSample> newer =
          user_->screen().WaitCursorAfter(cursor->sequence, std::chrono::milliseconds(150));
      if (!newer) break;
      cursor = newer;
    }
    return cursor ? cursor->position : ScreenPoint{-1, -1};
  }

 protected:
  void SetUp() override {
    ASSERT_NE(input_, nullptr);
    ASSERT_NE(probe_, nullptr);
    input_->WatchHotKeys(HotKeys::kNone);
    probe_->Pump();
    probe_->pointer_events().clear();
  }

  // The button events the probe has seen, once `count` have come or the
  // wait is over: the portal hands events on after it has replied.
  std::vector<PointerEvent> AwaitButtons(size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + kDeliveryWait;
    std::vector<PointerEvent> buttons;
    for (;;) {
      probe_->Pump();
      buttons.clear();
      for (const PointerEvent& e : probe_->pointer_events()) {
        if (e.kind != Kind::kMotion) buttons.push_back(e);
      }
      if (buttons.size() >= count || std::chrono::steady_clock::now() > deadline) return buttons;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  static inline PortalInput* input_ = nullptr;
  static inline WaylandProbe* probe_ = nullptr;
  static inline testing::MutterRemote* user_ = nullptr;
};

class GnomeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { GnomeSession::Open(); }
  void TearDown() override { GnomeSession::Close(); }
};

TEST_F(GnomeSession, PrimaryScreenIsTheSharedMonitor) {
  EXPECT_EQ(input_->PrimaryScreenSize(), kMonitor);
  EXPECT_EQ(input_->PrimaryScreenOrigin(), (ScreenPoint{0, 0}));
  EXPECT_FALSE(input_->OverlaysBypassWindowManager());
}

TEST_F(GnomeSession, StreamReadsWhatTheSurfaceShows) {
  // The reader shares the input's session: no second consent.
  Result<std::unique_ptr<PortalScreenReader>> reader =
      PortalScreenReader::Open([] { return ScreenPoint{}; });
  ASSERT_TRUE(reader) << reader.error().message;
  EXPECT_EQ(&(*reader)->desktop(), &input_->desktop());
  // Half beyond the bottom-right corner: only the monitor's part is read,
  // once the stream shows the surface (a busy machine brings it late).
  const ScreenRect rect{1000, 800, 1500, 1300};
  Result<ScreenImage> image = (*reader)->ReadScreen(rect);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (image && image->at({1001, 801}) != WaylandProbe::ColourAt(1001, 801) &&
         std::chrono::steady_clock::now() < deadline) {
    image = (*reader)->ReadScreen(rect);
  }
  ASSERT_TRUE(image) << image.error().message;
  EXPECT_EQ(image->readable(), (ScreenRect{1000, 800, 1280, 1024}));
  int wrong = 0;
  for (int32_t y = rect.top; y < 1024; ++y) {
    for (int32_t x = rect.left; x < 1280; ++x) {
      if (image->at({x, y}) != WaylandProbe::ColourAt(x, y)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

struct ClickCase {
  ScreenPoint sent;
  ScreenPoint lands;  // beyond the monitor's edge: the nearest pixel on it
};

class Click : public GnomeSession, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Click, LandsOnTheExactPixel) {
  const ClickCase& c = GetParam();
  ASSERT_TRUE(input_->ConfinePointer({c.sent.x, c.sent.y, c.sent.x + 1, c.sent.y + 1}));
  ASSERT_TRUE(input_->LeftButtonDown());
  ASSERT_TRUE(input_->LeftButtonUp());
  ASSERT_TRUE(input_->ConfinePointer({0, 0, kMonitor.width, kMonitor.height}));
  const std::vector<PointerEvent> buttons = AwaitButtons(2);
  ASSERT_EQ(buttons.size(), 2u);
  for (const PointerEvent& e : buttons) {
    EXPECT_EQ(e.x, c.lands.x);
    EXPECT_EQ(e.y, c.lands.y);
  }
  EXPECT_EQ(buttons[0].kind, Kind::kPress);
  EXPECT_EQ(buttons[1].kind, Kind::kRelease);
}

INSTANTIATE_TEST_SUITE_P(Points, Click,
                         ::testing::Values(ClickCase{{0, 0}, {0, 0}},
                                           ClickCase{{1279, 1023}, {1279, 1023}},
                                           ClickCase{{641, 377}, {641, 377}},
                                           ClickCase{{-10, 5000}, {0, 1023}},
                                           ClickCase{{5000, -1}, {1279, 0}}));

struct DragCase {
  int32_t x, y1, y2;
};

class Drag : public GnomeSession, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, PressesAtTheStartAndReleasesAtTheEnd) {
  const DragCase& d = GetParam();
  ASSERT_TRUE(input_->ConfinePointer({d.x, d.y1, d.x + 1, d.y1 + 1}));
  ASSERT_TRUE(input_->LeftButtonDown());
  ASSERT_TRUE(input_->ConfinePointer({d.x, d.y2, d.x + 1, d.y2 + 1}));
  ASSERT_TRUE(input_->LeftButtonUp());
  const std::vector<PointerEvent> buttons = AwaitButtons(2);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].kind, Kind::kPress);
  EXPECT_EQ(buttons[0].x, d.x);
  EXPECT_EQ(buttons[0].y, d.y1);
  EXPECT_EQ(buttons[1].kind, Kind::kRelease);
  EXPECT_EQ(buttons[1].x, d.x);
  EXPECT_EQ(buttons[1].y, d.y2);
}

INSTANTIATE_TEST_SUITE_P(Directions, Drag,
                         ::testing::Values(DragCase{300, 100, 900}, DragCase{700, 500, 20},
                                           DragCase{5, 42, 42}));

// Asks until F2 shows held, for at most `wait`.
bool F2BecomesHeld(InputBackend& input, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < deadline) {
    if (input.IsKeyHeld(Key::F2)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST_F(GnomeSession, OwnQuickActionsDoNotLookLikeTheHand) {
  input_->WatchHotKeys(HotKeys::kPass);
  int held = 0;
  for (int i = 0; i < 300; ++i) {
    const int32_t x = 100 + (i % 50) * 7, y = 100 + (i / 50) * 9;
    ASSERT_TRUE(input_->ConfinePointer({x, y, x + 1, y + 1}));
    ASSERT_TRUE(input_->ConfinePointer({x, y + 30, x + 1, y + 31}));
    held += input_->IsKeyHeld(Key::Escape) + input_->IsKeyHeld(Key::F2) +
            input_->IsKeyHeld(Key::Control);
  }
  EXPECT_FALSE(F2BecomesHeld(*input_, std::chrono::milliseconds(300)));
  EXPECT_EQ(held, 0);
}

TEST_F(GnomeSession, TheHandOnTheMousePausesAPassOnce) {
  input_->WatchHotKeys(HotKeys::kPass);
  ASSERT_TRUE(input_->ConfinePointer({400, 400, 401, 401}));
  EXPECT_FALSE(F2BecomesHeld(*input_, std::chrono::milliseconds(200)));
  // The person moves the mouse: a second pointer, through mutter itself.
  ASSERT_TRUE(user_->MoveTo(460, 430));
  EXPECT_TRUE(F2BecomesHeld(*input_, std::chrono::milliseconds(1500)));
  EXPECT_FALSE(input_->IsKeyHeld(Key::Control));
  EXPECT_FALSE(F2BecomesHeld(*input_, std::chrono::milliseconds(200))) << "seen twice";
}

TEST_F(GnomeSession, TheHandIsNotWatchedBetweenPasses) {
  input_->WatchHotKeys(HotKeys::kResume);
  ASSERT_TRUE(user_->MoveTo(300, 650));
  EXPECT_FALSE(F2BecomesHeld(*input_, std::chrono::milliseconds(500)));
  // A hand that moved before the pass began does not pause it.
  input_->WatchHotKeys(HotKeys::kPass);
  EXPECT_FALSE(F2BecomesHeld(*input_, std::chrono::milliseconds(300)));
}

// The backend contract's adapter: the pointer is placed through the backend
// and seen through mutter's own stream of the monitor.
class GnomeDesktop final : public contract::PointerDesktop {
 public:
  explicit GnomeDesktop(PortalInput& input) : input_(input) {}

  InputBackend& input() override { return input_; }
  void PlacePointer(ScreenPoint point) override {
    EXPECT_TRUE(input_.ConfinePointer({point.x, point.y, point.x + 1, point.y + 1}));
  }
  ScreenPoint Pointer() override { return GnomeSession::SettledCursor(); }
  // Each call waits for the portal's reply, which comes in milliseconds.
  std::chrono::milliseconds confirm_timeout() const override {
    return std::chrono::milliseconds(1000);
  }

 private:
  PortalInput& input_;
};

}  // namespace

namespace contract {

ScreenSize ContractScreen() { return kMonitor; }

std::unique_ptr<PointerDesktop> OpenPointerDesktop() {
  PortalInput* input = GnomeSession::input();
  EXPECT_NE(input, nullptr);
  if (input == nullptr) return nullptr;
  return std::make_unique<GnomeDesktop>(*input);
}

Result<std::unique_ptr<ScreenReader>> OpenContractReader(ScreenPoint origin) {
  return OpenedAs<ScreenReader>(PortalScreenReader::Open([origin] { return origin; }));
}

}  // namespace contract
}  // namespace dotweaver::platform

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new dotweaver::platform::GnomeEnvironment);
  return RUN_ALL_TESTS();
}

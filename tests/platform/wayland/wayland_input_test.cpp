// The Wayland backend in a headless sway session (tests/with_sway): pointer
// actions land on the exact pixels of a native Wayland client's surface, and
// the hot keys are taken from other programs only while they matter, and
// never after the program ends, however it ends.
#include "platform/wayland/wayland_input.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "contract/contract_desktop.h"
#include "platform/opened_as.h"
#include "platform/wayland/grim_screen_reader.h"
#include "wayland_probe.h"

extern char** environ;

namespace dotweaver::platform {
namespace {

using testing::PointerEvent;
using testing::WaylandProbe;
using Kind = PointerEvent::Kind;

constexpr ScreenSize kOutput{1280, 800};  // tests/with_sway's output, at (0, 0)

// Starts a program with `args` (no shell); its pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

// Types with wtype, a virtual keyboard of its own, and waits for it.
void Type(const std::vector<std::string>& wtype_args) {
  std::vector<std::string> args{"wtype"};
  args.insert(args.end(), wtype_args.begin(), wtype_args.end());
  const pid_t pid = Spawn(args);
  ASSERT_GT(pid, 0) << "cannot start wtype";
  const int status = WaitFor(pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wtype failed";
}

// Asks until the key shows held, for at most `timeout_ms`.
bool BecomesHeld(InputBackend& input, Key key, int timeout_ms = 2000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    if (input.IsKeyHeld(key)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// One backend and one probe for the whole run: sway 1.7 has crashed on
// virtual pointers made and dropped over and over. A virtual keyboard that
// stays in the seat keeps the probe's keyboard from coming and going with
// each wtype, whose keys would then arrive before the probe could listen.
class SwaySession : public ::testing::Test {
 public:
  // Once for the whole run, from the global environment below.
  static void Open() {
    keyboard_holder_ = Spawn({"wtype", "-s", "3600000"});
    Result<std::unique_ptr<WaylandInput>> opened = WaylandInput::Open();
    ASSERT_TRUE(opened) << opened.error().message;
    input_ = std::move(opened).value().release();
    probe_ = WaylandProbe::Show().release();
    ASSERT_NE(probe_, nullptr);
    // The probe's seat gets its pointer and keyboard once their devices exist.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    probe_->Pump();
  }
  // The run's backend and probe, for the backend contract's adapter below;
  // null when Open failed.
  static WaylandInput* input() { return input_; }
  static WaylandProbe* probe() { return probe_; }
  static void Close() {
    delete probe_;
    delete input_;
    if (keyboard_holder_ > 0) {
      kill(keyboard_holder_, SIGTERM);
      WaitFor(keyboard_holder_);
    }
  }

 protected:
  void SetUp() override {
    ASSERT_NE(input_, nullptr);
    ASSERT_NE(probe_, nullptr);
    input_->WatchHotKeys(HotKeys::kNone);
    probe_->Pump();
    probe_->pointer_events().clear();
  }

  // The pointer events the probe has seen since the test began.
  std::vector<PointerEvent> Events() {
    probe_->Pump();
    return probe_->pointer_events();
  }

  static WaylandInput* input_;
  static WaylandProbe* probe_;
  static pid_t keyboard_holder_;
};

class SwayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { SwaySession::Open(); }
  void TearDown() override { SwaySession::Close(); }
};

WaylandInput* SwaySession::input_ = nullptr;
WaylandProbe* SwaySession::probe_ = nullptr;
pid_t SwaySession::keyboard_holder_ = -1;

std::string Describe(const std::vector<PointerEvent>& events) {
  std::string out;
  for (const PointerEvent& e : events) {
    out += e.kind == Kind::kPress ? "press" : e.kind == Kind::kRelease ? "release" : "motion";
    out += '(';
    out += std::to_string(e.x);
    out += ',';
    out += std::to_string(e.y);
    out += ") ";
  }
  return out;
}

// The button events in `events`, with where they happened.
std::vector<PointerEvent> Buttons(const std::vector<PointerEvent>& events) {
  std::vector<PointerEvent> out;
  for (const PointerEvent& e : events) {
    if (e.kind != Kind::kMotion) out.push_back(e);
  }
  return out;
}

TEST_F(SwaySession, PrimaryScreenIsTheOutput) {
  EXPECT_EQ(input_->PrimaryScreenSize(), kOutput);
  EXPECT_EQ(input_->PrimaryScreenOrigin(), (ScreenPoint{0, 0}));
  EXPECT_TRUE(input_->OverlaysBypassWindowManager());
}

TEST_F(SwaySession, GrimReadsWhatTheSurfaceShows) {
  Result<std::unique_ptr<GrimScreenReader>> opened = GrimScreenReader::Open([] {
    return ScreenPoint{0, 0};
  });
  ASSERT_TRUE(opened) << opened.error().message;
  GrimScreenReader* reader = opened->get();
  // Half beyond the bottom-right corner: only the layout's part is read.
  const ScreenRect rect{1000, 600, 1500, 900};
  Result<ScreenImage> image = reader->ReadScreen(rect);
  ASSERT_TRUE(image) << image.error().message;
  EXPECT_EQ(image->readable(), (ScreenRect{1000, 600, 1280, 800}));
  int wrong = 0;
  for (int32_t y = rect.top; y < 800; ++y) {
    for (int32_t x = rect.left; x < 1280; ++x) {
      if (image->at({x, y}) != WaylandProbe::ColourAt(x, y)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(image->at({1280, 700}), std::nullopt);
  // Wholly off the layout: nothing read, and no failure.
  image = reader->ReadScreen({-50, -50, -1, -1});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->readable().right, image->readable().left);
}

struct ClickCase {
  ScreenPoint sent;
  ScreenPoint lands;  // beyond the layout's edge: the nearest pixel in it
};

class Click : public SwaySession, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Click, LandsOnTheExactPixel) {
  const ClickCase& c = GetParam();
  ASSERT_TRUE(input_->ConfinePointer({c.sent.x, c.sent.y, c.sent.x + 1, c.sent.y + 1}));
  ASSERT_TRUE(input_->LeftButtonDown());
  ASSERT_TRUE(input_->LeftButtonUp());
  ASSERT_TRUE(input_->ConfinePointer({0, 0, kOutput.width, kOutput.height}));
  input_->Pause(1);
  const std::vector<PointerEvent> events = Events();
  const std::vector<PointerEvent> buttons = Buttons(events);
  ASSERT_EQ(buttons.size(), 2u) << Describe(events);
  for (const PointerEvent& e : buttons) {
    EXPECT_EQ(e.x, c.lands.x) << Describe(events);
    EXPECT_EQ(e.y, c.lands.y) << Describe(events);
  }
  EXPECT_EQ(buttons[0].kind, Kind::kPress);
  EXPECT_EQ(buttons[1].kind, Kind::kRelease);
}

INSTANTIATE_TEST_SUITE_P(Points, Click,
                         ::testing::Values(ClickCase{{0, 0}, {0, 0}},
                                           ClickCase{{1279, 799}, {1279, 799}},
                                           ClickCase{{641, 377}, {641, 377}},
                                           ClickCase{{-10, 5000}, {0, 799}},
                                           ClickCase{{5000, -1}, {1279, 0}}));

struct DragCase {
  int32_t x, y1, y2;
};

class Drag : public SwaySession, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, PressesAtTheStartAndReleasesAtTheEnd) {
  const DragCase& d = GetParam();
  ASSERT_TRUE(input_->ConfinePointer({d.x, d.y1, d.x + 1, d.y1 + 1}));
  ASSERT_TRUE(input_->LeftButtonDown());
  ASSERT_TRUE(input_->ConfinePointer({d.x, d.y2, d.x + 1, d.y2 + 1}));
  ASSERT_TRUE(input_->LeftButtonUp());
  ASSERT_TRUE(input_->ConfinePointer({0, 0, kOutput.width, kOutput.height}));
  const std::vector<PointerEvent> events = Events();
  const std::vector<PointerEvent> buttons = Buttons(events);
  ASSERT_EQ(buttons.size(), 2u) << Describe(events);
  EXPECT_EQ(buttons[0].kind, Kind::kPress);
  EXPECT_EQ(buttons[0].x, d.x) << Describe(events);
  EXPECT_EQ(buttons[0].y, d.y1) << Describe(events);
  EXPECT_EQ(buttons[1].kind, Kind::kRelease);
  EXPECT_EQ(buttons[1].x, d.x) << Describe(events);
  EXPECT_EQ(buttons[1].y, d.y2) << Describe(events);
}

INSTANTIATE_TEST_SUITE_P(Directions, Drag,
                         ::testing::Values(DragCase{300, 100, 600}, DragCase{700, 500, 20},
                                           DragCase{5, 42, 42}));

TEST_F(SwaySession, ConfiningMovesThePointerOnlyWhenItLiesOutside) {
  ASSERT_TRUE(input_->ConfinePointer({100, 100, 101, 101}));
  std::vector<PointerEvent> events = Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().x, 100);
  EXPECT_EQ(events.back().y, 100);
  const size_t placed = events.size();
  // Inside: left where it is.
  ASSERT_TRUE(input_->ConfinePointer({0, 0, kOutput.width, kOutput.height}));
  ASSERT_TRUE(input_->ConfinePointer({50, 50, 150, 150}));
  events = Events();
  ASSERT_EQ(events.size(), placed) << Describe(events);
  // Outside: to the rectangle's nearest pixel.
  ASSERT_TRUE(input_->ConfinePointer({200, 300, 400, 500}));
  events = Events();
  ASSERT_EQ(events.size(), placed + 1) << Describe(events);
  EXPECT_EQ(events.back().x, 200);
  EXPECT_EQ(events.back().y, 300);
}

// A hot-key mode, a key typed in it, and what should come of it.
struct KeyCase {
  const char* name;
  HotKeys watched;
  std::vector<std::string> wtype_args;
  bool reaches_programs;     // the probe with the focus gets the key
  bool escape, f2, control;  // held as the backend sees it
};

class TypedKey : public SwaySession, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TypedKey, IsTakenOnlyWhileItMatters) {
  const KeyCase& k = GetParam();
  input_->WatchHotKeys(k.watched);
  const int before = probe_->AwaitKeyPresses(0, 0);
  ASSERT_NO_FATAL_FAILURE(Type(k.wtype_args));
  const bool expected_any = k.escape || k.f2 || k.control;
  if (expected_any) {
    // The first key expected held: a press shows at the next poll even
    // after its release.
    const Key first = k.escape ? Key::Escape : Key::F2;
    ASSERT_TRUE(BecomesHeld(*input_, first)) << k.name;
    if (first != Key::F2) {
      EXPECT_EQ(input_->IsKeyHeld(Key::F2), k.f2) << k.name;
    }
    EXPECT_EQ(input_->IsKeyHeld(Key::Control), k.control) << k.name;
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(input_->IsKeyHeld(Key::Escape)) << k.name;
    EXPECT_FALSE(input_->IsKeyHeld(Key::F2)) << k.name;
  }
  const int after = probe_->AwaitKeyPresses(before + 1, k.reaches_programs ? 2000 : 200);
  EXPECT_EQ(after > before, k.reaches_programs) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TypedKey,
    ::testing::Values(
        KeyCase{"escape_idle", HotKeys::kNone, {"-k", "Escape"}, true, false, false, false},
        KeyCase{"escape_in_a_pass", HotKeys::kPass, {"-k", "Escape"}, false, true, false, false},
        KeyCase{"f2_in_a_pass", HotKeys::kPass, {"-k", "F2"}, false, false, true, false},
        KeyCase{"ctrl_f2_in_a_pass",
                HotKeys::kPass,
                {"-M", "ctrl", "-k", "F2", "-m", "ctrl"},
                true,
                false,
                false,
                false},
        KeyCase{"ctrl_f2_paused",
                HotKeys::kResume,
                {"-M", "ctrl", "-k", "F2", "-m", "ctrl"},
                false,
                false,
                true,
                true},
        KeyCase{"escape_paused", HotKeys::kResume, {"-k", "Escape"}, true, false, false, false},
        KeyCase{"f2_idle", HotKeys::kNone, {"-k", "F2"}, true, false, false, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// Held past the repeat delay (100 ms in this session): a repeat is no new
// press, so the key shows released at the first poll after its release.
TEST_F(SwaySession, HeldKeyStaysHeldUntilReleased) {
  input_->WatchHotKeys(HotKeys::kPass);
  const pid_t typing = Spawn({"wtype", "-P", "Escape", "-s", "400", "-p", "Escape"});
  ASSERT_GT(typing, 0);
  EXPECT_TRUE(BecomesHeld(*input_, Key::Escape));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(input_->IsKeyHeld(Key::Escape)) << "still held, no new press";
  WaitFor(typing);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(input_->IsKeyHeld(Key::Escape));
}

// The resume gesture held well past the repeat delay, as a user holds it:
// between passes, and in the pass it starts while the keys stay down, as the
// pass polls them. That pass sees no F2 without Ctrl (which would pause it)
// while they are held, nor after their release; then Ctrl+F2 reaches the
// programs again and F2 alone still pauses.
TEST_F(SwaySession, HeldResumeGestureDoesNotPauseThePassItStarts) {
  input_->WatchHotKeys(HotKeys::kResume);
  const auto start = std::chrono::steady_clock::now();
  const pid_t typing =
      Spawn({"wtype", "-M", "ctrl", "-P", "F2", "-s", "800", "-p", "F2", "-m", "ctrl"});
  ASSERT_GT(typing, 0);
  // The timer between passes resumes when F2 and Ctrl are both held.
  bool resumed = false;
  while (!resumed && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
    resumed = input_->IsKeyHeld(Key::F2) && input_->IsKeyHeld(Key::Control);
    if (!resumed) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(resumed);
  input_->WatchHotKeys(HotKeys::kPass);
  const auto since_start = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
  };
  int polls = 0, wrong = 0;
  std::string first_wrong;  // what the first poll that would stop or pause saw, and when
  bool released = false;
  std::chrono::steady_clock::time_point released_at;
  while (!released ||
         std::chrono::steady_clock::now() - released_at < std::chrono::milliseconds(300)) {
    const bool escape = input_->IsKeyHeld(Key::Escape);
    const bool f2 = input_->IsKeyHeld(Key::F2);
    const bool control = f2 && input_->IsKeyHeld(Key::Control);
    ++polls;
    if ((escape || (f2 && !control)) && wrong++ == 0) {
      first_wrong = (escape ? "Escape at " : "F2 without Ctrl at ") +
                    std::to_string(since_start()) + " ms after the press";
    }
    if (!released) {
      int status = 0;
      released = waitpid(typing, &status, WNOHANG) == typing;
      if (released) released_at = std::chrono::steady_clock::now();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(wrong, 0) << "of " << polls << " polls, first " << first_wrong;

  const int before = probe_->AwaitKeyPresses(0, 0);
  ASSERT_NO_FATAL_FAILURE(Type({"-M", "ctrl", "-k", "F2", "-m", "ctrl"}));
  EXPECT_GT(probe_->AwaitKeyPresses(before + 1, 2000), before) << "Ctrl+F2 stayed taken";
  ASSERT_NO_FATAL_FAILURE(Type({"-k", "F2"}));
  EXPECT_TRUE(BecomesHeld(*input_, Key::F2));
  EXPECT_FALSE(input_->IsKeyHeld(Key::Control));
}

// How a program holding the pass keys ends.
enum class Ending { kDestroyed, kKilled };

class ProgramEnd : public SwaySession, public ::testing::WithParamInterface<Ending> {};

// The helper (this program started with --hold-pass-keys) opens a backend,
// takes the pass keys, says "ready", and destroys the backend when its
// input closes.
TEST_P(ProgramEnd, GivesTheKeysBack) {
  int to_child[2], from_child[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(from_child), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
  posix_spawn_file_actions_addclose(&actions, to_child[1]);
  posix_spawn_file_actions_addclose(&actions, from_child[0]);
  const pid_t helper = Spawn({"/proc/self/exe", "--hold-pass-keys"}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  close(from_child[1]);
  ASSERT_GT(helper, 0);
  char ready[6] = {};
  ASSERT_EQ(read(from_child[0], ready, 5), 5);
  ASSERT_STREQ(ready, "ready");
  close(from_child[0]);

  // While it holds them, Escape reaches no program.
  int presses = probe_->AwaitKeyPresses(0, 0);
  ASSERT_NO_FATAL_FAILURE(Type({"-k", "Escape"}));
  EXPECT_EQ(probe_->AwaitKeyPresses(presses + 1, 300), presses);

  if (GetParam() == Ending::kKilled) kill(helper, SIGKILL);
  close(to_child[1]);
  WaitFor(helper);
  // The watchdog unbinds once the helper's end of its pipe is gone; a key
  // typed before then is lost, so the typing is tried again a few times.
  bool reached = false;
  for (int attempt = 0; attempt < 20 && !reached; ++attempt) {
    presses = probe_->AwaitKeyPresses(0, 0);
    ASSERT_NO_FATAL_FAILURE(Type({"-k", "Escape"}));
    reached = probe_->AwaitKeyPresses(presses + 1, 150) > presses;
  }
  EXPECT_TRUE(reached) << "Escape stayed bound after the program ended";
}

INSTANTIATE_TEST_SUITE_P(Endings, ProgramEnd,
                         ::testing::Values(Ending::kDestroyed, Ending::kKilled));

int HoldPassKeys() {
  Result<std::unique_ptr<WaylandInput>> opened = WaylandInput::Open();
  if (!opened) {
    std::fprintf(stderr, "%s\n", opened.error().message.c_str());
    return 1;
  }
  opened.value()->WatchHotKeys(HotKeys::kPass);
  std::fputs("ready", stdout);
  std::fflush(stdout);
  char byte = 0;
  while (read(0, &byte, 1) > 0) {
  }
  return 0;
}

}  // namespace
}  // namespace dotweaver::platform

// The backend contract's adapter for Wayland: with_sway's one output is the
// primary screen, and the probe's fullscreen surface sees where the pointer
// is. sway has no way to place the pointer but the backend's own.
namespace dotweaver::platform::contract {
namespace {

class SwayDesktop final : public PointerDesktop {
 public:
  SwayDesktop(WaylandInput& input, testing::WaylandProbe& probe) : input_(input), probe_(probe) {}

  InputBackend& input() override { return input_; }
  void PlacePointer(ScreenPoint point) override {
    EXPECT_TRUE(input_.ConfinePointer({point.x, point.y, point.x + 1, point.y + 1}));
  }
  ScreenPoint Pointer() override {
    probe_.Pump();
    return probe_.pointer();
  }
  // The backend waits for no confirmation; a second is far beyond a move.
  std::chrono::milliseconds confirm_timeout() const override {
    return std::chrono::milliseconds(1000);
  }

 private:
  WaylandInput& input_;
  testing::WaylandProbe& probe_;
};

}  // namespace

ScreenSize ContractScreen() { return kOutput; }

std::unique_ptr<PointerDesktop> OpenPointerDesktop() {
  WaylandInput* input = SwaySession::input();
  testing::WaylandProbe* probe = SwaySession::probe();
  EXPECT_NE(input, nullptr);
  EXPECT_NE(probe, nullptr);
  if (input == nullptr || probe == nullptr) return nullptr;
  return std::make_unique<SwayDesktop>(*input, *probe);
}

Result<std::unique_ptr<ScreenReader>> OpenContractReader(ScreenPoint origin) {
  return OpenedAs<ScreenReader>(GrimScreenReader::Open([origin] { return origin; }));
}

}  // namespace dotweaver::platform::contract

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--hold-pass-keys") == 0) {
    return dotweaver::platform::HoldPassKeys();
  }
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new dotweaver::platform::SwayEnvironment);
  return RUN_ALL_TESTS();
}

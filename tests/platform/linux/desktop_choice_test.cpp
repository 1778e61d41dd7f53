#include "platform/linux/desktop_choice.h"

#include <gtest/gtest.h>

namespace dotweaver::platform {
namespace {

struct ChoiceCase {
  const char* name;
  SessionFacts facts;
  bool pointer_offered;
  DesktopKind expected;
  bool asks_for_pointer;  // the Wayland display is asked only for sway
};

class DesktopChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DesktopChoice, FollowsTheSession) {
  const ChoiceCase& c = GetParam();
  bool asked = false;
  const DesktopKind kind = ChooseDesktop(c.facts, [&] {
    asked = true;
    return c.pointer_offered;
  });
  EXPECT_EQ(kind, c.expected);
  EXPECT_EQ(asked, c.asks_for_pointer);
}

// Facts: session type, current desktop, DISPLAY, WAYLAND_DISPLAY, SWAYSOCK.
INSTANTIATE_TEST_SUITE_P(
    Sessions, DesktopChoice,
    ::testing::Values(
        ChoiceCase{
            "x11_session", {"x11", "XFCE", true, false, false}, false, DesktopKind::kX11, false},
        ChoiceCase{"display_only", {"", "", true, false, false}, false, DesktopKind::kX11, false},
        ChoiceCase{
            "nothing_at_all", {"", "", false, false, false}, false, DesktopKind::kX11, false},
        // An X11 session with a Wayland compositor nested in it.
        ChoiceCase{"x11_with_nested_wayland",
                   {"x11", "", true, true, true},
                   true,
                   DesktopKind::kX11,
                   false},
        ChoiceCase{"sway", {"wayland", "sway", true, true, true}, true, DesktopKind::kSway, true},
        ChoiceCase{"sway_without_session_type",
                   {"", "", true, true, true},
                   true,
                   DesktopKind::kSway,
                   true},
        ChoiceCase{"sway_without_virtual_pointer",
                   {"wayland", "sway", true, true, true},
                   false,
                   DesktopKind::kOtherWayland,
                   true},
        ChoiceCase{"gnome",
                   {"wayland", "GNOME", true, true, false},
                   true,
                   DesktopKind::kOtherWayland,
                   false},
        ChoiceCase{
            "kde", {"wayland", "KDE", true, true, false}, false, DesktopKind::kOtherWayland, false},
        ChoiceCase{"wayland_without_xwayland",
                   {"wayland", "", false, true, false},
                   false,
                   DesktopKind::kOtherWayland,
                   false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dotweaver::platform

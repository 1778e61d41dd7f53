#include "platform/linux/desktop_choice.h"

#include <gtest/gtest.h>

namespace dotweaver::platform {
namespace {

struct ChoiceCase {
  const char* name;
  SessionFacts facts;
  bool pointer_offered;
  bool portal_offered;
  DesktopKind expected;
  bool asks_for_pointer;  // the Wayland display is asked only for sway
  bool asks_for_portal;   // the portal only for a Wayland desktop not taken as sway
};

class DesktopChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DesktopChoice, FollowsTheSession) {
  const ChoiceCase& c = GetParam();
  bool asked_pointer = false;
  bool asked_portal = false;
  const DesktopKind kind = ChooseDesktop(
      c.facts,
      [&] {
        asked_pointer = true;
        return c.pointer_offered;
      },
      [&] {
        asked_portal = true;
        return c.portal_offered;
      });
  EXPECT_EQ(kind, c.expected);
  EXPECT_EQ(asked_pointer, c.asks_for_pointer);
  EXPECT_EQ(asked_portal, c.asks_for_portal);
}

// Facts: session type, current desktop, DISPLAY, WAYLAND_DISPLAY, SWAYSOCK;
// then the virtual pointer offered, the portal's remote desktop offered.
INSTANTIATE_TEST_SUITE_P(
    Sessions, DesktopChoice,
    ::testing::Values(ChoiceCase{"x11_session",
                                 {"x11", "XFCE", true, false, false},
                                 false,
                                 true,
                                 DesktopKind::kX11,
                                 false,
                                 false},
                      ChoiceCase{"display_only",
                                 {"", "", true, false, false},
                                 false,
                                 false,
                                 DesktopKind::kX11,
                                 false,
                                 false},
                      ChoiceCase{"nothing_at_all",
                                 {"", "", false, false, false},
                                 false,
                                 false,
                                 DesktopKind::kX11,
                                 false,
                                 false},
                      // An X11 session with a Wayland compositor nested in it.
                      ChoiceCase{"x11_with_nested_wayland",
                                 {"x11", "", true, true, true},
                                 true,
                                 true,
                                 DesktopKind::kX11,
                                 false,
                                 false},
                      ChoiceCase{"sway",
                                 {"wayland", "sway", true, true, true},
                                 true,
                                 false,
                                 DesktopKind::kSway,
                                 true,
                                 false},
                      // sway stays sway where a portal offers remote desktop too.
                      ChoiceCase{"sway_with_portal",
                                 {"wayland", "sway", true, true, true},
                                 true,
                                 true,
                                 DesktopKind::kSway,
                                 true,
                                 false},
                      ChoiceCase{"sway_without_session_type",
                                 {"", "", true, true, true},
                                 true,
                                 false,
                                 DesktopKind::kSway,
                                 true,
                                 false},
                      ChoiceCase{"sway_without_virtual_pointer",
                                 {"wayland", "sway", true, true, true},
                                 false,
                                 false,
                                 DesktopKind::kOtherWayland,
                                 true,
                                 true},
                      ChoiceCase{"gnome",
                                 {"wayland", "GNOME", true, true, false},
                                 true,
                                 true,
                                 DesktopKind::kPortal,
                                 false,
                                 true},
                      ChoiceCase{"kde",
                                 {"wayland", "KDE", true, true, false},
                                 false,
                                 true,
                                 DesktopKind::kPortal,
                                 false,
                                 true},
                      ChoiceCase{"gnome_without_portal",
                                 {"wayland", "GNOME", true, true, false},
                                 true,
                                 false,
                                 DesktopKind::kOtherWayland,
                                 false,
                                 true},
                      ChoiceCase{"kde_without_portal",
                                 {"wayland", "KDE", true, true, false},
                                 false,
                                 false,
                                 DesktopKind::kOtherWayland,
                                 false,
                                 true},
                      ChoiceCase{"wayland_without_xwayland",
                                 {"wayland", "", false, true, false},
                                 false,
                                 false,
                                 DesktopKind::kOtherWayland,
                                 false,
                                 true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dotweaver::platform

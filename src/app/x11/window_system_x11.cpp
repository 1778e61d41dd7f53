#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/window_system.h"

namespace dotweaver::app {
namespace {

xcb_connection_t* ToolkitConnection() {
  if (qGuiApp == nullptr) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Errors of these requests come back to us through the reply call, never to
// the toolkit's event queue.
template <typename Reply>
struct Freed {
  Reply* reply;
  explicit Freed(Reply* r) : reply(r) {}
  ~Freed() { std::free(reply); }
  Freed(const Freed&) = delete;
  Freed& operator=(const Freed&) = delete;
};

void RoundTrip(xcb_connection_t* c) {
  xcb_generic_error_t* error = nullptr;
  Freed reply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), &error));
  std::free(error);
}

// The child of the root that holds `window`: a window manager's frame, or the
// window itself where nothing reparented it.
xcb_window_t OutermostWindow(xcb_connection_t* c, xcb_window_t window) {
  for (;;) {
    xcb_generic_error_t* error = nullptr;
    Freed tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), &error));
    std::free(error);
    if (tree.reply == nullptr || tree.reply->parent == tree.reply->root ||
        tree.reply->parent == XCB_NONE) {
      return window;
    }
    window = tree.reply->parent;
  }
}

bool Viewable(xcb_connection_t* c, xcb_window_t window) {
  xcb_generic_error_t* error = nullptr;
  Freed attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error));
  std::free(error);
  // A destroyed frame is as gone as an unmapped one.
  return attributes.reply != nullptr && attributes.reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

void ChooseToolkitPlatform() {
  // The pointer and the keys are driven through X11; the overlays must live
  // in the same coordinate space and be placeable by the program.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
}

bool DisplayReachable(std::string& why) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith("xcb")) return true;
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty()) {
    why = "no display to show the windows on (DISPLAY is not set)";
    return false;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const bool reachable = xcb_connection_has_error(c) == 0;
  xcb_disconnect(c);
  if (!reachable) why = "cannot open the display \"" + display.toStdString() + "\"";
  return reachable;
}

void FlushDisplay() {
  if (xcb_connection_t* c = ToolkitConnection()) xcb_flush(c);
}

bool HideFromScreen(const std::vector<QWidget*>& windows, int timeout_ms) {
  xcb_connection_t* c = ToolkitConnection();
  // Frames must be found while the windows still sit in them: a manager
  // reparents a withdrawn window back to the root.
  std::vector<xcb_window_t> outermost;
  for (QWidget* w : windows) {
    if (c != nullptr && w->internalWinId() != 0) {
      outermost.push_back(OutermostWindow(c, static_cast<xcb_window_t>(w->internalWinId())));
    }
  }
  for (QWidget* w : windows) w->hide();
  if (c == nullptr) return true;
  RoundTrip(c);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    bool gone = true;
    for (xcb_window_t w : outermost) gone = gone && !Viewable(c, w);
    if (gone) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace dotweaver::app

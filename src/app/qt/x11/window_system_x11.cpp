#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/qt/window_system.h"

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

std::atomic<bool> frames_stay_viewable{false};

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_generic_error_t* error = nullptr;
  Freed reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), &error));
  std::free(error);
  return reply.reply != nullptr ? reply.reply->atom : xcb_atom_t{XCB_ATOM_NONE};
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

Result<> DisplayReachable() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith("xcb")) return Ok();
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty()) {
    return Error{ErrorCause::kNoDisplay,
                 "Негде показать окна программы: переменная DISPLAY не задана."};
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const bool reachable = xcb_connection_has_error(c) == 0;
  xcb_disconnect(c);
  if (!reachable) {
    return Error{ErrorCause::kNoDisplay,
                 "Не удалось подключиться к экрану «" + display.toStdString() + "»."};
  }
  return Ok();
}

void FlushDisplay() {
  if (xcb_connection_t* c = ToolkitConnection()) xcb_flush(c);
}

std::optional<QPoint> ClientOriginNow(QWidget& window) {
  xcb_connection_t* c = ToolkitConnection();
  if (c == nullptr || window.internalWinId() == 0) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  if (!Viewable(c, id)) return std::nullopt;
  xcb_generic_error_t* error = nullptr;
  Freed tree(xcb_query_tree_reply(c, xcb_query_tree(c, id), &error));
  std::free(error);
  if (tree.reply == nullptr) return std::nullopt;
  Freed origin(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, id, tree.reply->root, 0, 0), &error));
  std::free(error);
  if (origin.reply == nullptr) return std::nullopt;
  return QPoint(origin.reply->dst_x, origin.reply->dst_y);
}

std::optional<QRect> OuterRectNow(QWidget& window) {
  xcb_connection_t* c = ToolkitConnection();
  if (c == nullptr || window.internalWinId() == 0) return std::nullopt;
  const xcb_window_t outer = OutermostWindow(c, static_cast<xcb_window_t>(window.internalWinId()));
  if (!Viewable(c, outer)) return std::nullopt;
  xcb_generic_error_t* error = nullptr;
  Freed geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), &error));
  std::free(error);
  if (geometry.reply == nullptr) return std::nullopt;
  // A child of the root: its position is in root pixels and names the outer
  // corner of its border.
  const int border = geometry.reply->border_width;
  return QRect(geometry.reply->x, geometry.reply->y, geometry.reply->width + 2 * border,
               geometry.reply->height + 2 * border);
}

void KeepOffTaskBar(QWidget& window) {
  xcb_connection_t* c = ToolkitConnection();
  if (c == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  // The state of a window that is not mapped is its own property; the
  // toolkit adds its states to the ones it finds there when it maps it.
  const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
  std::vector<xcb_atom_t> atoms;
  xcb_generic_error_t* error = nullptr;
  Freed reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), &error));
  std::free(error);
  if (reply.reply != nullptr && reply.reply->format == 32) {
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.reply));
    atoms.assign(data, data + xcb_get_property_value_length(reply.reply) / 4);
  }
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    const xcb_atom_t skip = Atom(c, name);
    if (std::find(atoms.begin(), atoms.end(), skip) == atoms.end()) atoms.push_back(skip);
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(atoms.size()), atoms.data());
  // A utility window: managers keep those out of window switchers. Set here
  // rather than through the toolkit's tool-window flag, under which a file
  // dialog's completion list can outlive its dialog.
  const xcb_atom_t utility = Atom(c, "_NET_WM_WINDOW_TYPE_UTILITY");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                      32, 1, &utility);
  xcb_flush(c);
}

void KeepFramesViewableForTesting(bool keep) { frames_stay_viewable = keep; }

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
    bool gone = !frames_stay_viewable;
    for (xcb_window_t w : outermost) gone = gone && !Viewable(c, w);
    if (gone) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace dotweaver::app

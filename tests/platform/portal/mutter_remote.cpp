#include "mutter_remote.h"

#include <chrono>
#include <thread>

namespace dotweaver::platform::testing {

namespace {

constexpr const char* kRemoteDesktop = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* kScreenCast = "org.gnome.Mutter.ScreenCast";
constexpr int kTimeoutMs = 5000;
constexpr uint32_t kCursorMetadata = 2;

}  // namespace

std::unique_ptr<MutterRemote> MutterRemote::Open(const std::string& monitor) {
  std::unique_ptr<MutterRemote> remote(new MutterRemote());
  remote->bus_ = ConnectSessionBus();
  GDBusConnection* bus = remote->bus_.get();
  if (bus == nullptr) return nullptr;
  VariantPtr session = CallSync(bus, kRemoteDesktop, "/org/gnome/Mutter/RemoteDesktop",
                                kRemoteDesktop, "CreateSession", nullptr, "(o)", kTimeoutMs);
  if (!session) return nullptr;
  const gchar* path = nullptr;
  g_variant_get(session.get(), "(&o)", &path);
  remote->session_path_ = path;
  VariantPtr id_box =
      CallSync(bus, kRemoteDesktop, path, "org.freedesktop.DBus.Properties", "Get",
               g_variant_new("(ss)", "org.gnome.Mutter.RemoteDesktop.Session", "SessionId"), "(v)",
               kTimeoutMs);
  if (!id_box) return nullptr;
  GVariant* id = nullptr;
  g_variant_get(id_box.get(), "(v)", &id);
  VariantPtr id_owner(id);

  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "remote-desktop-session-id", g_variant_ref(id));
  VariantPtr cast =
      CallSync(bus, kScreenCast, "/org/gnome/Mutter/ScreenCast", kScreenCast, "CreateSession",
               g_variant_new("(a{sv})", &options), "(o)", kTimeoutMs);
  if (!cast) return nullptr;
  const gchar* cast_path = nullptr;
  g_variant_get(cast.get(), "(&o)", &cast_path);
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "cursor-mode", g_variant_new_uint32(kCursorMetadata));
  VariantPtr stream =
      CallSync(bus, kScreenCast, cast_path, "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
               g_variant_new("(sa{sv})", monitor.c_str(), &options), "(o)", kTimeoutMs);
  if (!stream) return nullptr;
  const gchar* stream_path = nullptr;
  g_variant_get(stream.get(), "(&o)", &stream_path);
  remote->stream_path_ = stream_path;

  // The stream's node comes as a signal once the session starts.
  struct Node {
    bool arrived = false;
    uint32_t id = 0;
  } node;
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  const unsigned watch = g_dbus_connection_signal_subscribe(
      bus, kScreenCast, "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded", stream_path,
      nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
      [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
         GVariant* parameters, gpointer data) {
        auto* found = static_cast<Node*>(data);
        g_variant_get(parameters, "(u)", &found->id);
        found->arrived = true;
      },
      &node, nullptr);
  g_main_context_pop_thread_default(context);
  VariantPtr started = CallSync(bus, kRemoteDesktop, path, "org.gnome.Mutter.RemoteDesktop.Session",
                                "Start", nullptr, nullptr, kTimeoutMs);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (started && !node.arrived && std::chrono::steady_clock::now() < deadline) {
    if (!g_main_context_iteration(context, FALSE)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  g_dbus_connection_signal_unsubscribe(bus, watch);
  while (g_main_context_iteration(context, FALSE)) {
  }
  g_main_context_unref(context);
  if (!node.arrived) return nullptr;
  Result<std::unique_ptr<StreamFrames>> frames = StreamFrames::Open(-1, node.id);
  if (!frames) return nullptr;
  remote->frames_ = std::move(frames).value();
  return remote;
}

MutterRemote::~MutterRemote() {
  if (bus_ && !session_path_.empty()) {
    (void)CallSync(bus_.get(), kRemoteDesktop, session_path_.c_str(),
                   "org.gnome.Mutter.RemoteDesktop.Session", "Stop", nullptr, nullptr, kTimeoutMs);
  }
  frames_.reset();
  if (bus_) g_dbus_connection_close_sync(bus_.get(), nullptr, nullptr);
}

bool MutterRemote::MoveTo(double x, double y) {
  return static_cast<bool>(
      CallSync(bus_.get(), kRemoteDesktop, session_path_.c_str(),
               "org.gnome.Mutter.RemoteDesktop.Session", "NotifyPointerMotionAbsolute",
               g_variant_new("(sdd)", stream_path_.c_str(), x, y), nullptr, kTimeoutMs));
}

bool MutterRemote::Button(bool down, int32_t button) {
  return static_cast<bool>(CallSync(bus_.get(), kRemoteDesktop, session_path_.c_str(),
                                    "org.gnome.Mutter.RemoteDesktop.Session", "NotifyPointerButton",
                                    g_variant_new("(ib)", button, down), nullptr, kTimeoutMs));
}

bool MutterRemote::Key(uint32_t keysym, bool down) {
  return static_cast<bool>(CallSync(
      bus_.get(), kRemoteDesktop, session_path_.c_str(), "org.gnome.Mutter.RemoteDesktop.Session",
      "NotifyKeyboardKeysym", g_variant_new("(ub)", keysym, down), nullptr, kTimeoutMs));
}

}  // namespace dotweaver::platform::testing

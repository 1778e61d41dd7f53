#include "platform/portal/portal_session.h"

#include <gio/gunixfdlist.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/portal/portal_errors.h"

namespace dotweaver::platform {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kRemoteDesktop = "org.freedesktop.portal.RemoteDesktop";
constexpr const char* kScreenCast = "org.freedesktop.portal.ScreenCast";

// The portal's values.
constexpr uint32_t kDevicePointer = 2;
constexpr uint32_t kSourceMonitor = 1;
constexpr uint32_t kCursorMetadata = 4;
constexpr uint32_t kCursorEmbedded = 2;
constexpr uint32_t kResponseCancelled = 1;
constexpr int32_t kButtonLeft = 0x110;  // BTN_LEFT of the Linux input codes

int Millis(std::chrono::milliseconds wait) {
  return static_cast<int>(std::min<int64_t>(wait.count(), 1 << 30));
}

std::optional<uint32_t> UintProperty(GDBusConnection* bus, const char* interface, const char* name,
                                     std::chrono::milliseconds wait) {
  VariantPtr reply = CallSync(bus, kPortal, kPortalPath, "org.freedesktop.DBus.Properties", "Get",
                              g_variant_new("(ss)", interface, name), "(v)", Millis(wait));
  if (!reply) return std::nullopt;
  GVariant* boxed = nullptr;
  g_variant_get(reply.get(), "(v)", &boxed);
  VariantPtr value(boxed);
  if (!g_variant_is_of_type(value.get(), G_VARIANT_TYPE_UINT32)) return std::nullopt;
  return g_variant_get_uint32(value.get());
}

}  // namespace

bool PortalOffersRemoteDesktop(std::chrono::milliseconds wait) {
  ConnectionPtr bus = ConnectSessionBus();
  return bus && UintProperty(bus.get(), kRemoteDesktop, "version", wait).has_value();
}

// A portal request's answer: its response code and results.
struct PortalSession::Response {
  bool arrived = false;
  uint32_t code = 2;
  VariantPtr results;
};

PortalSession::PortalSession(ConnectionPtr bus, MainContextPtr context, PortalWaits waits)
    : bus_(std::move(bus)), context_(std::move(context)), waits_(waits) {
  std::string name = g_dbus_connection_get_unique_name(bus_.get());
  if (!name.empty() && name[0] == ':') name.erase(0, 1);
  std::replace(name.begin(), name.end(), '.', '_');
  sender_path_ = std::move(name);
}

Result<std::unique_ptr<PortalSession>> PortalSession::Start(const PortalWaits& waits) {
  ConnectionPtr bus = ConnectSessionBus();
  if (!bus) return PortalUnavailableError("нет связи с шиной сеанса D-Bus");
  if (!UintProperty(bus.get(), kRemoteDesktop, "version", waits.call)) {
    return PortalUnavailableError("портал не предлагает удалённое управление (RemoteDesktop)");
  }
  std::unique_ptr<PortalSession> session(
      new PortalSession(std::move(bus), MainContextPtr(g_main_context_new()), waits));
  if (Result<> begun = session->Begin(); !begun) return begun.error();
  return session;
}

PortalSession::~PortalSession() {
  if (!session_path_.empty() && !closed_) {
    (void)CallSync(bus_.get(), kPortal, session_path_.c_str(), "org.freedesktop.portal.Session",
                   "Close", nullptr, nullptr, Millis(waits_.call));
  }
  if (closed_watch_ != 0) g_dbus_connection_signal_unsubscribe(bus_.get(), closed_watch_);
  g_dbus_connection_close_sync(bus_.get(), nullptr, nullptr);
  // Callbacks already queued for the context go with it.
  while (g_main_context_iteration(context_.get(), FALSE)) {
  }
}

void PortalSession::Dispatch() {
  while (g_main_context_iteration(context_.get(), FALSE)) {
  }
}

// Sends one of the portal's request methods and waits for its Response
// signal. `leading_args`: the arguments before the options (a floating
// tuple, or null); `options` gets the request's handle token.
Result<VariantPtr> PortalSession::Request(const char* interface, const char* method,
                                          GVariant* leading_args, GVariantBuilder* options,
                                          std::chrono::milliseconds wait) {
  const std::string token = "dotweaver" + std::to_string(++token_count_);
  const std::string request_path =
      std::string(kPortalPath) + "/request/" + sender_path_ + "/" + token;
  g_variant_builder_add(options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));

  Response response;
  g_main_context_push_thread_default(context_.get());
  const unsigned watch = g_dbus_connection_signal_subscribe(
      bus_.get(), kPortal, "org.freedesktop.portal.Request", "Response", request_path.c_str(),
      nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
      [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
         GVariant* parameters, gpointer data) {
        auto* answer = static_cast<Response*>(data);
        GVariant* results = nullptr;
        g_variant_get(parameters, "(u@a{sv})", &answer->code, &results);
        answer->results.reset(results);
        answer->arrived = true;
      },
      &response, nullptr);
  g_main_context_pop_thread_default(context_.get());
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE_TUPLE);
  if (leading_args != nullptr) {
    GVariantIter iter;
    g_variant_iter_init(&iter, leading_args);
    while (GVariant* child = g_variant_iter_next_value(&iter)) {
      g_variant_builder_add_value(&args, child);
      g_variant_unref(child);
    }
    g_variant_unref(g_variant_ref_sink(leading_args));
  }
  g_variant_builder_add_value(&args, g_variant_builder_end(options));
  VariantPtr handle = CallSync(bus_.get(), kPortal, kPortalPath, interface, method,
                               g_variant_builder_end(&args), "(o)", Millis(waits_.call));
  bool timed_out = false;
  if (handle) {
    GSource* timer = g_timeout_source_new(static_cast<guint>(Millis(wait)));
    g_source_set_callback(
        timer,
        [](gpointer flag) {
          *static_cast<bool*>(flag) = true;
          return G_SOURCE_REMOVE;
        },
        &timed_out, nullptr);
    g_source_attach(timer, context_.get());
    while (!response.arrived && !timed_out) g_main_context_iteration(context_.get(), TRUE);
    g_source_destroy(timer);
    g_source_unref(timer);
  }
  g_dbus_connection_signal_unsubscribe(bus_.get(), watch);
  Dispatch();

  const std::string what =
      std::string(interface).substr(std::string(interface).rfind('.') + 1) + "." + method;
  if (!handle) return PortalUnavailableError("портал отказал в вызове " + what);
  if (!response.arrived) {
    (void)CallSync(bus_.get(), kPortal, request_path.c_str(), "org.freedesktop.portal.Request",
                   "Close", nullptr, nullptr, Millis(waits_.call));
    return PortalUnavailableError("портал не ответил на " + what);
  }
  if (response.code == kResponseCancelled) return ConsentRefusedError();
  if (response.code != 0) return PortalUnavailableError("портал отклонил " + what);
  return std::move(response.results);
}

Result<> PortalSession::Begin() {
  GVariantBuilder options;

  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "session_handle_token",
                        g_variant_new_string("dotweaver"));
  Result<VariantPtr> created =
      Request(kRemoteDesktop, "CreateSession", nullptr, &options, waits_.call);
  if (!created) return created.error();
  const gchar* handle = nullptr;
  if (!g_variant_lookup(created->get(), "session_handle", "&s", &handle)) {
    return PortalUnavailableError("портал не открыл сеанс");
  }
  session_path_ = handle;
  WatchClosed();
  VariantPtr session_owner(g_variant_ref_sink(g_variant_new_object_path(session_path_.c_str())));
  GVariant* session = session_owner.get();
  auto session_arg = [&] { return g_variant_new_tuple(&session, 1); };

  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "types", g_variant_new_uint32(kDevicePointer));
  if (Result<VariantPtr> selected =
          Request(kRemoteDesktop, "SelectDevices", session_arg(), &options, waits_.call);
      !selected) {
    return selected.error();
  }

  const std::optional<uint32_t> cursor_modes =
      UintProperty(bus_.get(), kScreenCast, "AvailableCursorModes", waits_.call);
  const bool metadata = cursor_modes && (*cursor_modes & kCursorMetadata) != 0;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "types", g_variant_new_uint32(kSourceMonitor));
  g_variant_builder_add(&options, "{sv}", "multiple", g_variant_new_boolean(FALSE));
  g_variant_builder_add(&options, "{sv}", "cursor_mode",
                        g_variant_new_uint32(metadata ? kCursorMetadata : kCursorEmbedded));
  if (Result<VariantPtr> sources =
          Request(kScreenCast, "SelectSources", session_arg(), &options, waits_.call);
      !sources) {
    return sources.error();
  }

  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  GVariant* start_args[] = {session, g_variant_new_string("")};
  Result<VariantPtr> started = Request(kRemoteDesktop, "Start", g_variant_new_tuple(start_args, 2),
                                       &options, waits_.consent);
  if (!started) return started.error();
  uint32_t devices = 0;
  if (!g_variant_lookup(started->get(), "devices", "u", &devices) ||
      (devices & kDevicePointer) == 0) {
    return PortalUnavailableError("рабочий стол не дал управлять указателем");
  }
  GVariantIter* streams = nullptr;
  if (!g_variant_lookup(started->get(), "streams", "a(ua{sv})", &streams)) {
    return PortalUnavailableError("рабочий стол не показал ни одного монитора");
  }
  uint32_t node = 0;
  GVariant* properties = nullptr;
  bool found = g_variant_iter_next(streams, "(u@a{sv})", &node, &properties);
  g_variant_iter_free(streams);
  if (!found) return PortalUnavailableError("рабочий стол не показал ни одного монитора");
  VariantPtr props(properties);
  monitor_.node = node;
  int32_t x = 0, y = 0, width = 0, height = 0;
  if (g_variant_lookup(props.get(), "position", "(ii)", &x, &y)) monitor_.position = {x, y};
  if (g_variant_lookup(props.get(), "size", "(ii)", &width, &height)) {
    monitor_.size = {width, height};
  }
  return Ok();
}

void PortalSession::WatchClosed() {
  g_main_context_push_thread_default(context_.get());
  closed_watch_ = g_dbus_connection_signal_subscribe(
      bus_.get(), kPortal, "org.freedesktop.portal.Session", "Closed", session_path_.c_str(),
      nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
      [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
         gpointer data) { static_cast<PortalSession*>(data)->closed_ = true; },
      this, nullptr);
  g_main_context_pop_thread_default(context_.get());
}

int PortalSession::OpenPipeWireRemote() {
  GUnixFDList* out_fds = nullptr;
  VariantPtr reply(g_dbus_connection_call_with_unix_fd_list_sync(
      bus_.get(), kPortal, kPortalPath, kScreenCast, "OpenPipeWireRemote",
      g_variant_new("(o@a{sv})", session_path_.c_str(), g_variant_new("a{sv}", nullptr)),
      G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NONE, Millis(waits_.call), nullptr, &out_fds,
      nullptr, nullptr));
  FdListPtr fds(out_fds);
  if (!reply || !fds) return -1;
  int32_t index = 0;
  g_variant_get(reply.get(), "(h)", &index);
  return g_unix_fd_list_get(fds.get(), index, nullptr);
}

bool PortalSession::MovePointer(double x, double y) {
  if (Closed()) return false;
  VariantPtr reply =
      CallSync(bus_.get(), kPortal, kPortalPath, kRemoteDesktop, "NotifyPointerMotionAbsolute",
               g_variant_new("(o@a{sv}udd)", session_path_.c_str(), g_variant_new("a{sv}", nullptr),
                             monitor_.node, x, y),
               "()", Millis(waits_.call));
  return static_cast<bool>(reply);
}

bool PortalSession::LeftButton(bool down) {
  if (Closed()) return false;
  VariantPtr reply =
      CallSync(bus_.get(), kPortal, kPortalPath, kRemoteDesktop, "NotifyPointerButton",
               g_variant_new("(o@a{sv}iu)", session_path_.c_str(), g_variant_new("a{sv}", nullptr),
                             kButtonLeft, down ? 1u : 0u),
               "()", Millis(waits_.call));
  return static_cast<bool>(reply);
}

bool PortalSession::Closed() {
  Dispatch();
  return closed_ || g_dbus_connection_is_closed(bus_.get());
}

}  // namespace dotweaver::platform

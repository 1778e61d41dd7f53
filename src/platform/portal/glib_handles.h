#pragma once

#include <gio/gio.h>

#include <memory>
#include <string>

namespace dotweaver::platform {

// Owners of GLib's reference-counted objects, so that every return path
// drops its references.
struct VariantUnref {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using ConnectionPtr = std::unique_ptr<GDBusConnection, ObjectUnref>;
using FdListPtr = std::unique_ptr<GUnixFDList, ObjectUnref>;

struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

struct ContextUnref {
  void operator()(GMainContext* c) const { g_main_context_unref(c); }
};
using MainContextPtr = std::unique_ptr<GMainContext, ContextUnref>;

// A private connection to the session bus, so that what this program does
// on it (and its closing) touches no other user of the shared one; null
// when the bus cannot be reached.
inline ConnectionPtr ConnectSessionBus() {
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (address == nullptr) return nullptr;
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  g_free(address);
  if (connection != nullptr) g_dbus_connection_set_exit_on_close(connection, FALSE);
  return ConnectionPtr(connection);
}

// Calls a method and waits at most `timeout_ms` for its reply; null when
// the call failed or timed out. `args` is a floating reference or null.
inline VariantPtr CallSync(GDBusConnection* bus, const char* destination, const char* path,
                           const char* interface, const char* method, GVariant* args,
                           const char* reply_type, int timeout_ms) {
  return VariantPtr(
      g_dbus_connection_call_sync(bus, destination, path, interface, method, args,
                                  reply_type != nullptr ? G_VARIANT_TYPE(reply_type) : nullptr,
                                  G_DBUS_CALL_FLAGS_NONE, timeout_ms, nullptr, nullptr));
}

}  // namespace dotweaver::platform

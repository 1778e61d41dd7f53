#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "base/result.h"
#include "platform/input_backend.h"
#include "platform/portal/glib_handles.h"

namespace dotweaver::platform {

// The monitor the user shares: its PipeWire node, and where it lies in the
// compositor's layout (logical pixels, which XWayland's root window shares).
struct SharedMonitor {
  uint32_t node = 0;
  ScreenPoint position;
  ScreenSize size;
};

// How long the portal may take: to answer a call, and to bring the user's
// answer to its consent dialog.
struct PortalWaits {
  std::chrono::milliseconds call{10000};
  std::chrono::milliseconds consent{std::chrono::minutes(2)};
};

// True when the session bus has a desktop portal offering RemoteDesktop
// (asking starts the portal when the bus starts services on demand).
bool PortalOffersRemoteDesktop(std::chrono::milliseconds wait = std::chrono::seconds(10));

// One remote-desktop session of the desktop portal (org.freedesktop.portal.
// RemoteDesktop with a ScreenCast stream of one monitor, the cursor as
// metadata), on a private bus connection, talked to through GDBus directly:
// libportal 0.6 sends the pointer events without waiting for their replies,
// so it could not tell a delivered event from one the portal refused.
//
// Starting asks the user once (the portal's own consent dialog); the
// session lasts until it is destroyed or the desktop closes it (the user
// stops sharing, the portal goes away). Calls come from one thread.
class PortalSession {
 public:
  // Fails with kNoSyntheticInput and a message for the user when the portal
  // is missing, refuses, or the user declines.
  static Result<std::unique_ptr<PortalSession>> Start(const PortalWaits& waits = {});

  ~PortalSession();
  PortalSession(const PortalSession&) = delete;
  PortalSession& operator=(const PortalSession&) = delete;

  const SharedMonitor& monitor() const { return monitor_; }
  // A PipeWire connection that sees the session's stream; the caller owns
  // it. -1 when the portal gave none.
  int OpenPipeWireRemote();

  // Each waits for the portal's reply and is false when the call failed
  // (the session is closed, or the portal did not answer in time). `x`, `y`:
  // pixels of the shared monitor, from its top-left corner.
  bool MovePointer(double x, double y);
  bool LeftButton(bool down);

  // True once the desktop has closed the session.
  bool Closed();

 private:
  PortalSession(ConnectionPtr bus, MainContextPtr context, PortalWaits waits);

  struct Response;
  Result<VariantPtr> Request(const char* interface, const char* method, GVariant* leading_args,
                             GVariantBuilder* options, std::chrono::milliseconds wait);
  Result<> Begin();
  void WatchClosed();
  void Dispatch();

  ConnectionPtr bus_;
  MainContextPtr context_;
  PortalWaits waits_;
  std::string sender_path_;  // the unique bus name as the portal writes it in object paths
  std::string session_path_;
  SharedMonitor monitor_;
  unsigned closed_watch_ = 0;
  unsigned token_count_ = 0;
  bool closed_ = false;
};

}  // namespace dotweaver::platform

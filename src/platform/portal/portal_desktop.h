#pragma once

#include <memory>

#include "base/result.h"
#include "platform/portal/portal_session.h"
#include "platform/portal/stream_frames.h"

namespace dotweaver::platform {

// The desktop as the portal shows it: one remote-desktop session and the
// PipeWire stream of its monitor, shared by the input backend and the screen
// reader, so that the user is asked once for both.
class PortalDesktop {
 public:
  // The program's one portal desktop: opened (asking the user) when nothing
  // holds one, else the one already open.
  static Result<std::shared_ptr<PortalDesktop>> Shared(const PortalWaits& waits = {});

  PortalSession& session() { return *session_; }
  StreamFrames& frames() { return *frames_; }
  const SharedMonitor& monitor() const { return session_->monitor(); }

  // True while the session lasts and its stream flows.
  bool Live();
  // After the desktop closed the session: a new one, asking the user again.
  // Fails as Shared does; the old session stays (closed) then.
  Result<> Reopen();

 private:
  PortalDesktop(std::unique_ptr<PortalSession> session, std::unique_ptr<StreamFrames> frames,
                PortalWaits waits);
  static Result<std::unique_ptr<PortalDesktop>> Open(const PortalWaits& waits);

  std::unique_ptr<PortalSession> session_;
  std::unique_ptr<StreamFrames> frames_;
  PortalWaits waits_;
};

}  // namespace dotweaver::platform

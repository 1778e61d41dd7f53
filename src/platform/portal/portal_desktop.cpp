#include "platform/portal/portal_desktop.h"

#include <mutex>
#include <utility>

#include "platform/portal/portal_errors.h"

namespace dotweaver::platform {

namespace {

// How long the stream may take to show its first frame after the user
// consented.
constexpr std::chrono::seconds kFirstFrame{5};

}  // namespace

PortalDesktop::PortalDesktop(std::unique_ptr<PortalSession> session,
                             std::unique_ptr<StreamFrames> frames, PortalWaits waits)
    : session_(std::move(session)), frames_(std::move(frames)), waits_(waits) {}

Result<std::unique_ptr<PortalDesktop>> PortalDesktop::Open(const PortalWaits& waits) {
  Result<std::unique_ptr<PortalSession>> session = PortalSession::Start(waits);
  if (!session) return session.error();
  const int remote = (*session)->OpenPipeWireRemote();
  if (remote < 0) return PortalUnavailableError("портал не дал доступа к изображению экрана");
  Result<std::unique_ptr<StreamFrames>> frames =
      StreamFrames::Open(remote, (*session)->monitor().node);
  if (!frames) return PortalUnavailableError("не удалось подключиться к PipeWire");
  if (!(*frames)->WaitFirstFrame(kFirstFrame)) {
    return PortalUnavailableError("рабочий стол не прислал изображение экрана");
  }
  return std::unique_ptr<PortalDesktop>(
      new PortalDesktop(std::move(session).value(), std::move(frames).value(), waits));
}

Result<std::shared_ptr<PortalDesktop>> PortalDesktop::Shared(const PortalWaits& waits) {
  static std::mutex mutex;
  static std::weak_ptr<PortalDesktop> open;
  std::lock_guard lock(mutex);
  if (std::shared_ptr<PortalDesktop> desktop = open.lock()) return desktop;
  Result<std::unique_ptr<PortalDesktop>> opened = Open(waits);
  if (!opened) return opened.error();
  std::shared_ptr<PortalDesktop> desktop(std::move(opened).value());
  open = desktop;
  return desktop;
}

bool PortalDesktop::Live() { return !session_->Closed() && !frames_->Broken(); }

Result<> PortalDesktop::Reopen() {
  Result<std::unique_ptr<PortalDesktop>> opened = Open(waits_);
  if (!opened) return opened.error();
  // The stream goes before the session it belongs to.
  frames_ = std::move((*opened)->frames_);
  session_ = std::move((*opened)->session_);
  return Ok();
}

}  // namespace dotweaver::platform

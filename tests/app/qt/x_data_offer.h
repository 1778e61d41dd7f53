#pragma once

#include <QByteArray>
#include <QPoint>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace dotweaver::testing {

// Another X client offering data, as a file manager or a browser does: it
// owns the clipboard with the data, or drags it onto a window and drops it
// there through the XDND protocol, and answers every request for it. Runs on
// a thread with a connection of its own, so that it answers while the
// toolkit under test waits for the data on the test's thread; the test's
// thread must keep the toolkit's event loop running meanwhile.
class XDataOffer {
 public:
  // Media types (the selection targets' names) and their bytes, in the
  // order offered.
  using Formats = std::vector<std::pair<std::string, QByteArray>>;

  enum class DropState { kNone, kRunning, kRefused, kFinished };

  explicit XDataOffer(Formats formats);
  ~XDataOffer();
  XDataOffer(const XDataOffer&) = delete;
  XDataOffer& operator=(const XDataOffer&) = delete;

  // Takes the CLIPBOARD selection; returns whether the server made this
  // client its owner.
  bool OwnClipboard();

  // Enters `target` (a top-level client window, which the toolkit marks
  // XdndAware) with the pointer at root point `at`, then drops there if the
  // target accepts, or leaves if it refuses. Returns at once; drop_state()
  // follows the exchange.
  void DropOn(unsigned long target, QPoint at);
  DropState drop_state() const { return drop_state_.load(); }
  // Whether the target reported the drop as accepted when it finished it.
  bool drop_accepted() const { return drop_accepted_.load(); }

 private:
  enum Command { kNoCommand, kOwnClipboard, kDrop };
  void Run();

  Formats formats_;
  std::atomic<bool> stop_{false};
  std::atomic<int> command_{0};
  std::atomic<unsigned long> drop_target_{0};
  std::atomic<int> drop_x_{0};
  std::atomic<int> drop_y_{0};
  std::atomic<bool> clipboard_owned_{false};
  std::atomic<DropState> drop_state_{DropState::kNone};
  std::atomic<bool> drop_accepted_{false};
  std::atomic<bool> answered_{false};
  std::atomic<bool> failed_{false};
  std::thread thread_;
};

}  // namespace dotweaver::testing

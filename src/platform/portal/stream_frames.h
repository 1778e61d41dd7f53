#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "base/result.h"
#include "platform/screen_reader.h"

namespace dotweaver::platform {

// Where each channel of one pixel lies in the stream's own pixel format:
// byte offsets within a pixel of `bytes_per_pixel` bytes.
struct PixelLayout {
  uint32_t bytes_per_pixel = 4;
  uint32_t r = 2;
  uint32_t g = 1;
  uint32_t b = 0;
};

// The layout of a PipeWire raw video format (SPA_VIDEO_FORMAT_*); nothing
// for a format this reader does not read.
std::optional<PixelLayout> LayoutOfVideoFormat(uint32_t spa_format);

// One frame as the stream delivered it: `height` rows of `stride` bytes, in
// the stream's pixels (its top-left pixel is the stream's position).
struct StreamFrame {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t stride = 0;
  PixelLayout layout;
  std::vector<uint8_t> bytes;

  ScreenColour At(uint32_t x, uint32_t y) const {
    const uint8_t* p = bytes.data() + size_t{y} * stride + size_t{x} * layout.bytes_per_pixel;
    return {p[layout.r], p[layout.g], p[layout.b]};
  }
};

// Where the stream last showed the cursor: its hotspot in stream pixels.
struct CursorSample {
  ScreenPoint position;
  uint64_t sequence = 0;  // rises by one with every report
};

// One long-lived PipeWire video stream, consumed on PipeWire's own thread.
// It keeps the latest whole frame and the latest cursor position the stream
// sent: a compositor sends frames only when the screen changes, so the
// latest frame is the screen as it is until a newer one comes.
class StreamFrames {
 public:
  // `remote_fd`: a PipeWire connection handed out by the desktop portal,
  // taken over (closed by this object); -1 connects to the user's PipeWire
  // daemon. `node`: the stream's node id. Fails with kScreenNotRead and one
  // line of English when PipeWire cannot be reached.
  static Result<std::unique_ptr<StreamFrames>> Open(int remote_fd, uint32_t node);

  ~StreamFrames();
  StreamFrames(const StreamFrames&) = delete;
  StreamFrames& operator=(const StreamFrames&) = delete;

  // Waits until a frame comes that the stream sent after this call began,
  // for at most `wait`, then calls `use` with the latest frame under the
  // lock; false, without calling it, when no frame has come at all.
  bool WithLatest(std::chrono::milliseconds wait,
                  const std::function<void(const StreamFrame&)>& use);
  // Waits at most `wait` for a first frame; true once one has come.
  bool WaitFirstFrame(std::chrono::milliseconds wait);
  // The latest cursor report; nothing before the first, or while the
  // stream says the cursor is off it.
  std::optional<CursorSample> Cursor();
  // Waits at most `wait` for a cursor report newer than `after`.
  std::optional<CursorSample> WaitCursorAfter(uint64_t after, std::chrono::milliseconds wait);
  // True once the stream or its connection has failed for good.
  bool Broken();

  struct Loop;  // PipeWire's side, in the source file

 private:
  StreamFrames() = default;
  friend struct Loop;

  std::unique_ptr<Loop> loop_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::optional<StreamFrame> frame_;  // guarded by mutex_
  uint64_t frames_ = 0;               // frames received; guarded by mutex_
  std::optional<CursorSample> cursor_;
  uint64_t cursor_reports_ = 0;
  bool broken_ = false;
};

}  // namespace dotweaver::platform

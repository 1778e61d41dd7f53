#include "platform/portal/stream_frames.h"

#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace dotweaver::platform {

namespace {

// Room for the cursor's bitmap the compositor may attach, `side` by `side`
// pixels of 4 bytes; only the position is read, but the size must be one
// the compositor offers (mutter offers 384 by 384 alone). PipeWire's pod
// builder reads these as int arguments.
constexpr int CursorMetaSize(int side) {
  return static_cast<int>(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap)) + side * side * 4;
}
constexpr int kHeaderMetaSize = static_cast<int>(sizeof(spa_meta_header));

constexpr uint32_t kOfferedFormats[] = {
    SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA, SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA,
    SPA_VIDEO_FORMAT_xRGB, SPA_VIDEO_FORMAT_ARGB, SPA_VIDEO_FORMAT_xBGR, SPA_VIDEO_FORMAT_ABGR,
    SPA_VIDEO_FORMAT_RGB,  SPA_VIDEO_FORMAT_BGR};

void InitPipeWireOnce() {
  static std::once_flag once;
  std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

}  // namespace

std::optional<PixelLayout> LayoutOfVideoFormat(uint32_t spa_format) {
  switch (spa_format) {
    case SPA_VIDEO_FORMAT_BGRx:
    case SPA_VIDEO_FORMAT_BGRA:
      return PixelLayout{4, 2, 1, 0};
    case SPA_VIDEO_FORMAT_RGBx:
    case SPA_VIDEO_FORMAT_RGBA:
      return PixelLayout{4, 0, 1, 2};
    case SPA_VIDEO_FORMAT_xRGB:
    case SPA_VIDEO_FORMAT_ARGB:
      return PixelLayout{4, 1, 2, 3};
    case SPA_VIDEO_FORMAT_xBGR:
    case SPA_VIDEO_FORMAT_ABGR:
      return PixelLayout{4, 3, 2, 1};
    case SPA_VIDEO_FORMAT_RGB:
      return PixelLayout{3, 0, 1, 2};
    case SPA_VIDEO_FORMAT_BGR:
      return PixelLayout{3, 2, 1, 0};
    default:
      return std::nullopt;
  }
}

// PipeWire's objects, all touched only with the thread loop locked or on
// its thread.
struct StreamFrames::Loop {
  StreamFrames* owner = nullptr;
  pw_thread_loop* thread = nullptr;
  pw_context* context = nullptr;
  pw_core* core = nullptr;
  pw_stream* stream = nullptr;
  spa_hook core_listener{};
  spa_hook stream_listener{};
  uint32_t width = 0;
  uint32_t height = 0;
  std::optional<PixelLayout> layout;

  void MarkBroken() {
    std::lock_guard lock(owner->mutex_);
    owner->broken_ = true;
    owner->arrived_.notify_all();
  }

  void OnFormat(const spa_pod* param) {
    spa_video_info_raw info{};
    uint32_t media_type = 0, media_subtype = 0;
    if (spa_format_parse(param, &media_type, &media_subtype) < 0 ||
        media_type != SPA_MEDIA_TYPE_video || media_subtype != SPA_MEDIA_SUBTYPE_raw ||
        spa_format_video_raw_parse(param, &info) < 0) {
      return;
    }
    width = info.size.width;
    height = info.size.height;
    layout = LayoutOfVideoFormat(info.format);

    uint8_t buffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
    const spa_pod* params[3];
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
    params[1] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
        SPA_POD_Id(SPA_META_Header), SPA_PARAM_META_size, SPA_POD_Int(kHeaderMetaSize)));
    params[2] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
        SPA_POD_Id(SPA_META_Cursor), SPA_PARAM_META_size,
        SPA_POD_CHOICE_RANGE_Int(CursorMetaSize(384), CursorMetaSize(1), CursorMetaSize(1024))));
    pw_stream_update_params(stream, params, 3);
  }

  void TakeCursor(spa_buffer* buffer) {
    auto* cursor = static_cast<spa_meta_cursor*>(
        spa_buffer_find_meta_data(buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)));
    if (cursor == nullptr || !spa_meta_cursor_is_valid(cursor)) return;
    std::lock_guard lock(owner->mutex_);
    owner->cursor_ =
        CursorSample{{cursor->position.x, cursor->position.y}, ++owner->cursor_reports_};
    owner->arrived_.notify_all();
  }

  void TakeFrame(spa_buffer* buffer) {
    if (!layout || buffer->n_datas < 1) return;
    const spa_data& data = buffer->datas[0];
    if (data.data == nullptr || data.chunk == nullptr || data.chunk->size == 0 ||
        (data.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) != 0) {
      return;  // a report of the cursor alone, or a frame not to be used
    }
    auto* header = static_cast<spa_meta_header*>(
        spa_buffer_find_meta_data(buffer, SPA_META_Header, sizeof(spa_meta_header)));
    if (header != nullptr && (header->flags & SPA_META_HEADER_FLAG_CORRUPTED) != 0) return;
    const uint32_t row = width * layout->bytes_per_pixel;
    const uint32_t stride =
        data.chunk->stride > 0 ? static_cast<uint32_t>(data.chunk->stride) : row;
    const uint32_t offset = data.chunk->offset % std::max<uint32_t>(data.maxsize, 1);
    if (stride < row || uint64_t{offset} + uint64_t{stride} * height > data.maxsize) return;
    const auto* source = static_cast<const uint8_t*>(data.data) + offset;

    std::lock_guard lock(owner->mutex_);
    StreamFrame& frame = owner->frame_ ? *owner->frame_ : owner->frame_.emplace();
    frame.width = width;
    frame.height = height;
    frame.stride = row;
    frame.layout = *layout;
    frame.bytes.resize(size_t{row} * height);
    for (uint32_t y = 0; y < height; ++y) {
      std::memcpy(frame.bytes.data() + size_t{y} * row, source + size_t{y} * stride, row);
    }
    ++owner->frames_;
    owner->arrived_.notify_all();
  }

  void OnProcess() {
    // Only the newest of the buffers waiting counts.
    pw_buffer* newest = nullptr;
    while (pw_buffer* next = pw_stream_dequeue_buffer(stream)) {
      if (newest != nullptr) {
        TakeCursor(newest->buffer);
        pw_stream_queue_buffer(stream, newest);
      }
      newest = next;
    }
    if (newest == nullptr) return;
    TakeCursor(newest->buffer);
    TakeFrame(newest->buffer);
    pw_stream_queue_buffer(stream, newest);
  }
};

namespace {

StreamFrames::Loop* LoopOf(void* data) { return static_cast<StreamFrames::Loop*>(data); }

const pw_core_events kCoreEvents = [] {
  pw_core_events events{};
  events.version = PW_VERSION_CORE_EVENTS;
  events.error = [](void* data, uint32_t id, int, int, const char*) {
    if (id == PW_ID_CORE) LoopOf(data)->MarkBroken();
  };
  return events;
}();

const pw_stream_events kStreamEvents = [] {
  pw_stream_events events{};
  events.version = PW_VERSION_STREAM_EVENTS;
  events.state_changed = [](void* data, pw_stream_state, pw_stream_state state, const char*) {
    if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED) {
      LoopOf(data)->MarkBroken();
    }
  };
  events.param_changed = [](void* data, uint32_t id, const spa_pod* param) {
    if (id == SPA_PARAM_Format && param != nullptr) LoopOf(data)->OnFormat(param);
  };
  events.process = [](void* data) { LoopOf(data)->OnProcess(); };
  return events;
}();

Error NoPipeWireError(const char* what) {
  return {ErrorCause::kScreenNotRead, std::string("PipeWire: ") + what};
}

}  // namespace

Result<std::unique_ptr<StreamFrames>> StreamFrames::Open(int remote_fd, uint32_t node) {
  InitPipeWireOnce();
  std::unique_ptr<StreamFrames> frames(new StreamFrames());
  frames->loop_ = std::make_unique<Loop>();
  Loop& loop = *frames->loop_;
  loop.owner = frames.get();
  loop.thread = pw_thread_loop_new("dotweaver-screen", nullptr);
  if (loop.thread == nullptr) {
    if (remote_fd >= 0) close(remote_fd);
    return NoPipeWireError("cannot make a thread loop");
  }
  loop.context = pw_context_new(pw_thread_loop_get_loop(loop.thread), nullptr, 0);
  if (loop.context == nullptr || pw_thread_loop_start(loop.thread) < 0) {
    if (remote_fd >= 0) close(remote_fd);
    return NoPipeWireError("cannot start");
  }
  pw_thread_loop_lock(loop.thread);
  loop.core = remote_fd >= 0 ? pw_context_connect_fd(loop.context, remote_fd, nullptr, 0)
                             : pw_context_connect(loop.context, nullptr, 0);
  if (loop.core == nullptr) {
    pw_thread_loop_unlock(loop.thread);
    return NoPipeWireError("cannot connect");
  }
  pw_core_add_listener(loop.core, &loop.core_listener, &kCoreEvents, &loop);
  loop.stream = pw_stream_new(loop.core, "dotweaver-screen",
                              pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                                "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
  if (loop.stream == nullptr) {
    pw_thread_loop_unlock(loop.thread);
    return NoPipeWireError("cannot make a stream");
  }
  pw_stream_add_listener(loop.stream, &loop.stream_listener, &kStreamEvents, &loop);

  uint8_t buffer[1024];
  spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
  spa_pod_frame object{}, choice{};
  spa_pod_builder_push_object(&builder, &object, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
  spa_pod_builder_add(&builder, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video),
                      SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), 0);
  spa_pod_builder_prop(&builder, SPA_FORMAT_VIDEO_format, 0);
  spa_pod_builder_push_choice(&builder, &choice, SPA_CHOICE_Enum, 0);
  spa_pod_builder_id(&builder, kOfferedFormats[0]);  // the default
  for (uint32_t format : kOfferedFormats) spa_pod_builder_id(&builder, format);
  spa_pod_builder_pop(&builder, &choice);
  const spa_rectangle size_default{1280, 1024}, size_min{1, 1}, size_max{16384, 16384};
  const spa_fraction rate_default{30, 1}, rate_min{0, 1}, rate_max{1000, 1};
  spa_pod_builder_add(&builder, SPA_FORMAT_VIDEO_size,
                      SPA_POD_CHOICE_RANGE_Rectangle(&size_default, &size_min, &size_max),
                      SPA_FORMAT_VIDEO_framerate,
                      SPA_POD_CHOICE_RANGE_Fraction(&rate_default, &rate_min, &rate_max), 0);
  const spa_pod* params[1] = {static_cast<const spa_pod*>(spa_pod_builder_pop(&builder, &object))};
  const int connected = pw_stream_connect(
      loop.stream, PW_DIRECTION_INPUT, node,
      static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), params,
      1);
  pw_thread_loop_unlock(loop.thread);
  if (connected < 0) return NoPipeWireError("cannot connect the stream");
  return frames;
}

StreamFrames::~StreamFrames() {
  if (!loop_ || loop_->thread == nullptr) return;
  pw_thread_loop_stop(loop_->thread);
  if (loop_->stream != nullptr) pw_stream_destroy(loop_->stream);
  if (loop_->core != nullptr) pw_core_disconnect(loop_->core);
  if (loop_->context != nullptr) pw_context_destroy(loop_->context);
  pw_thread_loop_destroy(loop_->thread);
}

bool StreamFrames::WithLatest(std::chrono::milliseconds wait,
                              const std::function<void(const StreamFrame&)>& use) {
  std::unique_lock lock(mutex_);
  const uint64_t before = frames_;
  arrived_.wait_for(lock, wait, [&] { return frames_ != before || broken_; });
  if (!frame_) return false;
  use(*frame_);
  return true;
}

bool StreamFrames::WaitFirstFrame(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, wait, [&] { return frame_.has_value() || broken_; }) &&
         frame_.has_value();
}

std::optional<CursorSample> StreamFrames::Cursor() {
  std::lock_guard lock(mutex_);
  return cursor_;
}

std::optional<CursorSample> StreamFrames::WaitCursorAfter(uint64_t after,
                                                          std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  arrived_.wait_for(lock, wait, [&] { return cursor_reports_ > after || broken_; });
  if (cursor_reports_ <= after) return std::nullopt;
  return cursor_;
}

bool StreamFrames::Broken() {
  std::lock_guard lock(mutex_);
  return broken_;
}

}  // namespace dotweaver::platform

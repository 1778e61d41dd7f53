#include "wayland_probe.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "xdg_shell_protocol.h"

namespace dotweaver::platform::testing {

struct WaylandProbe::State {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  xdg_wm_base* wm_base = nullptr;
  wl_surface* surface = nullptr;
  xdg_surface* shell_surface = nullptr;
  xdg_toplevel* toplevel = nullptr;
  wl_buffer* buffer = nullptr;
  wl_pointer* pointer = nullptr;
  wl_keyboard* keyboard = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  bool configured = false;
  double x = 0;
  double y = 0;
  std::vector<PointerEvent> pointer_events;
  int key_presses = 0;
};

namespace {

using State = WaylandProbe::State;

void Record(State* s, PointerEvent::Kind kind) { s->pointer_events.push_back({kind, s->x, s->y}); }

wl_pointer_listener PointerListener() {
  wl_pointer_listener l{};
  l.enter = [](void* data, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t x, wl_fixed_t y) {
    auto* s = static_cast<State*>(data);
    s->x = wl_fixed_to_double(x);
    s->y = wl_fixed_to_double(y);
    Record(s, PointerEvent::Kind::kMotion);
  };
  l.leave = [](void*, wl_pointer*, uint32_t, wl_surface*) {};
  l.motion = [](void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto* s = static_cast<State*>(data);
    s->x = wl_fixed_to_double(x);
    s->y = wl_fixed_to_double(y);
    Record(s, PointerEvent::Kind::kMotion);
  };
  l.button = [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t state) {
    Record(static_cast<State*>(data), state == WL_POINTER_BUTTON_STATE_PRESSED
                                          ? PointerEvent::Kind::kPress
                                          : PointerEvent::Kind::kRelease);
  };
  l.axis = [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {};
  l.frame = [](void*, wl_pointer*) {};
  l.axis_source = [](void*, wl_pointer*, uint32_t) {};
  l.axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {};
  l.axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {};
  return l;
}
const wl_pointer_listener kPointerListener = PointerListener();

wl_keyboard_listener KeyboardListener() {
  wl_keyboard_listener l{};
  l.keymap = [](void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); };
  l.enter = [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {};
  l.leave = [](void*, wl_keyboard*, uint32_t, wl_surface*) {};
  l.key = [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t state) {
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) ++static_cast<State*>(data)->key_presses;
  };
  l.modifiers = [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {};
  l.repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {};
  return l;
}
const wl_keyboard_listener kKeyboardListener = KeyboardListener();

void OnCapabilities(void* data, wl_seat* seat, uint32_t caps) {
  auto* s = static_cast<State*>(data);
  if ((caps & WL_SEAT_CAPABILITY_POINTER) && s->pointer == nullptr) {
    s->pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(s->pointer, &kPointerListener, s);
  }
  if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) && s->keyboard == nullptr) {
    s->keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(s->keyboard, &kKeyboardListener, s);
  } else if (!(caps & WL_SEAT_CAPABILITY_KEYBOARD) && s->keyboard != nullptr) {
    wl_keyboard_release(s->keyboard);
    s->keyboard = nullptr;
  }
}
void OnSeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener = {OnCapabilities, OnSeatName};

void OnPing(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener = {OnPing};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
  auto* s = static_cast<State*>(data);
  const std::string_view it(interface);
  if (it == wl_compositor_interface.name) {
    s->compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (it == wl_shm_interface.name) {
    s->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (it == wl_seat_interface.name && s->seat == nullptr) {
    s->seat = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, version < 5 ? version : 5));
    wl_seat_add_listener(s->seat, &kSeatListener, s);
  } else if (it == xdg_wm_base_interface.name) {
    s->wm_base =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    xdg_wm_base_add_listener(s->wm_base, &kWmBaseListener, s);
  }
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnSurfaceConfigure(void* data, xdg_surface* surface, uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  static_cast<State*>(data)->configured = true;
}
const xdg_surface_listener kSurfaceListener = {OnSurfaceConfigure};

void OnToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
  auto* s = static_cast<State*>(data);
  if (width > 0 && height > 0) {
    s->width = width;
    s->height = height;
  }
}
xdg_toplevel_listener ToplevelListener() {
  xdg_toplevel_listener l{};
  l.configure = OnToplevelConfigure;
  l.close = [](void*, xdg_toplevel*) {};
  return l;
}
const xdg_toplevel_listener kToplevelListener = ToplevelListener();

// A buffer of the surface's size showing the probe's pattern.
wl_buffer* WhiteBuffer(State& s) {
  const int32_t stride = s.width * 4;
  const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(s.height);
  const int fd = memfd_create("dotweaver-probe", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  auto* words = static_cast<uint32_t*>(pixels);
  for (int32_t y = 0; y < s.height; ++y) {
    for (int32_t x = 0; x < s.width; ++x) {
      const ScreenColour c = WaylandProbe::ColourAt(x, y);
      words[y * s.width + x] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
  }
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(s.shm, fd, static_cast<int32_t>(size));
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, s.width, s.height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

}  // namespace

std::unique_ptr<WaylandProbe> WaylandProbe::Show() {
  auto state = std::make_unique<State>();
  State& s = *state;
  s.display = wl_display_connect(nullptr);
  if (s.display == nullptr) {
    ADD_FAILURE() << "the probe cannot connect to the Wayland display";
    return nullptr;
  }
  std::unique_ptr<WaylandProbe> probe(new WaylandProbe(std::move(state)));
  s.registry = wl_display_get_registry(s.display);
  wl_registry_add_listener(s.registry, &kRegistryListener, &s);
  wl_display_roundtrip(s.display);
  wl_display_roundtrip(s.display);
  if (s.compositor == nullptr || s.shm == nullptr || s.wm_base == nullptr || s.seat == nullptr) {
    ADD_FAILURE() << "the compositor lacks a global the probe needs";
    return nullptr;
  }
  s.surface = wl_compositor_create_surface(s.compositor);
  s.shell_surface = xdg_wm_base_get_xdg_surface(s.wm_base, s.surface);
  xdg_surface_add_listener(s.shell_surface, &kSurfaceListener, &s);
  s.toplevel = xdg_surface_get_toplevel(s.shell_surface);
  xdg_toplevel_add_listener(s.toplevel, &kToplevelListener, &s);
  xdg_toplevel_set_fullscreen(s.toplevel, nullptr);
  wl_surface_commit(s.surface);
  // sway leaves the size of a surface with no content to the client, and
  // makes it fill the output once it is mapped: a small buffer first, then
  // one of the size given.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!s.configured && std::chrono::steady_clock::now() < deadline) {
    if (wl_display_roundtrip(s.display) < 0) break;
  }
  const bool sized = s.width > 0;
  if (!sized) {
    s.width = s.height = 64;
  }
  s.buffer = WhiteBuffer(s);
  if (s.buffer == nullptr) {
    ADD_FAILURE() << "the probe cannot make its buffer";
    return nullptr;
  }
  wl_surface_attach(s.surface, s.buffer, 0, 0);
  wl_surface_damage(s.surface, 0, 0, s.width, s.height);
  wl_surface_commit(s.surface);
  if (!sized) {
    while (s.width == 64 && std::chrono::steady_clock::now() < deadline) {
      if (wl_display_roundtrip(s.display) < 0) break;
    }
    if (s.width == 64) {
      ADD_FAILURE() << "the probe's surface was never given a size";
      return nullptr;
    }
    wl_buffer_destroy(s.buffer);
    s.buffer = WhiteBuffer(s);
    wl_surface_attach(s.surface, s.buffer, 0, 0);
    wl_surface_damage(s.surface, 0, 0, s.width, s.height);
    wl_surface_commit(s.surface);
  }
  wl_display_roundtrip(s.display);
  return probe;
}

WaylandProbe::WaylandProbe(std::unique_ptr<State> state) : state_(std::move(state)) {}

WaylandProbe::~WaylandProbe() {
  State& s = *state_;
  if (s.display == nullptr) return;
  if (s.pointer != nullptr) wl_pointer_release(s.pointer);
  if (s.keyboard != nullptr) wl_keyboard_release(s.keyboard);
  if (s.toplevel != nullptr) xdg_toplevel_destroy(s.toplevel);
  if (s.shell_surface != nullptr) xdg_surface_destroy(s.shell_surface);
  if (s.surface != nullptr) wl_surface_destroy(s.surface);
  if (s.buffer != nullptr) wl_buffer_destroy(s.buffer);
  if (s.wm_base != nullptr) xdg_wm_base_destroy(s.wm_base);
  if (s.seat != nullptr) wl_seat_release(s.seat);
  if (s.shm != nullptr) wl_shm_destroy(s.shm);
  if (s.compositor != nullptr) wl_compositor_destroy(s.compositor);
  if (s.registry != nullptr) wl_registry_destroy(s.registry);
  wl_display_roundtrip(s.display);
  wl_display_disconnect(s.display);
}

void WaylandProbe::Pump() { wl_display_roundtrip(state_->display); }

int WaylandProbe::AwaitKeyPresses(int count, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    Pump();
    if (state_->key_presses >= count || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return state_->key_presses;
}

std::vector<PointerEvent>& WaylandProbe::pointer_events() { return state_->pointer_events; }

ScreenPoint WaylandProbe::pointer() const {
  return {static_cast<int32_t>(state_->x), static_cast<int32_t>(state_->y)};
}

int WaylandProbe::key_presses() const { return state_->key_presses; }

}  // namespace dotweaver::platform::testing

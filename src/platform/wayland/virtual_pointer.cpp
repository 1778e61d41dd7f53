#include "platform/wayland/virtual_pointer.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "virtual_pointer_protocol.h"

namespace dotweaver::platform {

namespace {

// The globals of the registry this program binds.
struct Globals {
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t /*version*/) {
  auto* globals = static_cast<Globals*>(data);
  if (globals->manager == nullptr &&
      std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Event time stamps: milliseconds of a monotonic clock, wrapping.
uint32_t Now() {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

std::string DisplayName() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name != nullptr ? name : "wayland-0";
}

// The manager offered by `display`, bound; null when there is none.
zwlr_virtual_pointer_manager_v1* BindManager(wl_display* display) {
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  return globals.manager;
}

}  // namespace

Result<std::unique_ptr<VirtualPointer>> VirtualPointer::Open() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return Error{ErrorCause::kNoDisplay,
                 "Не удалось подключиться к экрану Wayland «" + DisplayName() + "»."};
  }
  zwlr_virtual_pointer_manager_v1* manager = BindManager(display);
  if (manager == nullptr) {
    wl_display_disconnect(display);
    return Error{
        ErrorCause::kNoSyntheticInput,
        "Экран Wayland «" + DisplayName() + "» не даёт программам виртуального указателя мыши."};
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, nullptr);
  if (wl_display_roundtrip(display) < 0) {
    wl_display_disconnect(display);
    return Error{ErrorCause::kNoSyntheticInput,
                 "Экран Wayland «" + DisplayName() + "» отказал в виртуальном указателе мыши."};
  }
  return std::unique_ptr<VirtualPointer>(new VirtualPointer(display, manager, pointer));
}

bool VirtualPointer::Offered() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  zwlr_virtual_pointer_manager_v1* manager = BindManager(display);
  const bool offered = manager != nullptr;
  if (manager != nullptr) zwlr_virtual_pointer_manager_v1_destroy(manager);
  wl_display_disconnect(display);
  return offered;
}

VirtualPointer::VirtualPointer(wl_display* display, zwlr_virtual_pointer_manager_v1* manager,
                               zwlr_virtual_pointer_v1* pointer)
    : display_(display), manager_(manager), pointer_(pointer) {}

VirtualPointer::~VirtualPointer() {
  zwlr_virtual_pointer_v1_destroy(pointer_);
  zwlr_virtual_pointer_manager_v1_destroy(manager_);
  wl_display_roundtrip(display_);
  wl_display_disconnect(display_);
}

bool VirtualPointer::FrameAndConfirm() {
  zwlr_virtual_pointer_v1_frame(pointer_);
  return wl_display_roundtrip(display_) >= 0;
}

bool VirtualPointer::MoveTo(uint32_t x, uint32_t y, uint32_t x_extent, uint32_t y_extent) {
  zwlr_virtual_pointer_v1_motion_absolute(pointer_, Now(), x, y, x_extent, y_extent);
  return FrameAndConfirm();
}

bool VirtualPointer::LeftButton(bool down) {
  zwlr_virtual_pointer_v1_button(
      pointer_, Now(), BTN_LEFT,
      down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  return FrameAndConfirm();
}

}  // namespace dotweaver::platform

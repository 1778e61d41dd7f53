// Placeholder until the pointer actions land.
#include "core/pointer_actions.h"

namespace dotweaver {
void ClickAt(platform::InputBackend&, int32_t, int32_t) {}
void DragVertical(platform::InputBackend&, int32_t, int32_t, int32_t) {}
void PinCursor(platform::InputBackend&, int32_t, int32_t) {}
void ReleaseCursor(platform::InputBackend&) {}
}  // namespace dotweaver

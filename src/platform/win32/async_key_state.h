#pragma once

#include <cstdint>

namespace dotweaver::platform {

// Whether a key is held, from GetAsyncKeyState's readings taken as their 16
// bits: bit 15 says the key is down now, bit 0 that it went down since the
// previous reading. 0x8001, a key just pressed and still down, is held at
// once. Any other first reading is checked by a second one taken straight
// after it, and the key counts as held only when that says 0x8000: down, and
// not pressed anew in between. So a key tapped between two polls (0x0001)
// and a key released and pressed again between the two readings do not
// count until a later poll sees them steady.
//
// `read` takes one reading; it is called once or twice.
template <typename Read>
bool KeyHeldByAsyncState(Read read) {
  if (static_cast<uint16_t>(read()) == 0x8001) return true;
  return static_cast<uint16_t>(read()) == 0x8000;
}

}  // namespace dotweaver::platform

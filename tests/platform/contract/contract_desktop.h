#pragma once

#include <chrono>
#include <memory>

#include "base/result.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

// The contract every desktop backend keeps, written once and run by each
// backend's test binary (pointer_contract_test.cpp, screen_contract_test.cpp).
// A binary that runs a suite defines the functions below for its backend: the
// adapter between the contract's table and that desktop.
namespace dotweaver::platform::contract {

// A backend on its desktop, with a way to see the pointer that does not go
// through the backend where the desktop has one.
class PointerDesktop {
 public:
  virtual ~PointerDesktop() = default;
  virtual InputBackend& input() = 0;
  // Puts the pointer on `point` (screen coordinates) before a test.
  virtual void PlacePointer(ScreenPoint point) = 0;
  // Where the desktop shows the pointer now, in screen coordinates.
  virtual ScreenPoint Pointer() = 0;
  // ConfinePointer taking this long means it waited out a confirmation: the
  // point it reached went unrecognised.
  virtual std::chrono::milliseconds confirm_timeout() const = 0;
};

// The primary screen the binary's tests run on, with its top-left corner at
// screen (0, 0): fixed by the virtual screen they start (with_xvfb, wine's
// under it, with_sway's output).
ScreenSize ContractScreen();

// The backend for one test; null with a test failure when it cannot be had.
std::unique_ptr<PointerDesktop> OpenPointerDesktop();

// The backend's screen reader with screen (0, 0) at window-system pixel
// `origin`.
Result<std::unique_ptr<ScreenReader>> OpenContractReader(ScreenPoint origin);

}  // namespace dotweaver::platform::contract

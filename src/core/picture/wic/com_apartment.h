#pragma once

#include <windows.h>

namespace dotweaver {

// COM for the calling thread for as long as it lives, whether or not the
// thread had it already: a thread without COM gets a single-threaded
// apartment, released again at the end; a thread already in either kind of
// apartment keeps it (its own CoInitializeEx is merely balanced).
class ComApartment {
 public:
  ComApartment() : initialised_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(initialised_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  // False when COM cannot be used on this thread at all.
  bool usable() const { return SUCCEEDED(initialised_) || initialised_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT initialised_;
};

}  // namespace dotweaver

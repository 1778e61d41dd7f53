#pragma once

#include <memory>
#include <utility>

#include "base/result.h"

namespace dotweaver::platform {

// A backend opened as its own class, handed on as the interface the program
// sees (`Interface`, a base of `Concrete`); a failure passes through as it
// came.
template <typename Interface, typename Concrete>
Result<std::unique_ptr<Interface>> OpenedAs(Result<std::unique_ptr<Concrete>> opened) {
  if (!opened) return opened.error();
  return std::unique_ptr<Interface>(std::move(opened).value());
}

}  // namespace dotweaver::platform

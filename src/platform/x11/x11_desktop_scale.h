#pragma once

#include <cstdint>

namespace dotweaver::platform {

// The scale an X desktop asks its programs to draw at: the Xft.dpi resource
// of `resource_manager` (the RESOURCE_MANAGER text of the root window, as
// XResourceManagerString gives it; may be null) over 96, in thousandths,
// rounded, at most 4000. 1000 when the resource is absent or no positive
// number. Qt and the desktops' settings daemons read the same value.
int32_t ScaleFromXftDpi(const char* resource_manager);

}  // namespace dotweaver::platform

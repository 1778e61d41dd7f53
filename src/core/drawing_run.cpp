// Placeholder until the drawing run lands.
#include "core/drawing_run.h"

namespace dotweaver {
void RunDrawingPass(const PictureModel&, RunControl&, PassPoints&, PassWindows&, platform::InputBackend&) {}
std::string ProgressText(int32_t, int32_t) { return {}; }
}  // namespace dotweaver

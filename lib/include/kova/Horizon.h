// The horizon angle a run takes when none is given [degrees], the engine's
// own: the sun below it counts as night.
#pragma once

namespace kova {

extern const double defaultHorizon;

}  // namespace kova

// The kova library: weather stations' hourly files run to their reports,
// or computed to their stored values, by the engine of the kova program.
#pragma once

#include "kova/Arrays.h"
#include "kova/Compute.h"
#include "kova/Errors.h"
#include "kova/Horizon.h"
#include "kova/PcText.h"
#include "kova/Run.h"
#include "kova/Site.h"
#include "kova/Version.h"

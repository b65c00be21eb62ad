// The hours and days of a computation as numpy structured arrays: one record
// per report line, its fields the output columns (report/OutputColumns.h) in
// their order, the numbers float32 holding the stored singles, the date and
// time texts numpy str fields as wide as the longest text of the file.
#pragma once

#include <pybind11/numpy.h>

#include "kova/Compute.h"

namespace kova::python {

// Fills the two arrays from the values. Called with the GIL held; the
// copying itself is done without it.
pybind11::array hourlyRecords(const StationValues& values);
pybind11::array dailyRecords(const StationValues& values);

}  // namespace kova::python

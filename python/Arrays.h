// kova._kova._compute_arrays: the station model over numpy arrays, for
// kova.compute_arrays, which checks and broadcasts the arguments.
#pragma once

#include <pybind11/pybind11.h>

#include "kova/Arrays.h"

namespace kova::python {

void defineArrays(pybind11::module_& m);

// Sets kova.KovaError for the failure, with its station, hour and field.
void raiseArrayFailure(const ArrayFailure& failure);

}  // namespace kova::python

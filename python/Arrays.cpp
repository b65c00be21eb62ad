/*
 * Runs the station model over numpy arrays without copying the input. computeArraysOf describes
 * each input array to the library as a pointer with strides, makes the result arrays, and has the
 * library write straight into them while the GIL is released. Work on Python objects, such as
 * making an array or taking its data pointer, therefore comes before or after that stretch. When
 * days are asked for, dailyArrays turns the stations' lists of closed days, which may differ in
 * length, into full rectangles. A failed computation leaves as a C++ exception, for which
 * raiseArrayFailure sets the Python error.
 */
#include "python/Arrays.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <pybind11/numpy.h>

#include "kova/Arrays.h"

namespace py = pybind11;

namespace kova::python {
namespace {

// A float32, float64, int64 or int32 array of one or two dimensions as a grid, without a
// copy: its strides in elements (a one-dimensional array is one station's
// hours, or one value of each station when `byStation`). The caller gives
// aligned arrays in the machine's byte order.
NumberGrid gridOf(const py::array& array, bool byStation) {
    // The grid borrows the array's buffer and holds no reference to it, so the array must outlive
    // the grid; in computeArraysOf the two dicts keep their arrays alive through the call. One of
    // the four pointers is set, by the element type.
    NumberGrid grid;
    const py::dtype kind = array.dtype();
    const auto size = static_cast<py::ssize_t>(kind.itemsize());
    if (kind.kind() == 'f' && size == 4) {
        grid.singles = static_cast<const float*>(array.data());
    } else if (kind.kind() == 'f' && size == 8) {
        grid.doubles = static_cast<const double*>(array.data());
    } else if (kind.kind() == 'i' && size == 8) {
        grid.integers = static_cast<const std::int64_t*>(array.data());
    } else if (kind.kind() == 'i' && size == 4) {
        grid.integers32 = static_cast<const std::int32_t*>(array.data());
    } else {
        // Unsigned, boolean and half-precision arrays end here too, since both the kind and the
        // item size must match.
        throw py::type_error("float32, float64, int64 or int32 expected, not " + py::str(static_cast<const py::handle&>(kind)).cast<std::string>());
    }
    if (array.ndim() == 2) {
        // numpy counts strides in bytes, the grid in elements: a packed float64 array of 3
        // stations x 24 hours has strides 192 and 8, which become 24 and 1. An axis made by
        // broadcasting has stride 0 and stays 0, so one value serves the whole axis.
        grid.stationStride = array.strides(0) / size;
        grid.hourStride = array.strides(1) / size;
    } else if (array.ndim() == 1) {
        (byStation ? grid.stationStride : grid.hourStride) = array.strides(0) / size;
    } else {
        throw py::value_error("an array of one or two dimensions expected");
    }
    return grid;
}

py::array_t<float> singles(std::size_t stations, std::size_t hours) {
    // The memory comes uninitialised and in row order; station s, hour h is element s * hours + h.
    return py::array_t<float>({static_cast<py::ssize_t>(stations), static_cast<py::ssize_t>(hours)});
}

// The closed days as stations x days arrays, NaN (and 0 hours) after a
// station's last day.
py::dict dailyArrays(const std::vector<std::vector<ArrayDay>>& days, const char* evapotranspiration) {
    // The longest station sets the width. With 3 days for the first station and 1 for the second
    // the arrays are 2 x 3, and the second's elements 4 and 5 are padding. Without any closed day
    // the width is 0.
    std::size_t most = 0;
    for (const std::vector<ArrayDay>& station : days) most = std::max(most, station.size());
    const std::size_t stations = days.size();
    // The order must match that of `values` below: name i and value i are joined by position
    // alone.
    const char* names[] = {"doy",     "rs_mjm2", "tx_c",   "tn_c",    "u2_ms",  "td_c",
                           "rn_mjm2", "g_mjm2",  "h_mjm2", "le_mjm2", evapotranspiration};
    std::vector<py::array_t<float>> columns;
    for (std::size_t i = 0; i < std::size(names); ++i) columns.push_back(singles(stations, most));
    py::array_t<std::int32_t> hours({static_cast<py::ssize_t>(stations), static_cast<py::ssize_t>(most)});
    py::array_t<std::int64_t> count(static_cast<py::ssize_t>(stations));
    // The raw pointers are taken while the GIL is held; the loop below then touches only plain
    // memory and the C++ days.
    std::vector<float*> to;
    for (py::array_t<float>& column : columns) to.push_back(column.mutable_data());
    std::int32_t* hoursTo = hours.mutable_data();
    std::int64_t* countTo = count.mutable_data();
    {
        py::gil_scoped_release release;
        constexpr float none = std::numeric_limits<float>::quiet_NaN();
        for (std::size_t s = 0; s < stations; ++s) {
            // The true number of days, by which a reader tells padding from a day whose values are
            // NaN.
            countTo[s] = static_cast<std::int64_t>(days[s].size());
            for (std::size_t d = 0; d < most; ++d) {
                const std::size_t at = s * most + d;
                if (d < days[s].size()) {
                    const ArrayDay& day = days[s][d];
                    const float values[] = {day.doy, day.rs, day.tx, day.tn, day.u2, day.td,
                                            day.rn,  day.g,  day.h,  day.le, day.eto};
                    for (std::size_t i = 0; i < std::size(names); ++i) to[i][at] = values[i];
                    hoursTo[at] = static_cast<std::int32_t>(day.hours);
                } else {
                    for (float* column : to) column[at] = none;
                    hoursTo[at] = 0;
                }
            }
        }
    }
    py::dict daily;
    for (std::size_t i = 0; i < std::size(names); ++i) daily[names[i]] = columns[i];
    daily["hours"] = hours;
    daily["days"] = count;
    return daily;
}

// The grids are float32, float64, int64 or int32 arrays of stations x hours (or of
// stations, for the site), broadcast by the caller; the outputs are made
// here, stations x hours.
py::dict computeArraysOf(std::size_t stations, std::size_t hours, const py::dict& series, const py::dict& sites,
                         double horizon, bool daily, unsigned threads, const std::string& reference) {
    ArrayInput input;
    input.stations = stations;
    input.hours = hours;
    input.rs = gridOf(series["rs"], false);
    input.t = gridOf(series["t"], false);
    input.u = gridOf(series["u"], false);
    input.td = gridOf(series["td"], false);
    input.doy = gridOf(series["doy"], false);
    input.hour = gridOf(series["hour"], false);
    input.latitude = gridOf(sites["latitude"], true);
    input.longitude = gridOf(sites["longitude"], true);
    input.elevation = gridOf(sites["elevation"], true);
    input.utcOffset = gridOf(sites["utc_offset"], true);
    input.horizon = horizon;
    input.reference = reference;
    input.daily = daily;
    input.threads = threads;

    py::array_t<float> rn = singles(stations, hours), g = singles(stations, hours), h = singles(stations, hours),
                       le = singles(stations, hours), eto = singles(stations, hours);
    // The order here is that of ArrayOutput's members.
    const ArrayOutput output{rn.mutable_data(), g.mutable_data(), h.mutable_data(), le.mutable_data(),
                             eto.mutable_data()};
    std::vector<std::vector<ArrayDay>> days;
    {
        // If computeArrays throws, leaving this block takes the GIL back before the exception
        // reaches pybind11, which needs it to set the Python error.
        py::gil_scoped_release release;
        days = computeArrays(input, output);
    }
    py::dict result;
    result["rn_wm2"] = rn;
    result["g_wm2"] = g;
    result["h_wm2"] = h;
    result["le_wm2"] = le;
    // The tall reference's column is named for it, as in the tidy files.
    const char* evapotranspiration = reference == "tall" ? "etr_mm" : "eto_mm";
    result[evapotranspiration] = eto;
    if (daily) result["daily"] = dailyArrays(days, evapotranspiration);
    return result;
}

}  // namespace

void defineArrays(py::module_& m) {
    // No argument has a default, so the Python caller must give all eight.
    m.def("_compute_arrays", &computeArraysOf, py::arg("stations"), py::arg("hours"), py::arg("series"),
          py::arg("sites"), py::arg("horizon"), py::arg("daily"), py::arg("threads"),
          py::arg("reference"));
}

void raiseArrayFailure(const ArrayFailure& failure) {
    const ArrayError& error = failure.error();
    const py::object kovaError = py::module_::import("kova").attr("KovaError");
    const py::object raised =
        kovaError(error.number, error.message, py::arg("station") = error.station,
                  py::arg("hour") = error.hour ? py::object(py::int_(*error.hour)) : py::object(py::none()),
                  py::arg("field") = error.field.empty() ? py::object(py::none()) : py::object(py::str(error.field)));
    PyErr_SetObject(kovaError.ptr(), raised.ptr());
}

}  // namespace kova::python

// kova._kova: the library's calls with Python's types. The work is done by
// the library with the GIL released; here only arguments and results change
// their form, and the library's exceptions become Python's own.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include "kova/kova.h"
#include "python/Arrays.h"
#include "python/Records.h"

namespace py = pybind11;

namespace kova::python {
namespace {

// A file name as Python names files (os.fsdecode): bytes that are no UTF-8
// kept as surrogate escapes, so that the name opens the same file again.
py::str fileName(const std::string& name) {
    // A null result means that Python has already set an error, which is thrown on. Otherwise the
    // new reference is handed to the str without another count. On a POSIX system with UTF-8 file
    // names a lone byte E9 becomes U+DCE9, which encodes back to E9.
    PyObject* text = PyUnicode_DecodeFSDefaultAndSize(name.data(), static_cast<Py_ssize_t>(name.size()));
    if (text == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(text);
}

// The time between two looks at Python's signals while the library works.
constexpr std::chrono::milliseconds signalLook{20};

// `work(stop)` done by the library on a thread of its own, without the GIL,
// while the calling thread looks at Python's signals: a Ctrl+C (or any
// signal whose handler raises) raises `stop`, and once the work has ended
// its exception is raised here, in place of the work's result.
template <class Result, class Work>
Result stoppably(Work work) {
    // The worker uses these locals by reference, so this function must not leave before the join.
    // `done` is guarded by the mutex; `result` and `failure` are written by the worker alone and
    // read only after the join; `signalled` belongs to the calling thread.
    std::atomic<bool> stop{false};
    std::optional<Result> result;
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool signalled = false;
    {
        // The GIL stays released for the whole wait, so other Python threads run on. `work` runs
        // without it and must not touch a Python object.
        py::gil_scoped_release release;
        std::thread worker([&] {
            try {
                result.emplace(work(stop));
            } catch (...) {
                // An exception that left the thread's function would end the process, so it is
                // kept and rethrown on the calling thread.
                failure = std::current_exception();
            }
            // Setting `done` under the lock keeps the wake-up from being lost between the waiter's
            // test and its sleep.
            const std::lock_guard lock(mutex);
            done = true;
            ended.notify_one();
        });
        std::unique_lock lock(mutex);
        // The wait ends at once when the work is done, so a short file does not cost a full 20 ms.
        // It gives false only when the time ran out with the work still going, and then the
        // signals are looked at.
        while (!ended.wait_for(lock, signalLook, [&] { return done; })) {
            // After a handler has raised, its Python error is pending on this thread. No further
            // handler may run on top of it, so the loop only waits for the work to notice `stop`
            // and end.
            if (signalled) continue;
            // The lock is let go before the GIL is asked for: another thread may hold the GIL for
            // long, and the worker needs the mutex to report its end.
            lock.unlock();
            {
                py::gil_scoped_acquire acquire;
                // Python runs signal handlers on its main thread only, so a call from another
                // thread gets 0 here and cannot be stopped this way. A nonzero result leaves the
                // handler's exception set in this thread's state, where it survives the release of
                // the GIL.
                signalled = PyErr_CheckSignals() != 0;
            }
            if (signalled) stop.store(true);
            lock.lock();
        }
        lock.unlock();
        // The join makes the worker's result or exception visible here, and it must come before
        // the locals that the worker uses go out of scope.
        worker.join();
    }
    // This stands outside the block above because taking up the pending Python error needs the
    // GIL. It comes first, so the signal's exception wins over both a finished result and whatever
    // the work threw when it was stopped.
    if (signalled) throw py::error_already_set();
    if (failure) std::rethrow_exception(failure);
    // Reached only when `work` returned normally, so the result is present.
    return std::move(*result);
}

// A count or line number, None for 0 (none).
py::object numberOrNone(std::uint64_t value) { return value > 0 ? py::object(py::int_(value)) : py::none(); }

// `given` tells a field that was read as empty, which gives '', from one that was never read,
// which gives None. The text is turned into UTF-8 first, because py::str decodes its bytes as
// UTF-8 and would raise on others.
py::object textOrNone(const std::string& text, bool given) {
    return given ? py::object(py::str(pcTextToUtf8(text))) : py::none();
}

py::object errorDict(const std::optional<StationError>& error) {
    if (!error) return py::none();
    py::dict d;
    d["number"] = error->number;
    d["message"] = error->message;
    d["line"] = numberOrNone(error->line);
    d["record"] = numberOrNone(error->record);
    // An empty field name stands for an error that came from no field.
    d["field"] = error->field.empty() ? py::object(py::none()) : py::object(py::str(error->field));
    d["text"] = textOrNone(error->text, error->textKnown);
    return d;
}

py::dict summaryDict(const RunSummary& summary) {
    // The error is read only behind this flag, so failed() must be true only when the summary
    // holds an error. The four keys are set either way, as None after a normal end.
    const bool failed = summary.failed();
    py::dict d;
    d["file"] = fileName(summary.file);
    d["outcome"] = summary.outcome;
    d["error"] = failed ? py::object(py::int_(summary.error->number)) : py::none();
    d["message"] = failed ? py::object(py::str(summary.error->message)) : py::none();
    d["line"] = failed ? numberOrNone(summary.error->line) : py::none();
    d["record"] = failed ? numberOrNone(summary.error->record) : py::none();
    d["records"] = summary.records;
    d["days"] = summary.days;
    // A Python float is a double, so the single is widened exactly and may show more digits: a
    // stored 0.1 reads 0.10000000149011612.
    d[summary.reference == "tall" ? "etr_mm" : "eto_mm"] = static_cast<double>(summary.eto);
    d["first_date"] = pcTextToUtf8(summary.firstDate);
    d["last_date"] = pcTextToUtf8(summary.lastDate);
    // Without a description these two keys are absent, not None, so a reader must test for them.
    if (summary.described) {
        d["filled"] = summary.filled;
        d["missing"] = summary.missing;
    }
    return d;
}

py::object siteDict(const std::optional<StationSite>& site) {
    if (!site) return py::none();
    py::dict d;
    // A C++ string becomes a str by way of UTF-8, hence the conversion of the name.
    d["name"] = pcTextToUtf8(site->name);
    d["latitude"] = site->latitude;
    d["longitude"] = site->longitude;
    d["elevation"] = site->elevation;
    d["meridian"] = site->meridian;
    return d;
}

using OptionalPath = std::optional<std::filesystem::path>;

py::dict run(const std::filesystem::path& path, double horizon, const OptionalPath& outDir, bool tidy, bool plot,
             const std::string& reference, const OptionalPath& layout, const std::optional<std::string>& station) {
    // An argument given as None leaves its option at the default of RunOptions.
    RunOptions options;
    if (layout) options.layout = layout->string();
    if (station) options.station = *station;
    options.horizon = horizon;
    options.reference = reference;
    if (outDir) options.outDir = outDir->string();
    options.tidy = tidy;
    options.plot = plot;
    const RunSummary summary = stoppably<RunSummary>([&](const std::atomic<bool>& stop) {
        // The copy takes the address of the `stop` that lives in stoppably's frame, so the pointer
        // lasts no longer than the work, and the outer options never hold it.
        RunOptions stoppable = options;
        stoppable.stop = &stop;
        return runFile(path.string(), stoppable);
    });
    // Built after stoppably has returned, when the calling thread holds the GIL again.
    return summaryDict(summary);
}

py::dict compute(const std::filesystem::path& path, double horizon, const std::string& reference,
                 const OptionalPath& layout, const std::optional<std::string>& station) {
    // computeFile takes plain strings, so None and an empty text reach it as the same thing for
    // both the layout and the station.
    const std::string layoutPath = layout ? layout->string() : std::string();
    const std::string stationId = station.value_or(std::string());
    const StationValues values = stoppably<StationValues>([&](const std::atomic<bool>& stop) {
        return computeFile(path.string(), horizon, reference, &stop, layoutPath, stationId);
    });
    py::dict result;
    // The arrays are made from the finished values with the GIL held. An error stored in the
    // values is returned beside them and not raised, so the hours and days before it are kept.
    result["hourly"] = hourlyRecords(values);
    result["daily"] = dailyRecords(values);
    result["site"] = siteDict(values.site);
    result["error"] = errorDict(values.error);
    return result;
}

py::list stationFilesOf(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::string> names;
    // The names are plain C++ strings before the GIL is released below.
    for (const std::filesystem::path& path : paths) names.push_back(path.string());
    std::vector<std::string> files;
    {
        // This call is not made through stoppably, so a Ctrl+C during the search takes effect only
        // once the search has returned.
        py::gil_scoped_release release;
        files = stationFiles(names);
    }
    py::list result;
    for (const std::string& file : files) result.append(fileName(file));
    return result;
}

// Only the three types caught here are dealt with. Anything else leaves this function again, and
// pybind11 offers it to the next translator, down to its own, which turns std::invalid_argument
// into ValueError, for example.
void translateErrors(std::exception_ptr thrown) {
    try {
        if (thrown) std::rethrow_exception(thrown);
    } catch (const FileMissing& missing) {
        // A tuple given as the value becomes the constructor's arguments, which fills errno,
        // strerror and filename on the Python exception.
        const py::tuple args = py::make_tuple(ENOENT, std::strerror(ENOENT), fileName(missing.path()));
        PyErr_SetObject(PyExc_FileNotFoundError, args.ptr());
    } catch (const ArrayFailure& failure) {
        raiseArrayFailure(failure);
    } catch (const std::filesystem::filesystem_error& failure) {
        const py::tuple args =
            py::make_tuple(failure.code().value(), failure.code().message(), fileName(failure.path1().string()));
        // OSError picks its own subclass from the number when it is built: on a POSIX system
        // EACCES gives PermissionError, so callers can catch the narrower type.
        PyErr_SetObject(PyExc_OSError, args.ptr());
    }
}

// A raw string ends at the first closing parenthesis followed by a double quote, so that pair must
// not occur within any of these help texts.
constexpr const char* moduleDoc = R"(Hourly reference evapotranspiration of weather stations, by kova's engine.

run(path, ...)        runs one weather file to its reports, as `kova run` does
compute(path, ...)    the file's stored values as numpy structured arrays
to_pandas(result)     those arrays as two pandas DataFrames
station_files(paths)  the weather files that paths name, as `kova run` takes them
horizon_angle(deg)    the horizon angle that run() and compute() take for deg
)";

// The keys listed for the result are the ones summaryDict sets, so the two change together.
constexpr const char* runDoc = R"(Run one weather file to its reports, exactly as `kova run` runs it.

path     the weather file, NAME.csv (the .csv in any case); str or os.PathLike
horizon  the sun angle below which an hour counts as night, degrees from 1 to
         89 (`kova run --horizon`: the number's shortest decimal text is read
         as the command reads its option)
out_dir  where NAME.hly and NAME.dly go, created when missing; None: beside
         the weather file
tidy     also NAME-hourly.csv and NAME-daily.csv (`kova run --tidy`)
plot     also the charts NAME-daily.svg and NAME-hourly.svg (`kova run --plot`)
reference  'short' (the grass, ETo; the default) or 'tall' (0.5 m alfalfa,
         ETr), as `kova run --reference` takes it; the tall run's reports and
         tidy files name the column ETr and etr_mm, and its row etr_mm
layout   None (the default): the fixed layout; or the path of a layout file
         (TOML) that describes the weather file, as `kova run --layout`
         takes it
station  with a layout whose stations table a file of several stations
         needs: the id of the station to run (str), its reports named
         NAME-ID; None for a file of one station

The reports hold the same bytes as `kova run` gives, whatever the outcome.
Returns the file's row of the run's summary, the columns of
`kova run --summary FILE.csv`:
  file        the path as given, as os.fsdecode gives it
  outcome     'ok', 'record error', 'file error' or 'start-up error'
  error       the error number (int), None after a normal end
  message     the error's message ('Type mismatch'), or None
  line        the weather file's line where the failing record begins, or None
  record      the failing record's number, from 1, or None
  records     hourly lines written (int)
  days        daily lines written (int)
  eto_mm      the written days' ETo summed [mm] (float); etr_mm, ETr, for
              the tall reference
  first_date  the date field of the first and of the last hour written, as
  last_date   read ('' when none)
  filled      with a layout only: the values filled by interpolation and
  missing     those missing, over the four quantities (int)
Raises, before anything is written: FileNotFoundError when there is no file
or layout file; ValueError for a horizon outside 1 to 89, a reference other
than 'short' or 'tall', a path that is a directory or not NAME.csv, each
fault of a layout or of the file's header (one a line, 'FILE:LINE:COL: error:
...', as `kova run --layout` tells them), a file of several stations without
station (the message lists their ids), or a station the file lacks; OSError when out_dir cannot be created. The computation releases
the GIL: threads may run different files at once. A Ctrl+C (SIGINT) while the
file runs stops it within moments: its files are removed, those of an earlier
run kept, and KeyboardInterrupt is raised.
)";

// The keys of 'site' and 'error' are those of siteDict and errorDict, and must follow them.
constexpr const char* computeDoc = R"(Compute one weather file's stored values, by the run that `kova run` makes.

path     the weather file (any name); str or os.PathLike
horizon  as for run(): degrees from 1 to 89
reference  as for run(): 'short' (ETo, the default) or 'tall' (ETr, whose
         field is then etr_mm in place of eto_mm)
layout   None (the default): the fixed layout; or the path of a layout file
         (TOML) that describes the weather file, as `kova run --layout`
         takes it
station  with a layout that has a stations table: the id (str) of the
         station to compute in a file of several, whose values are then
         named NAME-ID; None for a file of one station. Without it, a file
         of several stations is a ValueError listing their ids

Nothing is written. Returns a dict:
  'hourly'  numpy structured array, one record per line of the hourly report:
      name     the weather file's base name (str), the same in every record
      station  Sta, the station number as read
      date     the date field as read (str; PC text shown with its glyphs)
      time     the end of the hour, ISO 8601 in the station's standard time,
               '2003-07-14T13:00' (hour 24 is T00:00 of the next day); ''
               when the date field does not read as a date
      hour     Hr, the clock hour at which the hour ends, as read
      doy      DOY, the day of the year as read
      rs_wm2   measured solar radiation [W/m2]
      t_c      air temperature [degC]
      u_ms     wind speed at 2 m [m/s]
      td_c     dew-point temperature [degC]
      rn_wm2   net radiation [W/m2]
      g_wm2    soil heat flux [W/m2]
      h_wm2    sensible heat flux [W/m2]
      le_wm2   latent heat flux [W/m2]
      eto_mm   reference evapotranspiration of the hour [mm/h]
  'daily'   numpy structured array, one record per line of the daily report,
            dated by the record (hour 24) that closed the day:
      name     the weather file's base name (str)
      date     that record's date field as read (str)
      time     its date, ISO 8601 '2003-07-14', or ''
      doy      its day of the year as read
      rs_mjm2  solar radiation [MJ/m2 per day]
      tx_c     highest hourly air temperature [degC]
      tn_c     lowest hourly air temperature [degC]
      u2_ms    the hourly wind speeds summed and divided by 24 [m/s]
      td_c     the hourly dew points summed and divided by 24 [degC]
      rn_mjm2  net radiation [MJ/m2 per day]
      g_mjm2   soil heat flux [MJ/m2 per day]
      h_mjm2   sensible heat flux [MJ/m2 per day]
      le_mjm2  latent heat flux [MJ/m2 per day]
      eto_mm   reference evapotranspiration, the positive hours [mm/day]
  'site'    the site header: {'name': str, 'latitude': degrees north,
            'longitude': degrees west of Greenwich, 'elevation': m,
            'meridian': the standard meridian, degrees west}; None when the
            header could not be read
  'error'   None after a normal end; else how the run ended:
            {'number': int, 'message': str, 'line': the weather file's line
            where the failing record begins (int or None), 'record': the
            record's number from 1 (None before the first), 'field': the
            field (Sta, CalDate, Hr, DOY, Rs, T, U, Td) or header item
            (name, latitude, ...) it came from, or None, 'text': that field's
            text as read, or None}. The arrays then hold the hours and days
            before the error, as the reports do.
Every number is float32 holding exactly the single the run stores; the str
fields are as wide as the longest text of the file. With a layout, an hour
lacking a value (missing in the file, its flag bad, or its row absent, and
not filled) is NaN there and in every value computed from it, the other
values as read; a day of fewer than 24 hours of values is NaN for its ten
values. The hours stand in the station's standard time, Hr 1 to 24; the date
field is the standard-time date as M/D/YYYY and station the id's number (0
for a layout of one site).
Raises FileNotFoundError when there is no file or layout file and ValueError
for a horizon outside 1 to 89, a reference other than 'short' or 'tall', each
fault of a layout or of the file's header (one a line, 'FILE:LINE:COL: error:
...', with its line and column), a file of several stations without station
(the message lists their ids), or a station the file lacks. The computation releases the GIL: threads may compute
different files at once. A Ctrl+C (SIGINT) while the file is computed stops
it within moments and raises KeyboardInterrupt.
)";

// The same rule is open to callers on its own, so they can learn the single that a given number
// turns into.
constexpr const char* horizonDoc = R"(The horizon angle that run() and compute() take for `degrees`.

The rule of `kova run --horizon`: the number's shortest decimal text (15 for
15.0, 22.3 for 22.3) read as a single from 1 to 89. Returns that single (as
a float); raises ValueError for anything else.
)";

constexpr const char* stationFilesDoc = R"(The weather files that paths name, as `kova run` takes them.

paths  a path, or a list of paths: files named NAME.csv (any case) and
       directories, each standing for every such file directly inside it
       (dot files left out, in byte order of the names)
Each file comes once, where first named, its name as os.fsdecode gives it
(bytes that are no UTF-8 as surrogate escapes). Raises FileNotFoundError for a path
that does not exist, ValueError for a name that is not NAME.csv, a directory
without weather files, or no path at all.
)";

}  // namespace
}  // namespace kova::python

// The name must be that of the built extension file, since Python looks for the start function
// PyInit__kova in it.
PYBIND11_MODULE(_kova, m) {
    using namespace kova::python;
    m.doc() = moduleDoc;
    m.attr("__version__") = std::string(kova::versionString);
    // The same constant is the default of run and compute below, so the value shown to Python
    // cannot drift from the one used.
    m.attr("DEFAULT_HORIZON") = kova::defaultHorizon;
    // pybind11 asks the translator registered last first, so this one sees an exception before the
    // built-in ones, which would turn a filesystem_error into a plain RuntimeError.
    py::register_exception_translator(translateErrors);

    // The argument names follow the order of run's C++ parameters, to which pybind11 ties them by
    // position. A None for an optional parameter arrives as an empty optional.
    m.def("run", &run, runDoc, py::arg("path"), py::arg("horizon") = kova::defaultHorizon,
          py::arg("out_dir") = py::none(), py::arg("tidy") = false, py::arg("plot") = false,
          py::arg("reference") = "short", py::arg("layout") = py::none(), py::arg("station") = py::none());
    m.def("compute", &compute, computeDoc, py::arg("path"), py::arg("horizon") = kova::defaultHorizon,
          py::arg("reference") = "short", py::arg("layout") = py::none(), py::arg("station") = py::none());
    // Bound directly and run with the GIL held, as it only converts one number.
    m.def("horizon_angle", &kova::horizonAngle, horizonDoc, py::arg("degrees"));
    // pybind11 tries overloads in the order they are defined. Its list conversion refuses a str,
    // so 'a.csv' is not taken apart into characters but falls through to the single-path form
    // below, as a Path does.
    m.def("station_files", &stationFilesOf, stationFilesDoc, py::arg("paths"));
    defineArrays(m);
    // One path is wrapped into a list of one, so both forms share the same search and the same
    // errors.
    m.def(
        "station_files", [](const std::filesystem::path& path) { return stationFilesOf({path}); },
        py::arg("paths"));
}

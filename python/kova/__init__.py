"""Hourly reference evapotranspiration of weather stations, by kova's engine.

run(path, horizon=DEFAULT_HORIZON, out_dir=None, tidy=False, plot=False, reference="short", *, layout=None,
    station=None, errors="raise")
    runs one weather file to its reports exactly as `kova run` does and
    returns its summary row as a dict
compute(path, horizon=DEFAULT_HORIZON, reference="short", *, layout=None, station=None, errors="raise")
    the file's stored values: numpy structured arrays 'hourly' and 'daily',
    the 'site' header and the 'error' the run ended with, if any; with
    layout=FILE.toml a network's own file, described by that layout
to_pandas(result)
    the arrays of compute() as two pandas DataFrames
station_files(paths)
    the weather files that files and directories name, as `kova run` takes them
horizon_angle(degrees)
    the horizon angle that run() and compute() take, or ValueError
compute_arrays(rs, t, u, td, *, doy, hour, latitude, longitude, elevation, utc_offset, ...)
    the same station model over numpy arrays of stations x hours
xarray_eto(ds, *, rs="rs", t="t", u="u", td="td", time_dim="time")
    compute_arrays over an xarray Dataset's cells, chunk by chunk with Dask
KovaError
    the error that stops a station's run: its number, message and place
DEFAULT_HORIZON
    the horizon angle they take when none is given, as `kova run` does: 15.0

help(kova.compute) explains every field and its unit.
"""

from . import _kova
from ._kova import DEFAULT_HORIZON, __version__, horizon_angle, station_files
from ._errors import KovaError
from ._arrays import compute_arrays
from ._xarray import xarray_eto

__all__ = ["DEFAULT_HORIZON", "__version__", "KovaError", "compute", "compute_arrays", "horizon_angle", "run",
           "station_files", "to_pandas", "xarray_eto"]


def _times(texts, pandas):
    """The ISO 8601 texts as a pandas Series of datetime64, NaT for ''.

    pandas 2.0 on keeps the times in seconds, which hold every year from 1 to
    9999; an older pandas holds only nanoseconds, 1677-09-21 to 2262-04-11,
    and a time outside them is a ValueError, never a silent NaT.
    """
    import numpy

    seconds = numpy.array(texts, dtype="datetime64[m]").astype("datetime64[s]")
    if int(pandas.__version__.split(".")[0]) >= 2:
        return pandas.Series(seconds)
    filled = seconds[~numpy.isnat(seconds)]
    outside = filled[(filled < numpy.datetime64("1677-09-22", "s")) | (filled > numpy.datetime64("2262-04-11", "s"))]
    if len(outside) > 0:
        raise ValueError(f"kova.to_pandas: the time {outside[0]} is outside what pandas {pandas.__version__} holds "
                         "(1677-09-22 to 2262-04-11, in nanoseconds); pandas 2.0 on holds every year from 1 to 9999")
    return pandas.Series(seconds.astype("datetime64[ns]"))


def to_pandas(result):
    """The arrays of a compute() result as two pandas DataFrames, (hourly, daily).

    The columns are the arrays' fields, the numbers float32 as stored. 'time'
    becomes datetime64 (the end of the hour, or the day) where it is filled,
    NaT where the date field did not read as a date. Every date of years 1 to
    9999 is held, in seconds, by pandas 2.0 on; an older pandas holds only
    1677-09-21 to 2262-04-11 and raises ValueError for a time outside them.
    Both frames carry the result's 'site' and 'error' in their attrs. pandas
    is imported here only.
    """
    import pandas

    hourly = pandas.DataFrame(result["hourly"])
    daily = pandas.DataFrame(result["daily"])
    for frame in (hourly, daily):
        frame["time"] = _times(frame["time"].to_numpy(), pandas)
        frame.attrs["site"] = result["site"]
        frame.attrs["error"] = result["error"]
    return hourly, daily


_ERRORS_DOC = """
errors   'raise' (the default): an error that stops the run before its
         first record or in a record raises KovaError (a ValueError) with
         the error's number, message and place, and as err.result {kept};
         'return': the error is only told in the returned dict, as below"""


def _errors_wanted(errors):
    if errors not in ("raise", "return"):
        raise ValueError(f"errors must be 'raise' or 'return', not {errors!r}")
    return errors == "raise"


def _documented(function, native, kept):
    # The library's own text, below this function's signature.
    text = native.__doc__.split("\n\n", 1)[1] if native.__doc__.startswith(native.__name__ + "(") else native.__doc__
    title, arguments, rest = text.split("\n\n", 2)
    function.__doc__ = title + "\n\n" + arguments + _ERRORS_DOC.format(kept=kept) + "\n\n" + rest
    return function


def _station_id(station):
    # An id as the stations table and the data file give it: text; a whole
    # number is taken as its digits.
    if station is None or isinstance(station, str):
        return station
    if isinstance(station, int) and not isinstance(station, bool):
        return str(station)
    raise TypeError(f"station must be a str (or an int), not {type(station).__name__}")


def compute(path, horizon=DEFAULT_HORIZON, reference="short", *, layout=None, station=None, errors="raise"):
    raising = _errors_wanted(errors)
    result = _kova.compute(path, horizon, reference, layout, _station_id(station))
    error = result["error"]
    if raising and error is not None:
        raise KovaError(error["number"], error["message"], line=error["line"], record=error["record"],
                        field=error["field"], text=error["text"], result=result)
    return result


def run(path, horizon=DEFAULT_HORIZON, out_dir=None, tidy=False, plot=False, reference="short", *, layout=None,
        station=None, errors="raise"):
    raising = _errors_wanted(errors)
    row = _kova.run(path, horizon, out_dir, tidy, plot, reference, layout, _station_id(station))
    # A report that could not be written ("file error") stays in the row.
    if raising and row["outcome"] in ("start-up error", "record error"):
        raise KovaError(row["error"], row["message"], line=row["line"], record=row["record"], result=row)
    return row


_documented(compute, _kova.compute, "the dict\n         of what was computed before it")
_documented(run, _kova.run, "the\n         summary row (the reports keep the lines before the error)")

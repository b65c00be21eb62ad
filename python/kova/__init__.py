"""Hourly reference evapotranspiration of weather stations, by kova's engine.

run(path, horizon=15.0, out_dir=None, tidy=False, plot=False)
    runs one weather file to its reports exactly as `kova run` does and
    returns its summary row as a dict
compute(path, horizon=15.0)
    the file's stored values: numpy structured arrays 'hourly' and 'daily',
    the 'site' header and the 'error' the run ended with, if any
to_pandas(result)
    the arrays of compute() as two pandas DataFrames
station_files(paths)
    the weather files that files and directories name, as `kova run` takes them
horizon_angle(degrees)
    the horizon angle that run() and compute() take, or ValueError
compute_arrays(rs, t, u, td, *, doy, hour, latitude, longitude, elevation, utc_offset, ...)
    the same station model over numpy arrays of stations x hours
KovaError
    the error that stops a station's run: its number, message and place

help(kova.compute) explains every field and its unit.
"""

from ._kova import __version__, compute, horizon_angle, run, station_files
from ._errors import KovaError
from ._arrays import compute_arrays

__all__ = ["__version__", "KovaError", "compute", "compute_arrays", "horizon_angle", "run", "station_files",
           "to_pandas"]


def to_pandas(result):
    """The arrays of a compute() result as two pandas DataFrames, (hourly, daily).

    The columns are the arrays' fields, the numbers float32 as stored. 'time'
    becomes datetime64 (the end of the hour, or the day) where it is filled,
    NaT where the date field did not read as a date. pandas is imported here
    only.
    """
    import pandas

    hourly = pandas.DataFrame(result["hourly"])
    daily = pandas.DataFrame(result["daily"])
    for frame, form in ((hourly, "%Y-%m-%dT%H:%M"), (daily, "%Y-%m-%d")):
        # An empty time, a date field that is no date, becomes NaT.
        frame["time"] = pandas.to_datetime(frame["time"], format=form, errors="coerce")
    return hourly, daily

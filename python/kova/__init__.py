"""Hourly reference evapotranspiration of weather stations, by kova's engine.

run(path, horizon=DEFAULT_HORIZON, out_dir=None, tidy=False, plot=False)
    runs one weather file to its reports exactly as `kova run` does and
    returns its summary row as a dict
compute(path, horizon=DEFAULT_HORIZON)
    the file's stored values: numpy structured arrays 'hourly' and 'daily',
    the 'site' header and the 'error' the run ended with, if any
to_pandas(result)
    the arrays of compute() as two pandas DataFrames
station_files(paths)
    the weather files that files and directories name, as `kova run` takes them
horizon_angle(degrees)
    the horizon angle that run() and compute() take, or ValueError
DEFAULT_HORIZON
    the horizon angle they take when none is given, as `kova run` does: 15.0

help(kova.compute) explains every field and its unit.
"""

from ._kova import DEFAULT_HORIZON, __version__, compute, horizon_angle, run, station_files

__all__ = ["DEFAULT_HORIZON", "__version__", "compute", "horizon_angle", "run", "station_files", "to_pandas"]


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
    pandas is imported here only.
    """
    import pandas

    hourly = pandas.DataFrame(result["hourly"])
    daily = pandas.DataFrame(result["daily"])
    for frame in (hourly, daily):
        frame["time"] = _times(frame["time"].to_numpy(), pandas)
    return hourly, daily

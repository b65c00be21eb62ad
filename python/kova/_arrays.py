"""kova.compute_arrays: the station model over numpy arrays."""

import os

import numpy

from . import _kova
from ._errors import KovaError

SERIES = ("rs", "t", "u", "td", "doy", "hour")
SITES = ("latitude", "longitude", "elevation", "utc_offset")
OUTPUTS = ("rn_wm2", "g_wm2", "h_wm2", "le_wm2", "eto_mm")


def _numbers(name, value):
    """The argument as an array the engine reads in place: float32, float64,
    int64 and int32 as they are, any other number type as float64 (every
    integer below 2**53 exactly)."""
    array = numpy.asarray(value)
    if array.dtype.kind not in "fiub":
        raise TypeError(f"{name}: numbers expected, not {array.dtype}")
    if array.dtype not in (numpy.float32, numpy.float64, numpy.int64, numpy.int32) or not array.dtype.isnative:
        array = array.astype(numpy.float64)
    if not array.flags.aligned:
        array = array.copy()
    return array


def _default_threads():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def compute_arrays(rs, t, u, td, *, doy, hour, latitude, longitude, elevation, utc_offset, horizon=_kova.DEFAULT_HORIZON,
                   threads=None, daily=False, reference="short"):
    """Hourly ETo and the energy balance of stations given as arrays, by the
    station model of `kova run`.

    rs, t, u, td  solar radiation [W/m2], air temperature [degC], wind speed
                  at 2 m [m/s], dew point [degC]
    doy, hour     the day of the year and the clock hour at which the hour
                  ends (1 to 24), as in the weather file
        Each a 1-D array (one station's hours) or a 2-D array (stations x
        hours); a 1-D array beside 2-D ones stands for every station (the
        same days and hours, say). Any float or int dtype: every number
        becomes the single that the weather file's reader stores for it
        (rounded once to float32).
    latitude      degrees, north positive
    longitude     degrees, EAST positive (the weather file counts west: the
                  model takes the negated value, and a longitude given as a
                  float32 negates exactly)
    elevation     m
    utc_offset    hours of the station's standard time (-7 for UTC-7): the
                  standard meridian is -15 x utc_offset degrees west
        Each a scalar or a 1-D array of one value per station; the
        meridian and the negated longitude are formed in extended precision
        and stored once as singles.
    horizon       the sun angle below which an hour counts as night, as for
                  compute() and run()
    threads       threads to share the stations among (default: the
                  processors available); the GIL is released meanwhile
    daily         also the closed days
    reference     'short' (the grass, ETo; the default) or 'tall' (0.5 m
                  alfalfa, ETr), as compute() takes it; the tall one's
                  column is etr_mm in place of eto_mm, hourly and daily

    Each station runs as its weather file would: its hours in order, the
    cloudiness carried from hour to hour, a day closed by an hour that
    rounds to 24 or more. An hour with NaN in rs, t, u, td, doy or hour has
    no values: its outputs are NaN, the carry keeps its last value across
    it, and its day counts it as lacking; it still closes its day when its
    hour rounds to 24 or more (a NaN hour closes none).

    Returns a dict of float32 arrays of the inputs' shape, each number the
    single that the run of a weather file stores for the same numbers:
      rn_wm2, g_wm2, h_wm2, le_wm2  net radiation, soil, sensible and latent
                                    heat flux [W/m2]
      eto_mm                        reference evapotranspiration [mm/h]
    and with daily=True 'daily', a dict of stations x days arrays (days
    for 1-D inputs), the columns of the tidy daily file, NaN after a
    station's last day:
      doy      the day of the year of the hour that closed the day
      rs_mjm2, tx_c, tn_c, u2_ms, td_c, rn_mjm2, g_mjm2, h_mjm2, le_mjm2,
      eto_mm   the day's values as in compute()['daily'] (float32); NaN
               for a day that lacked an hour: no day is summed from fewer
               hours as if it were whole
      hours    the hours with values of each day (int32; 0 after the last)
      days     the closed days of each station (int64)
    An open day at the end is not given, as the run writes none.

    Raises KovaError (its station and hour from 0, field and value) for a
    number that would stop the run of a weather file: a value beyond the
    float32 range, a T or Td of -237.3 (11), an elevation the pressure
    cannot take (5). ValueError for arrays that do not agree in shape or a
    horizon outside 1 to 89.
    """
    given = {name: numpy.asarray(value) for name, value in zip(SERIES, (rs, t, u, td, doy, hour))}
    series = {name: _numbers(name, value) for name, value in given.items()}
    for name, array in series.items():
        if array.ndim not in (1, 2):
            raise ValueError(f"{name}: a 1-D or 2-D array expected, not {array.ndim}-D")
    hours = {array.shape[-1] for array in series.values()}
    stacked = {array.shape for array in series.values() if array.ndim == 2}
    if len(hours) > 1 or len(stacked) > 1:
        raise ValueError("rs, t, u, td, doy and hour must have the same hours (and stations): "
                         + ", ".join(f"{name} {array.shape}" for name, array in series.items()))
    two_dimensional = bool(stacked)
    shape = stacked.pop() if two_dimensional else (1, hours.pop())
    series = {name: numpy.broadcast_to(array, shape) for name, array in series.items()}

    sites = {}
    given_sites = {}
    for name, value in zip(SITES, (latitude, longitude, elevation, utc_offset)):
        array = _numbers(name, value)
        if array.ndim > 1 or (array.ndim == 1 and array.shape[0] not in (1, shape[0])):
            raise ValueError(f"{name}: a scalar or one value per station ({shape[0]}) expected, not {array.shape}")
        sites[name] = numpy.broadcast_to(array, shape[:1])
        given_sites[name] = numpy.broadcast_to(numpy.asarray(value), shape[:1])

    if threads is None:
        threads = _default_threads()
    if int(threads) < 1:
        raise ValueError(f"threads must be at least 1, not {threads}")
    try:
        result = _kova._compute_arrays(shape[0], shape[1], series, sites, float(horizon), bool(daily), int(threads),
                                         str(reference))
    except KovaError as error:
        if error.field in given:
            error.text = str(numpy.broadcast_to(given[error.field], shape)[error.station, error.hour])
        elif error.field in given_sites:
            error.text = str(given_sites[error.field][error.station])
        raise
    if not two_dimensional:
        for name in OUTPUTS + ("etr_mm",):
            if name in result:
                result[name] = result[name][0]
        if daily:
            result["daily"] = {name: column[0] for name, column in result["daily"].items()}
    return result

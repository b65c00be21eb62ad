"""kova.xarray_eto: the station model over an xarray Dataset, chunk by chunk."""

import numpy

from . import _kova
from ._arrays import OUTPUTS, compute_arrays

UNITS = {"rn_wm2": "W m-2", "g_wm2": "W m-2", "h_wm2": "W m-2", "le_wm2": "W m-2", "eto_mm": "mm h-1"}
NAMES = {"rn_wm2": "net radiation", "g_wm2": "soil heat flux", "h_wm2": "sensible heat flux",
         "le_wm2": "latent heat flux", "eto_mm": "reference evapotranspiration (short grass)"}


def _hours_of(time):
    """The day of the year and the hour ending (1 to 24) of hours stamped at
    their end: 2003-07-15T00:00 is hour 24 of 14 July."""
    import pandas

    start = pandas.DatetimeIndex(time.values) - pandas.Timedelta(hours=1)
    return start.dayofyear.to_numpy(numpy.int32), (start.hour + 1).to_numpy(numpy.int32)


def _cells(rs, t, u, td, doy, hour, latitude, longitude, elevation, utc_offset, horizon, threads):
    """One block: the cells of the leading dimensions as stations, time last."""
    lead = numpy.broadcast_shapes(rs.shape[:-1], t.shape[:-1], u.shape[:-1], td.shape[:-1], numpy.shape(latitude),
                                  numpy.shape(longitude), numpy.shape(elevation), numpy.shape(utc_offset))
    hours = rs.shape[-1]
    stations = int(numpy.prod(lead, dtype=numpy.int64))

    def series(array):
        return numpy.broadcast_to(array, lead + (hours,)).reshape(stations, hours)

    def site(array):
        return numpy.broadcast_to(array, lead).reshape(stations)

    result = compute_arrays(series(rs), series(t), series(u), series(td), doy=doy, hour=hour,
                            latitude=site(latitude), longitude=site(longitude), elevation=site(elevation),
                            utc_offset=site(utc_offset), horizon=horizon, threads=threads)
    return tuple(result[name].reshape(lead + (hours,)) for name in OUTPUTS)


def xarray_eto(ds, *, rs="rs", t="t", u="u", td="td", time_dim="time", horizon=_kova.DEFAULT_HORIZON, threads=None):
    """Hourly ETo and the energy balance of every cell of an xarray Dataset,
    by compute_arrays, through xarray.apply_ufunc(..., dask="parallelized").

    ds         a Dataset with the variables rs [W/m2], t [degC], u [m/s at
               2 m] and td [degC] (their names given by rs=, t=, u=, td=),
               each with the dimension time_dim, and latitude [deg north],
               longitude [deg EAST], elevation [m] and utc_offset [h] as
               coordinates or variables over any of the other dimensions
    time_dim   the hourly time coordinate, datetime64 in the stations'
               standard time, each hour stamped at its END
               (2003-07-14T13:00 is the hour from 12:00 to 13:00; the day's
               last hour is 00:00 of the next date); the day of the year and
               the hour ending (1 to 24) come from it, and each cell's hours
               run in its order as a weather file's records would
    horizon    as for compute_arrays
    threads    compute_arrays' threads in each block; default: the
               processors available for numpy data, 1 for Dask data (whose
               blocks Dask runs at once)

    Every other dimension is space: its cells are stations. Dask-chunked
    data is computed block by block (chunked along space; a cell's hours
    are joined into one chunk along time, as the carry runs along them).
    Returns a Dataset of the float32 outputs rn_wm2, g_wm2, h_wm2, le_wm2
    [W/m2] and eto_mm [mm/h] over the dimensions of rs, NaN for an hour
    with NaN inputs. xarray is imported here only.
    """
    import xarray

    doy, hour = _hours_of(ds[time_dim])
    coords = {time_dim: ds[time_dim]}
    doy = xarray.DataArray(doy, dims=[time_dim], coords=coords)
    hour = xarray.DataArray(hour, dims=[time_dim], coords=coords)
    series = [ds[name] for name in (rs, t, u, td)]
    chunked = any(array.chunks is not None for array in series)
    if chunked:
        series = [array.chunk({time_dim: -1}) for array in series]
    if threads is None and chunked:
        threads = 1
    sites = [ds[name] for name in ("latitude", "longitude", "elevation", "utc_offset")]
    outputs = xarray.apply_ufunc(
        _cells, *series, doy, hour, *sites,
        kwargs={"horizon": horizon, "threads": threads},
        input_core_dims=[[time_dim]] * 6 + [[]] * 4,
        output_core_dims=[[time_dim]] * len(OUTPUTS),
        dask="parallelized",
        output_dtypes=[numpy.float32] * len(OUTPUTS),
    )
    order = [dim for dim in ds[rs].dims if dim in outputs[0].dims]
    order += [dim for dim in outputs[0].dims if dim not in order]
    result = xarray.Dataset({name: array.transpose(*order) for name, array in zip(OUTPUTS, outputs)})
    for name in OUTPUTS:
        result[name].attrs = {"units": UNITS[name], "long_name": NAMES[name]}
    return result

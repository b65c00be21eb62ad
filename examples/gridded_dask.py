#!/usr/bin/env python3
"""Hourly ETo of a gridded dataset through kova on a Dask distributed cluster.

    gridded_dask.py [INPUT.nc] [--cells N] [--days D] [--chunk C]
                    [--scheduler ADDRESS] [--workers N] [--output OUT.nc]
                    [--all] [--map FILE.png] [--map-day DOY]

Without INPUT.nc, a synthetic grid of N x N cells (200 by default) over the
western United States, D days of hours (365 by default) from 1 January 2003,
is made chunk by chunk on the workers: rs [W/m2], t and td [degC] and u
[m/s] over (y, x, time), with latitude, longitude (east positive),
elevation and utc_offset. With INPUT.nc, that file's dataset, in the same
form (any space dimensions besides time). It is chunked in space (C x C
cells, 50 by default; whole along time) and kova.xarray_eto computes every
chunk on the cluster: a LocalCluster of N worker processes here (N: the
cores by default), or with --scheduler the cluster whose scheduler listens
at ADDRESS (tcp://host:8786), whose workers must then have kova and see the
input and output paths.

The hourly ETo (with --all also rn, g, h and le) goes to OUT.nc (eto.nc by
default), and the speed in cells x hours per second to standard output,
the making, computing and writing included. --map draws FILE.png from
OUT.nc: every cell's ETo summed over the day of the year DOY (the middle
day by default), the day's hours being those that end in it, 1:00 to 24:00.
"""

import argparse
import os
import sys
import time

import numpy

import kova

VARIABLES = ("rs", "t", "u", "td")


def weather_block(kind, lat, lon, elevation, hours_of_year, seed):
    """A block of synthetic weather over cells of latitude `lat`, longitude
    `lon` and `elevation` (2-D): a clear-sky day cycle, seasons, cooling
    with height, cloud bands drifting east day by day, and some noise that
    differs from block to block."""
    rng = numpy.random.default_rng(seed)
    hour = hours_of_year % 24 + 0.5  # the middle of the hour, from its start
    day = hours_of_year // 24 + 1
    declination = 0.409 * numpy.sin(2 * numpy.pi * (day - 81) / 365)
    latr = numpy.radians(lat)[..., None]
    sin_elevation = (numpy.sin(latr) * numpy.sin(declination) +
                     numpy.cos(latr) * numpy.cos(declination) * numpy.cos(numpy.pi * (hour - 12) / 12))
    sun = numpy.clip(sin_elevation, 0, None)
    shape = sun.shape
    season = -numpy.cos(2 * numpy.pi * (day - 15) / 365)
    warmth = numpy.sin(numpy.pi * (hour - 9) / 12)
    t = 12 + 10 * season + 6 * warmth - 0.0065 * elevation[..., None] - 0.3 * (lat[..., None] - 40)
    band = numpy.sin(numpy.radians(lon)[..., None] * 9 - 0.9 * day + numpy.radians(lat)[..., None] * 5)
    if kind == "rs":
        cloud = numpy.clip(0.7 + 0.3 * band + rng.uniform(-0.05, 0.05, shape), 0.3, 1.0)
        return numpy.round(1000 * sun * cloud).astype(numpy.float32)
    if kind == "t":
        return numpy.round(t + rng.normal(0, 0.5, shape), 1).astype(numpy.float32)
    if kind == "u":
        return numpy.round(2.5 + 1.5 * band + rng.uniform(-0.3, 0.3, shape), 1).astype(numpy.float32)
    # The dew point: the temperature less a spread, so never above it.
    return numpy.round(t - 8 - 5 * band - rng.uniform(0.5, 1.5, shape), 1).astype(numpy.float32)


def synthetic(cells, days, chunk):
    """The synthetic dataset, its weather made lazily, block by block."""
    import dask.array
    import pandas
    import xarray

    hours = 24 * days
    lat = numpy.linspace(49.0, 31.0, cells)
    lon = numpy.linspace(-124.0, -102.0, cells)
    yy, xx = numpy.meshgrid(lat, lon, indexing="ij")
    elevation = numpy.round(300 + 2600 * numpy.exp(-((yy - 40) ** 2 + (xx + 111) ** 2) / 18), 0)
    hours_of_year = numpy.arange(hours)
    lat_d = dask.array.from_array(yy, chunks=(chunk, chunk))
    lon_d = dask.array.from_array(xx, chunks=(chunk, chunk))
    elev_d = dask.array.from_array(elevation, chunks=(chunk, chunk))
    variables = {}
    for index, kind in enumerate(VARIABLES):
        def make(lat_block, lon_block, elev_block, kind=kind, index=index, block_id=None):
            seed = (index, block_id[0], block_id[1])
            return weather_block(kind, lat_block, lon_block, elev_block, hours_of_year, seed)
        data = dask.array.map_blocks(make, lat_d, lon_d, elev_d, dtype=numpy.float32,
                                     chunks=(elev_d.chunks[0], elev_d.chunks[1], (hours,)), new_axis=2)
        variables[kind] = (("y", "x", "time"), data)
    variables["elevation"] = (("y", "x"), elevation)
    # Each column's standard time, from its longitude; hours stamped at their end.
    coords = {"time": pandas.date_range("2003-01-01T01:00", periods=hours, freq="h"),
              "latitude": ("y", lat), "longitude": ("x", lon),
              "utc_offset": ("x", numpy.round(lon / 15))}
    return xarray.Dataset(variables, coords=coords)


def opened(path, chunk):
    import xarray

    with xarray.open_dataset(path) as probe:
        dims = dict(probe.sizes)
    return xarray.open_dataset(path, chunks={dim: (-1 if dim == "time" else chunk) for dim in dims})


def draw_map(output, png, day):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import pandas
    import xarray

    with xarray.open_dataset(output) as ds:
        start = pandas.DatetimeIndex(ds["time"].values) - pandas.Timedelta(hours=1)
        doy = start.dayofyear.to_numpy()
        if day is None:
            day = int(numpy.median(numpy.unique(doy)))
        hours = numpy.flatnonzero(doy == day)
        if len(hours) == 0:
            sys.exit(f"gridded_dask: no hour of day {day} in {output}")
        total = ds["eto_mm"].isel(time=hours).sum("time", skipna=False).load()
        date = start[hours[0]].strftime("%d %B %Y")
    figure, axes = plt.subplots(figsize=(6.4, 5.0), dpi=80)
    lon, lat = total["longitude"].values, total["latitude"].values
    mesh = axes.pcolormesh(lon, lat, total.values, cmap="YlGnBu", shading="nearest")
    figure.colorbar(mesh, ax=axes, label="ETo [mm/day]")
    axes.set_title(f"Reference ET (short grass), {date}: {len(hours)} hours")
    axes.set_xticks(numpy.arange(numpy.ceil(lon.min() / 5) * 5, lon.max(), 5))
    axes.set_yticks(numpy.arange(numpy.ceil(lat.min() / 5) * 5, lat.max(), 5))
    axes.set_xlabel("longitude [degrees east]")
    axes.set_ylabel("latitude [degrees north]")
    figure.tight_layout()
    figure.savefig(png)
    plt.close(figure)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Hourly ETo of a gridded dataset through kova on Dask.")
    parser.add_argument("input", metavar="INPUT.nc", nargs="?", help="a NetCDF dataset (default: a synthetic grid)")
    parser.add_argument("--cells", metavar="N", type=int, default=200, help="synthetic grid: N x N cells (200)")
    parser.add_argument("--days", metavar="D", type=int, default=365, help="synthetic grid: days of hours (365)")
    parser.add_argument("--chunk", metavar="C", type=int, default=50, help="chunks of C x C cells (50)")
    parser.add_argument("--scheduler", metavar="ADDRESS", help="a running cluster's scheduler (tcp://host:8786)")
    parser.add_argument("--workers", metavar="N", type=int, help="worker processes of the local cluster")
    parser.add_argument("--output", metavar="OUT.nc", default="eto.nc", help="the result (eto.nc)")
    parser.add_argument("--all", action="store_true", help="also write rn_wm2, g_wm2, h_wm2 and le_wm2")
    parser.add_argument("--map", metavar="FILE.png", help="draw one day's ETo from OUT.nc")
    parser.add_argument("--map-day", metavar="DOY", type=int, help="the day of the map (default: the middle)")
    args = parser.parse_args(argv)
    for name in ("cells", "days", "chunk"):
        if getattr(args, name) < 1:
            parser.error(f"--{name} must be at least 1")
    if args.workers is not None and args.workers < 1:
        parser.error("--workers must be at least 1")
    if args.input and not os.path.exists(args.input):
        parser.error(f"no such file: {args.input}")

    from dask.distributed import Client, LocalCluster

    if args.scheduler:
        client, cluster = Client(args.scheduler), None
    else:
        # The cluster's web server on any free port: two clusters on one machine
        # must not meet at the usual 8787.
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, dashboard_address=":0")
        client = Client(cluster)
    try:
        started = time.perf_counter()
        ds = opened(args.input, args.chunk) if args.input else synthetic(args.cells, args.days, args.chunk)
        result = kova.xarray_eto(ds)
        if not args.all:
            result = result[["eto_mm"]]
        result.to_netcdf(args.output)
        elapsed = time.perf_counter() - started
        workers = len(client.scheduler_info()["workers"])
    finally:
        client.close()
        if cluster is not None:
            cluster.close()

    cells = int(numpy.prod([size for dim, size in ds["rs"].sizes.items() if dim != "time"]))
    hours = ds.sizes["time"]
    print(f"{cells} cells x {hours} hours on {workers} workers: {elapsed:.2f} s, "
          f"{cells * hours / elapsed:,.0f} cells x hours per second")
    if args.map:
        draw_map(args.output, args.map, args.map_day)
    return 0


if __name__ == "__main__":
    sys.exit(main())

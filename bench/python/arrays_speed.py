#!/usr/bin/env python3
"""kova.compute_arrays on one thread beside refet's Hourly(...).eto(), and on
many threads against one.

    bench/python/arrays_speed.py [-n HOURS] [-r REPEATS] [-b BUILD_DIR]
                                 [-t THREADS] [--refet DIR]

The numbers are a generated station's (bench/input/kova-weathergen, the
stored singles that kova.compute gives for its file) as float64 numpy
arrays, each figure the median of REPEATS timed calls:

  compute_arrays   HOURS hours of one station on one thread
  refet            refet.Hourly(..., method='asce').eto() of the same
                   arrays (rs in MJ/m2 per hour, the UTC hour at the start
                   of each hour), when --refet gives refet's package
                   directory (its src/refet); left out otherwise
  threads          the same HOURS as 100 stations (stations x hours),
                   compute_arrays on one thread and on THREADS threads

refet's hourly module is loaded from DIR's source files (refet_source.py).
"""

import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

from refet_source import load_refet_hourly


def median_time(action, repeats):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        action()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    here = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-n", type=int, default=1_000_000, help="hours (default 1000000)")
    parser.add_argument("-r", type=int, default=7, help="timed repetitions of each figure (default 7)")
    parser.add_argument("-b", type=pathlib.Path, default=here / "build" / "release", help="the build tree")
    parser.add_argument("-t", type=int, default=8, help="threads of the last figure (default 8)")
    parser.add_argument("--refet", metavar="DIR", help="refet's package directory, src/refet of its source")
    args = parser.parse_args()

    build = args.b.resolve()
    sys.path.insert(0, str(build / "python"))
    import numpy

    import kova

    refet = load_refet_hourly(args.refet) if args.refet else None
    generator = build / "bench" / "input" / "kova-weathergen"
    if not os.access(generator, os.X_OK):
        sys.exit(f"arrays_speed: {generator} is missing; build first (cmake --build {build})")

    with tempfile.TemporaryDirectory(prefix="kova-arrays-speed-") as work:
        station = pathlib.Path(work) / "station.csv"
        subprocess.run([generator, "-n", str(args.n), "--seed", "7", "-o", station], check=True)
        result = kova.compute(station)
    hourly, site = result["hourly"], result["site"]
    columns = {name: hourly[field].astype(numpy.float64) for name, field in
               (("rs", "rs_wm2"), ("t", "t_c"), ("u", "u_ms"), ("td", "td_c"), ("doy", "doy"), ("hour", "hour"))}
    where = {"latitude": site["latitude"], "longitude": -site["longitude"], "elevation": site["elevation"],
             "utc_offset": -site["meridian"] / 15}

    def arrays(values, threads):
        return kova.compute_arrays(values["rs"], values["t"], values["u"], values["td"], doy=values["doy"],
                                   hour=values["hour"], threads=threads, **where)

    arrays(columns, 1)
    one = median_time(lambda: arrays(columns, 1), args.r)
    print(f"compute_arrays, 1 thread   {args.n:>10,} hours  {one:7.3f} s  {args.n / one / 1e6:6.2f} M hours/s")

    if refet is not None:
        # refet takes MJ m-2 per hour and the UTC hour at which each hour starts.
        start = columns["hour"] - 1 - where["utc_offset"]
        inputs = {"tmean": columns["t"], "rs": columns["rs"] * 0.0036, "uz": columns["u"], "zw": 2.0,
                  "elev": where["elevation"], "lat": where["latitude"], "lon": where["longitude"],
                  "doy": columns["doy"] + start // 24, "time": start % 24, "tdew": columns["td"], "method": "asce"}
        refet.Hourly(**inputs).eto()
        theirs = median_time(lambda: refet.Hourly(**inputs).eto(), args.r)
        print(f"refet Hourly(asce).eto()   {args.n:>10,} hours  {theirs:7.3f} s  {args.n / theirs / 1e6:6.2f} M hours/s"
              f"  (compute_arrays {theirs / one:.2f} x its speed)")
    else:
        print("refet                      left out (--refet DIR gives refet's package directory)")

    stations = 100
    per = args.n // stations
    grid = {name: column[: stations * per].reshape(stations, per) for name, column in columns.items()}
    serial = median_time(lambda: arrays(grid, 1), args.r)
    threaded = median_time(lambda: arrays(grid, args.t), args.r)
    total = stations * per
    print(f"compute_arrays, 1 thread   {total:>10,} hours  {serial:7.3f} s  {total / serial / 1e6:6.2f} M hours/s"
          f"  ({stations} stations x {per:,} hours)")
    print(f"compute_arrays, {args.t} threads {total:>10,} hours  {threaded:7.3f} s  "
          f"{total / threaded / 1e6:6.2f} M hours/s  (speed-up {serial / threaded:.2f} x)")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""kova.compute against the command line, and threads against one thread.

    bench/python/compute_speed.py [-n RECORDS] [-r REPEATS] [-b BUILD_DIR] [-t THREADS]

Generated station files (bench/input/kova-weathergen) are measured in one
sitting, each figure the median of REPEATS timed runs:

  compute      kova.compute(path) on one thread: records per second, the
               numpy arrays made
  kova run     `kova run -q -j 1 path` of the same file, the process started
               and both reports written: records per second
  threads      THREADS stations of RECORDS/2 records each, computed one after
               another on one thread, then at once on THREADS threads (a
               ThreadPoolExecutor): the speed-up, which the GIL released
               during the computation makes possible

The build tree (default build/release beside this script's grandparent)
gives the module (its python/ directory), the program and the generator.
"""

import argparse
import concurrent.futures
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time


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
    parser.add_argument("-n", type=int, default=1_000_000, help="records of the one-thread file (default 1000000)")
    parser.add_argument("-r", type=int, default=5, help="timed repetitions of each figure (default 5)")
    parser.add_argument("-b", type=pathlib.Path, default=here / "build" / "release", help="the build tree")
    parser.add_argument("-t", type=int, default=4, help="threads and stations of the last figure (default 4)")
    args = parser.parse_args()

    build = args.b.resolve()
    sys.path.insert(0, str(build / "python"))
    import kova

    kova_program = build / "cli" / "kova"
    generator = build / "bench" / "input" / "kova-weathergen"
    for program in (kova_program, generator):
        if not os.access(program, os.X_OK):
            sys.exit(f"compute_speed: {program} is missing; build first (cmake --build {build})")

    with tempfile.TemporaryDirectory(prefix="kova-compute-speed-") as work:
        work = pathlib.Path(work)
        station = work / "station.csv"
        subprocess.run([generator, "-n", str(args.n), "--seed", "7", "-o", station], check=True)
        network = []
        for index in range(args.t):
            path = work / f"st{index}.csv"
            subprocess.run([generator, "-n", str(args.n // 2), "--seed", str(100 + index), "-o", path], check=True)
            network.append(path)

        kova.compute(station)  # the file in the page cache, the module loaded
        one = median_time(lambda: kova.compute(station), args.r)
        cli = median_time(lambda: subprocess.run([kova_program, "run", "-q", "-j", "1", station], cwd=work,
                                                 check=True, stdout=subprocess.DEVNULL), args.r)
        serial = median_time(lambda: [kova.compute(path) for path in network], args.r)
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.t) as pool:
            threaded = median_time(lambda: list(pool.map(kova.compute, network)), args.r)

    network_records = args.t * (args.n // 2)
    print(f"compute, 1 thread    {args.n:>10,} records  {one:7.3f} s  {args.n / one / 1e6:6.2f} M records/s")
    print(f"kova run -j 1        {args.n:>10,} records  {cli:7.3f} s  {args.n / cli / 1e6:6.2f} M records/s"
          f"  (compute {cli / one:.2f} x its speed)")
    print(f"compute, 1 thread    {network_records:>10,} records  {serial:7.3f} s  "
          f"{network_records / serial / 1e6:6.2f} M records/s  ({args.t} stations one after another)")
    print(f"compute, {args.t} threads   {network_records:>10,} records  {threaded:7.3f} s  "
          f"{network_records / threaded / 1e6:6.2f} M records/s  (speed-up {serial / threaded:.2f} x)")


if __name__ == "__main__":
    main()

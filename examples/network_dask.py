#!/usr/bin/python3
"""Run a network of weather stations through kova on a Dask distributed cluster.

    network_dask.py STATION_DIR [--scheduler ADDRESS] [--workers N]
                    [--horizon DEG] [--out DIR] [--tidy] [--plot]
                    [--summary FILE.csv]

Every weather file of STATION_DIR (NAME.csv, as `kova run` takes a directory)
is run by kova.run on one of the cluster's workers, its reports written beside
it, or in DIR with --out: the same NAME.hly and NAME.dly as `kova run` writes,
with --tidy its tidy CSV files and with --plot its charts (SVG), as `kova run
--tidy --plot` writes them. Without --scheduler,
a LocalCluster of N worker processes on this machine (N: the cores by default);
with it, the cluster whose scheduler listens at ADDRESS (tcp://host:8786), so
that the same script runs on many machines: each worker must then see
STATION_DIR at the same path (a shared file system) and have kova installed.

The summary table goes to standard output, and with --summary to FILE.csv in
the columns of `kova run --summary`. Each failed station gets one line on
standard error in the form compilers use, as `kova run` prints it
(FILE:LINE: error N: MESSAGE (record R), or FILE: error N: MESSAGE where the
error struck no line of the weather file), so that editors and CI annotate it.
Exit status: 0 when every station ended normally, 1 when any failed, 2 for a
usage error.

Run it with Debian's own python3 (the first line names /usr/bin/python3): that
is the interpreter whose path holds the installed kova module and Debian's
python3-distributed. A virtual environment's python sees neither, unless it
was made with --system-site-packages; from a build tree, set PYTHONPATH to
build/release/python.
"""

import argparse
import os
import sys

import kova

SUMMARY_COLUMNS = ("file", "outcome", "error", "message", "line", "record", "records", "days", "eto_mm",
                   "first_date", "last_date")


def run_station(path, horizon, out_dir, tidy, plot):
    """One station, on a worker: its summary row, an error told in it."""
    import kova

    return kova.run(path, horizon=horizon, out_dir=out_dir, tidy=tidy, plot=plot, errors="return")


def failed(row):
    return row["error"] is not None or row["outcome"] != "ok"


def cell(row, column):
    value = row[column]
    if value is None:
        return ""
    if column == "eto_mm":
        return f"{value:.2f}"
    if column == "file":
        # A name whose bytes are no UTF-8 comes as os.fsdecode gives it; its
        # other bytes are shown as \xNN.
        return os.fsencode(value).decode("utf-8", "backslashreplace")
    return str(value)


def csv_field(text):
    """RFC 4180, quoted where a reader needs it (and where blanks at either
    end would be lost), as `kova run --summary` quotes."""
    if any(c in text for c in ',"\r\n') or text[:1] == " " or text[-1:] == " ":
        return '"' + text.replace('"', '""') + '"'
    return text


def write_summary(path, rows):
    with open(path, "w", encoding="utf-8", newline="") as file:
        file.write(",".join(SUMMARY_COLUMNS) + "\r\n")
        for row in rows:
            file.write(",".join(csv_field(cell(row, column)) for column in SUMMARY_COLUMNS) + "\r\n")


def diagnostic(row):
    """The failed station's line for standard error, in the form kova run
    prints: FILE:LINE: error N: MESSAGE (record R)."""
    place = row["file"] if row["line"] is None else f"{row['file']}:{row['line']}"
    if row["error"] is None:
        return f"{place}: {row['outcome']}"
    text = f"{place}: error {row['error']}: {row['message']}"
    if row["record"] is not None:
        text += f" (record {row['record']})"
    return text


def print_table(rows):
    shown = ("file", "outcome", "records", "days", "eto_mm", "first_date", "last_date")
    heads = ("file", "outcome", "records", "days", "ETo mm", "first date", "last date")
    cells = [heads]
    for row in rows:
        outcome = row["outcome"]
        if row["error"] is not None:
            outcome = f"error {row['error']}: {row['message']}"
            if row["line"] is not None:
                outcome += f" (line {row['line']})"
        cells.append(tuple(outcome if column == "outcome" else cell(row, column) for column in shown))
    widths = [max(len(line[i]) for line in cells) for i in range(len(shown))]
    for line in cells:
        text = "  ".join(value.rjust(widths[i]) if 2 <= i <= 4 else value.ljust(widths[i])
                         for i, value in enumerate(line))
        print(text.rstrip())


def main(argv=None):
    parser = argparse.ArgumentParser(description="Run every weather file of a directory through kova on Dask.")
    parser.add_argument("station_dir", metavar="STATION_DIR")
    parser.add_argument("--scheduler", metavar="ADDRESS", help="a running cluster's scheduler (tcp://host:8786)")
    parser.add_argument("--workers", metavar="N", type=int, help="worker processes of the local cluster")
    parser.add_argument("--horizon", metavar="DEG", type=float, default=kova.DEFAULT_HORIZON,
                        help="the sun angle below which an hour counts as night, 1 to 89 (default %(default)g)")
    parser.add_argument("--out", metavar="DIR", help="write the reports (and tidy files, charts) into DIR")
    parser.add_argument("--tidy", action="store_true", help="also NAME-hourly.csv and NAME-daily.csv")
    parser.add_argument("--plot", action="store_true", help="also the charts NAME-daily.svg and NAME-hourly.svg")
    parser.add_argument("--summary", metavar="FILE.csv", help="also write the summary as a CSV file")
    args = parser.parse_args(argv)
    if args.workers is not None and args.workers < 1:
        parser.error("--workers must be at least 1")
    try:
        kova.horizon_angle(args.horizon)
        files = kova.station_files(args.station_dir)
    except (OSError, ValueError) as error:
        parser.error(str(error))

    from dask.distributed import Client, LocalCluster

    if args.scheduler:
        client = Client(args.scheduler)
        cluster = None
    else:
        # The cluster's web server on any free port: two clusters on one machine
        # must not meet at the usual 8787.
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, dashboard_address=":0")
        client = Client(cluster)
    try:
        # Workers may stand in other directories: they get absolute paths, the
        # summary keeps the files as named.
        out_dir = os.path.abspath(args.out) if args.out else None
        futures = client.map(run_station, [os.path.abspath(path) for path in files], horizon=args.horizon,
                             out_dir=out_dir, tidy=args.tidy, plot=args.plot, pure=False)
        rows = []
        for path, future in zip(files, futures):
            try:
                rows.append({**future.result(), "file": path})
            except Exception as error:  # the worker could not run it at all
                rows.append({"file": path, "outcome": f"not run: {error}", "error": None, "message": None,
                             "line": None, "record": None, "records": 0, "days": 0, "eto_mm": 0.0,
                             "first_date": "", "last_date": ""})
    finally:
        client.close()
        if cluster is not None:
            cluster.close()

    for row in rows:
        if failed(row):
            print(diagnostic(row), file=sys.stderr)
    print_table(rows)
    if args.summary:
        write_summary(args.summary, rows)
    return 1 if any(failed(row) for row in rows) else 0


if __name__ == "__main__":
    sys.exit(main())

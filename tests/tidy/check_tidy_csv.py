#!/usr/bin/env python3
"""Reads a sample pair of tidy files the way analysis tools do: with Python's
csv module and with pandas.read_csv given no options.

    check_tidy_csv.py SAMPLE_PROGRAM

Runs SAMPLE_PROGRAM in a temporary directory; it writes sample-hourly.csv and
sample-daily.csv and prints, for each row, its date text's bytes and the bit
patterns of its numbers. Every reader must find the header's columns, one row
per printed row, the file's name first, each number reading back to the very
single, the date text in UTF-8 with the screen's glyphs, and (pandas) the
counting columns typed as integers and every other number column as floating
point. A file of no rows, read with the README's dtype= table, gets the same
types. Exits 77 when pandas is not installed, after the csv checks.
"""

import csv
import datetime
import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

HOURLY = ("name,station,date,time,hour,doy,rs_wm2,t_c,u_ms,td_c,rn_wm2,g_wm2,h_wm2,"
          "le_wm2,eto_mm").split(",")
DAILY = ("name,date,time,doy,rs_mjm2,tx_c,tn_c,u2_ms,td_c,rn_mjm2,g_mjm2,h_mjm2,"
         "le_mjm2,eto_mm").split(",")
TEXT_COLUMNS = {"name", "date", "time"}
# Written as integers where whole, as every one of the sample is.
COUNT_COLUMNS = {"station", "hour", "doy"}
NAME = "sample"  # the base name the sample program gives its rows


def readme_dtypes(header):
    """The dtype= table the README gives for a tidy file, rows or none."""
    return {name: (str if name in TEXT_COLUMNS else "int64" if name in COUNT_COLUMNS else "float64")
            for name in header}

# The screen's symbols for the control bytes the sample uses; 00h shows as a
# blank. Bytes from 80h up are taken from Python's own code page 437 table.
CONTROL_GLYPHS = {0x00: " ", 0x01: "\u263a", 0x09: "\u25cb", 0x0A: "\u25d9",
                  0x0D: "\u266a", 0x1A: "\u2192", 0x7F: "\u2302"}

ISO_HOUR = re.compile(r"\d{4}-\d\d-\d\dT\d\d:00")
ISO_DAY = re.compile(r"\d{4}-\d\d-\d\d")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        if len(failures) <= 20:
            print("FAIL:", message)


def screen_text(raw):
    out = []
    for byte in raw:
        if 0x20 <= byte < 0x7F:
            out.append(chr(byte))
        elif byte >= 0x80:
            out.append(bytes([byte]).decode("cp437"))
        else:
            out.append(CONTROL_GLYPHS[byte])
    return "".join(out)


def single_bits(number):
    return struct.unpack("<I", struct.pack("<f", number))[0]


def expected_rows(printed):
    rows = {"hour": [], "day": []}
    for line in printed.splitlines():
        kind, date_hex, *bits = line.split()
        raw = b"" if date_hex == "-" else bytes.fromhex(date_hex)
        rows[kind].append((screen_text(raw), [int(b, 16) for b in bits]))
    return rows


def check_bytes(path, row_count):
    data = path.read_bytes()
    text = data.decode("utf-8")  # strict: raises on anything but UTF-8
    check(b"\r" not in data, f"{path.name}: a CR byte")
    check(data.endswith(b"\n"), f"{path.name}: no LF at the end")
    check(text.count("\n") == row_count + 1, f"{path.name}: {text.count(chr(10))} lines")


def check_with_csv_module(path, header, expected, time_form):
    with open(path, newline="", encoding="utf-8") as file:
        rows = list(csv.reader(file))
    check(rows[0] == header, f"{path.name}: header {rows[0]}")
    body = rows[1:]
    check(len(body) == len(expected), f"{path.name}: {len(body)} rows, not {len(expected)}")
    number_columns = [i for i, name in enumerate(header) if name not in TEXT_COLUMNS]
    for n, (row, (date, bits)) in enumerate(zip(body, expected), start=2):
        check(len(row) == len(header), f"{path.name}:{n}: {len(row)} fields")
        check(row[0] == NAME, f"{path.name}:{n}: name {row[0]!r}")
        check(row[header.index("date")] == date, f"{path.name}:{n}: date {row[1]!r} not {date!r}")
        time = row[header.index("time")]
        if time:
            check(time_form.fullmatch(time) is not None, f"{path.name}:{n}: time {time!r}")
            datetime.datetime.fromisoformat(time)
        numbers = [row[i] for i in number_columns]
        check([single_bits(float(t)) for t in numbers] == bits,
              f"{path.name}:{n}: numbers {numbers} do not read back to their singles")
        floats = [row[i] for i in number_columns if header[i] not in COUNT_COLUMNS]
        counts = [row[i] for i in number_columns if header[i] in COUNT_COLUMNS]
        check(all("." in t or "e" in t for t in floats), f"{path.name}:{n}: {floats}")
        check(all(re.fullmatch(r"-?[0-9]+", t) for t in counts), f"{path.name}:{n}: counts {counts}")


def check_with_pandas(pd, np, path, header, expected):
    frame = pd.read_csv(path)
    check(list(frame.columns) == header, f"{path.name}: pandas columns {list(frame.columns)}")
    check(len(frame) == len(expected), f"{path.name}: pandas {len(frame)} rows")
    for name in header:
        dtype = frame[name].dtype
        if name in TEXT_COLUMNS:
            check(dtype == object, f"{path.name}: pandas {name} is {dtype}")
        elif name in COUNT_COLUMNS:
            check(dtype == np.int64, f"{path.name}: pandas {name} is {dtype}")
        else:
            check(dtype == np.float64, f"{path.name}: pandas {name} is {dtype}")
    number_columns = [name for name in header if name not in TEXT_COLUMNS]
    read = frame[number_columns].to_numpy(dtype=np.float64).astype(np.float32).view(np.uint32)
    want = np.array([bits for _, bits in expected], dtype=np.uint32)
    mismatched = np.argwhere(read != want)
    check(len(mismatched) == 0,
          f"{path.name}: pandas reads {len(mismatched)} numbers to other singles, "
          f"first at row, column {mismatched[:1].tolist()}")
    # An empty date is no value to pandas; every other one is the text.
    for n, (value, (date, _)) in enumerate(zip(frame["date"], expected), start=2):
        if date == "":
            check(pd.isna(value), f"{path.name}:{n}: pandas date {value!r}")
        else:
            check(value == date, f"{path.name}:{n}: pandas date {value!r} not {date!r}")
    times = frame["time"].dropna()
    check(len(times) > 0, f"{path.name}: no time at all")
    parsed = pd.to_datetime(times, format="%Y-%m-%dT%H:%M" if "hourly" in path.name else "%Y-%m-%d")
    check(parsed.notna().all(), f"{path.name}: pandas cannot read every time")
    check((frame["name"] == NAME).all(), f"{path.name}: pandas name column")

    # The same file without rows, read with the README's dtype= table, has
    # the same column types.
    empty = path.with_name("empty-" + path.name)
    empty.write_bytes(path.read_bytes().split(b"\n", 1)[0] + b"\n")
    typed = pd.read_csv(empty, dtype=readme_dtypes(header))
    check(len(typed) == 0, f"{empty.name}: {len(typed)} rows")
    check(list(typed.dtypes) == list(frame.dtypes),
          f"{empty.name}: pandas types {list(typed.dtypes)} not {list(frame.dtypes)}")


def main():
    sample = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="kova-tidy-") as dir_name:
        directory = Path(dir_name)
        run = subprocess.run([sample, dir_name], capture_output=True, text=True, check=True)
        expected = expected_rows(run.stdout)
        hourly = directory / "sample-hourly.csv"
        daily = directory / "sample-daily.csv"
        check(len(expected["hour"]) > 0 and len(expected["day"]) > 0, "no rows printed")

        check_bytes(hourly, len(expected["hour"]))
        check_bytes(daily, len(expected["day"]))
        check_with_csv_module(hourly, HOURLY, expected["hour"], ISO_HOUR)
        check_with_csv_module(daily, DAILY, expected["day"], ISO_DAY)

        try:
            import numpy as np
            import pandas as pd
        except ImportError:
            print("pandas is not installed: only the csv module's checks were made")
            return 1 if failures else 77
        check_with_pandas(pd, np, hourly, HOURLY, expected["hour"])
        check_with_pandas(pd, np, daily, DAILY, expected["day"])

    if failures:
        print(f"{len(failures)} failures")
        return 1
    print(f"{len(expected['hour'])} hourly and {len(expected['day'])} daily rows read back exactly "
          "by the csv module and by pandas")
    return 0


if __name__ == "__main__":
    sys.exit(main())

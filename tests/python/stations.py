"""The weather files of the Python tests, and the programs they are held to.

Every station is made in a test's own directory: the bundled example, files of
the project's generator, and generated files with one planted fault each. The
real `kova run` gives the reference reports and summary; kova-stored-values
(tests/python/StoredValuesMain.cpp) gives the stored singles of the same run,
read from the station's run itself.
"""

import csv
import os
import pathlib
import shutil
import struct
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("KOVA_SOURCE", pathlib.Path(__file__).resolve().parents[2]))
EXAMPLE = SOURCE / "examples" / "northfarm.csv"


def program(variable):
    """The program that the build named in an environment variable, or a skip."""
    path = os.environ.get(variable, "")
    if not path or not os.access(path, os.X_OK):
        pytest.skip(f"{variable} does not name a built program")
    return path


def kova_binary():
    return program("KOVA_BINARY")


def generated(records, seed, *options):
    """The bytes of a generated station file."""
    command = [program("KOVA_WEATHERGEN"), "-n", str(records), "--seed", str(seed), *options]
    return subprocess.run(command, check=True, capture_output=True).stdout


def with_field(data, line, field, text):
    """The file with field `field` (from 0) of line `line` (from 1) replaced."""
    lines = data.split(b"\r\n")
    fields = lines[line - 1].split(b",")
    fields[field] = text
    lines[line - 1] = b",".join(fields)
    return b"\r\n".join(lines)


def with_header(data, header):
    return header + data[data.index(b"\r\n"):]


# name -> (how its bytes are made, the error it ends with: None or
# (number, line, record, field, text)). Field 2 is Hr, 4 Rs.
STATIONS = {
    "northfarm": (lambda: EXAMPLE.read_bytes(), None),
    "valley": (lambda: generated(800, 21), None),
    "southern": (lambda: generated(500, 22, "--lat", "-33.9", "--lon", "289.2", "--meridian", "285",
                                   "--elev", "12", "--start", "1/30/2004"), None),
    "linefeeds": (lambda: generated(300, 23).replace(b"\r\n", b"\n"), None),
    "pc-dates": (lambda: generated(100, 25).replace(b"/", b"\x81"), None),
    "hour-overflow": (lambda: with_field(generated(300, 24), 102, 2, b"40000"),
                      (6, 102, 100, "Hr", "40000")),
    "type-mark": (lambda: with_field(generated(200, 26), 60, 4, b"45.5%"),
                  (13, 60, 58, "Rs", "45.5%")),
    "empty-last-line": (lambda: generated(48, 27) + b"\r\n", (62, 51, 49, "CalDate", "")),
    "thin-air": (lambda: with_header(generated(100, 28), b"Summit,42.55,114.35,50000,105,0,0,0"),
                 (5, 1, None, "elevation", None)),
    "header-only": (lambda: b"North Farm,42.55,114.35,1195,105,0,0,0\r\n",
                    (62, 2, None, None, None)),
}

NAMES = list(STATIONS)


def make_station(directory, name):
    """Writes station `name` as NAME.csv into the directory and gives its path."""
    path = pathlib.Path(directory) / f"{name}.csv"
    path.write_bytes(STATIONS[name][0]())
    return path


def expected_error(name):
    return STATIONS[name][1]


def kova_run(directory, *arguments):
    """`kova run ARGUMENTS` in the directory."""
    return subprocess.run([kova_binary(), "run", *arguments], cwd=directory, capture_output=True)


def reports(directory, name):
    """The bytes of NAME.hly and NAME.dly in the directory (None for a missing one)."""
    directory = pathlib.Path(directory)
    return tuple((directory / f"{name}.{kind}").read_bytes() if (directory / f"{name}.{kind}").exists() else None
                 for kind in ("hly", "dly"))


def summary_rows(path):
    with open(path, newline="", encoding="utf-8") as file:
        return list(csv.DictReader(file))


def cli_reference(directory, name, horizon="15"):
    """The reports and summary row of `kova run` for station `name`, run in a
    directory of its own below `directory`."""
    place = pathlib.Path(directory) / f"cli-{name}"
    place.mkdir()
    make_station(place, name)
    result = kova_run(place, "-q", "-j", "1", "--horizon", horizon, "--summary", "summary.csv", f"{name}.csv")
    assert result.returncode in (0, 1), result.stderr
    return reports(place, name), summary_rows(place / "summary.csv")[0]


def _single(word):
    return struct.unpack("<f", bytes.fromhex(word)[::-1])[0]


def stored_values(path, horizon="15"):
    """The stored singles of the run of `path`, from kova-stored-values:
    (hours, days, error) with hours and days as lists of (date bytes, bits...)."""
    output = subprocess.run([program("KOVA_STORED_VALUES"), str(path), horizon], check=True,
                            capture_output=True, text=True).stdout
    hours, days, error = [], [], None
    for line in output.splitlines():
        kind, *words = line.split(" ")
        if kind == "E":
            number, at, record, field, text = words
            error = (int(number), int(at) or None, int(record) or None,
                     None if field == "-" else field, b"" if text == "-" else bytes.fromhex(text))
            continue
        date = b"" if words[0] == "-" else bytes.fromhex(words[0])
        bits = [int(word, 16) for word in words[1:]]
        (hours if kind == "H" else days).append((date, bits))
    return hours, days, error


def shown(pc_text):
    """PC text as kova shows it: printable ASCII as itself, bytes from 80h up
    by the PC character set's glyphs (the files of these tests hold no
    control bytes)."""
    assert all(byte >= 0x20 and byte != 0x7F for byte in pc_text)
    return pc_text.decode("cp437")


def copy_station(source, directory):
    shutil.copy(source, directory)
    return pathlib.Path(directory) / pathlib.Path(source).name

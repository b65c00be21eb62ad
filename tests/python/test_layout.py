"""kova.compute and kova.run with layout=: a network's own file read as
`kova run --layout` reads it, the hours it lacks NaN, a layout's faults a
ValueError at their line and column, a station of a stations table picked."""

import csv
import math
import shutil

import numpy
import pytest

kova = pytest.importorskip("kova")
import stations as st  # noqa: E402

LAYOUTS = st.SOURCE / "examples" / "layouts"
EXAMPLES = ("cimis-hourly", "agrimet-hourly", "logger-hourly")
TEXT_FIELDS = ("name", "date", "time")


def copy_example(directory, name):
    directory.mkdir(exist_ok=True)
    for suffix in (".csv", ".toml"):
        shutil.copy(LAYOUTS / f"{name}{suffix}", directory / f"{name}{suffix}")
    return directory / f"{name}.csv", directory / f"{name}.toml"


def tidy_rows(path):
    with open(path, newline="", encoding="utf-8") as file:
        return list(csv.DictReader(file))


def assert_same_values(array, rows):
    """The array holds the tidy file's values: the same text, the same single
    for each number, NaN for each empty field."""
    assert len(array) == len(rows)
    for field in array.dtype.names:
        for index, row in enumerate(rows):
            value, text = array[field][index], row[field]
            if field in TEXT_FIELDS:
                assert value == text, (field, index)
            elif text == "":
                assert math.isnan(value), (field, index)
            else:
                assert numpy.float32(value).tobytes() == numpy.float32(text).tobytes(), (field, index, text)


def cli_tidy(directory, csv_path, toml_path, base):
    result = st.kova_run(directory, "-q", "--tidy", "--summary", "summary.csv", "--layout", toml_path.name,
                         csv_path.name)
    assert result.returncode == 0, result.stderr
    return (tidy_rows(directory / f"{base}-hourly.csv"), tidy_rows(directory / f"{base}-daily.csv"),
            st.summary_rows(directory / "summary.csv")[0])


@pytest.mark.parametrize("name", EXAMPLES)
def test_the_values_are_those_of_kova_run_layout_with_nan_for_lacking_hours(tmp_path, name):
    hourly, daily, _ = cli_tidy(tmp_path / "cli", *copy_example(tmp_path / "cli", name), name)
    csv_path, toml_path = copy_example(tmp_path / "module", name)

    result = kova.compute(csv_path, layout=toml_path)

    assert result["error"] is None
    assert_same_values(result["hourly"], hourly)
    assert_same_values(result["daily"], daily)
    # Each example lacks values somewhere: an hour of no ETo, a day of fewer than 24 hours.
    assert numpy.isnan(result["hourly"]["eto_mm"]).any()
    assert numpy.isnan(result["daily"]["eto_mm"]).any()
    assert [row["hours"] for row in daily if row["eto_mm"] == ""] != []


@pytest.mark.parametrize("name", EXAMPLES)
def test_run_gives_the_reports_and_summary_row_of_kova_run_layout(tmp_path, name):
    *_, row = cli_tidy(tmp_path / "cli", *copy_example(tmp_path / "cli", name), name)
    csv_path, toml_path = copy_example(tmp_path / "module", name)

    summary = kova.run(str(csv_path), layout=str(toml_path))

    assert st.reports(tmp_path / "module", name) == st.reports(tmp_path / "cli", name)
    for key in ("outcome", "records", "days", "filled", "missing"):
        assert str(summary[key]) == row[key], key
    assert f"{summary['eto_mm']:.2f}" == row["eto_mm"]
    # The days of fewer than 24 hours of values add nothing to the run's ETo.
    days = kova.compute(csv_path, layout=toml_path)["daily"]["eto_mm"]
    assert summary["eto_mm"] == pytest.approx(float(numpy.nansum(days.astype(numpy.float64))), rel=1e-12)


BAD_LAYOUTS = [
    # (what is changed in the CIMIS layout, the fault that follows the layout's path)
    ('unit = "W/m2"', 'unit = "W/m3"',
     ":23:44: error: unknown unit W/m3 in [columns] rs; its units are W/m2, MJ/m2/h, kJ/m2/h, ly/h"),
    ('"Air Temp (C)"', '"Air Tmp"',
     ':24:16: error: column "Air Tmp" is not in the header; its columns are "Stn Id", "Stn Name", '),
    ('label = "end"', 'label = "middle"', ':19:9: error: label in [time] must be "end" or "start", not "middle"'),
]


@pytest.mark.parametrize("old,new,fault", BAD_LAYOUTS)
@pytest.mark.parametrize("call", ["compute", "run"])
def test_a_fault_of_the_layout_is_a_value_error_at_its_line_and_column(tmp_path, old, new, fault, call):
    csv_path, toml_path = copy_example(tmp_path, "cimis-hourly")
    text = toml_path.read_text()
    assert old in text
    bad = tmp_path / "bad.toml"
    bad.write_text(text.replace(old, new, 1))
    before = sorted(tmp_path.iterdir())

    with pytest.raises(ValueError) as raised:
        getattr(kova, call)(str(csv_path), layout=str(bad))

    assert str(raised.value).startswith(str(bad) + fault), str(raised.value)
    assert sorted(tmp_path.iterdir()) == before


def test_a_missing_layout_file_is_named_in_its_error(tmp_path):
    csv_path, _ = copy_example(tmp_path, "cimis-hourly")
    with pytest.raises(FileNotFoundError) as raised:
        kova.compute(csv_path, layout=tmp_path / "none.toml")
    assert raised.value.filename == str(tmp_path / "none.toml")


def network(directory):
    """The CIMIS sample as a file of two stations, 201 and 202, with a layout
    whose stations table gives each its place."""
    csv_path, toml_path = copy_example(directory, "cimis-hourly")
    lines = csv_path.read_text().splitlines(keepends=True)
    rows = [line for line in lines[1:] if line.strip()]
    (directory / "net.csv").write_text(lines[0] + "".join(rows) + "".join("202" + row[3:] for row in rows))
    text = toml_path.read_text()
    site = text[text.index("[site]"):text.index("[time]")]
    (directory / "net.toml").write_text(text.replace(site, '[site]\nstations = "stations.csv"\n\n'
                                                           '[station]\ncolumn = "Stn Id"\n\n'))
    (directory / "stations.csv").write_text("id,name,latitude,longitude,elevation,utc_offset\n"
                                            "201,Thermal South,33.5957,-116.1581,-45.7,-8\n"
                                            "202,Desert North,36.5,-117.2,120,-8\n")
    return directory / "net.csv", directory / "net.toml"


def test_station_picks_one_station_of_a_file_of_several(tmp_path):
    csv_path, toml_path = network(tmp_path)
    result = st.kova_run(tmp_path, "-q", "--tidy", "--layout", "net.toml", "net.csv")
    assert result.returncode == 0, result.stderr

    for station, name in (("202", "Desert North"), (201, "Thermal South")):
        values = kova.compute(csv_path, layout=toml_path, station=station)
        assert values["site"]["name"] == name
        assert_same_values(values["hourly"], tidy_rows(tmp_path / f"net-{station}-hourly.csv"))
        assert_same_values(values["daily"], tidy_rows(tmp_path / f"net-{station}-daily.csv"))
        assert set(values["hourly"]["station"].tolist()) == {float(station)}


@pytest.mark.parametrize("station,words", [
    (None, 'net.csv holds the stations "201", "202": pick one with station='),
    ("203", 'net.csv holds no station "203"; its stations are "201", "202"'),
])
@pytest.mark.parametrize("call", ["compute", "run"])
def test_a_file_of_several_stations_without_one_of_them_is_a_value_error(tmp_path, station, words, call):
    csv_path, toml_path = network(tmp_path)
    before = sorted(tmp_path.iterdir())
    with pytest.raises(ValueError, match=words):
        getattr(kova, call)(str(csv_path), layout=str(toml_path), station=station)
    assert sorted(tmp_path.iterdir()) == before


def test_a_station_needs_a_layout_with_a_stations_table(tmp_path):
    csv_path, toml_path = copy_example(tmp_path, "cimis-hourly")
    with pytest.raises(ValueError, match="without a stations table"):
        kova.compute(csv_path, layout=toml_path, station="201")
    with pytest.raises(ValueError, match="and no layout is given"):
        kova.compute(csv_path, station="201")

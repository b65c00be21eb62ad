"""kova.compute: the stored singles of the run, the report lines they belong
to, the site, the error, and the arrays' fields and types."""

import datetime
import math

import numpy
import pytest

kova = pytest.importorskip("kova")
import stations as st  # noqa: E402

HOURLY = ("name", "station", "date", "time", "hour", "doy", "rs_wm2", "t_c", "u_ms", "td_c",
          "rn_wm2", "g_wm2", "h_wm2", "le_wm2", "eto_mm")
DAILY = ("name", "date", "time", "doy", "rs_mjm2", "tx_c", "tn_c", "u2_ms", "td_c",
         "rn_mjm2", "g_mjm2", "h_mjm2", "le_mjm2", "eto_mm")
# The stored singles of kova-stored-values in their order: an hour's thirteen
# slots, a day's number and ten values.
HOURLY_SLOTS = ("station", None, "hour", "doy", "rs_wm2", "t_c", "u_ms", "td_c",
                "rn_wm2", "g_wm2", "h_wm2", "le_wm2", "eto_mm")
DAILY_SLOTS = DAILY[3:]
MESSAGES = {5: "Illegal function call", 6: "Overflow", 13: "Type mismatch", 62: "Input past end of file"}


def bits(column):
    return column.astype("<f4").view("<u4").tolist()


@pytest.mark.parametrize("name", st.NAMES)
def test_the_values_are_the_stored_singles_of_the_run(tmp_path, name):
    path = st.make_station(tmp_path, name)
    hours, days, error = st.stored_values(path)
    result = kova.compute(path, errors="return")
    hourly, daily = result["hourly"], result["daily"]

    assert len(hourly) == len(hours)
    assert len(daily) == len(days)
    for slot, field in enumerate(HOURLY_SLOTS):
        if field is not None:
            assert bits(hourly[field]) == [row[1][slot] for row in hours], field
    for slot, field in enumerate(DAILY_SLOTS):
        assert bits(daily[field]) == [row[1][slot] for row in days], field
    assert hourly["date"].tolist() == [st.shown(row[0]) for row in hours]
    assert daily["date"].tolist() == [st.shown(row[0]) for row in days]

    got, expected = result["error"], st.expected_error(name)
    if expected is None:
        assert got is None and error is None
    else:
        assert (got["number"], got["line"], got["record"], got["field"], got["text"]) == expected
        assert got["message"] == MESSAGES[got["number"]]
        number, line, record, field, text = error
        assert (number, line, record, field) == expected[:4]
        # The stored-values tool writes a field's unknown text as an empty one.
        unknown = expected[3] is not None and expected[4] is None
        assert (None if field is None else st.shown(text)) == ("" if unknown else expected[4])


@pytest.mark.parametrize("name", st.NAMES)
def test_there_is_one_record_for_each_line_of_the_reports(tmp_path, name):
    path = st.make_station(tmp_path, name)
    result = kova.compute(path, errors="return")
    (hly, dly), _ = st.cli_reference(tmp_path, name)
    started = result["error"] is None or result["error"]["record"] is not None
    hourly_lines = hly.split(b"\r\n")[:-1] if hly else []
    daily_lines = dly.split(b"\r\n")[:-1] if dly else []
    assert len(hourly_lines) == (2 + len(result["hourly"]) if started else 0)
    assert len(daily_lines) == (2 + len(result["daily"]) if started else 0)
    # The date column of each line, right-aligned as read.
    assert [st.shown(line.split(b",")[1].strip()) for line in hourly_lines[2:]] == result["hourly"]["date"].tolist()
    assert [st.shown(line.split(b",")[0].strip()) for line in daily_lines[2:]] == result["daily"]["date"].tolist()


def test_compute_writes_nothing(tmp_path):
    path = st.make_station(tmp_path, "valley")
    kova.compute(path)
    assert [p.name for p in tmp_path.iterdir()] == ["valley.csv"]


def test_the_fields_and_their_types_are_the_tidy_columns(tmp_path):
    result = kova.compute(st.make_station(tmp_path, "valley"))
    for array, names in ((result["hourly"], HOURLY), (result["daily"], DAILY)):
        assert isinstance(array, numpy.ndarray)
        assert array.ndim == 1
        assert array.dtype.names == names
        for field in names:
            kind = array.dtype.fields[field][0]
            if field in ("name", "date", "time"):
                assert kind.kind == "U"
            else:
                assert kind == numpy.dtype("float32")
    assert result["hourly"].dtype["date"] == numpy.dtype("U9")  # 7/14/2003, the longest of the file
    for array in (result["hourly"], result["daily"]):
        assert array.dtype["name"] == numpy.dtype("U6")  # the file's base name, in every record
        assert set(array["name"].tolist()) == {"valley"}


def test_the_site_is_the_header_as_read():
    result = kova.compute(st.EXAMPLE)
    assert result["site"] == {"name": "North Farm", "latitude": float(numpy.float32(42.55)),
                              "longitude": float(numpy.float32(114.35)), "elevation": 1195.0,
                              "meridian": 105.0}
    assert set(result) == {"hourly", "daily", "site", "error"}


def test_a_header_that_cannot_be_read_gives_no_site(tmp_path):
    (tmp_path / "empty.csv").write_bytes(b"")
    result = kova.compute(tmp_path / "empty.csv", errors="return")
    assert result["site"] is None
    assert result["error"]["number"] == 62
    assert len(result["hourly"]) == 0 and len(result["daily"]) == 0
    assert result["hourly"].dtype.names == HOURLY


def test_the_horizon_is_that_of_kova_run(tmp_path):
    path = st.make_station(tmp_path, "valley")
    hours, _, _ = st.stored_values(path, "22.3")
    at_22 = kova.compute(path, horizon=22.3)["hourly"]
    assert bits(at_22["rn_wm2"]) == [row[1][8] for row in hours]
    assert bits(at_22["rn_wm2"]) != bits(kova.compute(path)["hourly"]["rn_wm2"])


@pytest.mark.parametrize("horizon", [0, 90, 89.5, -1, math.nan, math.inf])
def test_a_bad_horizon_is_a_value_error(horizon):
    with pytest.raises(ValueError):
        kova.compute(st.EXAMPLE, horizon=horizon)


def test_a_missing_file_is_not_found(tmp_path):
    with pytest.raises(FileNotFoundError) as caught:
        kova.compute(tmp_path / "none.csv")
    assert caught.value.filename == str(tmp_path / "none.csv")


def _iso_hour_end(date, hour):
    month, day, year = (int(part) for part in date.split("/"))
    return (datetime.datetime(year, month, day) + datetime.timedelta(hours=int(hour))).strftime("%Y-%m-%dT%H:%M")


def test_a_time_is_empty_or_the_iso_time_of_its_date(tmp_path):
    result = kova.compute(st.make_station(tmp_path, "southern"))
    for row in result["hourly"]:
        assert row["time"] in ("", _iso_hour_end(row["date"], row["hour"]))
    for row in result["daily"]:
        assert row["time"] in ("", _iso_hour_end(row["date"], 0)[:10])


def test_help_explains_every_field():
    doc = kova.compute.__doc__
    for field in set(HOURLY) | set(DAILY) | {"site", "error", "name", "latitude", "longitude", "elevation",
                                             "meridian", "number", "message", "line", "record", "field", "text"}:
        assert f"{field} " in doc or f"'{field}'" in doc, field
    for unit in ("W/m2", "MJ/m2", "degC", "m/s", "mm/h", "mm/day"):
        assert unit in doc

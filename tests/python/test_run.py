"""kova.run: the reports of `kova run`, byte for byte, and its summary row."""

import errno
import math
import os
import pathlib

import pytest

kova = pytest.importorskip("kova")
import stations as st  # noqa: E402


def optional_int(text):
    return int(text) if text else None


@pytest.mark.parametrize("name", st.NAMES)
def test_the_reports_and_summary_row_are_those_of_kova_run(tmp_path, name):
    reference, row = st.cli_reference(tmp_path, name)
    place = tmp_path / "module"
    place.mkdir()
    path = st.make_station(place, name)

    summary = kova.run(str(path), errors="return")

    assert st.reports(place, name) == reference
    assert summary["file"] == str(path)
    assert summary["outcome"] == row["outcome"]
    assert summary["error"] == optional_int(row["error"])
    assert summary["message"] == (row["message"] or None)
    assert summary["line"] == optional_int(row["line"])
    assert summary["record"] == optional_int(row["record"])
    assert summary["records"] == int(row["records"])
    assert summary["days"] == int(row["days"])
    assert f"{summary['eto_mm']:.2f}" == row["eto_mm"]
    assert summary["first_date"] == row["first_date"]
    assert summary["last_date"] == row["last_date"]
    expected = st.expected_error(name)
    if expected is None:
        assert summary["outcome"] == "ok" and summary["error"] is None
    else:
        number, line, record = expected[:3]
        assert (summary["error"], summary["line"], summary["record"]) == (number, line, record)


@pytest.mark.parametrize("horizon, text", [(22.3, "22.3"), (1, "1"), (89.0, "89"), (45.125, "45.125")])
def test_a_horizon_is_taken_as_kova_run_takes_its_text(tmp_path, horizon, text):
    for name in ("valley", "southern"):
        reference, _ = st.cli_reference(tmp_path, name, text)
        place = tmp_path / f"module-{name}"
        place.mkdir()
        kova.run(st.make_station(place, name), horizon=horizon)
        assert st.reports(place, name) == reference


def test_the_horizon_changes_the_reports(tmp_path):
    path = st.make_station(tmp_path, "valley")
    kova.run(path)
    at_15 = st.reports(tmp_path, "valley")
    kova.run(path, horizon=40)
    assert st.reports(tmp_path, "valley")[0] != at_15[0]


def test_out_dir_takes_the_reports_and_is_made_when_missing(tmp_path):
    path = st.make_station(tmp_path, "northfarm")
    out = tmp_path / "reports" / "july"
    summary = kova.run(path, out_dir=out)
    assert summary["records"] == 168
    assert sorted(os.listdir(out)) == ["northfarm.dly", "northfarm.hly"]
    assert sorted(os.listdir(tmp_path)) == ["northfarm.csv", "reports"]
    reference, _ = st.cli_reference(tmp_path, "northfarm")
    assert st.reports(out, "northfarm") == reference


def _listing(directory):
    return sorted(str(p.relative_to(directory)) for p in pathlib.Path(directory).rglob("*"))


@pytest.mark.parametrize("call, raised", [
    (lambda d: kova.run(d / "none.csv"), FileNotFoundError),
    (lambda d: kova.run(d / "missing" / "st.csv"), FileNotFoundError),
    (lambda d: kova.run(d / "st.csv", horizon=0), ValueError),
    (lambda d: kova.run(d / "st.csv", horizon=90), ValueError),
    (lambda d: kova.run(d / "st.csv", horizon=89.5), ValueError),
    (lambda d: kova.run(d / "st.csv", horizon=-15), ValueError),
    (lambda d: kova.run(d / "st.csv", horizon=math.nan), ValueError),
    (lambda d: kova.run(d / "st.csv", horizon=math.inf), ValueError),
    (lambda d: kova.run(d / "st.txt"), ValueError),
    (lambda d: kova.run(d / "dir.csv"), ValueError),
    (lambda d: kova.run(d / "st.csv", out_dir=d / "st.txt" / "out"), OSError),
])
def test_what_run_does_not_take_raises_and_touches_nothing(tmp_path, call, raised):
    st.make_station(tmp_path, "northfarm").rename(tmp_path / "st.csv")
    (tmp_path / "st.txt").write_bytes((tmp_path / "st.csv").read_bytes())
    (tmp_path / "dir.csv").mkdir()
    before = _listing(tmp_path)
    with pytest.raises(raised):
        call(tmp_path)
    assert _listing(tmp_path) == before


def test_a_missing_file_is_named_in_its_error(tmp_path):
    with pytest.raises(FileNotFoundError) as caught:
        kova.run(tmp_path / "none.csv")
    assert caught.value.errno == errno.ENOENT
    assert caught.value.filename == str(tmp_path / "none.csv")


def test_the_default_horizon_is_kova_runs():
    assert kova.DEFAULT_HORIZON == kova.horizon_angle(15)


def test_horizon_angle_is_the_single_the_run_takes():
    assert kova.horizon_angle(15) == 15.0
    assert kova.horizon_angle(22.3) == 22.299999237060547  # the single nearest 22.3
    assert kova.horizon_angle(0.99999999999) == 1.0
    with pytest.raises(ValueError, match="1 to 89"):
        kova.horizon_angle(90)


def test_station_files_are_those_kova_run_takes(tmp_path):
    for name in ("b.csv", "A.CSV", ".hidden.csv", "notes.txt"):
        (tmp_path / name).write_bytes(b"")
    assert kova.station_files(tmp_path) == [str(tmp_path / "A.CSV"), str(tmp_path / "b.csv")]
    assert kova.station_files([tmp_path / "b.csv", tmp_path]) == [str(tmp_path / "b.csv"), str(tmp_path / "A.CSV")]
    with pytest.raises(FileNotFoundError):
        kova.station_files(tmp_path / "none")
    with pytest.raises(ValueError):
        kova.station_files(tmp_path / "notes.txt")
    with pytest.raises(ValueError):
        kova.station_files([])


def test_tidy_files_and_charts_are_those_of_kova_run(tmp_path):
    cli = tmp_path / "cli"
    module = tmp_path / "module"
    for place in (cli, module):
        place.mkdir()
        st.make_station(place, "northfarm")
    assert st.kova_run(cli, "-q", "--tidy", "--plot", "northfarm.csv").returncode == 0
    kova.run(str(module / "northfarm.csv"), tidy=True, plot=True)
    names = ["northfarm-hourly.csv", "northfarm-daily.csv", "northfarm-hourly.svg", "northfarm-daily.svg"]
    for name in names:
        assert (module / name).read_bytes() == (cli / name).read_bytes(), name


def test_a_name_that_is_no_utf8_is_given_back_as_the_file_system_names_it(tmp_path):
    name = b"bad\xff.csv"
    data = st.generated(48, 1)
    (tmp_path / os.fsdecode(name)).write_bytes(data)
    (tmp_path / "good.csv").write_bytes(data)
    os.chdir(tmp_path)
    summary = kova.run(name, out_dir="o")
    assert summary["file"] == os.fsdecode(name)
    assert summary["outcome"] == "ok" and summary["records"] == 48
    assert sorted(os.listdir(b"o")) == [b"bad\xff.dly", b"bad\xff.hly"]
    assert kova.station_files(["."]) == [os.path.join(".", os.fsdecode(name)), os.path.join(".", "good.csv")]
    assert kova.run(kova.station_files(["."])[0])["outcome"] == "ok"

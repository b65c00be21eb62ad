"""reference='tall': kova.compute and kova.run give the tall reference's
values, named etr_mm, as `kova run --reference tall` writes them."""

import csv

import pytest

kova = pytest.importorskip("kova")
import stations as st  # noqa: E402


def tidy_column(path, name):
    with open(path, newline="", encoding="utf-8") as file:
        return [float(row[name]) for row in csv.DictReader(file)]


def test_compute_tall_holds_the_cli_tall_values_under_etr_mm(tmp_path):
    path = st.make_station(tmp_path, st.NAMES[0])
    result = kova.compute(path, reference="tall")
    assert result["hourly"].dtype.names[-1] == "etr_mm"
    assert result["daily"].dtype.names[-1] == "etr_mm"
    assert st.kova_run(tmp_path, "-q", "--tidy", "--reference", "tall", "--out", "tall", path.name).returncode == 0
    name = path.stem
    assert result["hourly"]["etr_mm"].tolist() == pytest.approx(
        tidy_column(tmp_path / "tall" / f"{name}-hourly.csv", "etr_mm"), rel=1e-7)
    assert result["daily"]["etr_mm"].tolist() == pytest.approx(
        tidy_column(tmp_path / "tall" / f"{name}-daily.csv", "etr_mm"), rel=1e-7)
    short = kova.compute(path)
    assert result["daily"]["etr_mm"].sum() > short["daily"]["eto_mm"].sum()
    assert kova.compute(path, reference="short")["hourly"].tobytes() == short["hourly"].tobytes()


def test_run_tall_writes_the_cli_tall_reports_and_names_its_sum_etr_mm(tmp_path):
    path = st.make_station(tmp_path, st.NAMES[0])
    row = kova.run(path, out_dir=tmp_path / "py", reference="tall")
    assert "etr_mm" in row and "eto_mm" not in row
    assert st.kova_run(tmp_path, "-q", "--reference", "tall", "--out", "cli", path.name).returncode == 0
    assert st.reports(tmp_path / "py", path.stem) == st.reports(tmp_path / "cli", path.stem)
    assert "eto_mm" in kova.run(path, out_dir=tmp_path / "short")


@pytest.mark.parametrize("call", [kova.compute, kova.run])
def test_an_unknown_reference_is_a_value_error(tmp_path, call):
    path = st.make_station(tmp_path, st.NAMES[0])
    with pytest.raises(ValueError, match="short"):
        call(path, reference="alfalfa")

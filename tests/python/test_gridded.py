"""examples/gridded_dask.py, small, on a LocalCluster of two workers: a NetCDF
input gives what kova.xarray_eto gives for it; the synthetic grid, its
speed line and its map."""

import math
import os
import subprocess
import sys

import numpy
import pytest

kova = pytest.importorskip("kova")
xarray = pytest.importorskip("xarray")
pytest.importorskip("distributed")
pytest.importorskip("netCDF4")
pandas = pytest.importorskip("pandas")
import stations as st  # noqa: E402

SCRIPT = st.SOURCE / "examples" / "gridded_dask.py"
OUTPUTS = ("rn_wm2", "g_wm2", "h_wm2", "le_wm2", "eto_mm")


def example(directory, *arguments):
    return subprocess.run([sys.executable, str(SCRIPT), *arguments, "--workers", "2"], cwd=directory,
                          capture_output=True, text=True, env=os.environ, timeout=180)


def station_grid():
    """3 x 4 cells over two days of hours, one cell's noon hours missing."""
    hours = 48
    rng = numpy.random.default_rng(3)
    shape = (3, 4, hours)
    light = numpy.clip(numpy.sin((numpy.arange(hours) % 24 - 5) / 12 * math.pi), 0, None)
    t = numpy.round(18 + 9 * light + rng.normal(0, 1, shape), 1).astype(numpy.float32)
    rs = numpy.round(light * 850 * rng.uniform(0.3, 1, shape)).astype(numpy.float32)
    rs[2, 1, 11:14] = math.nan
    cells = ("y", "x", "time")
    return xarray.Dataset(
        {"rs": (cells, rs), "t": (cells, t), "u": (cells, numpy.round(rng.uniform(0.5, 5, shape), 1)),
         "td": (cells, numpy.round(t - rng.uniform(2, 12, shape), 1)),
         "elevation": (("y", "x"), numpy.round(rng.uniform(0, 2500, (3, 4))))},
        coords={"time": pandas.date_range("2010-05-01T01:00", periods=hours, freq="h"),
                "latitude": ("y", [35.0, 40.5, 46.0]), "longitude": ("x", [8.0, 9.5, 11.0, 12.5]),
                "utc_offset": 1})


def test_a_netcdf_input_gives_what_xarray_eto_gives(tmp_path):
    grid = station_grid()
    grid.to_netcdf(tmp_path / "grid.nc")
    result = example(tmp_path, "grid.nc", "--chunk", "2", "--all", "--output", "out.nc")
    assert result.returncode == 0, result.stderr
    assert "12 cells x 48 hours on 2 workers" in result.stdout and "cells x hours per second" in result.stdout
    expected = kova.xarray_eto(grid)
    with xarray.open_dataset(tmp_path / "out.nc") as got:
        for name in OUTPUTS:
            assert got[name].dims == ("y", "x", "time")
            assert got[name].values.tobytes() == expected[name].values.tobytes(), name
        assert numpy.isnan(got["eto_mm"].values[2, 1, 11:14]).all()


def test_the_synthetic_grid_its_speed_and_its_map(tmp_path):
    result = example(tmp_path, "--cells", "6", "--days", "2", "--chunk", "4", "--map", "day.png")
    assert result.returncode == 0, result.stderr
    assert result.stdout.startswith("36 cells x 48 hours on 2 workers: ")
    with xarray.open_dataset(tmp_path / "eto.nc") as got:
        assert list(got.data_vars) == ["eto_mm"]
        assert got["eto_mm"].shape == (6, 6, 48)
        eto = got["eto_mm"].values
    assert numpy.isfinite(eto).all() and eto.max() > 0.1
    assert (tmp_path / "day.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_a_missing_input_is_a_usage_error(tmp_path):
    result = example(tmp_path, "none.nc")
    assert result.returncode == 2 and "no such file" in result.stderr

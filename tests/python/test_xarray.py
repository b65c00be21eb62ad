"""kova.xarray_eto: a Dataset's cells, chunked or not, give what
compute_arrays gives for their numpy values, the hours stamped at their end."""

import math
import subprocess
import sys

import numpy
import pytest

kova = pytest.importorskip("kova")
xarray = pytest.importorskip("xarray")
pytest.importorskip("dask")
pandas = pytest.importorskip("pandas")

OUTPUTS = ("rn_wm2", "g_wm2", "h_wm2", "le_wm2", "eto_mm")
DAYS = 3


def dataset():
    """4 x 5 cells, three days from 1:00 on 14 July 2003 (day 195)."""
    hours = 24 * DAYS
    rng = numpy.random.default_rng(7)
    shape = (4, 5, hours)
    light = numpy.clip(numpy.sin((numpy.arange(hours) % 24 - 5) / 12 * math.pi), 0, None)
    t = numpy.round(15 + 10 * light + rng.normal(0, 1, shape), 1)
    values = {"rs": numpy.round(light * 800 * rng.uniform(0.3, 1, shape)), "t": t,
              "u": numpy.round(rng.uniform(0.5, 5, shape), 1), "td": numpy.round(t - rng.uniform(2, 12, shape), 1)}
    values["rs"][1, 2, 30:33] = math.nan
    cells = ("y", "x", "time")
    return xarray.Dataset(
        {name: (cells, array) for name, array in values.items()} |
        {"elevation": (("y", "x"), numpy.round(rng.uniform(0, 2500, (4, 5))))},
        coords={"time": pandas.date_range("2003-07-14T01:00", periods=hours, freq="h"),
                "latitude": ("y", [31.5, 38.0, 44.25, 50.0]), "longitude": ("x", [-121, -116, -111, -106, -101]),
                "utc_offset": ("x", [-8, -8, -7, -7, -7])})


def by_arrays(ds):
    """compute_arrays on the cells as 20 stations, the days and hours written out."""
    hours = ds.sizes["time"]
    doy = 195 + numpy.arange(hours) // 24
    hour = numpy.arange(hours) % 24 + 1
    cells = {name: ds[name].values.reshape(20, hours) for name in ("rs", "t", "u", "td")}
    site = {"latitude": numpy.repeat(ds["latitude"].values, 5), "longitude": numpy.tile(ds["longitude"].values, 4),
            "elevation": ds["elevation"].values.reshape(20), "utc_offset": numpy.tile(ds["utc_offset"].values, 4)}
    result = kova.compute_arrays(cells["rs"], cells["t"], cells["u"], cells["td"], doy=doy, hour=hour, **site)
    return {name: result[name].reshape(4, 5, hours) for name in OUTPUTS}


@pytest.mark.parametrize("chunks", [None, {"y": 2, "x": 3}, {"y": 1, "x": 5, "time": 24}])
def test_the_cells_give_what_compute_arrays_gives(chunks):
    ds = dataset()
    if chunks is not None:
        ds = ds.chunk(chunks)
    got = kova.xarray_eto(ds)
    if chunks is not None:
        assert got["eto_mm"].chunks is not None
        got = got.compute()
    expected = by_arrays(dataset())
    for name in OUTPUTS:
        assert got[name].dims == ("y", "x", "time")
        assert got[name].dtype == numpy.float32
        assert got[name].values.view(numpy.uint32).tolist() == expected[name].view(numpy.uint32).tolist(), name
    assert numpy.isnan(got["eto_mm"].values[1, 2, 30:33]).all()
    assert (got["time"].values == ds["time"].values).all()


def test_renamed_variables_and_time():
    ds = dataset().rename({"rs": "ssrd", "t": "t2m", "u": "wind", "td": "d2m", "time": "valid"})
    got = kova.xarray_eto(ds, rs="ssrd", t="t2m", u="wind", td="d2m", time_dim="valid")
    assert got["eto_mm"].values.tobytes() == by_arrays(dataset())["eto_mm"].tobytes()


def test_xarray_is_imported_only_when_called():
    code = ("import sys, kova; assert 'xarray' not in sys.modules and 'dask' not in sys.modules; "
            "kova.xarray_eto; assert 'xarray' not in sys.modules")
    subprocess.run([sys.executable, "-c", code], check=True)

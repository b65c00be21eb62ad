"""kova.compute_arrays: the singles of the file run for the same numbers, hours
without values, the error that would stop the run, and threads."""

import math

import numpy
import pytest

kova = pytest.importorskip("kova")
import stations as st  # noqa: E402

OUTPUTS = ("rn_wm2", "g_wm2", "h_wm2", "le_wm2", "eto_mm")
DAILY = ("doy", "rs_mjm2", "tx_c", "tn_c", "u2_ms", "td_c", "rn_mjm2", "g_mjm2", "h_mjm2", "le_mjm2", "eto_mm")


def bits(array):
    return numpy.asarray(array, dtype=numpy.float32).view(numpy.uint32)


def records(data):
    """The record lines of a station file's bytes."""
    return data.split(b"\r\n")[2:-1] if data.endswith(b"\r\n") else data.split(b"\r\n")[2:]


def file_of(header, lines):
    return b"\r\n".join([header, b"Sta,CalDate,Hr,DOY,Rs,T,U,Td", *lines]) + b"\r\n"


def columns(data, kind=float, dtype=numpy.float64):
    """Hr, DOY, Rs, T, U, Td of the records, each field's text read by `kind`."""
    fields = [line.split(b",") for line in records(data)]
    return {name: numpy.array([kind(f[i].decode()) for f in fields], dtype=dtype)
            for i, name in ((2, "hour"), (3, "doy"), (4, "rs"), (5, "t"), (6, "u"), (7, "td"))}


def site_of(result):
    """The header's site as compute_arrays takes it: longitude east, the UTC offset."""
    site = result["site"]
    return {"latitude": site["latitude"], "longitude": -numpy.float32(site["longitude"]),
            "elevation": site["elevation"], "utc_offset": -site["meridian"] / 15}


def arrays_of(values, site, **options):
    return kova.compute_arrays(values["rs"], values["t"], values["u"], values["td"], doy=values["doy"],
                               hour=values["hour"], **site, **options)


def assert_like_the_file_run(got, result, first_day=24):
    for name in OUTPUTS:
        assert bits(got[name]).tolist() == bits(result["hourly"][name]).tolist(), name
    for name in DAILY:
        assert bits(got["daily"][name]).tolist() == bits(result["daily"][name]).tolist(), name
    assert got["daily"]["hours"].tolist() == [first_day] + [24] * (len(result["daily"]) - 1)


def integral(data):
    """The station with every measured value rounded to a whole number."""
    lines = []
    for line in records(data):
        f = line.split(b",")
        f[4:8] = [b"%d" % round(float(x)) for x in f[4:8]]
        lines.append(b",".join(f))
    return file_of(data.split(b"\r\n")[0], lines)


# name -> the station's bytes, how a field's text is read and the arrays' type
# (a float32 as the reader makes it: the text's double rounded once).
CASES = {
    "valley-float64": (lambda: st.generated(800, 21), float, numpy.float64),
    "southern-float32": (lambda: st.generated(500, 22, "--lat", "-33.9", "--lon", "289.2", "--meridian", "285",
                                              "--elev", "12"), float, numpy.float32),
    # A first day of 12 records, a last one left open.
    "late-start-float64": (lambda: (lambda d: file_of(d.split(b"\r\n")[0], records(d)[12:]))(st.generated(300, 31)),
                           float, numpy.float64),
    "integral-int64": (lambda: integral(st.generated(200, 32)), int, numpy.int64),
}


@pytest.mark.parametrize("name", CASES)
def test_a_station_gives_the_singles_of_its_file_run(tmp_path, name):
    make, kind, dtype = CASES[name]
    path = tmp_path / "station.csv"
    path.write_bytes(make())
    result = kova.compute(path)
    values = columns(path.read_bytes(), kind, dtype)
    got = arrays_of(values, site_of(result), daily=True)
    for name_ in OUTPUTS:
        assert got[name_].dtype == numpy.float32 and got[name_].shape == values["rs"].shape
    assert_like_the_file_run(got, result, 12 if name.startswith("late-start") else 24)


def test_stacked_stations_give_each_its_file_run(tmp_path):
    """Three stations of the same hours, their day and hour given once."""
    latitudes = (30.5, 45.25, 61.0)
    results, values = [], []
    for index, latitude in enumerate(latitudes):
        path = tmp_path / f"st{index}.csv"
        path.write_bytes(st.generated(400, 40 + index, "--lat", str(latitude), "--elev", str(100 * index)))
        results.append(kova.compute(path))
        values.append(columns(path.read_bytes()))
    assert all((v["hour"] == values[0]["hour"]).all() and (v["doy"] == values[0]["doy"]).all() for v in values)
    stacked = {name: numpy.stack([v[name] for v in values]) for name in ("rs", "t", "u", "td")}
    stacked.update(doy=values[0]["doy"].astype(numpy.int16), hour=values[0]["hour"].astype(numpy.int32))
    sites = [site_of(r) for r in results]
    site = {name: numpy.array([s[name] for s in sites]) for name in sites[0]}
    got = arrays_of(stacked, site, daily=True)
    assert got["eto_mm"].shape == (3, 400)
    assert got["daily"]["days"].tolist() == [len(r["daily"]) for r in results]
    for index, result in enumerate(results):
        assert_like_the_file_run({"daily": {k: v[index] for k, v in got["daily"].items()},
                                  **{k: got[k][index] for k in OUTPUTS}}, result)


def test_an_hour_without_values_is_left_out_of_the_carry_and_its_day(tmp_path):
    """NaN hours give NaN; the other hours are those of the file without
    them; their days are NaN with the hours that had values, the other days
    those of the file run. A missing hour 24 still closes its day."""
    data = st.generated(24 * 6, 50)
    values = columns(data)
    missing = {"t": [100], "rs": [105, 106, 107], "td": [71], "u": [30]}  # days 4, 4, 2 (its hour 24) and 1
    for name, hours in missing.items():
        values[name][hours] = math.nan
    lacking = sorted(h for hours in missing.values() for h in hours)
    path = tmp_path / "station.csv"
    path.write_bytes(data)
    site = site_of(kova.compute(path))
    got = arrays_of(values, site, daily=True)

    kept = [h for h in range(len(values["rs"])) if h not in lacking]
    for name in OUTPUTS:
        assert numpy.isnan(got[name][lacking]).all()
    # The file without the lacking hours, but for hour 24, which closes a day.
    without = tmp_path / "without.csv"
    without.write_bytes(file_of(data.split(b"\r\n")[0], [line for h, line in enumerate(records(data))
                                                         if h not in lacking or h == 71]))
    reference = kova.compute(without)
    at = [h for h in range(len(values["rs"])) if h not in lacking or h == 71]
    for name in OUTPUTS:
        row = dict(zip(at, bits(reference["hourly"][name]).tolist()))
        assert bits(got[name][kept]).tolist() == [row[h] for h in kept], name
    daily = got["daily"]
    assert daily["days"] == 6
    assert daily["hours"].tolist() == [24, 23, 23, 24, 20, 24]
    for name in DAILY[1:]:
        assert numpy.isnan(daily[name][[1, 2, 4]]).all(), name
        assert bits(daily[name][[0, 3, 5]]).tolist() == bits(reference["daily"][name][[0, 3, 5]]).tolist(), name


def test_a_nan_hour_closes_no_day_and_short_rows_of_days_are_padded_with_nan():
    hours = numpy.tile(numpy.arange(1, 25), 3).astype(float)
    hour = numpy.stack([hours, hours])
    hour[1, 23] = math.nan  # the second station: a day of 48 hours, one lacking, and one of 24
    ones = numpy.full((2, 72), 1.0)
    got = kova.compute_arrays(ones * 300, ones * 20, ones * 2, ones * 10, doy=numpy.repeat([180, 181, 182], 24),
                              hour=hour, latitude=40, longitude=-110, elevation=1000, utc_offset=-7, daily=True)
    daily = got["daily"]
    assert daily["days"].tolist() == [3, 2]
    assert daily["hours"].tolist() == [[24, 24, 24], [47, 24, 0]]
    assert daily["doy"].tolist()[1][:2] == [181, 182] and numpy.isnan(daily["doy"][1, 2])
    assert numpy.isnan(daily["eto_mm"]).tolist() == [[False, False, False], [True, False, True]]
    assert daily["eto_mm"][1, 1] == daily["eto_mm"][0, 2]
    assert numpy.isnan(got["eto_mm"]).nonzero()[1].tolist() == [23]


@pytest.mark.parametrize("field, value, number, hour", [
    ("td", -237.3, 11, 57),
    ("t", -237.3, 11, 57),
    ("rs", 1e39, 6, 57),
    ("hour", 40000.0, 6, 57),
    ("doy", -40000.0, 6, 57),
    ("elevation", 50000.0, 5, None),
    ("longitude", 1e39, 6, None),
])
def test_what_stops_the_file_run_raises_with_its_place(field, value, number, hour):
    ones = numpy.ones((3, 100))
    arguments = {"rs": ones * 400, "t": ones * 20, "u": ones * 2, "td": ones * 8, "doy": ones * 190,
                 "hour": numpy.tile(numpy.arange(1, 101) % 24 + 1, (3, 1)).astype(float)}
    site = {"latitude": 40.0, "longitude": numpy.array([-110.0, -111.0, -112.0]), "elevation": 1000.0,
            "utc_offset": -7}
    if field in arguments:
        arguments[field][1, hour] = value
    else:
        site[field] = numpy.broadcast_to(numpy.asarray(site[field], dtype=float), (3,)).copy()
        site[field][1] = value
    with pytest.raises(kova.KovaError) as caught:
        kova.compute_arrays(**arguments, **site)
    error = caught.value
    assert isinstance(error, ValueError)
    assert (error.number, error.station, error.hour, error.field, error.text) == (number, 1, hour, field, str(value))
    assert error.message == {5: "Illegal function call", 6: "Overflow", 11: "Division by zero"}[number]
    assert (error.line, error.record, error.result) == (None, None, None)
    assert f"error {number}: " in str(error) and "station 1" in str(error)


def network(stations, hours, seed):
    rng = numpy.random.default_rng(seed)
    hour = numpy.arange(hours) % 24 + 1
    day = 100 + numpy.arange(hours) // 24
    light = numpy.clip(numpy.sin((hour - 6) / 12 * math.pi), 0, None)
    shape = (stations, hours)
    values = {"rs": numpy.round(light * 800 * rng.uniform(0.3, 1, shape)),
              "t": numpy.round(10 + 10 * light + rng.normal(0, 2, shape), 1),
              "u": numpy.round(rng.uniform(0.2, 6, shape), 1),
              "doy": day, "hour": hour}
    values["td"] = numpy.round(values["t"] - rng.uniform(1, 15, shape), 1)
    values["rs"][rng.uniform(size=shape) < 0.02] = math.nan
    site = {"latitude": numpy.linspace(-60, 70, stations), "longitude": numpy.linspace(-170, 170, stations),
            "elevation": numpy.linspace(0, 3000, stations), "utc_offset": numpy.round(numpy.linspace(-11, 11, stations))}
    return values, site


def test_threads_give_the_bits_of_one_thread():
    values, site = network(23, 24 * 20, 60)
    one = arrays_of(values, site, threads=1, daily=True)
    for threads in (2, 5, 64, None):
        many = arrays_of(values, site, threads=threads, daily=True)
        for name in OUTPUTS:
            assert many[name].tobytes() == one[name].tobytes(), (threads, name)
        for name, column in one["daily"].items():
            assert many["daily"][name].tobytes() == column.tobytes(), (threads, name)


def test_threads_raise_the_first_station_that_fails():
    values, site = network(40, 24 * 5, 61)
    for station, hour in ((31, 3), (12, 90), (27, 2)):
        values["td"][station, hour] = -237.3
    for threads in (1, 4, 16):
        with pytest.raises(kova.KovaError) as caught:
            arrays_of(values, site, threads=threads)
        assert (caught.value.station, caught.value.hour, caught.value.field) == (12, 90, "td")


@pytest.mark.parametrize("call, raised", [
    (lambda a: a.update(t=a["t"][:, :-1]), ValueError),
    (lambda a: a.update(rs=numpy.ones((2, 3, 4))), ValueError),
    (lambda a: a.update(latitude=numpy.ones(3)), ValueError),
    (lambda a: a.update(horizon=90), ValueError),
    (lambda a: a.update(threads=0), ValueError),
    (lambda a: a.update(u=numpy.array([["a"] * 10] * 2)), TypeError),
])
def test_arguments_that_do_not_fit_are_refused(call, raised):
    ones = numpy.ones((2, 10))
    arguments = {"rs": ones, "t": ones, "u": ones, "td": ones, "doy": ones, "hour": ones, "latitude": 40,
                 "longitude": 10, "elevation": 0, "utc_offset": 1}
    call(arguments)
    with pytest.raises(raised):
        kova.compute_arrays(**arguments)


def test_the_tall_reference_gives_the_singles_of_its_file_run(tmp_path):
    path = tmp_path / "station.csv"
    path.write_bytes(st.generated(300, 23))
    result = kova.compute(path, reference="tall")
    got = arrays_of(columns(path.read_bytes()), site_of(result), daily=True, reference="tall")
    assert "eto_mm" not in got and "eto_mm" not in got["daily"]
    assert bits(got["etr_mm"]).tolist() == bits(result["hourly"]["etr_mm"]).tolist()
    assert bits(got["daily"]["etr_mm"]).tolist() == bits(result["daily"]["etr_mm"]).tolist()
    short = arrays_of(columns(path.read_bytes()), site_of(result))
    assert bits(got["rn_wm2"]).tolist() == bits(short["rn_wm2"]).tolist()
    assert numpy.nansum(got["etr_mm"]) > numpy.nansum(short["eto_mm"])
    with pytest.raises(ValueError, match="short"):
        arrays_of(columns(path.read_bytes()), site_of(result), reference="grass")

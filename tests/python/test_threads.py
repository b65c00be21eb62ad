"""Threads running different stations at once give what one by one gives:
compute() and run() release the GIL and keep no state between calls."""

import concurrent.futures
import functools

import pytest

kova = pytest.importorskip("kova")
import stations as st  # noqa: E402

NAMES = ["valley", "southern", "linefeeds", "hour-overflow", "pc-dates", "type-mark", "northfarm", "thin-air"]
# The stations that end in an error give it in the result.
compute = functools.partial(kova.compute, errors="return")
run = functools.partial(kova.run, errors="return")


def _same(first, second):
    assert first["hourly"].tobytes() == second["hourly"].tobytes()
    assert first["hourly"].dtype == second["hourly"].dtype
    assert first["daily"].tobytes() == second["daily"].tobytes()
    assert first["site"] == second["site"]
    assert first["error"] == second["error"]


def test_compute_on_threads_equals_one_by_one(tmp_path):
    paths = [st.make_station(tmp_path, name) for name in NAMES]
    alone = [compute(path) for path in paths]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for _ in range(3):
            together = list(pool.map(compute, paths + paths))
            for first, second in zip(alone + alone, together):
                _same(first, second)


def test_run_on_threads_equals_one_by_one(tmp_path):
    alone_dir, together_dir = tmp_path / "alone", tmp_path / "together"
    alone_dir.mkdir()
    together_dir.mkdir()
    alone = [run(st.make_station(alone_dir, name)) for name in NAMES]
    paths = [st.make_station(together_dir, name) for name in NAMES]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        together = list(pool.map(run, paths))
    for name, first, second in zip(NAMES, alone, together):
        assert st.reports(alone_dir, name) == st.reports(together_dir, name)
        assert {**first, "file": None} == {**second, "file": None}

"""kova.KovaError: compute() and run() raise the error that stopped the run,
with what they kept; errors="return" tells it in the dict instead."""

import pickle

import numpy
import pytest

kova = pytest.importorskip("kova")
import stations as st  # noqa: E402

# Stations that stop before their first record or in a record.
FAILING = ["type-mark", "hour-overflow", "empty-last-line", "thin-air", "header-only"]


@pytest.mark.parametrize("name", FAILING)
def test_compute_raises_the_error_with_the_result_that_return_gives(tmp_path, name):
    path = st.make_station(tmp_path, name)
    returned = kova.compute(path, errors="return")
    with pytest.raises(kova.KovaError) as caught:
        kova.compute(path)
    error = caught.value
    assert isinstance(error, ValueError)
    assert (error.number, error.line, error.record, error.field, error.text) == st.expected_error(name)
    assert error.message == returned["error"]["message"]
    assert error.result["error"] == returned["error"] and error.result["site"] == returned["site"]
    for kind in ("hourly", "daily"):
        assert error.result[kind].tobytes() == returned[kind].tobytes()
    assert str(error).startswith(f"error {error.number}: {error.message}")
    copy = pickle.loads(pickle.dumps(error))
    assert (copy.number, copy.message, copy.line, copy.field, copy.text) == \
           (error.number, error.message, error.line, error.field, error.text)


@pytest.mark.parametrize("name", ["hour-overflow", "thin-air"])
def test_run_raises_the_error_with_its_summary_row_and_keeps_the_reports(tmp_path, name):
    reference, _ = st.cli_reference(tmp_path, name)
    place = tmp_path / "module"
    place.mkdir()
    path = st.make_station(place, name)
    with pytest.raises(kova.KovaError) as caught:
        kova.run(path)
    error = caught.value
    number, line, record = st.expected_error(name)[:3]
    assert (error.number, error.line, error.record) == (number, line, record)
    assert st.reports(place, name) == reference
    assert error.result == kova.run(path, errors="return")
    assert error.result["outcome"] in ("record error", "start-up error")


def test_a_normal_end_raises_nothing_and_errors_takes_two_words(tmp_path):
    path = st.make_station(tmp_path, "valley")
    assert kova.compute(path)["error"] is None
    assert kova.run(path)["outcome"] == "ok"
    for call in (kova.compute, kova.run):
        with pytest.raises(ValueError, match="errors"):
            call(path, errors="ignore")


def test_the_frames_carry_the_site_and_the_error(tmp_path):
    pytest.importorskip("pandas")
    result = kova.compute(st.EXAMPLE)
    for frame in kova.to_pandas(result):
        assert frame.attrs == {"site": result["site"], "error": None}
    with pytest.raises(kova.KovaError) as caught:
        kova.compute(st.make_station(tmp_path, "type-mark"))
    result = caught.value.result
    hourly, daily = kova.to_pandas(result)
    assert len(hourly) == 57 and numpy.isfinite(hourly["eto_mm"]).all()
    for frame in (hourly, daily):
        assert frame.attrs["site"] == result["site"]
        assert frame.attrs["error"]["number"] == 13 and frame.attrs["error"]["record"] == 58

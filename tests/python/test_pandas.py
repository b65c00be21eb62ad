"""kova.to_pandas: the arrays of compute() as two DataFrames."""

import datetime
import sys

import numpy
import pytest

kova = pytest.importorskip("kova")
pandas = pytest.importorskip("pandas")
import stations as st  # noqa: E402


def test_the_frames_hold_the_arrays_with_their_times_parsed(tmp_path):
    result = kova.compute(st.make_station(tmp_path, "southern"))
    hourly, daily = kova.to_pandas(result)
    for frame, array, form in ((hourly, result["hourly"], "%Y-%m-%dT%H:%M"), (daily, result["daily"], "%Y-%m-%d")):
        assert tuple(frame.columns) == array.dtype.names
        assert len(frame) == len(array)
        for field in array.dtype.names:
            if field == "time":
                continue
            if field in ("name", "date"):
                assert frame[field].tolist() == array[field].tolist()
            else:
                assert frame[field].dtype == numpy.float32
                assert frame[field].to_numpy().view("<u4").tolist() == array[field].view("<u4").tolist()
        assert frame["time"].dtype.kind == "M"
        expected = [pandas.Timestamp(datetime.datetime.strptime(t, form)) if t else pandas.NaT for t in array["time"]]
        assert frame["time"].isna().tolist() == [t == "" for t in array["time"]]
        assert [t for t in frame["time"] if t is not pandas.NaT] == [t for t in expected if t is not pandas.NaT]


def test_pandas_is_imported_only_by_to_pandas():
    import subprocess
    code = ("import sys, kova; kova.compute(sys.argv[1]); assert 'pandas' not in sys.modules; "
            "kova.to_pandas(kova.compute(sys.argv[1])); assert 'pandas' in sys.modules")
    subprocess.run([sys.executable, "-c", code, str(st.EXAMPLE)], check=True)


def test_a_date_outside_the_nanosecond_range_is_held_or_refused(tmp_path):
    data = st.generated(48, 2)
    lines = data.split(b"\r\n")
    for at in range(2, len(lines)):
        if lines[at]:
            lines[at] = lines[at].replace(b"/2003,", b"/1503,")
    path = tmp_path / "old.csv"
    path.write_bytes(b"\r\n".join(lines))
    result = kova.compute(path)
    assert result["hourly"]["time"][0].startswith("1503-")
    if int(pandas.__version__.split(".")[0]) >= 2:
        hourly, daily = kova.to_pandas(result)
        assert hourly["time"][0] == pandas.Timestamp(result["hourly"]["time"][0])
        assert not hourly["time"].isna().any() and not daily["time"].isna().any()
    else:
        with pytest.raises(ValueError, match=r"the time 1503-.* is outside what pandas"):
            kova.to_pandas(result)

"""A Ctrl+C while kova works is heard at once, not after the whole file."""

import os
import signal
import subprocess
import sys
import time

import pytest

kova = pytest.importorskip("kova")
import stations as st  # noqa: E402

# The records, then 32 GiB of NUL bytes (a sparse file, no disk taken) that
# the reader passes over looking for the next record: the work would last
# minutes if nothing stopped it.
NUL_BYTES = 32 << 30

CALL = """
import sys, kova
try:
    {call}
except KeyboardInterrupt:
    print("KeyboardInterrupt", flush=True)
"""


def holds_open(pid, path):
    """Whether process `pid` has the file `path` open."""
    fds = f"/proc/{pid}/fd"
    for fd in os.listdir(fds):
        try:
            if os.readlink(os.path.join(fds, fd)) == str(path):
                return True
        except OSError:
            pass
    return False


@pytest.mark.parametrize("call", ["kova.compute(sys.argv[1])", "kova.run(sys.argv[1])"])
def test_a_sigint_stops_the_work_and_raises_keyboard_interrupt(tmp_path, call):
    earlier = tmp_path / "n.csv"
    earlier.write_bytes(st.generated(24, 5))
    kova.run(earlier)
    reports = st.reports(tmp_path, "n")
    data = st.generated(48, 3)
    earlier.write_bytes(data)
    os.truncate(earlier, len(data) + NUL_BYTES)
    child = subprocess.Popen([sys.executable, "-c", CALL.format(call=call), str(earlier)], stdout=subprocess.PIPE,
                             text=True, env=os.environ)
    try:
        deadline = time.monotonic() + 20
        while not holds_open(child.pid, earlier) and time.monotonic() < deadline:
            time.sleep(0.001)
        child.send_signal(signal.SIGINT)
        out, _ = child.communicate(timeout=20)
    finally:
        child.kill()
    assert out == "KeyboardInterrupt\n"
    assert child.returncode == 0
    assert st.reports(tmp_path, "n") == reports
    assert sorted(os.listdir(tmp_path)) == ["n.csv", "n.dly", "n.hly"]

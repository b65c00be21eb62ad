"""examples/network_dask.py on a LocalCluster of two workers: the same report
bytes and the same summary CSV as `kova run` over the same directory."""

import os
import subprocess
import sys

import pytest

kova = pytest.importorskip("kova")
pytest.importorskip("distributed")
import stations as st  # noqa: E402

SCRIPT = st.SOURCE / "examples" / "network_dask.py"


def network(directory):
    """Eight generated stations, one of them failing in a record."""
    stations = directory / "stations"
    stations.mkdir(parents=True)
    for seed in range(8):
        data = st.generated(200 + 37 * seed, 100 + seed, "--lat", str(30 + 3 * seed))
        if seed == 5:
            data = st.with_field(data, 90, 2, b"40000")
        (stations / f"st{seed}.csv").write_bytes(data)
    return stations


def test_the_dask_network_gives_the_bytes_of_kova_run(tmp_path):
    dask_dir, cli_dir = tmp_path / "dask", tmp_path / "cli"
    network(dask_dir)
    network(cli_dir)
    cli = st.kova_run(cli_dir, "-q", "--horizon", "20", "--summary", "summary.csv", "stations")
    result = subprocess.run([sys.executable, str(SCRIPT), "stations", "--workers", "2", "--horizon", "20",
                             "--summary", "summary.csv"], cwd=dask_dir, capture_output=True, text=True,
                            env=os.environ, timeout=120)

    assert cli.returncode == 1
    assert result.returncode == 1, result.stderr
    for seed in range(8):
        assert st.reports(dask_dir / "stations", f"st{seed}") == st.reports(cli_dir / "stations", f"st{seed}")
    assert (dask_dir / "summary.csv").read_bytes() == (cli_dir / "summary.csv").read_bytes()
    assert result.stdout == cli.stdout.decode()
    table = result.stdout.splitlines()
    assert len(table) == 9
    assert table[6].startswith("stations/st5.csv") and "error 6: Overflow (line 90)" in table[6]


def test_out_tidy_and_plot_give_the_files_of_kova_run_and_its_error_lines(tmp_path):
    dask_dir, cli_dir = tmp_path / "dask", tmp_path / "cli"
    network(dask_dir)
    network(cli_dir)
    cli = st.kova_run(cli_dir, "-q", "--out", "out", "--tidy", "--plot", "stations")
    result = subprocess.run([sys.executable, str(SCRIPT), "stations", "--workers", "2", "--out", "out", "--tidy",
                             "--plot"], cwd=dask_dir, capture_output=True, text=True, env=os.environ, timeout=120)
    assert result.returncode == 1, result.stderr
    written = sorted(p.name for p in (cli_dir / "out").iterdir())
    assert len(written) == 8 * 6
    assert sorted(p.name for p in (dask_dir / "out").iterdir()) == written
    for name in written:
        assert (dask_dir / "out" / name).read_bytes() == (cli_dir / "out" / name).read_bytes(), name
    assert not any(p.suffix != ".csv" for p in (dask_dir / "stations").iterdir())
    # One line per failed station, as kova run begins it.
    lines = result.stderr.splitlines()
    assert lines == ["stations/st5.csv:90: error 6: Overflow (record 88)"]
    assert cli.stderr.decode().startswith(lines[0][:-1] + ", field Hr")


def test_a_directory_without_weather_files_is_a_usage_error(tmp_path):
    result = subprocess.run([sys.executable, str(SCRIPT), str(tmp_path)], capture_output=True, text=True,
                            env=os.environ)
    assert result.returncode == 2
    assert "no weather file" in result.stderr

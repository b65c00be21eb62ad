# The Python tests import their helpers (stations.py) from this directory.
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

"""refet's hourly module, loaded from its unpacked source package.

refet's __init__ asks the installed package's metadata for its version, which
a source directory does not have, so the modules that compute hourly ET
(units, calcs, hourly) are loaded from their files under a bare package.
"""

import importlib.util
import pathlib
import sys
import types


def load_refet_hourly(directory):
    """The module refet.hourly (its class Hourly) from refet's package
    directory (its src/refet)."""
    directory = pathlib.Path(directory).resolve()
    if not (directory / "hourly.py").exists():
        raise SystemExit(f"{directory} is not refet's package directory (its src/refet)")
    package = types.ModuleType("refet")
    package.__path__ = [str(directory)]
    sys.modules["refet"] = package
    for name in ("units", "calcs", "hourly"):
        found = importlib.util.spec_from_file_location(f"refet.{name}", directory / f"{name}.py")
        module = importlib.util.module_from_spec(found)
        sys.modules[f"refet.{name}"] = module
        found.loader.exec_module(module)
        setattr(package, name, module)
    return sys.modules["refet.hourly"]

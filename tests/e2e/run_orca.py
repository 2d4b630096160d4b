"""Runs the screen reader with its debug log written line by line, so that
what it has said can be read while it runs and a killed one loses nothing.
It keeps its interpreter's process name: the screen reader refuses to start
beside another of the same user's that bears its name, and tests in other
roots of this machine may run one at the same time.
Usage: run_orca.py LOG PREFS_DIR"""
import builtins
import sys
import types

log, prefs = sys.argv[1], sys.argv[2]
real_open = builtins.open


def line_buffered_log(file, mode="r", *args, **kwargs):
    if file == log:
        return real_open(file, mode, 1)
    return real_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_log
# A page is read aloud from the top as it loads, and newer releases of the
# screen reader go on reading after the test's own keys have moved on,
# taking the focus back to where they read. The tests say where to go.
import orca.settings  # noqa: E402

orca.settings.sayAllOnLoad = False
sys.modules["setproctitle"] = types.SimpleNamespace(setproctitle=lambda name: None)
sys.argv = ["orca", "--user-prefs=" + prefs, "--debug-file=" + log]
with real_open("/usr/bin/orca") as script:
    code = compile(script.read(), "/usr/bin/orca", "exec")
exec(code, {"__name__": "__main__"})

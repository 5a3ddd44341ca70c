# Orca, started as its own command starts it, with two differences for a test:
# its debug log is written line by line, so the test reads what was said as it
# is said; and it runs beside other users' Orcas on other buses, where its own
# command would refuse to start or, with --replace, kill them.
# Usage: run_orca.py LOG PREFS_DIR
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca  # noqa: E402  (after the log, which it writes to as it loads)

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())

# Orca, started by the code of its own command, which differs from version to
# version as the module it starts does, with three differences for a test:
# its debug log is written line by line, so the test reads what was said as it
# is said; and it runs beside other Orcas of the same user on other buses, where
# its own command would refuse to start, so it neither looks for them nor takes
# the process name "orca" that they look for (and that `orca --replace` kills).
# Usage: run_orca.py LOG
import builtins
import importlib.machinery
import importlib.util
import sys

COMMAND = "/usr/bin/orca"

loader = importlib.machinery.SourceFileLoader("orca_command", COMMAND)
command = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(command)


def stand_in(names, function):
    found = [name for name in names if hasattr(command, name)]
    if not found:
        sys.exit(f"run_orca.py: {COMMAND} has none of {', '.join(names)}")
    for name in found:
        setattr(command, name, function)


stand_in(["otherOrcas", "other_orcas"], lambda: [])
stand_in(["setProcessName", "set_process_name"], lambda name: False)
# The command opens nothing but its debug log.
command.open = lambda file, mode="r", **options: builtins.open(file, mode, **{**options, "buffering": 1})

sys.argv = ["orca", "--debug-file=" + sys.argv[1]]
sys.exit(command.main())

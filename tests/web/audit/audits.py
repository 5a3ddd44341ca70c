"""The field's audits, as the tests and the benchmark run them on a page: axe-core
put into a page over the DevTools Protocol, and Lighthouse on a Chromium of our own.
Both come from npm, by npm ci here."""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from cdp import Browser, Timeout, wait_for  # noqa: E402

MODULES = os.path.join(HERE, "node_modules")
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"]
# A Lighthouse run takes 10–30 s here; a bound for a hang, not a timing goal.
LIGHTHOUSE_BOUND = float(os.environ.get("ZUMBEL_LIGHTHOUSE_BOUND", "240"))


def module(path):
    """A file of an installed npm package, or a failure that says how to install it."""
    file = os.path.join(MODULES, path)
    if not os.path.exists(file):
        raise FileNotFoundError(f"{file} is missing: run npm ci in {HERE}")
    return file


RUN_AXE = """
axe.run(document, {runOnly: {type: 'tag', values: %s}, resultTypes: ['violations']})
  .then((r) => r.violations.map((v) => ({
    id: v.id, impact: v.impact, help: v.help,
    nodes: v.nodes.map((n) => ({target: n.target.join(' '), summary: n.failureSummary}))})))
"""


def axe(browser):
    """axe-core's violations on the page as it is now."""
    with open(module("axe-core/axe.min.js")) as f:
        browser.send("Runtime.evaluate", expression=f.read())
    result = browser.send("Runtime.evaluate", expression=RUN_AXE % json.dumps(AXE_TAGS),
                          awaitPromise=True, returnByValue=True)
    if "exceptionDetails" in result:
        raise RuntimeError(f"axe-core failed: {result['exceptionDetails']}")
    return result["result"]["value"]


def describe_violations(violations):
    lines = []
    for v in violations:
        lines.append(f"{v['id']} ({v['impact']}): {v['help']}")
        lines += [f"  at {n['target']}: {' '.join(n['summary'].split())}" for n in v["nodes"]]
    return "\n".join(lines)


def lighthouse(url, preset, categories):
    """Lighthouse's report (its JSON, parsed) on `url` with its "mobile" or "desktop"
    preset, in a Chromium of our own, so that none is left behind whatever happens."""
    browser = Browser()
    out = tempfile.mkdtemp(prefix="zumbel-lighthouse-")
    report = os.path.join(out, "report.json")
    command = ["node", module("lighthouse/cli/index.js"), url,
               f"--port={browser.port}", "--output=json", f"--output-path={report}",
               "--quiet", "--no-enable-error-reporting",
               f"--only-categories={','.join(categories)}"]
    if preset == "desktop":
        command.append("--preset=desktop")
    try:
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, start_new_session=True,
                                   env={**os.environ, "HOME": out})
        try:
            output, _ = process.communicate(timeout=LIGHTHOUSE_BOUND)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            raise Timeout(f"waited {LIGHTHOUSE_BOUND:.0f} s for Lighthouse's {preset} run "
                          f"on {url} to end")
        if process.returncode != 0:
            raise RuntimeError(f"Lighthouse's {preset} run on {url} ended with "
                               f"{process.returncode}:\n{output.decode(errors='replace')}")
        with open(report) as f:
            return json.load(f)
    finally:
        browser.close()
        shutil.rmtree(out, ignore_errors=True)
        wait_for(f"the Chromium of Lighthouse's {preset} run on {url} to end",
                 lambda: not running_in(browser.profile))


def running_in(profile):
    """The processes whose command line names a browser's profile."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if profile.encode() in f.read():
                    found.append(int(pid))
        except OSError:
            pass
    return found


def score(report, category):
    """A category's score out of 100, or None where Lighthouse gave none."""
    value = report["categories"][category]["score"]
    return None if value is None else round(value * 100)


def describe_shortfall(report, category):
    """Each audit that cost the category points, with the nodes or items it names.
    One that failed to run costs them too."""
    lines = []
    for ref in report["categories"][category]["auditRefs"]:
        audit = report["audits"][ref["id"]]
        if ref["weight"] == 0 or (audit["score"] or 0) >= 1:
            continue
        if audit.get("errorMessage"):
            lines.append(f"{audit['id']} did not run: {audit['errorMessage']}")
            continue
        lines.append(f"{audit['id']} (score {audit['score']}): {audit['title']}")
        for item in (audit.get("details") or {}).get("items", []):
            node = item.get("node") or {}
            where = node.get("selector") or node.get("snippet") or item.get("url") \
                or item.get("description") or json.dumps(item)[:200]
            lines.append(f"  at {where}")
    return "\n".join(lines)

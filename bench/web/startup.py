"""The web page's start-up beside a plain page of the same ten buttons.

In one headless Chromium, rounds of one fresh load of each page, interleaved.
Each load comes from a new loopback server on a new port (a new origin: no HTTP
cache, no service worker, no compiled code kept from the round before), which
sends every file gzip-encoded and counts what it sends. Times run from the
navigation's start to the first frame that paints all ten buttons, as watch.js
sees it; the game's load is counted until its service worker has taken over,
so its bytes include the worker's copy of the site.

Usage: startup.py SITE [--rounds N]
"""
import argparse
import email.utils
import functools
import gzip
import http.server
import mimetypes
import os
import statistics
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import cdp  # noqa: E402  the tests' own driver

GOAL_FRAME = 1.5           # the game's first complete frame ÷ the plain page's
GOAL_BYTES = 32 * 1024     # the whole site, first visit, gzip
mimetypes.add_type("application/wasm", ".wasm")
mimetypes.add_type("application/manifest+json", ".json")


@functools.lru_cache(maxsize=None)
def contents(file, gzipped):
    """A file's bytes as sent, compressed once for all rounds, so that no
    load waits on the server's compressing."""
    with open(file, "rb") as f:
        body = f.read()
    return gzip.compress(body, 9) if gzipped else body


class Counted(http.server.BaseHTTPRequestHandler):
    """A plain static server: gzip when asked for, Last-Modified and 304s."""
    protocol_version = "HTTP/1.1"
    # As a real server does: a small body sent after its headers must not wait
    # for the browser's delayed acknowledgement of them (about 40 ms).
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split("?")[0].lstrip("/") or self.server.index
        file = os.path.join(self.server.root, path)
        if not os.path.isfile(file):
            self.send_error(404)
            return
        modified = email.utils.formatdate(os.path.getmtime(file), usegmt=True)
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.send_header("Content-Length", "0")
            self.end_headers()
            self.server.count(path, 0)
            return
        gzipped = "gzip" in self.headers.get("Accept-Encoding", "")
        body = contents(file, gzipped)
        self.send_response(200)
        self.send_header("Content-Type", mimetypes.guess_type(file)[0] or "application/octet-stream")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        self.wfile.write(body)
        self.server.count(path, len(body))


class Server(http.server.ThreadingHTTPServer):
    def __init__(self, root, index):
        super().__init__(("127.0.0.1", 0), Counted)
        self.root, self.index = root, index
        self.sent = []
        self.lock = threading.Lock()
        threading.Thread(target=self.serve_forever, daemon=True).start()
        self.origin = f"http://127.0.0.1:{self.server_address[1]}"

    def count(self, path, size):
        with self.lock:
            self.sent.append((path, size))

    def stop(self):
        self.shutdown()
        self.server_close()


def load(browser, root, index, worker):
    server = Server(root, index)
    try:
        browser.send("Page.navigate", url=server.origin + "/")
        cdp.wait_for(f"all ten buttons painted at {server.origin}", lambda: browser.read(
            "window.__benchMarks && window.__benchMarks.painted !== undefined"))
        cdp.wait_for("the first contentful paint's entry", lambda: browser.read(
            "performance.getEntriesByName('first-contentful-paint').length > 0"))
        if worker:
            # A page written with its window paints it before the program runs.
            cdp.wait_for("the program to take the window over", lambda: browser.read(
                "window.__benchMarks.tookOver !== undefined"))
            cdp.wait_for("the service worker to take the page over", lambda: browser.read(
                "!!(navigator.serviceWorker && navigator.serviceWorker.controller)"))
        marks = browser.read("window.__benchMarks")
        timing = browser.read("""(() => {
            const entry = (name) => performance.getEntriesByType('resource')
                .find((e) => e.name.endsWith('/' + name));
            const end = (name) => { const e = entry(name); return e ? e.responseEnd : null; };
            const paint = performance.getEntriesByName('first-contentful-paint')[0];
            const page = performance.getEntriesByType('navigation')[0];
            return {html: page.responseEnd, parsed: page.domInteractive,
                    js: end('zumbel.js'), wasm: end('zumbel.wasm'),
                    fcp: paint ? paint.startTime : null};
        })()""")
        with server.lock:
            sent = list(server.sent)
    finally:
        browser.send("Page.navigate", url="about:blank")
        browser.send("Storage.clearDataForOrigin", origin=server.origin, storageTypes="all")
        server.stop()
    # The site's size counts each file once: the worker fetches some a second time.
    files = {path: size for path, size in sent if size}
    return {**marks, **timing, "sent": sent, "bytes": sum(size for _, size in sent),
            "site": sum(files.values()), "requests": len(sent)}


def median(values):
    return statistics.median(values)


def spread(values, digits=1):
    if not values:
        return "–"
    return f"{median(values):.{digits}f} ({min(values):.{digits}f}–{max(values):.{digits}f})"


def spans(runs, start, end):
    """From one mark (or the navigation) to another in each run that has both."""
    return [run[end] - (run[start] if start else 0) for run in runs
            if run.get(end) is not None and (start is None or run.get(start) is not None)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--rounds", type=int, default=15)
    args = parser.parse_args()
    pages = {
        "plain page": (HERE, "plain.html", False),
        "zumbel": (os.path.abspath(args.site), "index.html", True),
    }
    browser = cdp.Browser(["--window-size=415,337"])
    try:
        browser.send("Page.enable")
        with open(os.path.join(HERE, "watch.js")) as f:
            browser.send("Page.addScriptToEvaluateOnNewDocument", source=f.read())
        browser.send("Network.enable")
        browser.send("Network.clearBrowserCache")
        loads = {name: [] for name in pages}
        for round_ in range(args.rounds + 1):
            for name, page in pages.items():
                result = load(browser, *page)
                if round_ > 0:  # the first round only warms the browser up
                    loads[name].append(result)
    finally:
        browser.close()

    floor = loads["plain page"]
    print("| page | first complete frame, ms | ÷ plain page | first contentful paint, ms "
          "| requests | transferred, bytes (gzip) |")
    print("|---|---|---|---|---|---|")
    for name, runs in loads.items():
        ratios = [run["painted"] / base["painted"] for run, base in zip(runs, floor)]
        print(f"| {name} | {spread([r['painted'] for r in runs])} | {spread(ratios, 2)} "
              f"| {spread([r['fcp'] for r in runs])} | {median([r['requests'] for r in runs]):.0f} "
              f"| {median([r['bytes'] for r in runs]):.0f} |")
    game = loads["zumbel"]
    ratio = median([run["painted"] / base["painted"] for run, base in zip(game, floor)])
    size = median([run["site"] for run in game])
    print()
    print("| goal | measured | met |")
    print("|---|---|---|")
    print(f"| first complete frame ≤ {GOAL_FRAME}× the plain page | {ratio:.2f}× "
          f"| {'yes' if ratio <= GOAL_FRAME else 'no'} |")
    print(f"| whole site ≤ {GOAL_BYTES // 1024} KiB on a first visit (each file fetched, "
          f"gzip -9) | {size / 1024:.1f} KiB "
          f"| {'yes' if size <= GOAL_BYTES else 'no'} |")
    print()
    # The page shows the window before the program comes; the program then takes it over.
    steps = [
        ("the page fetched (index.html)", None, "html"),
        ("the page parsed (domInteractive)", "html", "parsed"),
        ("to the first frame with the ten buttons", "parsed", "frame"),
        ("that frame painted", "frame", "painted"),
    ]
    program = [
        ("zumbel.js in", "js"),
        ("zumbel.wasm asked for", "wasmAsked"),
        ("zumbel.wasm fetched and compiled (streaming)", "compiled"),
        ("instantiated", "instantiated"),
        ("the window taken over by the program", "tookOver"),
    ]
    print("| zumbel, step | ms, median (min–max) |")
    print("|---|---|")
    for what, start, end in steps:
        print(f"| {what} | {spread(spans(game, start, end))} |")
    for what, end in program:
        print(f"| (the program: {what}, from navigation) | {spread(spans(game, None, end))} |")
    print(f"| (zumbel.wasm's bytes in, from navigation) | {spread([r['wasm'] for r in game])} |")
    for name, runs in loads.items():
        print(f"| ({name}: the browser's first frame, from navigation) "
              f"| {spread([r['firstFrame'] for r in runs])} |")
    print()
    print("| zumbel, request (last round, in order) | bytes sent (gzip; 0: not modified) |")
    print("|---|---|")
    for path, size in game[-1]["sent"]:
        print(f"| {path or '/'} | {size} |")


if __name__ == "__main__":
    main()

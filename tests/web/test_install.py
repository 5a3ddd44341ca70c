"""The site as an app: installable, and a new build's files replacing the old copy."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from cdp import wait_for
from game import Game, GameTest
from served import SITE, Server

SOURCE = os.path.join(os.path.dirname(__file__), "..", "..", "web")
CHANGE = "/* the next build */"
sys.path.insert(0, SOURCE)
from icons import read_xpm  # noqa: E402  the picture the site's icons are drawn from

# Every eighth pixel of an icon as the browser decodes it, as [r, g, b, a] rows.
READ_ICON = """
new Promise((done) => {
  const image = new Image();
  image.onload = () => {
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = image.naturalWidth;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const size = image.naturalWidth, rows = [];
    for (let y = 0; y < size; y += 8) {
      const row = [];
      for (let x = 0; x < size; x += 8) row.push(Array.from(context.getImageData(x, y, 1, 1).data));
      rows.push(row);
    }
    done({size: size, rows: rows});
  };
  image.onerror = () => done(null);
  image.src = '%s';
})
"""


def kept(browser, expression):
    """The value of a read-only expression over the browser's caches, once its promise settles."""
    result = browser.send("Runtime.evaluate", expression=expression, awaitPromise=True,
                          returnByValue=True)
    if "exceptionDetails" in result:
        raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
    return result["result"].get("value")


class Installable(GameTest):
    def test_the_browser_finds_nothing_missing(self):
        browser = self.game.browser
        wait_for("the service worker to control the page", lambda: browser.read(
            "navigator.serviceWorker.controller !== null"))
        self.assertEqual(browser.send("Page.getInstallabilityErrors")["installabilityErrors"], [])

    def test_its_icons_are_the_programs_picture(self):
        picture = read_xpm(os.path.join(SOURCE, "..", "ui", "MAINICON.xpm"))
        for name, size in (("favicon.png", 32), ("icon-192.png", 192), ("icon-512.png", 512)):
            with self.subTest(icon=name):
                icon = kept(self.game.browser, READ_ICON % name)
                self.assertIsNotNone(icon, f"the browser could not decode {name}")
                self.assertEqual(icon["size"], size)
                expected = [[list(picture[y * len(picture) // size][x * len(picture[0]) // size])
                             for x in range(0, size, 8)] for y in range(0, size, 8)]
                # A transparent pixel's colour is of no account.
                got = [[p if p[3] else [0, 0, 0, 0] for p in row] for row in icon["rows"]]
                self.assertEqual(got, expected)


class NewBuild(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.mkdtemp(prefix="zumbel-site-")
        self.addCleanup(shutil.rmtree, self.site, ignore_errors=True)
        shutil.copytree(SITE, self.site, dirs_exist_ok=True)
        self.game = Game(server=Server(self.site))
        self.addCleanup(self.game.close)

    def rebuild_with_a_changed_file(self):
        with open(os.path.join(self.site, "zumbel.css"), "a") as css:
            css.write(CHANGE + "\n")
        subprocess.run(["cmake", f"-DSITE={self.site}",
                        f"-DTEMPLATE={os.path.join(SOURCE, 'sw.js.in')}",
                        "-P", os.path.join(SOURCE, "Worker.cmake")], check=True)

    def test_replaces_the_old_copy_at_the_next_visit(self):
        browser = self.game.browser
        wait_for("the service worker to control the page", lambda: browser.read(
            "navigator.serviceWorker.controller !== null"))
        old = kept(browser, "caches.keys()")
        self.assertEqual(len(old), 1)
        self.rebuild_with_a_changed_file()
        self.game.load(reload=True)
        wait_for("the new build's cache alone", lambda: (lambda names: len(names) == 1 and
                 names != old)(kept(browser, "caches.keys()")))
        self.assertIn(CHANGE, kept(browser, """caches.keys().then((names) => caches.open(names[0]))
            .then((cache) => cache.match('zumbel.css')).then((kept) => kept.text())"""))


if __name__ == "__main__":
    unittest.main()

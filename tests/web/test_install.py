"""The site as an app: installable, and a new build's files replacing the old copy."""
import math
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
                icon = self.game.browser.read(READ_ICON % name)
                self.assertIsNotNone(icon, f"the browser could not decode {name}")
                self.assertEqual(icon["size"], size)
                expected = [[list(picture[y * len(picture) // size][x * len(picture[0]) // size])
                             for x in range(0, size, 8)] for y in range(0, size, 8)]
                # A transparent pixel's colour is of no account.
                got = [[p if p[3] else [0, 0, 0, 0] for p in row] for row in icon["rows"]]
                self.assertEqual(got, expected)


    def test_the_page_and_the_manifest_say_what_the_app_is(self):
        browser = self.game.browser
        manifest = browser.read("fetch('manifest.json').then((r) => r.json())")
        page = browser.read("""({
            description: document.querySelector('meta[name=description]').content,
            theme: document.querySelector('meta[name=theme-color]').content,
            grey: getComputedStyle(document.querySelector('.client')).backgroundColor,
            main: document.querySelectorAll('main').length === 1 &&
                  document.querySelector('main .caption + .client') !== null})""")
        self.assertEqual(manifest["id"], "./")
        self.assertEqual(manifest["description"], page["description"])
        self.assertIn("kilenc", page["description"])
        self.assertEqual(manifest["theme_color"], page["theme"])
        grey = manifest["background_color"]
        self.assertEqual(page["grey"], "rgb(%d, %d, %d)" % tuple(
            int(grey[i:i + 2], 16) for i in (1, 3, 5)), "the window's grey")
        self.assertTrue(page["main"], "the window, caption and client area, is the page's main")
        self.assertEqual([i["src"] for i in manifest["icons"] if i.get("purpose") == "maskable"],
                         ["icon-maskable-512.png"])

    def test_the_maskable_icon_keeps_its_picture_inside_the_safe_zone(self):
        icon = self.game.browser.read(READ_ICON % "icon-maskable-512.png")
        self.assertIsNotNone(icon, "the browser could not decode the maskable icon")
        size, rows = icon["size"], icon["rows"]
        ground = rows[0][0]
        self.assertEqual(ground, [192, 192, 192, 255], "the window's grey, edge to edge")
        picture = [(x * 8, y * 8) for y, row in enumerate(rows) for x, p in enumerate(row)
                   if p != ground]
        self.assertTrue(picture, "no picture on the icon")
        # The safe zone: the circle of 40 % of the icon's width about its centre.
        outside = [(x, y) for x, y in picture
                   if math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > 0.4 * size]
        self.assertEqual(outside, [])
        self.assertTrue(all(p[3] == 255 for row in rows for p in row), "a transparent pixel")
        # As large as the zone allows: the picture's corners near its edge.
        corner = max(math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) for x, y in picture)
        self.assertGreater(corner, 0.35 * size)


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
        old = browser.read("caches.keys()")
        self.assertEqual(len(old), 1)
        self.rebuild_with_a_changed_file()
        self.game.load(reload=True)
        wait_for("the new build's cache alone", lambda: (lambda names: len(names) == 1 and
                 names != old)(browser.read("caches.keys()")))
        self.assertIn(CHANGE, browser.read("""caches.keys().then((names) => caches.open(names[0]))
            .then((cache) => cache.match('zumbel.css')).then((kept) => kept.text())"""))


if __name__ == "__main__":
    unittest.main()

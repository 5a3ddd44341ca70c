"""The release's zip of the site, made by CPack from the web build."""
import os
import subprocess
import tempfile
import unittest
import zipfile

BUILD = os.environ.get("ZUMBEL_BUILD", os.path.join(os.path.dirname(__file__), "..", "..",
                                                    "build-web"))
SITE = os.environ.get("ZUMBEL_SITE", os.path.join(BUILD, "site"))


class SiteZip(unittest.TestCase):
    def test_holds_the_site_in_one_folder_with_index_at_its_root(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run(["cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"),
                            "-B", out], check=True, stdout=subprocess.DEVNULL)
            [name] = [n for n in os.listdir(out) if n.endswith("-web.zip")]
            folder = name[:-len(".zip")]
            with zipfile.ZipFile(os.path.join(out, name)) as packed:
                files = sorted(n for n in packed.namelist() if not n.endswith("/"))
                self.assertEqual(files, sorted(f"{folder}/{f}" for f in os.listdir(SITE)))
                self.assertIn(f"{folder}/index.html", files)
                with open(os.path.join(SITE, "zumbel.wasm"), "rb") as built:
                    self.assertEqual(packed.read(f"{folder}/zumbel.wasm"), built.read())


if __name__ == "__main__":
    unittest.main()

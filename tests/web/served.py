"""The built site, served from loopback by the test itself."""
import functools
import http.server
import os
import threading

SITE = os.environ.get("ZUMBEL_SITE", os.path.join(os.path.dirname(__file__), "..", "..",
                                                  "build-web", "site"))


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    def __init__(self, site=SITE, handler=Quiet):
        handler = functools.partial(handler, directory=os.path.abspath(site))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.origin = f"http://127.0.0.1:{self.httpd.server_address[1]}"
        self.running = True

    def stop(self):
        self.running = False
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()

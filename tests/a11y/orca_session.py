"""Orca on a session of the test's own, as OrcaSession and SessionBus set it up
for the desktop game: a private session bus (its accessibility bus started on
it when asked for), speech-dispatcher speaking through espeak-ng into a file,
and what Orca says read from its debug log."""
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"  # Debian's, for which pyatspi and Orca are


class Timeout(AssertionError):
    pass


def wait_for(what, check, bound):
    end = time.monotonic() + bound
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise Timeout(f"waited {bound:.0f} s for {what}")
        time.sleep(0.01)


def utterance(line):
    """The text of a line "time - SPEECH OUTPUT: 'text'" and the voice, when it
    differs; the text may hold quotes itself, so it ends at the first one that
    ends a word."""
    mark = "SPEECH OUTPUT: '"
    at = line.find(mark)
    if at < 0:
        return None
    start = at + len(mark)
    quote = line.find("'", start)
    while quote >= 0:
        if quote + 1 == len(line) or line[quote + 1] in "{ ":
            return line[start:quote]
        quote = line.find("'", quote + 1)
    return None


def takes_a_connection(path):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        try:
            s.connect(path)
            return True
        except OSError:
            return False


class OrcaSession:
    """Starts the bus, speech and Orca on `display`; `environment` is what a
    program on this session takes (the browser under Orca too)."""

    def __init__(self, display, bound):
        self.bound = bound
        self.home = tempfile.mkdtemp(prefix="zumbel-a11y.")
        self.processes = []
        try:
            self._start(display)
        except BaseException:
            self.close()
            raise

    def _start(self, display):
        runtime = os.path.join(self.home, "run")
        os.mkdir(runtime, 0o700)
        # Without DISPLAY the accessibility launcher leaves the screen's root
        # window alone, as SessionBus does.
        bus = self._run(["/usr/bin/dbus-daemon", "--nofork", "--print-address=1", "--session"],
                        {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                         "XDG_RUNTIME_DIR": runtime}, stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        if not address:
            raise RuntimeError("dbus-daemon printed no address")
        self.environment = {
            **{k: v for k, v in os.environ.items()
               if k not in ("AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE", "LC_ALL", "LANGUAGE",
                            "XAUTHORITY")},
            "DISPLAY": display,
            "DBUS_SESSION_BUS_ADDRESS": address,
            "XDG_RUNTIME_DIR": runtime,
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            # Role names as the test expects them, text as UTF-8.
            "LANG": "C.UTF-8",
        }
        # No sound card: the default ALSA device writes the speech to a file.
        self.write(".config/speech-dispatcher/speechd.conf",
                   'AudioOutputMethod "alsa"\nDefaultModule espeak-ng\nDefaultLanguage "hu"\n')
        self.write(".asoundrc", 'pcm.!default {\n  type file\n  slave.pcm "null"\n  file "'
                   + self.home + '/speech.raw"\n  format "raw"\n}\n')
        # With SIGPIPE ignored, as a desktop's service manager starts it.
        speech = self._run(["/usr/bin/speech-dispatcher", "--run-single", "--timeout", "0",
                            "--log-level", "1"], self.environment,
                           preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
        speechd = os.path.join(runtime, "speech-dispatcher", "speechd.sock")
        wait_for(f"speech-dispatcher's socket {speechd} to take a connection",
                 lambda: speech.poll() is not None or takes_a_connection(speechd), self.bound)
        if speech.poll() is not None:
            raise RuntimeError(f"speech-dispatcher ended at start with {speech.returncode}")

        manner = subprocess.run([PYTHON, os.path.join(HERE, "orca_speech.py")],
                                env=self.environment, capture_output=True, text=True,
                                timeout=self.bound)
        lines = manner.stdout.split("\n")
        if manner.returncode != 0 or len(lines) < 6:
            raise RuntimeError(f"orca_speech.py did not say how Orca speaks: {manner.stderr}")
        self.push_button = lines[1]

        self.log = os.path.join(self.home, "orca.log")
        self.orca = self._run([PYTHON, os.path.join(HERE, "run_orca.py"), self.log],
                              self.environment)
        self.offset = 0
        self.unread = ""
        self.spoken = []

    def listens(self, *events):
        """Waits until Orca has asked for `events`: a program's bridge drops the
        events no client has asked for."""
        listened = subprocess.run([PYTHON, os.path.join(HERE, "orca_listens.py"), *events],
                                  env=self.environment, capture_output=True, text=True,
                                  timeout=max(90, self.bound))
        if listened.returncode != 0:
            raise Timeout(f"Orca did not ask for {', '.join(events)}: {listened.stderr}")

    def _run(self, argv, environment, **options):
        process = subprocess.Popen(argv, env=environment, stdin=subprocess.DEVNULL,
                                   **{"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL,
                                      **options})
        self.processes.append(process)
        return process

    def write(self, name, text):
        path = os.path.join(self.home, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def close(self):
        # Last started, first ended: Orca, speech, then the bus under them.
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.home, ignore_errors=True)

    def said(self):
        """Every utterance so far, in order."""
        if not os.path.exists(self.log):
            return self.spoken
        with open(self.log, encoding="utf-8", errors="replace") as f:
            f.seek(self.offset)
            added = f.read()
            self.offset = f.tell()
        self.unread += added
        *lines, self.unread = self.unread.split("\n")
        self.spoken += [u for u in map(utterance, lines) if u is not None]
        return self.spoken

    def hear(self, since, words, what):
        """Waits until the utterances after the first `since` hold each of
        `words` in some utterance, in that order."""
        def heard():
            at = since
            spoken = self.said()
            for word in words:
                at = next((i for i in range(at, len(spoken)) if word in spoken[i]), None)
                if at is None:
                    return False
            return True

        try:
            wait_for(f"Orca to say {words!r} {what}", heard, self.bound)
        except Timeout as timeout:
            raise Timeout(f"{timeout}; after that point it said {self.said()[since:]!r}") from None

    def logs(self, lines, what):
        """Waits until Orca's debug log holds one of `lines`."""
        def logged():
            with open(self.log, encoding="utf-8", errors="replace") as f:
                text = f.read()
            return any(line in text for line in lines)

        wait_for(f"Orca to log one of {lines!r} {what}",
                 lambda: os.path.exists(self.log) and logged(), self.bound)

    def transcript(self):
        return "\n".join("  " + s for s in self.said())

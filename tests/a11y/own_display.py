"""An Xvfb of the test's own, and keys pressed on it through XTest, as a
keyboard would press them."""
import ctypes
import os
import subprocess

X11 = ctypes.CDLL("libX11.so.6")
XTST = ctypes.CDLL("libXtst.so.6")
X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
X11.XCloseDisplay.argtypes = [ctypes.c_void_p]
X11.XFlush.argtypes = [ctypes.c_void_p]
X11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
X11.XStringToKeysym.restype = ctypes.c_ulong
X11.XStringToKeysym.argtypes = [ctypes.c_char_p]
X11.XKeysymToKeycode.restype = ctypes.c_ubyte
X11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X11.XDefaultRootWindow.restype = ctypes.c_ulong
X11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
X11.XFree.argtypes = [ctypes.c_void_p]
X11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
XTST.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


X11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                     ctypes.POINTER(WindowAttributes)]
IS_VIEWABLE = 2
REVERT_TO_PARENT = 2


class OwnDisplay:
    """Xvfb on a display it picks itself; `name` is what DISPLAY takes."""

    def __init__(self):
        read, write = os.pipe()
        # -noreset: the short X connections of accessibility clients would each
        # reset a server whose last client left.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-noreset",
             "-screen", "0", "1280x1024x24"],
            pass_fds=[write], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as told:
            number = told.readline().strip()
        if not number:
            self.server.kill()
            self.server.wait()
            raise RuntimeError("Xvfb did not say which display it took")
        self.name = ":" + number
        self.x = X11.XOpenDisplay(self.name.encode())
        if not self.x:
            self.close()
            raise RuntimeError(f"cannot open the test's own display {self.name}")

    def close(self):
        if getattr(self, "x", None):
            X11.XCloseDisplay(self.x)
            self.x = None
        self.server.terminate()
        self.server.wait()

    def shown_windows(self):
        """The top-level windows shown on the screen, as (id, width, height)."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        X11.XQueryTree(self.x, X11.XDefaultRootWindow(self.x), ctypes.byref(root),
                       ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count))
        shown = []
        for i in range(count.value):
            attributes = WindowAttributes()
            if (X11.XGetWindowAttributes(self.x, children[i], ctypes.byref(attributes))
                    and attributes.map_state == IS_VIEWABLE and not attributes.override_redirect):
                shown.append((children[i], attributes.width, attributes.height))
        if children:
            X11.XFree(children)
        return shown

    def focus(self, window):
        """Gives `window` the keyboard, as a window manager does a new window."""
        X11.XSetInputFocus(self.x, window, REVERT_TO_PARENT, 0)
        X11.XSync(self.x, 0)

    def press(self, key, shift=False):
        """Presses and releases `key` (an X keysym name: Tab, space, Return, Escape)."""
        code = X11.XKeysymToKeycode(self.x, X11.XStringToKeysym(key.encode()))
        shift_code = X11.XKeysymToKeycode(self.x, X11.XStringToKeysym(b"Shift_L"))
        if shift:
            XTST.XTestFakeKeyEvent(self.x, shift_code, True, 0)
        XTST.XTestFakeKeyEvent(self.x, code, True, 0)
        XTST.XTestFakeKeyEvent(self.x, code, False, 0)
        if shift:
            XTST.XTestFakeKeyEvent(self.x, shift_code, False, 0)
        X11.XSync(self.x, 0)

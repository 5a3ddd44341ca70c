"""The Python clients' one bounded wait."""
import time


class Timeout(AssertionError):
    pass


def wait_for(what, check, bound):
    """Polls `check` until it returns something true, and returns that; fails
    after `bound` seconds saying what it waited for."""
    end = time.monotonic() + bound
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise Timeout(f"waited {bound:.0f} s for {what}")
        time.sleep(0.01)

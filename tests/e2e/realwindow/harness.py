# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The harness every end-to-end test shares: checks and their summary,
waits on a condition, processes that end with the test."""

import subprocess
import time


# ready to start.
MAIN = "Klopfomat"
READY = "Bereit zum spielen..."

failures = []
passed = 0


def check(condition, message):
    """Prints one result line; the failures decide the exit code."""
    global passed
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if condition:
        passed += 1
    else:
        failures.append(message)


def summary():
    """Prints the closing line and returns the exit code."""
    print(f"{passed} passed, {len(failures)} failed", flush=True)
    return 1 if failures else 0


def wait_until(predicate, timeout, what):
    """Polls predicate until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.02)


def _die_with_test():
    """In a child, before it runs: the kernel ends it when the test's process
    ends, however that ends (a watchdog, ctest's timeout, a crash), so that
    no display server or compositor outlives the test."""
    import ctypes
    import signal
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def popen(argv, **kwargs):
    """subprocess.Popen, for a process that must not outlive the test."""
    return subprocess.Popen(argv, preexec_fn=_die_with_test, **kwargs)


def watchdog(seconds):
    """Ends the test as a failure after seconds, with the stack of every
    thread printed first, by an exception in the main thread: its finally
    blocks still stop what it started. Give ctest's timeout some seconds
    more. A test stuck in one call for longer is ended by ctest, and its
    children with it (_die_with_test)."""
    import faulthandler
    import signal

    def expired(*_):
        faulthandler.dump_traceback(all_threads=True)
        raise TimeoutError(f"the test ran longer than its {seconds} s")
    signal.signal(signal.SIGALRM, expired)
    signal.alarm(seconds)


def succeeds(argv, env):
    return subprocess.run(argv, env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0

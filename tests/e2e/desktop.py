# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""A private desktop for driving the built program from outside.

A virtual X server, a session bus and (when asked) the accessibility bus,
each started in its own process group and all ended when the desktop closes,
even after a failure. The program runs in a temporary folder holding copies
of the data files that lie beside it, and is used with real mouse clicks and
key presses through xdotool.
"""

import argparse
import contextlib
import ctypes
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

DATA_PATTERNS = ("*.bmp", "*.mid", "*.mp3")
SCREEN_SIZE = (1024, 768)
PR_SET_PDEATHSIG = 1
# How long a helper program may take on a loaded machine before it counts as
# hung, in seconds. Only a hang waits this long.
HELPER_TIMEOUT = 60


def _die_with_parent():
    """Runs in each child before exec: it gets SIGTERM should this script die."""
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class StepFailed(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise StepFailed(message)


def wait_for(what, probe, timeout, interval=0.05):
    """Polls probe() until it gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise StepFailed(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Desktop:
    def __init__(self, program, accessibility, screen=SCREEN_SIZE, window_manager=False):
        """screen: (width, height) in pixels; window_manager: run openbox, so
        that windows get the keyboard focus and Tab moves it as on a desktop."""
        self.program = os.path.abspath(program)
        self.accessibility = accessibility
        self.screen = screen
        self.window_manager = window_manager
        self.helpers = []  # started processes, ended in reverse order
        self.folder = tempfile.mkdtemp(prefix="velitra-e2e-")
        self.display = None
        self.bus_address = None

    def __enter__(self):
        try:
            self._start_x_server()
            self._start_session_bus()
            if self.window_manager:
                self._start_window_manager()
            if self.accessibility:
                self._start_accessibility_bus()
                # This script reads the windows over the same buses.
                os.environ["DISPLAY"] = self.display
                os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
            self._copy_data_files()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for process in reversed(self.helpers):
            end_process_group(process)
        self.helpers.clear()
        shutil.rmtree(self.folder, ignore_errors=True)

    def _spawn(self, command, **options):
        process = subprocess.Popen(command, start_new_session=True,
                                   preexec_fn=_die_with_parent, **options)
        self.helpers.append(process)
        return process

    def _start_x_server(self):
        # Xvfb picks a free display number itself and writes it to the pipe.
        read_end, write_end = os.pipe()
        width, height = self.screen
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                     f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        check(number.isdigit(), "Xvfb did not start")
        self.display = f":{number}"

    def _start_window_manager(self):
        self._spawn(["openbox", "--sm-disable"], env=self.environment(),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # A window manager announces itself on the root window once it runs.
        ask = ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]
        wait_for("the window manager",
                 lambda: "window id" in subprocess.run(ask, env=self.environment(),
                                                        capture_output=True, text=True).stdout,
                 timeout=10)

    def _start_session_bus(self):
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                           "--address=unix:tmpdir=" + self.folder],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.bus_address = bus.stdout.readline().strip()
        check(self.bus_address.startswith("unix:"), "the session bus did not start")

    def _start_accessibility_bus(self):
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    env=self.environment(), stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
        ask_for_bus = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                       "/org/a11y/bus", "org.a11y.Bus.GetAddress"]
        wait_for("the accessibility bus",
                 lambda: subprocess.run(ask_for_bus, env=self.environment(),
                                        capture_output=True).returncode == 0, timeout=30)

    def _copy_data_files(self):
        beside_program = os.path.dirname(self.program)
        copied = 0
        for pattern in DATA_PATTERNS:
            for path in glob.glob(os.path.join(beside_program, pattern)):
                shutil.copy(path, self.folder)
                copied += 1
        check(copied >= 11, f"only {copied} data files beside {self.program}")

    def environment(self, **extra):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "SDL_", "XDG_"))}
        env.update(DISPLAY=self.display, DBUS_SESSION_BUS_ADDRESS=self.bus_address,
                   XDG_RUNTIME_DIR=self.folder, QT_QPA_PLATFORM="xcb")
        if self.accessibility:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.update(extra)
        return env

    def start(self, command, **extra_environment):
        """Starts a program in the data folder; it is ended with the desktop."""
        return self._spawn(command, cwd=self.folder, env=self.environment(**extra_environment),
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *map(str, arguments)], check=True,
                       env=self.environment(), timeout=HELPER_TIMEOUT)

    def click(self, x, y):
        # The server moves the pointer before it presses the button, as both
        # go out in this order on one connection; "--sync" is not needed and
        # hangs when the pointer is already there.
        self.xdotool("mousemove", x, y, "click", 1)

    def keys(self, *names):
        self.xdotool("key", "--delay", 40, *names)

    def type_text(self, text):
        self.xdotool("type", "--delay", 40, text)

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["import", "-window", "root", path], check=True,
                       env=self.environment(), timeout=HELPER_TIMEOUT)


class WindowSystem:
    """What the X server holds of a program's top-level windows: the
    captions a window manager would draw and the icons it would show."""

    def __init__(self, display):
        from Xlib import X
        from Xlib.display import Display
        self.X = X
        self.display = Display(display)
        self.atoms = {name: self.display.intern_atom(name)
                      for name in ("_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_ICON", "UTF8_STRING")}

    def shown_windows(self, pid):
        """The program's mapped top-level windows: the root window's own
        children, or with a window manager the windows inside its frames."""
        from Xlib.error import XError
        shown = []

        def look_in(windows, depth):
            for window in windows:
                try:
                    if window.get_attributes().map_state != self.X.IsViewable:
                        continue
                    owner = window.get_full_property(self.atoms["_NET_WM_PID"],
                                                     self.X.AnyPropertyType)
                    if owner is not None:
                        if owner.value[0] == pid:
                            shown.append(window)
                    elif depth > 0:
                        look_in(window.query_tree().children, depth - 1)
                except XError:
                    pass  # the window went away meanwhile

        look_in(self.display.screen().root.query_tree().children, 2)
        return shown

    def caption(self, window):
        caption = window.get_full_property(self.atoms["_NET_WM_NAME"], self.atoms["UTF8_STRING"])
        return caption.value.decode() if caption is not None else None

    def captions(self, pid):
        return sorted(filter(None, (self.caption(window) for window in self.shown_windows(pid))))

    def icon_sizes(self, window):
        """The sizes of the pictures in the window's icon: width, height and
        that many pixels, one after the other."""
        icon = window.get_full_property(self.atoms["_NET_WM_ICON"], self.X.AnyPropertyType)
        values = icon.value if icon is not None else []
        sizes, at = [], 0
        while at + 1 < len(values):
            width, height = values[at], values[at + 1]
            sizes.append((width, height))
            at += 2 + width * height
        return sizes


class StandInOpener:
    """The desktop's opener of files and addresses, xdg-open, standing in for
    the browser in a folder of its own: it writes down what it is asked to
    open. Put `folder` at the front of PATH; Wine's browser bridge calls the
    same xdg-open."""

    def __init__(self, parent):
        self.folder = os.path.join(parent, "opener")
        self.record = os.path.join(parent, "opened.txt")
        os.makedirs(self.folder, exist_ok=True)
        opener = os.path.join(self.folder, "xdg-open")
        with open(opener, "w", encoding="utf-8") as script:
            script.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{self.record}"\n')
        os.chmod(opener, 0o755)

    def path(self):
        """PATH with the stand-in first."""
        return self.folder + os.pathsep + os.environ["PATH"]

    def opened(self):
        """Everything it was asked to open, in order."""
        if not os.path.exists(self.record):
            return []
        with open(self.record, encoding="utf-8") as record:
            return record.read().splitlines()

    def wait_opened(self, what, since=0):
        """Waits until it was asked to open one more thing than `since`
        things; returns that address or path."""
        wait_for(what, lambda: len(self.opened()) > since, timeout=30)
        return self.opened()[since]


def end_process_group(process, grace=3.0):
    """Ends a started process with everything it started in its group."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            pass
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    if process.poll() is None:
        process.wait(timeout=grace)


def wait_with_usage(process, timeout):
    """Waits for the process to end; gives its exit code and peak memory in KiB."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid == process.pid:
            process.returncode = os.waitstatus_to_exitcode(status)
            return process.returncode, usage.ru_maxrss
        time.sleep(0.01)
    raise StepFailed(f"the program did not end within {timeout} s")


class AudioRecorder:
    """Takes what SDL's file-writing audio driver writes, through a named pipe.

    The driver truncates its file each time the program opens the sound
    device, so a pipe keeps every opening: each becomes a segment, stamped
    with the moment it opened on the time.monotonic() clock.
    """

    SAMPLE_RATE = 44100  # Hz, 16-bit stereo
    BYTES_PER_FRAME = 4

    def __init__(self, folder):
        self.path = os.path.join(folder, "audio.pipe")
        os.mkfifo(self.path)
        self.segments = []  # (opened at, bytes)
        self._stopping = False
        self._thread = threading.Thread(target=self._record, daemon=True)
        self._thread.start()

    def environment(self):
        return {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": self.path}

    def _record(self):
        while not self._stopping:
            with open(self.path, "rb") as pipe:
                data = bytearray()
                self.segments.append((time.monotonic(), data))
                while chunk := pipe.read1(65536):
                    data += chunk

    def stop(self):
        self._stopping = True
        try:
            os.close(os.open(self.path, os.O_WRONLY | os.O_NONBLOCK))
        except OSError:
            pass  # no reader is waiting: the thread is inside a segment or done
        self._thread.join(timeout=HELPER_TIMEOUT)

    def loud_runs(self, window=0.05, threshold=300, gap=0.5):
        """The stretches of sound, in the order heard: each a list of the
        start times of its loud windows, with no silence of `gap` seconds or
        more inside. Durations are counted in samples, not arrival time."""
        runs = []
        for moment in sorted(self.loud_times(window, threshold)):
            if runs and moment - runs[-1][-1] < gap + window:
                runs[-1].append(moment)
            else:
                runs.append([moment])
        return runs

    def first_loud_time(self, threshold=300):
        """The moment of the first sample louder than the threshold (16-bit),
        on the time.monotonic() clock; None while there is none."""
        import array
        for opened, data in list(self.segments):
            samples = array.array("h")
            samples.frombytes(bytes(data[: len(data) - len(data) % 4]))
            for index, sample in enumerate(samples):
                if abs(sample) >= threshold:
                    return opened + index // 2 / self.SAMPLE_RATE
        return None

    def loud_times(self, window=0.05, threshold=300):
        """The start times of every window whose loudness (RMS of 16-bit
        samples) passes the threshold, on the time.monotonic() clock."""
        import array
        frames_per_window = int(self.SAMPLE_RATE * window)
        times = []
        for opened, data in self.segments:
            samples = array.array("h")
            samples.frombytes(data[: len(data) - len(data) % 2])
            step = frames_per_window * 2
            for start in range(0, len(samples) - step + 1, step):
                chunk = samples[start:start + step]
                power = sum(s * s for s in chunk[::8]) / len(chunk[::8])
                if power >= threshold * threshold:
                    times.append(opened + start / 2 / self.SAMPLE_RATE)
        return times


def check_ends_after_exit(process, pressed, delay, late):
    """Checks that the program, told to exit at the moment `pressed`, ends
    with code 0 between `delay` and `delay + late` seconds later."""
    exit_code, _ = wait_with_usage(process, timeout=delay + late + HELPER_TIMEOUT)
    ended_after = time.monotonic() - pressed
    print(f"  ended {ended_after:.2f} s after the press with exit code {exit_code}")
    check(exit_code == 0, f"exit code {exit_code}: {process.stderr.read()}")
    check(delay <= ended_after <= delay + late,
          f"the program ended {ended_after:.2f} s after the exit press")


@contextlib.contextmanager
def screenshot_on_failure(take):
    """Calls take() to picture the screen should the block fail."""
    try:
        yield
    except BaseException:
        try:
            take()
        except Exception as error:
            print(f"  no failure screenshot: {error}")
        raise


def run_main(description, run, *options):
    """The command line of an end-to-end test: --program, --artifacts and any
    further options (names for add_argument, each taking a value); runs
    run(arguments), says how it went and gives the exit code."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    for option in options:
        parser.add_argument(option)
    arguments = parser.parse_args()
    # Stopped from outside, the desktop still ends everything it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    started = time.monotonic()
    try:
        run(arguments)
    except StepFailed as failure:
        print(f"FAILED: {failure}")
        return 1
    print(f"passed in {time.monotonic() - started:.1f} s")
    return 0

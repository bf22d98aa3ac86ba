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

import ctypes
import glob
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

DATA_PATTERNS = ("*.bmp", "*.mid", "*.mp3")
SCREEN_SIZE = (1024, 768)
PR_SET_PDEATHSIG = 1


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
    def __init__(self, program, accessibility):
        self.program = os.path.abspath(program)
        self.accessibility = accessibility
        self.helpers = []  # started processes, ended in reverse order
        self.folder = tempfile.mkdtemp(prefix="velitra-e2e-")
        self.display = None
        self.bus_address = None

    def __enter__(self):
        try:
            self._start_x_server()
            self._start_session_bus()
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
        width, height = SCREEN_SIZE
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                     f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        check(number.isdigit(), "Xvfb did not start")
        self.display = f":{number}"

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
                                        capture_output=True).returncode == 0, timeout=10)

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
                       env=self.environment(), timeout=10)

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", x, y, "click", 1)

    def keys(self, *names):
        self.xdotool("key", "--delay", 40, *names)

    def type_text(self, text):
        self.xdotool("type", "--delay", 40, text)

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["import", "-window", "root", path], check=True,
                       env=self.environment(), timeout=20)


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
        self._thread.join(timeout=5)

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

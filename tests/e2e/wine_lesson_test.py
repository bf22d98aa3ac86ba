# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""The Windows installer and one lesson, under Wine on a private X server.

The installer installs silently (/S) into Program Files for every user, with
its Start-menu entries (the program, the race, the tasks, the teacher's
window and the teacher's guide, each pointing at its installed file) and its
Apps & features entry;
the program is started from its entry as a pupil would, and one lesson is
worked with the mouse and keys: launch, the calculator after the loading
show (about 20 s),
the about window, Голуб, km/h, 0 h 1 min 30 s, compute; F2 to the race,
its catch-up setup stepped past the meeting and its table saved; close the
race; F1 to the help, whose button "Посібник учителя" asks the system's
browser to open the installed teacher's guide; close the calculator, and "Вихід", after which the program ends with code 0 about
3 s later. Then the uninstaller (/S) leaves nothing behind: no file, no
Start-menu entry, no registry key.

Wine has no accessibility bridge, so the controls are found by the window
geometry the design gives them, and what the windows show is left in
screenshots (artifacts) for a person to read; the numbers themselves are
checked by the core tests, which also run under Wine.

Usage: wine_lesson_test.py --setup build-windows/velitra-3.0-setup.exe
                           --program build-windows/stage/velitra.exe
                           --wine tools/win32/wine.sh --artifacts DIR
"""

import os
import shutil
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import (Desktop, StandInOpener, check, check_ends_after_exit,  # noqa: E402
                     end_process_group, run_main, screenshot_on_failure, wait_for)

PRODUCT = "Велітра"
ABOUT = "Про програму"
RACE = "Велітра — перегони тварин"
HELP = "Довідка — Велітра"
# The windows' client sizes in the design, in pixels.
LAUNCHER_SIZE = (453, 137)
CALCULATOR_SIZE = (785, 561)
# Places in the design: the centre of each control, from its window's corner.
LAUNCH = (164, 112)
EXIT = (321, 112)
ABOUT_AREA = (64, 24)
ABOUT_OK = (148, 192)
ANIMAL_BOX = (110, 144)
KMH = (688, 188)
HOURS, MINUTES, SECONDS = (256, 228), (368, 228), (480, 228)
COMPUTE = (420, 301)
CLOSE_MARK = (768, 16)
RESULT = (176, 464, 264, 48)  # x, y, width, height: "s = 2.2500", without its unit
# The race window as it opens on a 1024 × 768 screen, and its controls.
RACE_SIZE = (1000, 700)
RACE_CATCH_UP = (199, 362)
RACE_TIMES_60 = (300, 433)
RACE_STEP = (522, 21)
RACE_SAVE_TABLE = (926, 681)
RACE_CLOSE_MARK = (990, -11)  # the window manager's close mark on its title bar
# Where the table is saved: a plain name on drive C:, typed into the file dialog.
RACE_TABLE = r"C:\race.csv"
# The help window as it opens on a 1024 × 768 screen.
HELP_SIZE = (680, 600)

CALCULATOR_SHOWN = 20.1  # seconds after the launch press
EXIT_DELAY = 3.0  # seconds after "Вихід"
# How much later than its moment the program may be seen acting under Wine
# on a loaded machine, in seconds, and how long any one wait may last.
LATE = 4.0
WAIT = 60
INSTALL_DIR = rf"C:\Program Files\{PRODUCT}"
START_MENU = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs"
START_MENU_ENTRY = rf"{START_MENU}\{PRODUCT}.lnk"
# The second entry, which opens the race straight away.
RACE_MENU_ENTRY = rf"{START_MENU}\{PRODUCT} — перегони.lnk"  # an em dash, U+2014
# The third, which opens the tasks straight away.
TASKS_MENU_ENTRY = rf"{START_MENU}\{PRODUCT} — задачі.lnk"  # an em dash, U+2014
# The teacher's own window, which no pupil's window opens.
TEACHER_MENU_ENTRY = rf"{START_MENU}\{PRODUCT} — для вчителя.lnk"  # an em dash, U+2014
# The fifth, which opens the teacher's guide in the browser.
GUIDE_MENU_ENTRY = rf"{START_MENU}\Посібник учителя.lnk"
# Each Start-menu entry with the installed file it opens, relative to the
# install folder, and the arguments it gives.
START_MENU_ENTRIES = {START_MENU_ENTRY: ("velitra.exe", ""),
                      RACE_MENU_ENTRY: ("velitra.exe", "--race"),
                      TASKS_MENU_ENTRY: ("velitra.exe", "--tasks"),
                      TEACHER_MENU_ENTRY: ("velitra.exe", "--teacher"),
                      GUIDE_MENU_ENTRY: (r"guide\index.html", "")}
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ua.velitra.Velitra"


class Wine:
    """Windows programs run in a Wine folder of the test's own."""

    def __init__(self, runner, home, desktop):
        self.runner = os.path.abspath(runner)
        self.home = os.path.abspath(home)
        self.desktop = desktop
        # What Wine's browser bridge hands the system's browser.
        self.opener = StandInOpener(desktop.folder)

    def environment(self):
        env = self.desktop.environment(PATH=self.opener.path())
        env.pop("QT_QPA_PLATFORM", None)  # Qt for Windows has its own platform
        return env

    def give_a_browser(self):
        """A Windows computer opens web pages with its browser; this Wine
        folder, with Wine's own HTML engine left out, has none, so web pages
        go to Wine's bridge to the system's browser, as they would on a
        Wine desktop."""
        added = self.run("reg", "add", r"HKCR\.html", "/ve", "/d", "htmlfile", "/f")
        check(added.returncode == 0, f"the .html association was not added: {added.stderr}")

    def run(self, *command, timeout=WAIT * 3):
        return subprocess.run([self.runner, self.home, *command], env=self.environment(),
                              capture_output=True, text=True, timeout=timeout)

    def start(self, *command):
        return subprocess.Popen([self.runner, self.home, *command], env=self.environment(),
                                start_new_session=True, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)

    def wait_for_all(self):
        """Waits until every Windows process of this Wine folder has ended."""
        env = self.environment()
        env["WINEPREFIX"] = os.path.join(self.home, "prefix")
        subprocess.run(["wineserver", "--wait"], env=env, timeout=WAIT * 3)

    def unix_path(self, windows_path):
        drive, rest = windows_path.split(":", 1)
        check(drive.upper() == "C", f"not on drive C: {windows_path}")
        return os.path.join(self.home, "prefix", "drive_c", *rest.strip("\\").split("\\"))

    def has_key(self, key):
        return self.run("reg", "query", key).returncode == 0


def shown_window(desktop, size):
    """The program's shown window of that client size: its place on screen."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                            f"^{PRODUCT}$|^{ABOUT}$|^{RACE}$|^{HELP}$"],
                           env=desktop.environment(), capture_output=True, text=True).stdout
    for window in found.split():
        info = subprocess.run(["xwininfo", "-id", window], env=desktop.environment(),
                              capture_output=True, text=True).stdout
        values = {}
        for line in info.splitlines():
            name, _, value = line.strip().partition(":")
            values[name] = value.strip()
        try:
            place = (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]))
            shown_size = (int(values["Width"]), int(values["Height"]))
        except (KeyError, ValueError):
            continue  # the window went away meanwhile
        if shown_size == size:
            return place
    return None


class Lesson:
    def __init__(self, desktop, artifacts):
        self.desktop = desktop
        self.artifacts = artifacts

    def screenshot(self, step):
        path = os.path.join(self.artifacts, f"{step}.png")
        self.desktop.screenshot(path)
        print(f"  screenshot {path}")

    def window(self, what, size, timeout=WAIT):
        return wait_for(what, lambda: shown_window(self.desktop, size), timeout, interval=0.05)

    def gone(self, what, size, timeout=WAIT):
        wait_for(what, lambda: shown_window(self.desktop, size) is None, timeout, interval=0.05)

    def click(self, window, place):
        self.desktop.click(window[0] + place[0], window[1] + place[1])

    def type_into(self, window, place, text):
        self.click(window, place)
        self.desktop.keys("ctrl+a")
        self.desktop.type_text(text)

    def region_pixels(self, window, region):
        """The screen's pixels in a region of the window, as bytes."""
        x, y, width, height = region
        crop = f"{width}x{height}+{window[0] + x}+{window[1] + y}"
        return subprocess.run(["import", "-window", "root", "-crop", crop, "rgb:-"],
                              env=self.desktop.environment(), capture_output=True,
                              check=True, timeout=WAIT).stdout


def check_installed(wine):
    print("installed")
    folder = wine.unix_path(INSTALL_DIR)
    for name in ("velitra.exe", "velitra-sound-mci.dll", "Qt6Widgets.dll",
                 "platforms/qwindows.dll", "imageformats/qjpeg.dll", "Голуб.bmp", "Exit.mp3",
                 "fonts/LiberationSans-Regular.ttf", "translations/qtbase_uk.qm",
                 "guide/index.html", "guide/style.css", "NOTICE.txt", "uninstall.exe",
                 "uninstall-files.exe"):
        check(os.path.isfile(os.path.join(folder, name)), f"{name} is not installed")
    for entry in START_MENU_ENTRIES:
        check(os.path.isfile(wine.unix_path(entry)), f"no Start-menu entry {entry}")
    check(wine.has_key(UNINSTALL_KEY), "no Apps & features entry")
    return folder


def uninstall_leaves_nothing(wine, folder):
    print("uninstall silently")
    removed = wine.run(os.path.join(INSTALL_DIR, "uninstall.exe"), "/S")
    wine.wait_for_all()
    check(removed.returncode == 0, f"the uninstaller ended with {removed.returncode}")
    left = [os.path.join(top, name) for top, _, names in os.walk(folder) for name in names]
    check(not os.path.exists(folder), f"the install folder stays, holding {left}")
    for entry in START_MENU_ENTRIES:
        check(not os.path.exists(wine.unix_path(entry)), f"the Start-menu entry {entry} stays")
    check(not wine.has_key(UNINSTALL_KEY), "the Apps & features entry stays")


def shortcut_strings(path):
    """The target's path, the working folder and the arguments of a Windows
    shortcut (.lnk): the strings that follow its header and the parts its
    flags announce. The target's path is the one in the link's "where the
    target lies" part, in the ANSI code page, where Wine writes "?" for each
    character outside it (the Cyrillic of the install folder)."""
    with open(path, "rb") as shortcut:
        data = shortcut.read()
    check(data[:4] == b"\x4c\0\0\0", f"{path} is no shortcut")
    flags = int.from_bytes(data[20:24], "little")
    at = 76
    if flags & 0x01:  # a list of the target's shell items
        at += 2 + int.from_bytes(data[at:at + 2], "little")
    target = None
    if flags & 0x02:  # where the target lies: the local path and its suffix
        size = int.from_bytes(data[at:at + 4], "little")
        info = data[at:at + size]
        parts = [int.from_bytes(info[offset:offset + 4], "little") for offset in (16, 24)]
        target = b"".join(info[part:info.index(b"\0", part)] for part in parts).decode("latin-1")
        at += size
    strings = []
    unicode = flags & 0x80
    for bit in (0x04, 0x08, 0x10, 0x20):  # name, relative path, working folder, arguments
        if flags & bit:
            count = int.from_bytes(data[at:at + 2], "little")
            length = count * (2 if unicode else 1)
            text = data[at + 2:at + 2 + length]
            strings.append(text.decode("utf-16-le" if unicode else "latin-1").rstrip("\0"))
            at += 2 + length
        else:
            strings.append(None)
    return target, strings[2], strings[3]


def check_start_menu_entry(wine):
    """Each Start-menu entry opens its installed file, which is there, in the
    install folder, with its own arguments: the program with none, --race or
    --tasks, and the guide."""
    for entry, (file, arguments) in START_MENU_ENTRIES.items():
        target, working_folder, given = shortcut_strings(wine.unix_path(entry))
        path = rf"{INSTALL_DIR}\{file}"
        as_ansi = "".join(c if ord(c) < 128 else "?" for c in path)
        check(target == as_ansi, f"the Start-menu entry {entry} opens {target!r}, not {path!r}")
        check(os.path.isfile(wine.unix_path(path)),
              f"the Start-menu entry {entry} opens {path}, which is not there")
        check(working_folder == INSTALL_DIR,
              f"the Start-menu entry {entry} starts in {working_folder!r}, not {INSTALL_DIR!r}")
        check((given or "") == arguments,
              f"the Start-menu entry {entry} gives the arguments {given!r}, not {arguments!r}")


def read_race_table(path):
    """The saved table as a Ukrainian spreadsheet reads it: UTF-8 with a byte
    order mark, fields split at ";", numbers with a decimal comma."""
    with open(path, "rb") as saved:
        data = saved.read()
    check(data.startswith(b"\xef\xbb\xbf"), "the saved table has no byte order mark")
    rows = [line.split(";") for line in data[3:].decode("utf-8").split("\r\n") if line]
    return rows[0], [[float(cell.replace(",", ".")) for cell in row] for row in rows[1:]]


def work_race(wine, lesson):
    print("F2: the race, with Голуб")
    lesson.desktop.keys("F2")
    race = lesson.window("the race window", RACE_SIZE)
    time.sleep(1)
    lesson.screenshot("race")

    print("the catch-up, a row of the table (20 s) a step, past the meeting at 2 min")
    lesson.click(race, RACE_CATCH_UP)
    lesson.click(race, RACE_TIMES_60)
    for _ in range(7):
        lesson.click(race, RACE_STEP)
        time.sleep(0.5)
    time.sleep(1)
    lesson.screenshot("race-caught-up")

    print("save the table")
    table = wine.unix_path(RACE_TABLE)
    if os.path.exists(table):
        os.remove(table)
    lesson.click(race, RACE_SAVE_TABLE)
    time.sleep(3)  # the system's file dialog, with the focus on the file name
    lesson.screenshot("race-save-dialog")
    lesson.desktop.keys("Home", "shift+End")  # the name the program suggests, replaced
    lesson.desktop.type_text(RACE_TABLE)
    lesson.desktop.keys("Return")
    wait_for("the table to be saved", lambda: os.path.exists(table), timeout=WAIT)
    time.sleep(1)
    header, rows = read_race_table(table)
    print(f"  {header}")
    check(header == ["t, с", "Зайчик, x, м", "Слон, x, м"], f"the table's columns are {header}")
    check([120.0, 1000.0, 1000.0] in rows, "no row of the meeting at 120 s and 1000 m")
    lesson.screenshot("race-saved")

    print("close the race")
    lesson.click(race, RACE_CLOSE_MARK)
    lesson.gone("the race window to close", RACE_SIZE)


def check_guide_opened(wine, since):
    """The system's browser is asked for the installed guide, after `since`
    earlier asks."""
    opened = wine.opener.wait_opened("the system's browser to be asked for the guide", since)
    print(f"  the browser was asked to open {opened}")
    guide = wine.unix_path(INSTALL_DIR + r"\guide\index.html")
    # Wine names the file by its drive's link, dosdevices/c:, to drive_c.
    asked = os.path.realpath(urllib.parse.unquote(urllib.parse.urlparse(opened).path))
    check(asked == os.path.realpath(guide), f"the browser was asked to open {asked}, not {guide}")


def open_guide_from_start_menu(wine):
    print("the guide, as its Start-menu entry opens it")
    since = len(wine.opener.opened())
    # The entry's target was checked (check_start_menu_entry); it is opened
    # as the entry opens it, by the system's file association. Wine writes
    # a shortcut's target in the ANSI code page only, so its own shell
    # cannot follow the entry itself into "Велітра" ("???????"). The
    # command is not waited for: Wine's helpers, started with it, keep its
    # output open.
    opening = wine.start("start", "/unix", wine.unix_path(INSTALL_DIR + r"\guide\index.html"))
    try:
        check_guide_opened(wine, since)
    finally:
        end_process_group(opening)


def open_guide_from_help(wine, lesson):
    print("F1: the help, and from it the teacher's guide")
    lesson.desktop.keys("F1")
    lesson.window("the help window", HELP_SIZE)
    time.sleep(1)
    lesson.screenshot("help")
    # The focus is in the help's text; Tab goes to "Посібник учителя".
    since = len(wine.opener.opened())
    lesson.desktop.keys("Tab", "Return")
    check_guide_opened(wine, since)
    lesson.desktop.keys("Escape")
    lesson.gone("the help window to close", HELP_SIZE)


def work_lesson(wine, lesson):
    print("start as the Start-menu entry does")
    check_start_menu_entry(wine)
    # Wine's "start /wait" cannot wait on a shortcut, so the program is
    # started as the entry starts it, in that working folder; it ends with
    # the program's exit code.
    velitra = wine.start("start", "/wait", "/d", INSTALL_DIR, INSTALL_DIR + r"\velitra.exe")
    try:
        with screenshot_on_failure(lambda: lesson.screenshot("failure")):
            launcher = lesson.window("the launcher", LAUNCHER_SIZE)
            time.sleep(1)  # its first paint
            lesson.screenshot("ready")

            print("launch")
            launched = time.monotonic()
            lesson.click(launcher, LAUNCH)
            time.sleep(8)
            lesson.screenshot("loading")
            calculator = lesson.window("the calculator", CALCULATOR_SIZE, timeout=WAIT + 20)
            shown_after = time.monotonic() - launched
            print(f"  shown {shown_after:.2f} s after launch")
            check(CALCULATOR_SHOWN - 0.5 <= shown_after <= CALCULATOR_SHOWN + LATE,
                  f"the calculator came up {shown_after:.2f} s after launch")
            time.sleep(1)
            lesson.screenshot("calculator")

            print("the about window")
            lesson.click(calculator, ABOUT_AREA)
            about = lesson.window("the about window", (295, 212))
            time.sleep(1)
            lesson.screenshot("about")
            lesson.click(about, ABOUT_OK)
            lesson.gone("the about window to close", (295, 212))

            print("choose Голуб")
            lesson.click(calculator, ANIMAL_BOX)
            lesson.desktop.keys("Down", "Down", "Down", "Down")
            time.sleep(1)
            lesson.screenshot("pigeon")

            print("switch to km/год")
            lesson.click(calculator, KMH)
            time.sleep(1)
            lesson.screenshot("kmh")

            print("type 0 h 1 min 30 s")
            lesson.type_into(calculator, HOURS, "0")
            lesson.type_into(calculator, MINUTES, "1")
            lesson.type_into(calculator, SECONDS, "30")
            before = lesson.region_pixels(calculator, RESULT)
            lesson.screenshot("times")

            print("compute")
            lesson.click(calculator, COMPUTE)
            wait_for("the result to be drawn",
                     lambda: lesson.region_pixels(calculator, RESULT) != before, timeout=WAIT)
            time.sleep(1)
            lesson.screenshot("result")

            work_race(wine, lesson)
            open_guide_from_help(wine, lesson)

            print("close the calculator")
            lesson.click(calculator, CLOSE_MARK)
            lesson.gone("the calculator to close", CALCULATOR_SIZE)
            time.sleep(6)  # the about sound ends before the farewell
            lesson.screenshot("launcher-again")

            print("exit")
            # The moment just before the click: the program's wait starts at
            # the press, which the click command sends before it returns.
            pressed_exit = time.monotonic()
            lesson.click(launcher, EXIT)
            lesson.screenshot("leaving")
            check_ends_after_exit(velitra, pressed_exit, EXIT_DELAY, LATE)
    finally:
        end_process_group(velitra)


def run(arguments):
    shutil.rmtree(arguments.artifacts, ignore_errors=True)
    home = os.path.join(arguments.artifacts, "wine")
    # Desktop wants the program with its data files beside it; the staged
    # files of the installer are.
    with Desktop(arguments.program, accessibility=False, window_manager=True) as desktop:
        wine = Wine(arguments.wine, home, desktop)
        print("install silently")
        started = time.monotonic()
        installed = wine.run(os.path.abspath(arguments.setup), "/S")
        wine.wait_for_all()
        print(f"  installed in {time.monotonic() - started:.1f} s (a new Wine folder included)")
        check(installed.returncode == 0, f"the installer ended with {installed.returncode}")
        folder = check_installed(wine)
        wine.give_a_browser()
        open_guide_from_start_menu(wine)

        work_lesson(wine, Lesson(desktop, arguments.artifacts))

        uninstall_leaves_nothing(wine, folder)
    shutil.rmtree(home, ignore_errors=True)  # the Wine folder is large; screenshots stay


if __name__ == "__main__":
    sys.exit(run_main("The Windows installer and a lesson under Wine", run, "--setup", "--wine"))

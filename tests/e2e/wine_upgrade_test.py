# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Installing a newer version over an older one, under Wine.

The built installer is installed silently; then an installer of a higher
version, made here from the same files less one data file, is installed over
it silently. The newer one must first remove the older version's files (by
running its uninstaller), so the dropped file is gone, a file a teacher added
stays, the Apps & features entry names the newer version, and the program
starts as its Start-menu entry starts it. Last, the uninstaller, run as an
administrator's script runs it (the registry's QuietUninstallString,
docs/admin.md), has removed everything, itself and its folder included,
when it returns.

Usage: wine_upgrade_test.py --setup build-windows/velitra-3.0-setup.exe
                            --program build-windows/stage/velitra.exe
                            --wine tools/win32/wine.sh
                            --make-installer tools/win32/make-installer.sh
                            --icon build-windows/windows/velitra.ico
                            --artifacts DIR
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, check, end_process_group, run_main, screenshot_on_failure  # noqa: E402
from wine_lesson_test import (INSTALL_DIR, LAUNCHER_SIZE, START_MENU_ENTRIES,  # noqa: E402
                              UNINSTALL_KEY, WAIT, Lesson, Wine, check_installed,
                              check_start_menu_entry)

# The file the newer version no longer has, and one a teacher put in.
DROPPED = "Exit.mp3"
TEACHERS_OWN = "Кіт.bmp"
NEWER_VERSION, NEWER_FILE_VERSION = "99.0.1", "99.0.1.0"


def make_newer_installer(arguments, folder):
    """An installer of a higher version, from the staged files less one."""
    stage = os.path.join(folder, "stage")
    shutil.rmtree(stage, ignore_errors=True)
    shutil.copytree(os.path.dirname(os.path.abspath(arguments.program)), stage)
    os.remove(os.path.join(stage, DROPPED))
    setup = os.path.join(folder, f"velitra-{NEWER_VERSION}-setup.exe")
    subprocess.run([arguments.make_installer, stage, NEWER_VERSION, NEWER_FILE_VERSION,
                    os.path.abspath(arguments.icon), setup], check=True, timeout=WAIT * 5)
    return setup


def install(wine, setup):
    started = time.monotonic()
    installed = wine.run(os.path.abspath(setup), "/S")
    wine.wait_for_all()
    print(f"  installed in {time.monotonic() - started:.1f} s")
    check(installed.returncode == 0, f"the installer ended with {installed.returncode}")


def installed_version(wine):
    answer = wine.run("reg", "query", UNINSTALL_KEY, "/v", "DisplayVersion").stdout
    for line in answer.splitlines():
        if "DisplayVersion" in line:
            return line.split()[-1]
    return None


def check_starts_from_entry(wine, lesson):
    """The Start-menu entry names the installed program and its folder, and
    the program, started so, shows its launcher."""
    check_start_menu_entry(wine)
    velitra = wine.start("start", "/wait", "/d", INSTALL_DIR, INSTALL_DIR + r"\velitra.exe")
    try:
        with screenshot_on_failure(lambda: lesson.screenshot("failure")):
            lesson.window("the launcher", LAUNCHER_SIZE, timeout=WAIT * 2)
            time.sleep(1)
            lesson.screenshot("upgraded-launcher")
    finally:
        end_process_group(velitra)
        wine.run("wineserver", "-k")


def uninstall_waiting(wine, folder):
    """The uninstall a deployment script runs, the registry's
    QuietUninstallString, has removed everything when it returns: nothing
    here waits for Wine's other processes or for any time."""
    print("uninstall silently, as QuietUninstallString says")
    quiet = wine.run("reg", "query", UNINSTALL_KEY, "/v", "QuietUninstallString").stdout
    # reg writes the Cyrillic folder as "?".
    form = r'QuietUninstallString\s+REG_SZ\s+"C:\\Program Files\\[^\\]+\\uninstall\.exe" /S$'
    check(re.search(form, quiet, re.M), f"QuietUninstallString is {quiet!r}")
    removed = wine.run(INSTALL_DIR + r"\uninstall.exe", "/S")
    check(removed.returncode == 0, f"the uninstaller ended with {removed.returncode}")
    left = sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)
    check(not os.path.exists(folder), f"when the uninstaller returned, the folder held {left}")
    for entry in START_MENU_ENTRIES:
        check(not os.path.exists(wine.unix_path(entry)), f"the Start-menu entry {entry} stays")
    check(not wine.has_key(UNINSTALL_KEY), "the Apps & features entry stays")


def run(arguments):
    shutil.rmtree(arguments.artifacts, ignore_errors=True)
    os.makedirs(arguments.artifacts)
    home = os.path.join(arguments.artifacts, "wine")
    newer_setup = make_newer_installer(arguments, arguments.artifacts)
    with Desktop(arguments.program, accessibility=False, window_manager=True) as desktop:
        wine = Wine(arguments.wine, home, desktop)
        print("install the built version")
        install(wine, arguments.setup)
        folder = check_installed(wine)
        older_version = installed_version(wine)
        print(f"  version {older_version}")
        check(older_version not in (None, NEWER_VERSION), f"the built version is {older_version}")
        with open(os.path.join(folder, TEACHERS_OWN), "wb") as picture:
            picture.write(b"BM a teacher's own picture")

        print(f"install version {NEWER_VERSION} over it, which has no {DROPPED}")
        install(wine, newer_setup)
        missing = [name for name in ("velitra.exe", "Голуб.bmp", "Karlson.mp3", "uninstall.exe")
                   if not os.path.isfile(os.path.join(folder, name))]
        check(not missing, f"missing after the upgrade: {missing}")
        check(not os.path.exists(os.path.join(folder, DROPPED)),
              f"{DROPPED}, which the newer version does not have, stays after the upgrade")
        check(os.path.isfile(os.path.join(folder, TEACHERS_OWN)),
              "the upgrade removed a file the teacher put in")
        check(installed_version(wine) == NEWER_VERSION,
              f"Apps & features names version {installed_version(wine)} after the upgrade")
        check_starts_from_entry(wine, Lesson(desktop, arguments.artifacts))

        os.remove(os.path.join(folder, TEACHERS_OWN))
        uninstall_waiting(wine, folder)
    shutil.rmtree(home, ignore_errors=True)  # the Wine folder is large; screenshots stay


if __name__ == "__main__":
    sys.exit(run_main("Installing a newer version over an older one under Wine", run,
                      "--setup", "--wine", "--make-installer", "--icon"))

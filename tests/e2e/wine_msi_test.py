# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""The Windows Installer package (MSI) under Wine, as an administrator's
script uses it, each msiexec run logged (/l*v) into the artifacts.

The built MSI installs silently (/qn, exit code 0) into Program Files: the
installed files are exactly the staged ones, Apps & features lists it in
Ukrainian, and its Start-menu entries open the installed files; the program,
started as the first one says, shows its launcher (screenshot). The NSIS
installer refuses to install over it (exit code 3), changing nothing. An MSI
of a higher version, made here from the same files less one data file,
upgrades it in place: the dropped file is gone, a teacher's file stays, one
version is listed. The older MSI then refuses to downgrade it (1603, with
its message in the log). msiexec /x leaves nothing. Last, the other way
round: with the NSIS installer's copy installed, the MSI refuses (1603), and
the NSIS uninstaller, run as the registry's QuietUninstallString says, has
removed everything when it returns.

Usage: wine_msi_test.py --msi build-windows/velitra-3.0.msi
                        --setup build-windows/velitra-3.0-setup.exe
                        --program build-windows/stage/velitra.exe
                        --wine tools/win32/wine.sh
                        --make-msi tools/win32/make-msi.py
                        --icon build-windows/windows/velitra.ico
                        --artifacts DIR
"""

import filecmp
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, check, end_process_group, run_main, screenshot_on_failure  # noqa: E402
from wine_lesson_test import (INSTALL_DIR, LAUNCHER_SIZE, PRODUCT, UNINSTALL_KEY,  # noqa: E402
                              WAIT, Lesson, Wine, shortcut_strings)

DROPPED = "Exit.mp3"
TEACHERS_OWN = "Кіт.bmp"
NEWER_VERSION = "99.0.1"
UNINSTALL_ROOT = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall"
MSI_MARK_KEY = r"HKLM\Software\ua.velitra.Velitra"
# The Start-menu entries' names, each with the installed file it opens and
# its arguments, as the NSIS installer makes them.
ENTRIES = {f"{PRODUCT}.lnk": ("velitra.exe", ""),
           f"{PRODUCT} — перегони.lnk": ("velitra.exe", "--race"),
           f"{PRODUCT} — задачі.lnk": ("velitra.exe", "--tasks"),
           f"{PRODUCT} — для вчителя.lnk": ("velitra.exe", "--teacher"),
           "Посібник учителя.lnk": (r"guide\index.html", "")}
# Windows Installer's exit codes.
SUCCESS, INSTALL_FAILURE = 0, 1603


def windows_path(path):
    """A Linux path as Wine sees it, on drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Msiexec:
    """msiexec run through cmd, which gives its whole exit code (a Linux
    process's status keeps only the low 8 bits: 1603 would be 67), each run
    with a log of its own."""

    def __init__(self, wine, artifacts):
        self.wine = wine
        self.artifacts = artifacts
        self.script = os.path.join(artifacts, "msiexec.cmd")
        with open(self.script, "w", newline="\r\n") as script:
            script.write("@msiexec %*\n@echo exit code %ERRORLEVEL%\n")

    def run(self, step, *arguments):
        log = os.path.join(self.artifacts, f"{step}.log")
        started = time.monotonic()
        answer = self.wine.run("cmd", "/c", windows_path(self.script), *arguments,
                               "/l*v", windows_path(log))
        found = re.findall(r"exit code (\d+)", answer.stdout)
        check(found, f"{step}: msiexec gave no exit code: {answer.stdout!r} {answer.stderr!r}")
        print(f"  {step}: exit code {found[-1]} in {time.monotonic() - started:.1f} s, log {log}")
        text = ""
        if os.path.exists(log):
            with open(log, "rb") as logged:
                text = logged.read().decode("utf-8", "replace")
        return int(found[-1]), text


def msi_table(msi, table):
    """A table of the package, as msitools reads it: {first column: rest}."""
    text = subprocess.run(["msiinfo", "export", msi, table], capture_output=True,
                          text=True, check=True, timeout=WAIT).stdout
    rows = [line.split("\t") for line in text.splitlines()[3:] if line]
    return {row[0]: row[1:] for row in rows}


def msi_property(msi, name):
    return msi_table(msi, "Property")[name][0]


def check_refusals_say_why(msi):
    """Wine logs no launch condition's message, so the package's own table
    is read: each refusal says, in Ukrainian, what to remove first."""
    conditions = msi_table(msi, "LaunchCondition")
    for condition, words in (("NOT WIX_DOWNGRADE_DETECTED", "Уже встановлено новішу версію"),
                             ("NOT NSIS_INSTALLED OR Installed", "Спершу видаліть")):
        message = conditions.get(condition, [""])[0]
        check(words in message, f"the refusal {condition!r} says {message!r}")


def listed_products(wine):
    """Apps & features: each product Windows Installer registered, its
    values as regedit exports them (UTF-16, so the Cyrillic stays)."""
    products = {}
    keys = wine.run("reg", "query", UNINSTALL_ROOT).stdout.split()
    for key in (key for key in keys if key.endswith("}")):
        code = key.rsplit("\\", 1)[1]
        exported = os.path.join(wine.home, "exported.reg")
        wine.run("regedit", "/E", windows_path(exported), key)
        with open(exported, "rb") as export:
            text = export.read().decode("utf-16")
        values = dict(re.findall(r'^"([^"]+)"="((?:[^"\\]|\\.)*)"', text, re.M))
        if values.get("DisplayName") == PRODUCT:
            products[code] = {name: value.replace("\\\\", "\\") for name, value in values.items()}
    return products


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)


def start_menu_folder(log):
    """Where Windows Installer put the Start-menu entries: ProgramMenuFolder,
    which with ALLUSERS=1 is the all-users Start menu on Windows, while Wine
    8 resolves it to the user's own."""
    found = re.search(r"^Property\(S\): ProgramMenuFolder = (.+?)\\?\r?$", log, re.M)
    check(found, "the log names no ProgramMenuFolder")
    return found.group(1)


def check_installed(wine, stage, version, code, log):
    folder = wine.unix_path(INSTALL_DIR)
    installed, staged = files_under(folder), files_under(stage)
    check(installed == staged, "installed files differ from the staged ones: "
          f"{sorted(set(installed) ^ set(staged))}")
    unequal = filecmp.cmpfiles(folder, stage, staged, shallow=False)[1]
    check(not unequal, f"installed files differ in content: {unequal}")
    products = listed_products(wine)
    check(list(products) == [code], f"Apps & features lists {list(products)}, not {code}")
    entry = products[code]
    expected = {"DisplayName": PRODUCT, "DisplayVersion": version,
                "Publisher": "Velitra contributors", "InstallLocation": INSTALL_DIR + "\\",
                "Comments": "Фізика, 7 клас: рівномірний рух, швидкість, шлях і час"}
    for name, value in expected.items():
        check(entry.get(name) == value, f"Apps & features: {name} is {entry.get(name)!r}")
    menu = start_menu_folder(log)
    for name, (file, arguments) in ENTRIES.items():
        target, working_folder, given = shortcut_strings(wine.unix_path(rf"{menu}\{name}"))
        path = rf"{INSTALL_DIR}\{file}"
        check(target == "".join(c if ord(c) < 128 else "?" for c in path),
              f"the Start-menu entry {name} opens {target!r}, not {path!r}")
        # Windows Installer's folders end with a backslash.
        check((working_folder or "").rstrip("\\") == INSTALL_DIR,
              f"{name} starts in {working_folder!r}")
        check((given or "") == arguments, f"{name} gives {given!r}, not {arguments!r}")
    return folder, menu


def check_nothing_left(wine, folder, menu):
    left = files_under(folder) if os.path.exists(folder) else []
    check(not os.path.exists(folder), f"the install folder stays, holding {left}")
    for name in ENTRIES:
        check(not os.path.exists(wine.unix_path(rf"{menu}\{name}")), f"{name} stays")
    check(not listed_products(wine), "Apps & features still lists the MSI")
    check(not wine.has_key(MSI_MARK_KEY), f"{MSI_MARK_KEY} stays")


def starts_as_entry_says(wine, lesson):
    """The program, started as its Start-menu entry says (check_installed
    read the entry): Wine cannot open the entry itself, whose target it
    keeps in the ANSI code page, where the Cyrillic folder becomes "?"."""
    velitra = wine.start("start", "/wait", "/d", INSTALL_DIR, INSTALL_DIR + r"\velitra.exe")
    try:
        with screenshot_on_failure(lambda: lesson.screenshot("msi-failure")):
            lesson.window("the launcher, installed from the MSI", LAUNCHER_SIZE,
                          timeout=WAIT * 2)
            time.sleep(1)
            lesson.screenshot("msi-launcher")
    finally:
        end_process_group(velitra)
        wine.run("wineserver", "-k")


def make_newer_msi(arguments, folder):
    stage = os.path.join(folder, "stage-newer")
    shutil.rmtree(stage, ignore_errors=True)
    shutil.copytree(os.path.dirname(os.path.abspath(arguments.program)), stage)
    os.remove(os.path.join(stage, DROPPED))
    msi = os.path.join(folder, f"velitra-{NEWER_VERSION}.msi")
    # The staged files carry the release's time, which the package takes.
    epoch = str(int(os.stat(arguments.program).st_mtime))
    subprocess.run([arguments.make_msi, stage, NEWER_VERSION, os.path.abspath(arguments.icon),
                    msi], check=True, timeout=WAIT * 5,
                   env=dict(os.environ, SOURCE_DATE_EPOCH=epoch))
    return stage, msi


def run(arguments):
    shutil.rmtree(arguments.artifacts, ignore_errors=True)
    os.makedirs(arguments.artifacts)
    home = os.path.join(arguments.artifacts, "wine")
    stage = os.path.dirname(os.path.abspath(arguments.program))
    newer_stage, newer_msi = make_newer_msi(arguments, arguments.artifacts)
    built_msi = os.path.abspath(arguments.msi)
    with Desktop(arguments.program, accessibility=False, window_manager=True) as desktop:
        wine = Wine(arguments.wine, home, desktop)
        msiexec = Msiexec(wine, arguments.artifacts)
        print("install the built MSI silently")
        code, log = msiexec.run("install", "/i", windows_path(built_msi), "/qn")
        check(code == SUCCESS, f"msiexec /i ended with {code}")
        check_refusals_say_why(built_msi)
        built_code = msi_property(built_msi, "ProductCode")
        folder, menu = check_installed(wine, stage, msi_property(built_msi, "ProductVersion"),
                                       built_code, log)
        starts_as_entry_says(wine, Lesson(desktop, arguments.artifacts))

        print("the NSIS installer refuses to install over it")
        refused = wine.run(os.path.abspath(arguments.setup), "/S")
        wine.wait_for_all()
        check(refused.returncode == 3, f"the NSIS installer ended with {refused.returncode}, not 3")
        check(not wine.has_key(UNINSTALL_KEY), "the NSIS installer wrote its registry key")
        check(files_under(folder) == files_under(stage), "the NSIS installer changed the folder")

        print(f"upgrade in place to {NEWER_VERSION}, which has no {DROPPED}")
        with open(os.path.join(folder, TEACHERS_OWN), "wb") as picture:
            picture.write(b"BM a teacher's own picture")
        code, log = msiexec.run("upgrade", "/i", windows_path(newer_msi), "/qn")
        check(code == SUCCESS, f"the upgrade ended with {code}")
        check(os.path.isfile(os.path.join(folder, TEACHERS_OWN)),
              "the upgrade removed a file the teacher put in")
        os.remove(os.path.join(folder, TEACHERS_OWN))
        newer_code = msi_property(newer_msi, "ProductCode")
        check_installed(wine, newer_stage, NEWER_VERSION, newer_code, log)

        print("the older MSI refuses to downgrade it")
        code, log = msiexec.run("downgrade", "/i", windows_path(built_msi), "/qn")
        check(code == INSTALL_FAILURE, f"the downgrade ended with {code}, not {INSTALL_FAILURE}")
        check(list(listed_products(wine)) == [newer_code], "the downgrade changed the product")
        check(f"WIX_DOWNGRADE_DETECTED = {newer_code}" in log,
              "the log does not name the newer version found")

        print("msiexec /x leaves nothing")
        code, _ = msiexec.run("remove", "/x", windows_path(newer_msi), "/qn")
        check(code == SUCCESS, f"msiexec /x ended with {code}")
        check_nothing_left(wine, folder, menu)

        print("with the NSIS installer's copy installed, the MSI refuses")
        installed = wine.run(os.path.abspath(arguments.setup), "/S")
        wine.wait_for_all()
        check(installed.returncode == 0, f"the NSIS installer ended with {installed.returncode}")
        code, log = msiexec.run("over-nsis", "/i", windows_path(built_msi), "/qn")
        check(code == INSTALL_FAILURE, f"the MSI over the NSIS copy ended with {code}")
        check(not listed_products(wine), "the MSI was installed over the NSIS copy")
        check(re.search(r"^Property\(S\): NSIS_INSTALLED = .*uninstall\.exe", log, re.M),
              "the log does not show the NSIS copy found")

        print("the NSIS uninstaller, as QuietUninstallString runs it, is done when it returns")
        quiet = wine.run("reg", "query", UNINSTALL_KEY, "/v", "QuietUninstallString").stdout
        check(re.search(r'QuietUninstallString\s+REG_SZ\s+".*\\uninstall\.exe" /S', quiet),
              f"QuietUninstallString is {quiet!r}")
        removed = wine.run(INSTALL_DIR + r"\uninstall.exe", "/S")
        check(removed.returncode == 0, f"the uninstaller ended with {removed.returncode}")
        left = files_under(folder) if os.path.exists(folder) else []
        check(not os.path.exists(folder), f"when the uninstaller returned, the folder held {left}")
        check(not wine.has_key(UNINSTALL_KEY), "the NSIS registry key stays")
    shutil.rmtree(home, ignore_errors=True)  # the Wine folder is large; logs and screenshots stay


if __name__ == "__main__":
    sys.exit(run_main("The Windows Installer package under Wine", run,
                      "--msi", "--setup", "--wine", "--make-msi", "--icon"))

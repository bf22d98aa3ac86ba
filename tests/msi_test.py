#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""The Windows Installer package as tools/win32/make-msi.py makes it, from a
few files of the stage's layout, read back with msitools (no Windows build,
no Wine): its Ukrainian names survive, as they did not with wixl alone; the
same files give the same bytes; a new version is a new product of the same
upgrade code, a changed file a new package of the same product.

Usage: msi_test.py SOURCE_DIR WORK_DIR
"""

import os
import pathlib
import shutil
import subprocess
import sys

EPOCH = 1797292800  # 2026-12-15 00:00:00 UTC
# The stage's layout in small: the program, a Cyrillic picture name, a folder
# within a folder.
FILES = {"velitra.exe": b"MZ not really a program", "Голуб.bmp": b"BM" + bytes(64),
         "guide/index.html": b"<h1>\xd0\x9f</h1>\n", "guide/images/race.png": b"\x89PNG..."}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"FAIL: {message}")


def make_stage(folder, changed=None):
    for name, data in FILES.items():
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data + (b"changed" if name == changed else b""))
        os.utime(path, (EPOCH, EPOCH))
    return folder


def make_msi(source, stage, version, icon, msi, epoch=EPOCH):
    environment = dict(os.environ)
    environment.pop("SOURCE_DATE_EPOCH", None)
    if epoch is not None:
        environment["SOURCE_DATE_EPOCH"] = str(epoch)
    return subprocess.run([sys.executable, source / "tools/win32/make-msi.py", stage, version,
                           icon, msi], env=environment, capture_output=True, text=True,
                          timeout=120)


def table(msi, name):
    """The table's rows as msiinfo exports them, in the C locale, as
    lists of columns after the three header lines."""
    text = subprocess.run(["msiinfo", "export", msi, name], capture_output=True, text=True,
                          check=True, timeout=60, env=dict(os.environ, LC_ALL="C")).stdout
    return [line.split("\t") for line in text.splitlines()[3:] if line]


def properties(msi):
    return {row[0]: row[1] for row in table(msi, "Property")}


def summary(msi):
    text = subprocess.run(["msiinfo", "suminfo", msi], capture_output=True, text=True,
                          check=True, timeout=60, env=dict(os.environ, TZ="UTC")).stdout
    return dict(line.split(": ", 1) for line in text.splitlines() if ": " in line)


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: msi_test.py SOURCE_DIR WORK_DIR")
    source, work = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    icon = work / "velitra.ico"
    icon.write_bytes(b"\0\0\1\0 an icon's bytes")
    stage = make_stage(work / "stage")

    print("the Ukrainian names survive")
    built = []
    for run in ("first", "second"):
        msi = work / f"{run}.msi"
        result = make_msi(source, stage, "3.0", icon, msi)
        check(result.returncode == 0, f"make-msi failed: {result.stderr}")
        built.append(msi)
    first = built[0]
    found = properties(first)
    check(found.get("ProductName") == "Велітра", f"ProductName is {found.get('ProductName')!r}")
    check(found.get("ARPCOMMENTS") == "Фізика, 7 клас: рівномірний рух, швидкість, шлях і час",
          f"ARPCOMMENTS is {found.get('ARPCOMMENTS')!r}")
    check(found.get("ALLUSERS") == "1", "the package is not per machine")
    folders = {row[0]: row[2] for row in table(first, "Directory")}
    check(folders.get("INSTALLDIR") == "Велітра",
          f"the install folder is {folders.get('INSTALLDIR')!r}")
    check(sorted(folders.values()).count("images") == 1, f"folders {sorted(folders.values())}")
    names = sorted(row[2] for row in table(first, "File"))
    check(names == ["index.html", "race.png", "velitra.exe", "Голуб.bmp"], f"files {names}")
    entries = sorted(row[2] for row in table(first, "Shortcut"))
    check(entries == ["Велітра", "Велітра — для вчителя", "Велітра — задачі", "Велітра — перегони",
                      "Посібник учителя"],
          f"Start-menu entries {entries}")
    codepage = subprocess.run(["msiinfo", "export", first, "_ForceCodepage"], capture_output=True,
                              text=True, check=True, timeout=60).stdout
    check("1251\t_ForceCodepage" in codepage, f"the code page is {codepage!r}")
    about = summary(first)
    check(about.get("Template") == "x64;1058", f"the template is {about.get('Template')!r}")
    check(about.get("Subject") == "Велітра 3.0", f"the subject is {about.get('Subject')!r}")
    check(about.get("Created") == "Tue Dec 15 00:00:00 2026",
          f"created {about.get('Created')!r}, not the release's time")

    print("the same files give the same bytes")
    check(built[0].read_bytes() == built[1].read_bytes(), "two packages of the same files differ")

    print("a newer version: a new product of the same upgrade code")
    newer = work / "newer.msi"
    check(make_msi(source, stage, "99.0.1", icon, newer).returncode == 0, "the newer one failed")
    newer_found = properties(newer)
    check(newer_found["UpgradeCode"] == found["UpgradeCode"], "the upgrade code changed")
    check(newer_found["ProductCode"] != found["ProductCode"], "a new version kept the product code")
    check(newer_found["ProductVersion"] == "99.0.1", "the newer version is not 99.0.1")
    upgrades = table(newer, "Upgrade")
    check(len(upgrades) == 2 and {row[0] for row in upgrades} == {found["UpgradeCode"]},
          f"the Upgrade table is {upgrades}")

    print("a changed file: a new package of the same product")
    changed = work / "changed.msi"
    make_stage(work / "changed-stage", changed="Голуб.bmp")
    check(make_msi(source, work / "changed-stage", "3.0", icon, changed).returncode == 0,
          "the changed one failed")
    check(properties(changed)["ProductCode"] == found["ProductCode"],
          "the same version became another product")
    check(summary(changed)["Revision number (UUID)"] != about["Revision number (UUID)"],
          "a changed file kept the package code")

    print("refused without the release's time")
    refused = make_msi(source, stage, "3.0", icon, work / "none.msi", epoch=None)
    check(refused.returncode != 0 and "SOURCE_DATE_EPOCH" in refused.stderr,
          f"no SOURCE_DATE_EPOCH: exit {refused.returncode}, {refused.stderr!r}")
    check(not (work / "none.msi").exists(), "a package was made without the release's time")

    if failures:
        raise SystemExit(f"{len(failures)} failed")
    print("passed")


if __name__ == "__main__":
    main()

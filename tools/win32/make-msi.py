#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Makes the Windows Installer package (MSI) from a folder laid out as
installed, with Debian's wixl and msibuild (package wixl, msitools):

    make-msi.py STAGE VERSION ICON OUTFILE

packaging/win32/velitra.wxs says what the package is; this writes beside it
the list of STAGE's files, each its own component, in sorted order, and
builds both. The package is the same bytes every time from the same files:
its product code is made from the version, its package code from everything
it carries, and its times are SOURCE_DATE_EPOCH's.

wixl stores every string of the database in the code page its process
locale would use on Windows (libgsf asks WINDOWS_LANGUAGE, else the C
locale, which gives 1252) and records none in the string pool: a Cyrillic
name becomes nothing and the strings after it slide into the wrong rows.
Run as Ukrainian it stores them in 1251; msibuild, run the same way, reads
them back and records 1251 as the database's code page (_ForceCodepage), so
Windows Installer reads them right on every Windows, whatever its language.
"""

import hashlib
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import uuid
from xml.sax.saxutils import quoteattr

# The package's identity for Windows Installer, for every version: a newer
# package with it upgrades an older one in place. Never change it.
UPGRADE_CODE = uuid.UUID("bb7985a2-23da-447a-ab17-4dbb88706b0d")
CODEPAGE = 1251
UKRAINIAN = 1058
ROOT = pathlib.Path(__file__).resolve().parents[2]
PRODUCT_FILE = ROOT / "packaging/win32/velitra.wxs"


def identifier(prefix, relative):
    """A Windows Installer identifier for a staged path: letters, digits, _
    and . only, at most 72 characters; the hash keeps Cyrillic names apart."""
    digest = hashlib.sha1(relative.encode("utf-8")).hexdigest()[:16]
    readable = "".join(c if c.isascii() and (c.isalnum() or c in "_.") else "_"
                       for c in pathlib.PurePosixPath(relative).name)[:40]
    return f"{prefix}{digest}_{readable}"


def files_fragment(stage):
    """The component group StagedFiles: each staged file its own component,
    in its folder below INSTALLDIR, folders and files in byte order."""
    components = []

    def folder(path, relative, depth):
        lines = []
        indent = "  " * depth
        entries = sorted(path.iterdir(), key=lambda entry: entry.name.encode("utf-8"))
        for entry in entries:
            name = f"{relative}/{entry.name}" if relative else entry.name
            if entry.is_symlink():
                raise SystemExit(f"make-msi: {entry} is a symbolic link")
            if entry.is_file():
                component = identifier("c", name)
                components.append(component)
                lines += [f'{indent}<Component Id="{component}" Guid="*" Win64="yes">',
                          f'{indent}  <File Id="{identifier("f", name)}" KeyPath="yes"'
                          f' Name={quoteattr(entry.name)} Source={quoteattr("stage/" + name)}/>',
                          f"{indent}</Component>"]
        for entry in entries:
            name = f"{relative}/{entry.name}" if relative else entry.name
            if entry.is_dir():
                lines.append(f'{indent}<Directory Id="{identifier("d", name)}"'
                             f" Name={quoteattr(entry.name)}>")
                lines += folder(entry, name, depth + 1)
                lines.append(f"{indent}</Directory>")
        return lines

    tree = folder(stage, "", 3)
    return "\n".join([
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!-- Written by tools/win32/make-msi.py from the staged files. -->",
        '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">',
        "  <Fragment>",
        '    <DirectoryRef Id="INSTALLDIR">',
        *tree,
        "    </DirectoryRef>",
        '    <ComponentGroup Id="StagedFiles">',
        *(f'      <ComponentRef Id="{component}"/>' for component in components),
        "    </ComponentGroup>",
        "  </Fragment>",
        "</Wix>",
        ""])


def content_digest(stage, version, icon, fragment):
    """What the package carries: its version, both sources, the icon, every
    file."""
    digest = hashlib.sha256()
    for part in (version.encode(), PRODUCT_FILE.read_bytes(), fragment.encode("utf-8"),
                 icon.read_bytes()):
        digest.update(hashlib.sha256(part).digest())
    for path in sorted(stage.rglob("*"), key=lambda entry: str(entry).encode("utf-8")):
        if path.is_file():
            digest.update(hashlib.sha256(path.read_bytes()).digest())
    return digest.hexdigest()


def summary_table(version, package_code, epoch):
    """The summary information, every value set: wixl's own would give a
    random package code, the build's time and an English template."""
    stamp = time.strftime("%Y/%m/%d %H:%M:%S", time.gmtime(epoch))
    values = [(1, CODEPAGE), (2, "Installation Database"), (3, f"Велітра {version}"),
              (4, "Velitra contributors"), (5, "Installer, Велітра"),
              (6, "Фізика, 7 клас: рівномірний рух, швидкість, шлях і час"),
              (7, f"x64;{UKRAINIAN}"), (9, "{%s}" % str(package_code).upper()),
              (12, stamp), (13, stamp), (14, 500), (15, 2), (18, "wixl (msitools)"), (19, 2)]
    rows = "".join(f"{key}\t{value}\r\n" for key, value in values)
    return "PropertyId\tValue\r\ni2\tl255\r\n_SummaryInformation\tPropertyId\r\n" + rows


def main(arguments):
    if len(arguments) != 4:
        raise SystemExit("usage: make-msi.py STAGE VERSION ICON OUTFILE")
    stage, version = pathlib.Path(arguments[0]).resolve(), arguments[1]
    icon, outfile = pathlib.Path(arguments[2]).resolve(), pathlib.Path(arguments[3]).resolve()
    if not stage.is_dir():
        raise SystemExit(f"make-msi: {stage} is no folder")
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None or not epoch.isdigit():
        raise SystemExit("make-msi: SOURCE_DATE_EPOCH must be set to the release's time stamp"
                         " (seconds since 1970)")
    fragment = files_fragment(stage)
    product_code = uuid.uuid5(UPGRADE_CODE, f"velitra {version}")
    package_code = uuid.uuid5(UPGRADE_CODE, content_digest(stage, version, icon, fragment))
    environment = dict(os.environ, WINDOWS_LANGUAGE="uk", TZ="UTC")
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        # wixl finds a file only by a path relative to a source's folder.
        (work / "stage").symlink_to(stage)
        (work / "velitra.ico").symlink_to(icon)
        (work / "files.wxs").write_text(fragment, encoding="utf-8")
        codepage_table = f"\r\n\r\n{CODEPAGE}\t_ForceCodepage\r\n"
        (work / "_ForceCodepage.idt").write_bytes(codepage_table.encode())
        (work / "_SummaryInformation.idt").write_text(
            summary_table(version, package_code, int(epoch)), encoding="utf-8", newline="")
        built = work / "velitra.msi"
        defines = {"VERSION": version, "PRODUCT_CODE": "{%s}" % str(product_code).upper(),
                   "UPGRADE_CODE": "{%s}" % str(UPGRADE_CODE).upper(), "ICON": "velitra.ico"}
        subprocess.run(["wixl", "--arch", "x64", "--output", built,
                        *(f"--define={name}={value}" for name, value in defines.items()),
                        PRODUCT_FILE, work / "files.wxs"], check=True, env=environment)
        subprocess.run(["msibuild", built, "-i", work / "_ForceCodepage.idt",
                        "-i", work / "_SummaryInformation.idt"], check=True, env=environment)
        shutil.move(built, outfile)


if __name__ == "__main__":
    main(sys.argv[1:])

#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Packs a folder into a zip archive that is the same bytes every time.

    make-zip.py ARCHIVE FOLDER TOP

Every file and folder under FOLDER goes into ARCHIVE under the top folder
TOP, in sorted order, all with the time SOURCE_DATE_EPOCH (seconds since
1970, read as UTC), files with the mode 644 and folders 755: nothing of the
machine, the clock, the umask or the order the file system lists names in
reaches the archive. Names are stored as UTF-8 and flagged so, which Windows'
own unpacker, 7-Zip and unzip read as such (the pictures have Cyrillic names).
"""

import os
import pathlib
import sys
import time
import zipfile

FILE_MODE = 0o100644
FOLDER_MODE = 0o040755
# MS-DOS's "directory" attribute, which Windows reads in a folder's entry.
DOS_FOLDER = 0x10


def entry(name: str, stamp, mode: int) -> zipfile.ZipInfo:
    info = zipfile.ZipInfo(name, stamp)
    info.create_system = 3  # Unix, whose modes the upper half of the attributes holds
    info.external_attr = mode << 16 | (DOS_FOLDER if name.endswith("/") else 0)
    return info


def entries(folder: pathlib.Path):
    """Every path under folder, relative to it, folders before what they
    hold, in the byte order of their names."""
    found = [path.relative_to(folder) for path in folder.rglob("*")]
    return sorted(found, key=lambda path: path.as_posix().encode("utf-8"))


def pack(archive: pathlib.Path, folder: pathlib.Path, top: str, epoch: int) -> None:
    # A zip entry holds local time with 2-second steps and nothing before 1980.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    temporary = archive.with_name(archive.name + ".part")
    with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as out:
        out.writestr(entry(f"{top}/", stamp, FOLDER_MODE), b"")
        for relative in entries(folder):
            path = folder / relative
            name = f"{top}/{relative.as_posix()}"
            if path.is_symlink():
                raise SystemExit(f"make-zip: {path} is a symbolic link, which a zip cannot carry")
            if path.is_dir():
                out.writestr(entry(name + "/", stamp, FOLDER_MODE), b"")
            else:
                info = entry(name, stamp, FILE_MODE)
                info.compress_type = zipfile.ZIP_DEFLATED
                out.writestr(info, path.read_bytes(), compresslevel=9)
    os.replace(temporary, archive)


def main(arguments):
    if len(arguments) != 3:
        raise SystemExit("usage: make-zip.py ARCHIVE FOLDER TOP")
    archive, folder, top = pathlib.Path(arguments[0]), pathlib.Path(arguments[1]), arguments[2]
    if not folder.is_dir():
        raise SystemExit(f"make-zip: {folder} is no folder")
    if not top or "/" in top:
        raise SystemExit(f"make-zip: the top folder must be one name, not {top!r}")
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None or not epoch.isdigit():
        raise SystemExit("make-zip: SOURCE_DATE_EPOCH must be set to the release's time stamp"
                         " (seconds since 1970)")
    pack(archive, folder, top, int(epoch))


if __name__ == "__main__":
    main(sys.argv[1:])

#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""The release's own steps that need no build: the zip maker gives the same
bytes whatever the machine did to the files, the release command refuses
a working tree that is not a commit, and the signing step refuses a
certificate given by halves.

Usage: release_test.py SOURCE_DIR WORK_DIR
"""

import os
import pathlib
import shutil
import subprocess
import sys
import zipfile

EPOCH = 1797292800  # 2026-12-15 00:00:00 UTC
# The fixture: the guide's layout, a Cyrillic name as the pictures have, and
# a folder that holds only a folder.
FILES = {"index.html": b"<h1>\xd0\x9f</h1>\n", "images/calculator.png": b"\x89PNG...",
         "Голуб.bmp": b"BM" + bytes(64), "a/b/c.txt": b"deep\n"}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"FAIL: {message}")


def make_fixture(folder, order, mtime, mode):
    """The fixture's files, written in the given order, with the given time
    and permissions, as two machines or two checkouts would differ."""
    for name in order:
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(FILES[name])
        path.chmod(mode)
        os.utime(path, (mtime, mtime))


def make_zip(source, archive, folder, top, epoch=EPOCH):
    environment = dict(os.environ)
    environment.pop("SOURCE_DATE_EPOCH", None)
    if epoch is not None:
        environment["SOURCE_DATE_EPOCH"] = str(epoch)
    return subprocess.run([sys.executable, source / "tools/make-zip.py", archive, folder, top],
                          env=environment, capture_output=True, text=True, timeout=60)


def zip_cases(source, work):
    print("zip: the same bytes from differently made copies")
    first, second = work / "first", work / "second"
    make_fixture(first, list(FILES), 1_000_000_000, 0o600)
    make_fixture(second, list(reversed(FILES)), 1_700_000_000, 0o755)
    made = [make_zip(source, work / f"{folder.name}.zip", folder, "velitra-3.0-guide-uk")
            for folder in (first, second)]
    for result in made:
        check(result.returncode == 0, f"make-zip failed: {result.stderr}")
    one, other = (work / "first.zip").read_bytes(), (work / "second.zip").read_bytes()
    check(one == other, "two zips of the same files differ")

    with zipfile.ZipFile(work / "first.zip") as archive:
        entries = archive.infolist()
        names = [entry.filename for entry in entries]
        expected = ["velitra-3.0-guide-uk/" + name for name in
                    ["", "a/", "a/b/", "a/b/c.txt", "images/", "images/calculator.png",
                     "index.html", "Голуб.bmp"]]
        check(names == expected, f"entries {names}, not {expected}")
        for entry in entries:
            check(entry.date_time == (2026, 12, 15, 0, 0, 0),
                  f"{entry.filename} carries {entry.date_time}, not the release's time")
            folder = entry.filename.endswith("/")
            mode = entry.external_attr >> 16
            check(mode == (0o40755 if folder else 0o100644),
                  f"{entry.filename} has the mode {mode:o}")
        cyrillic = archive.getinfo("velitra-3.0-guide-uk/Голуб.bmp")
        check(cyrillic.flag_bits & 0x800, "a Cyrillic name is not flagged as UTF-8")
        for name, data in FILES.items():
            check(archive.read("velitra-3.0-guide-uk/" + name) == data, f"{name} changed")

    print("zip: refused without the release's time")
    refused = make_zip(source, work / "none.zip", first, "top", epoch=None)
    check(refused.returncode != 0 and "SOURCE_DATE_EPOCH" in refused.stderr,
          f"no SOURCE_DATE_EPOCH: exit {refused.returncode}, {refused.stderr!r}")
    check(not (work / "none.zip").exists(), "a zip was made without the release's time")


def git(folder, *arguments):
    subprocess.run(["git", "-C", folder, *arguments], check=True, capture_output=True,
                   timeout=60)


def release_cases(source, work):
    """A tree with a change is refused before anything is built: an edited
    file, and a new one that git does not ignore."""
    tree = work / "tree"
    (tree / "tools").mkdir(parents=True)
    shutil.copy(source / "tools/make-release.sh", tree / "tools")
    (tree / ".gitignore").write_text("/build*/\n")
    (tree / "README.md").write_text("Велітра\n")
    git(tree, "init", "-q")
    git(tree, "add", ".")
    git(tree, "-c", "user.name=Test", "-c", "user.email=test@velitra.invalid",
        "commit", "-q", "-m", "A tree to release")

    for case, change, named in (("an edited file", "README.md", "README.md"),
                                ("a new file", "docs/new.md", "docs/new.md")):
        print(f"make-release: refuses {case}")
        path = tree / change
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("changed\n")
        result = subprocess.run([tree / "tools/make-release.sh"], cwd=tree, capture_output=True,
                                text=True, timeout=60)
        check(result.returncode == 1, f"{case}: exit {result.returncode}, not 1")
        check("commit or stash" in result.stderr and named in result.stderr,
              f"{case}: the refusal does not say what changed: {result.stderr!r}")
        check(not (tree / "build-release").exists(), f"{case}: build-release was made")
        git(tree, "checkout", "-q", "--", ".")
        git(tree, "clean", "-q", "-f", "-d")


def signing_cases(source, work):
    """tools/win32/sign.sh signs nothing without a certificate, and refuses,
    before it touches a file, what would otherwise fail after a long build
    or sign without the release's time."""
    work.mkdir(parents=True)
    readable = work / "signer.p12"
    readable.write_bytes(b"not really a certificate")
    password = work / "password.txt"
    password.write_text("пароль\n")
    program = work / "velitra.exe"
    program.write_bytes(b"MZ")
    missing = work / "none.p12"
    cases = (("no certificate", {}, 0, ""),
             ("a certificate without its password", {"VELITRA_SIGN_PKCS12": readable}, 2,
              "together"),
             ("a password without its certificate", {"VELITRA_SIGN_PASSWORD_FILE": password}, 2,
              "together"),
             ("a certificate that is not there",
              {"VELITRA_SIGN_PKCS12": missing, "VELITRA_SIGN_PASSWORD_FILE": password}, 2,
              str(missing)))
    for case, given, code, said in cases:
        print(f"sign: {case}")
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith("VELITRA_SIGN_")}
        environment.update({key: str(value) for key, value in given.items()},
                           SOURCE_DATE_EPOCH=str(EPOCH))
        result = subprocess.run([source / "tools/win32/sign.sh", program], env=environment,
                                capture_output=True, text=True, timeout=60)
        check(result.returncode == code, f"{case}: exit {result.returncode}, not {code}")
        check(said in result.stderr, f"{case}: {result.stderr!r} does not say {said!r}")
        check(program.read_bytes() == b"MZ", f"{case}: the file changed")


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: release_test.py SOURCE_DIR WORK_DIR")
    source, work = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    zip_cases(source, work / "zip")
    release_cases(source, work / "release")
    signing_cases(source, work / "signing")
    if failures:
        raise SystemExit(f"{len(failures)} failed")
    print("passed")


if __name__ == "__main__":
    main()

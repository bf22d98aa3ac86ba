#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Every file's licence is known, and the package says the same.

`reuse lint` must pass: every file of the source tree names its copyright
and licence, in an SPDX header or in .reuse/dep5. Then the Debian copyright
file that the package installs must give each file the licence that REUSE
gives it: its Files paragraphs are written by hand, so a new file under
another licence, or a moved one, is caught here.

Usage: licences_test.py --source DIR --copyright FILE
"""

import argparse
import re
import subprocess
import sys

# SPDX licence identifiers as Debian's copyright format names them.
DEBIAN_NAMES = {
    "GPL-2.0-or-later": "GPL-2+",
    "GPL-2.0-only": "GPL-2",
    "CC-BY-SA-4.0": "CC-BY-SA-4.0",
    "CC0-1.0": "CC0-1.0",
}


def reuse(source, *arguments):
    return subprocess.run(["reuse", "--root", source, *arguments], cwd=source,
                          capture_output=True, text=True)


def licences_by_reuse(source):
    """{path: set of SPDX identifiers} for every file REUSE covers."""
    report = reuse(source, "spdx")
    if report.returncode != 0:
        sys.exit(f"reuse spdx failed:\n{report.stderr}")
    licences = {}
    path = None
    for line in report.stdout.splitlines():
        if line.startswith("FileName: "):
            path = line.removeprefix("FileName: ").removeprefix("./")
            licences[path] = set()
        elif line.startswith("LicenseInfoInFile: ") and path is not None:
            licences[path].add(line.removeprefix("LicenseInfoInFile: "))
    return licences


def files_paragraphs(copyright_file):
    """[(compiled patterns, licence)] of the Files paragraphs, in order."""
    with open(copyright_file, encoding="utf-8") as text:
        paragraphs = text.read().split("\n\n")
    result = []
    for paragraph in paragraphs:
        fields = {}
        name = None
        for line in paragraph.splitlines():
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + line.strip()
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if "Files" in fields:
            # In these patterns * stands for any text, / included, ? for one
            # character; nothing else is special.
            patterns = [
                re.compile("".join(".*" if c == "*" else "." if c == "?" else re.escape(c)
                                   for c in pattern))
                for pattern in fields["Files"].split()]
            result.append((patterns, fields["License"].splitlines()[0].strip()))
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--copyright", required=True)
    options = parser.parse_args()

    failures = []
    lint = reuse(options.source, "lint")
    if lint.returncode != 0:
        failures.append("reuse lint fails:\n" + lint.stdout + lint.stderr)

    paragraphs = files_paragraphs(options.copyright)
    licences = licences_by_reuse(options.source)
    if not licences:
        failures.append("reuse lists no files")
    for path, spdx in sorted(licences.items()):
        if not spdx:
            failures.append(f"{path}: no licence")
            continue
        unknown = spdx - DEBIAN_NAMES.keys()
        if unknown:
            failures.append(f"{path}: no Debian name known for {', '.join(sorted(unknown))}")
            continue
        expected = " and ".join(sorted(DEBIAN_NAMES[name] for name in spdx))
        # The last Files paragraph that matches a file is the one that holds.
        given = None
        for patterns, licence in paragraphs:
            if any(pattern.fullmatch(path) for pattern in patterns):
                given = licence
        if given != expected:
            failures.append(f"{path}: {expected} by its header or .reuse/dep5, "
                            f"{given or 'no Files paragraph'} in {options.copyright}")

    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    print(f"{len(licences)} files checked, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

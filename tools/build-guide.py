#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Builds the teacher's guide from its Markdown source into HTML.

    build-guide.py SOURCE_FOLDER OUTPUT_FOLDER

SOURCE_FOLDER holds guide.md, style.css and images/; OUTPUT_FOLDER receives
index.html, style.css and the pictures the text shows. The same source gives
the same bytes, so the packages that carry the guide stay reproducible.
Needs Debian's python3-markdown.
"""

import pathlib
import re
import shutil
import sys

import markdown
from markdown.extensions.toc import slugify_unicode

PAGE = """<!DOCTYPE html>
<html lang="uk">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
<main>
{body}
</main>
</body>
</html>
"""


def build(source: pathlib.Path, output: pathlib.Path) -> None:
    text = (source / "guide.md").read_text(encoding="utf-8")
    converter = markdown.Markdown(
        extensions=["tables", "toc", "attr_list", "sane_lists", "fenced_code"],
        # Ukrainian headings keep their words in their anchors.
        extension_configs={
            "toc": {"toc_depth": "2-3", "slugify": slugify_unicode, "title": "Зміст"}
        },
        output_format="html",
    )
    body = converter.convert(text)
    heading = re.search(r"<h1[^>]*>(.*?)</h1>", body, re.S)
    if heading is None:
        raise SystemExit("build-guide: guide.md has no top heading")
    title = re.sub(r"<[^>]+>", "", heading.group(1)).strip()

    # Only the pictures the text shows are carried, so a picture left in
    # images/ without a mention does not grow the packages.
    pictures = sorted(set(re.findall(r'src="(images/[^"]+)"', body)))
    if output.exists():
        shutil.rmtree(output)
    (output / "images").mkdir(parents=True)
    for picture in pictures:
        if not (source / picture).is_file():
            raise SystemExit(f"build-guide: guide.md shows {picture}, which is not there")
        shutil.copyfile(source / picture, output / picture)
    shutil.copyfile(source / "style.css", output / "style.css")
    (output / "index.html").write_text(PAGE.format(title=title, body=body), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(f"usage: {sys.argv[0]} SOURCE_FOLDER OUTPUT_FOLDER")
    build(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads packaging/copyright as Debian's tools read a machine-readable copyright file: it must
# parse, give the text of every licence it names, and license each kind of file as it should:
# the code and our own drawings under the GPL, the cards drawn with the emoji font under the
# font's licences.
#   check_copyright.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

# Debian's python3-debian, which the system's Python has.
/usr/bin/python3 - "$source_dir/packaging/copyright" <<'PYTHON'
import re
import sys
from debian.copyright import Copyright

EMOJI = "Apache-2.0 and OFL-1.1"
# Path in the source tree -> the licence its Files paragraph must give.
EXPECTED = {
    "app/main.cpp": "GPL-3+",
    "CMakeLists.txt": "GPL-3+",
    "packaging/denkfalke.6": "GPL-3+",
    "resources/icons/100_48.png": "GPL-3+",
    "resources/cursors/101@2x.png": "GPL-3+",
    "resources/bitmaps/100.png": "GPL-3+",
    "resources/bitmaps/122@2x.png": "GPL-3+",  # the last gradient, before the emoji cards
    "resources/bitmaps/123.png": EMOJI,
    "resources/bitmaps/127@2x.png": EMOJI,
    "resources/bitmaps/132.png": EMOJI,
    "resources/bitmaps/132@2x.png": EMOJI,
    "resources/bitmaps/133.png": "GPL-3+",  # the first sun, after them
    "docs/memory_contact_sheet.png": EMOJI,  # shows every card
    "docs/memory.png": "GPL-3+",
}

failures = []
with open(sys.argv[1], encoding="utf-8") as file:
    copyright = Copyright(file, strict=True)

texts = {p.license.synopsis for p in copyright.all_license_paragraphs() if p.license.text}
for paragraph in copyright.all_files_paragraphs():
    for name in re.split(r"\s+(?:and|or)\s+|,\s*", paragraph.license.synopsis):
        if name not in texts and not paragraph.license.text:
            failures.append(f"no text for the licence {name} of {paragraph.files}")
    if not paragraph.copyright:
        failures.append(f"no copyright holder for {paragraph.files}")

for path, licence in EXPECTED.items():
    paragraph = copyright.find_files_paragraph(path)
    found = paragraph.license.synopsis if paragraph else None
    if found != licence:
        failures.append(f"{path} is under {found}, not {licence}")

for failure in failures:
    print(f"FAIL: {failure}", file=sys.stderr)
if failures:
    sys.exit(1)
print(f"PASS: {len(EXPECTED)} files under the expected licences; every licence has its text")
PYTHON

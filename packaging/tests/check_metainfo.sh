#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the AppStream metadata with and without the address where docs/ is published and the
# game's home page. With the first, the metadata lists screenshots of docs/ that exist, the
# main menu first; with the second, it names that home page, its characters escaped as XML
# wants them; without them, it lists no screenshot and names no home page. Every way leaves
# the pedantic validator nothing to say.
#   check_metainfo.sh SOURCE_DIR APP_ID
set -euo pipefail
source_dir=$1 app_id=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=validators.sh
source "$here/validators.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Addresses kept for examples: nobody's.
readonly published=https://example.org/denkfalke07/docs
readonly homepage='https://example.org/denkfalke07/?lang=de&from=menu'

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# write_metainfo OUTPUT SCREENSHOT_URL HOMEPAGE_URL
write_metainfo() {
  cmake -DTEMPLATE="$source_dir/packaging/$app_id.metainfo.xml.in" -DOUTPUT="$1" \
    -DSCREENSHOT_URL="$2" -DHOMEPAGE_URL="$3" -P "$source_dir/cmake/metainfo.cmake"
}

write_metainfo "$work/with.xml" "$published/" "$homepage"
report=$(metainfo_report "$work/with.xml")
[ -z "$report" ] || fail "the metadata with screenshots and home page: $report"
mapfile -t pictures < <(sed -n "s#^ *<image>$published/\(.*\)</image>\$#\1#p" "$work/with.xml")
[ ${#pictures[@]} -gt 0 ] || fail "no screenshot listed under $published"
[ "${pictures[0]}" = menu.png ] || fail "the first screenshot is ${pictures[0]}, not the menu"
[ "$(grep -c '<screenshot type="default">' "$work/with.xml")" -eq 1 ] ||
  fail "not exactly one default screenshot"
for picture in "${pictures[@]}"; do
  [ "$(identify -format '%m' "$source_dir/docs/$picture" 2>/dev/null)" = PNG ] ||
    fail "the screenshot $picture is no picture in docs/"
done
# shellcheck disable=SC2016
named=$(/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as tree
print(tree.parse(sys.argv[1]).findtext("url[@type=\"homepage\"]"))' "$work/with.xml")
[ "$named" = "$homepage" ] || fail "the home page named is '$named', not $homepage"

write_metainfo "$work/without.xml" "" ""
! grep -q "<screenshot" "$work/without.xml" || fail "screenshots listed without an address"
! grep -q "<url" "$work/without.xml" || fail "a home page named without an address"
report=$(metainfo_report "$work/without.xml")
[ -z "$report" ] || fail "the metadata without screenshots and home page: $report"

echo "PASS: ${#pictures[@]} screenshots: ${pictures[*]}; the home page only when given"

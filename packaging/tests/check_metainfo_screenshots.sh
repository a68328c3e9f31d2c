#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the AppStream metadata with and without the address where docs/ is published: with
# it, the metadata lists screenshots of docs/ that exist, the main menu first; without it, it
# lists none. Both leave the pedantic validator nothing to say.
#   check_metainfo_screenshots.sh SOURCE_DIR APP_ID
set -euo pipefail
source_dir=$1 app_id=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=validators.sh
source "$here/validators.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
readonly published=https://example.org/denkfalke07/docs

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# write_metainfo OUTPUT SCREENSHOT_URL
write_metainfo() {
  cmake -DTEMPLATE="$source_dir/packaging/$app_id.metainfo.xml.in" -DOUTPUT="$1" \
    -DSCREENSHOT_URL="$2" -P "$source_dir/cmake/metainfo.cmake"
}

write_metainfo "$work/with.xml" "$published/"
report=$(metainfo_report "$work/with.xml")
[ -z "$report" ] || fail "the metadata with screenshots: $report"
mapfile -t pictures < <(sed -n "s#^ *<image>$published/\(.*\)</image>\$#\1#p" "$work/with.xml")
[ ${#pictures[@]} -gt 0 ] || fail "no screenshot listed under $published"
[ "${pictures[0]}" = menu.png ] || fail "the first screenshot is ${pictures[0]}, not the menu"
[ "$(grep -c '<screenshot type="default">' "$work/with.xml")" -eq 1 ] ||
  fail "not exactly one default screenshot"
for picture in "${pictures[@]}"; do
  [ "$(identify -format '%m' "$source_dir/docs/$picture" 2>/dev/null)" = PNG ] ||
    fail "the screenshot $picture is no picture in docs/"
done

write_metainfo "$work/without.xml" ""
! grep -q "<screenshot" "$work/without.xml" || fail "screenshots listed without an address"
report=$(metainfo_report "$work/without.xml")
[ -z "$report" ] || fail "the metadata without screenshots: $report"

echo "PASS: ${#pictures[@]} screenshots: ${pictures[*]}"

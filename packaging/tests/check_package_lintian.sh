#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree into a temporary folder (CPack installs the
# game alone, already built) and checks it with lintian as Debian would: no error, no warning,
# and none of the findings that once kept it out of a distribution, whatever their severity.
#   check_package_lintian.sh BUILD_DIR
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=install_manifest.sh
source "$here/install_manifest.sh"
keep_install_manifest "$build_dir"
work=$(mktemp -d)
trap 'rm -rf "$work"; restore_install_manifest' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Findings the package must not have even as information: what a sponsor would ask for first.
banned_tags=(
  malformed-contact no-changelog no-copyright-file package-section-games-but-contains-no-game
  extended-description-line-too-long no-manual-page manpage-has-errors-from-man
  hardening-no-bindnow hardening-no-fortify-functions binary-has-unneeded-section
)

cpack --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack made no single package: ${debs[*]}"
fi

# Exit status 2 means errors or warnings (--fail-on), 1 that lintian itself failed.
status=0
lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 \
  "${debs[0]}" >"$work/lintian.log" 2>"$work/lintian.err" || status=$?
[ $status -ne 1 ] || fail "lintian did not run: $(cat "$work/lintian.err")"
[ $status -eq 0 ] || fail "lintian finds errors or warnings:
$(cat "$work/lintian.log")"
for tag in "${banned_tags[@]}"; do
  ! grep -q "^.: denkfalke[^:]*: $tag\( \|$\)" "$work/lintian.log" ||
    fail "lintian: $(grep "$tag" "$work/lintian.log")"
done

echo "PASS: lintian finds no error or warning in $(basename "${debs[0]}")"
[ ! -s "$work/lintian.log" ] || { echo "what remains:"; cat "$work/lintian.log"; }

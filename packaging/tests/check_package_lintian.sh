#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree into a temporary folder (CPack installs the
# game alone, already built) and checks it with lintian as Debian would: no error, no warning,
# and none of the findings that once kept it out of a distribution, whatever their severity.
# The package is made by a test packager: it is the maintainer and signs the changelog, whose
# latest entry is the package's version and the metadata's latest release; no other mail
# address is named, and no web address but those of the formats and licences. Without a
# packager, no package is made.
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

# Nobody's address: lintian takes example.org, which is kept for examples, as it takes any
# host with a dot.
readonly packager_name="Test Packager" packager_mail=packager@example.org
readonly packager="$packager_name <$packager_mail>"

# Without DEBEMAIL, CPack stops before it installs anything, saying which variable is missing.
! DEBFULLNAME=$packager_name DEBEMAIL="" cpack --config "$build_dir/CPackConfig.cmake" \
  -B "$work/unsigned" >"$work/unsigned.log" 2>&1 || fail "cpack made a package without DEBEMAIL"
grep -q "DEBEMAIL is not set" "$work/unsigned.log" ||
  fail "cpack without DEBEMAIL does not say so: $(cat "$work/unsigned.log")"
rm -rf "$work/unsigned"

DEBFULLNAME=$packager_name DEBEMAIL=$packager_mail \
  cpack --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack made no single package: ${debs[*]}"
fi
deb=${debs[0]}

# Exit status 2 means errors or warnings (--fail-on), 1 that lintian itself failed.
status=0
lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 \
  "$deb" >"$work/lintian.log" 2>"$work/lintian.err" || status=$?
[ $status -ne 1 ] || fail "lintian did not run: $(cat "$work/lintian.err")"
[ $status -eq 0 ] || fail "lintian finds errors or warnings:
$(cat "$work/lintian.log")"
for tag in "${banned_tags[@]}"; do
  ! grep -q "^.: denkfalke[^:]*: $tag\( \|$\)" "$work/lintian.log" ||
    fail "lintian: $(grep "$tag" "$work/lintian.log")"
done

[ "$(dpkg-deb -f "$deb" Maintainer)" = "$packager" ] ||
  fail "the package's maintainer is '$(dpkg-deb -f "$deb" Maintainer)', not the packager"
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "a home page was named without HOMEPAGE_URL"

root="$work/root"
dpkg-deb -x "$deb" "$root"
changelog="$work/changelog"
zcat "$root/usr/share/doc/denkfalke/changelog.gz" >"$changelog"
version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] ||
  fail "the changelog's latest entry is not the package's version $version"
[ "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" = "$packager" ] ||
  fail "the changelog's latest entry is signed by $(dpkg-parsechangelog -l "$changelog" -S Maintainer)"
day=$(date -d "$(dpkg-parsechangelog -l "$changelog" -S Date | awk '{print $2, $3, $4}')" +%F)
release=$(grep -m1 -o '<release version="[^"]*" date="[^"]*"' \
  "$root"/usr/share/metainfo/*.metainfo.xml) || fail "the metadata lists no release"
[ "$release" = "<release version=\"$version\" date=\"$day\"" ] ||
  fail "the metadata's latest release is $release, the changelog's $version of $day"

# Every text the package puts down, the compressed ones read unpacked.
texts="$work/texts"
find "$root" -type f -print0 | while IFS= read -r -d '' file; do
  case $file in
    *.gz) zcat "$file" ;;
    *) if grep -Iq . "$file"; then cat "$file"; fi ;;
  esac
done >"$texts"
mail=$(grep -Eo '[[:alnum:]._%+-]+@[[:alnum:]-]+(\.[[:alnum:]-]+)+' "$texts" | sort -u |
  grep -vxF "$packager_mail" || true)
[ -z "$mail" ] || fail "the package names the mail addresses: $mail"
web=$(grep -Eo 'https?://[^/[:space:]<>")]+' "$texts" | sort -u |
  grep -vx -e 'https://www.debian.org' -e 'https://www.gnu.org' -e 'https://www.apache.org' || true)
[ -z "$web" ] || fail "the package names the web addresses: $web"

echo "PASS: lintian finds no error or warning in $(basename "$deb"), made by the packager"
[ ! -s "$work/lintian.log" ] || { echo "what remains:"; cat "$work/lintian.log"; }

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package on this machine, as root: apt installs it with its dependencies,
# the files are in place, the game among the games, the desktop entry and the AppStream metadata
# valid without a word from the validators, the entry's command starts the game (played in a
# private X server as from the desktop menu), and purging it leaves nothing behind.
# It changes the system's packages: run it on a test machine, after `make package`.
#   packaging/test_package.sh build-package/denkfalke_<version>_amd64.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/validators.sh
source "$here/tests/validators.sh"
package=$(dpkg-deb -f "$deb" Package)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q installed ||
  fail "$package is installed already; remove it first"

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
# Whatever fails below, the machine is left without the package.
trap 'apt-get purge -y -qq "$package" >/dev/null 2>&1 || true' EXIT
files=$(dpkg-query -L "$package")
for file in $(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}'); do
  [ -f "$file" ] || fail "$file is missing after the install"
done
game=/usr/games/denkfalke
[ -x "$game" ] || fail "$game is not there to play"
desktop_file=$(grep '^/usr/share/applications/.*\.desktop$' <<<"$files")
report=$(desktop_entry_report "$desktop_file")
[ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(metainfo_report "$(grep '^/usr/share/metainfo/' <<<"$files")")
[ -z "$report" ] || fail "appstreamcli validate: $report"

# The desktop entry's own command, the game's path (its action adds --progress).
exec_command=$(sed -n '1,/^\[Desktop Action/s/^Exec=//p' "$desktop_file")
[ "$exec_command" = "$game" ] || fail "the desktop entry starts $exec_command, not $game"
"$here/tests/play_installed_e2e.sh" "$exec_command" || fail "the desktop entry's command"

# A purge after the remove is needed only if dpkg still remembers configuration files.
apt-get remove -y -qq "$package" >/dev/null
if dpkg-query -W "$package" >/dev/null 2>&1; then apt-get purge -y -qq "$package" >/dev/null; fi
! dpkg-query -W "$package" >/dev/null 2>&1 || fail "dpkg still knows $package after the purge"
for file in $files; do
  [ -d "$file" ] || [ ! -e "$file" ] || fail "$file is left after the purge"
done
# Folders of our own (not shared ones like /usr/share/icons/hicolor/48x48/apps) must be gone.
leftovers=$(find /usr /etc /var/lib /opt -iname '*denkfalke*' 2>/dev/null | grep -v "^$(dirname "$deb")" || true)
[ -z "$leftovers" ] || fail "left after the purge: $leftovers"
echo "PASS: $package installs, starts from its desktop entry and purges without a trace"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package on this machine, as root: apt installs it with its dependencies,
# the files are in place and the desktop entry is valid, the entry's command starts the game
# (played in a private X server as from the desktop menu), and purging it leaves nothing behind.
# It changes the system's packages: run it on a test machine, after `make package`.
#   packaging/test_package.sh build-package/denkfalke_<version>_amd64.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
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
desktop_file=$(grep '^/usr/share/applications/.*\.desktop$' <<<"$files")
# The one hint accepted, as in the installed-tree test: the entry is in two menu families.
report=$(desktop-file-validate "$desktop_file" 2>&1 | grep -v 'contains more than one main category' || true)
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net "$(grep '^/usr/share/metainfo/' <<<"$files")" >/dev/null ||
  fail "appstreamcli validate"

# The desktop entry's command, found on PATH as the desktop starts it.
exec_command=$(sed -n 's/^Exec=//p' "$desktop_file")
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

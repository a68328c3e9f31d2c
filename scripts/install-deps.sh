#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running or testing the game needs,
# and does nothing when they are all present.
#   install-deps.sh run    compiler, CMake, Qt with its German texts, SQLite, ICU, libpq and
#                          the fonts: enough for `make run`
#   install-deps.sh test   all of the above plus GoogleTest, the X tools of the end-to-end test,
#                          clang with its libFuzzer runtime for the fuzz targets, what
#                          builds and checks the Debian package, and the PostgreSQL server and
#                          openssl that the school server's tests start their own servers with
#   install-deps.sh art    all of the above plus the emoji font the artwork generator draws with
#   install-deps.sh bench  run and test: all the start-up benchmark needs
#   install-deps.sh package  what `make run` needs plus what builds and checks the Debian package
set -euo pipefail

# Qt Charts needs Qt's OpenGL headers too, which its package does not bring along.
run_packages=(g++ make cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins
              qt6-translations-l10n qt6-charts-dev libqt6opengl6-dev fonts-liberation
              libsqlite3-dev libicu-dev libxcb1-dev libpq-dev libsodium-dev)
# dpkg-buildflags gives Debian's hardening flags; dpkg-shlibdeps (dpkg-dev) and file find the
# libraries the game links against; lintian checks the package as Debian does.
package_packages=(dpkg-dev file lintian)
# The tests build and check the package too; python3-debian reads its copyright file.
test_packages=(googletest libgtest-dev xvfb xauth xdotool wmctrl openbox x11-utils imagemagick locales
               desktop-file-utils appstream clang libclang-rt-dev python3-debian
               at-spi2-core dbus python3-pyatspi xclip postgresql openssl
               "${package_packages[@]}")
art_packages=(fonts-noto-color-emoji)

case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
  art) wanted=("${run_packages[@]}" "${test_packages[@]}" "${art_packages[@]}") ;;
  bench) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
  package) wanted=("${run_packages[@]}" "${package_packages[@]}") ;;
  *) echo "usage: $0 run|test|art|bench|package" >&2; exit 2 ;;
esac

# The tests read numbers under a German locale, where the decimal separator is a comma.
ensure_german_locale() {
  [ "${1}" = run ] || [ "${1}" = package ] && return 0
  locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && return 0
  echo "Generating the de_DE.UTF-8 locale"
  "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
}

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
ensure_german_locale "${1:-run}"

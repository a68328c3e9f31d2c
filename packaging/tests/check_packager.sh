#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's maintainer as packaging/packager.sh takes it from DEBFULLNAME and DEBEMAIL:
# printed as "NAME <ADDRESS>" when both are usable; otherwise nothing on stdout, one line on
# stderr naming the variable at fault, and a failure.
#   check_packager.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# DEBFULLNAME | DEBEMAIL | what is printed: the maintainer, or "!" and the start of the error.
cases=(
  'Anna Muster|anna@example.org|Anna Muster <anna@example.org>'
  'Jürgen Groß|j.gross+pakete@mail.example.org|Jürgen Groß <j.gross+pakete@mail.example.org>'
  '|anna@example.org|!DEBFULLNAME is not set'
  'Anna Muster||!DEBEMAIL is not set'
  '||!DEBFULLNAME is not set'
  $'Anna\nMaintainer: Eve|anna@example.org|!DEBFULLNAME holds a line break'
  'Anna <x>|anna@example.org|!DEBFULLNAME holds a line break'
  'Muster, Anna|anna@example.org|!DEBFULLNAME holds a line break'
  'Anna Muster|Anna <anna@example.org>|!DEBEMAIL holds a line break'
  'Anna Muster|anna|!DEBEMAIL is not a mail address'
  'Anna Muster|anna@localhost|!DEBEMAIL is not a mail address'
  'Anna Muster|@example.org|!DEBEMAIL is not a mail address'
  'Anna Muster|anna@example@example.org|!DEBEMAIL is not a mail address'
  'Anna Muster|anna muster@example.org|!DEBEMAIL is not a mail address'
)
for case in "${cases[@]}"; do
  IFS='|' read -r -d '' name mail expected <<<"$case" || true
  expected=${expected%$'\n'}
  status=0
  out=$(DEBFULLNAME=$name DEBEMAIL=$mail "$source_dir/packaging/packager.sh" 2>"$errors") ||
    status=$?
  err=$(cat "$errors")
  if [[ $expected == '!'* ]]; then
    if [ $status -eq 0 ] || [ -n "$out" ]; then
      fail "with '$name' and '$mail': status $status, printed '$out'"
    fi
    [[ $err == "${expected#!}"* && $err != *$'\n'* ]] ||
      fail "with '$name' and '$mail': '$err', not one line '${expected#!} …'"
  elif [ $status -ne 0 ] || [ "$out" != "$expected" ]; then
    fail "with '$name' and '$mail': status $status, printed '$out', not '$expected'"
  fi
done

echo "PASS: ${#cases[@]} packagers"

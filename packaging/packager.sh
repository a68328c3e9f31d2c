#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the package's maintainer, "NAME <ADDRESS>", from the packager's DEBFULLNAME and
# DEBEMAIL, the variables Debian's own tools read. Without one of them, or with one that the
# control file cannot hold, it prints one line naming the variable on stderr and fails.
#   packager.sh
set -eu

fail() {
  echo "$1" >&2
  exit 1
}

newline='
'
for variable in DEBFULLNAME DEBEMAIL; do
  eval "value=\${$variable:-}"
  [ -n "$value" ] || fail "$variable is not set: set DEBFULLNAME and DEBEMAIL to the packager's \
name and mail address"
  # A line break would start a field of its own; the others split or end a contact.
  case $value in
    *"$newline"* | *'<'* | *'>'* | *,*)
      fail "$variable holds a line break, '<', '>' or ',', which a maintainer's field cannot" ;;
  esac
done
# One @, something before it, a dotted host after it, and no blank.
case $DEBEMAIL in
  *[[:space:]]* | *@*@*) fail "DEBEMAIL is not a mail address: $DEBEMAIL" ;;
  ?*@?*.?*) ;;
  *) fail "DEBEMAIL is not a mail address: $DEBEMAIL" ;;
esac
printf '%s <%s>\n' "$DEBFULLNAME" "$DEBEMAIL"

# SPDX-License-Identifier: GPL-3.0-or-later
# What the freedesktop validators say about the desktop entry and the AppStream metadata,
# shared by the tests of the installed tree, of the metadata and of the package. Source it.
# Each report is empty when the file is in order.
# shellcheck shell=bash

# desktop_entry_report FILE: everything desktop-file-validate prints about FILE, hints included.
desktop_entry_report() {
  desktop-file-validate "$1" 2>&1 || true
}

# metainfo_report FILE: every finding of the pedantic AppStream validator about FILE, except
# the one that the id has capitals: de.denkfalke.Denkfalke07 is also the desktop entry's name,
# which menus and the window manager already know, so it stays.
metainfo_report() {
  appstreamcli validate --pedantic --no-net "$1" 2>&1 |
    grep -v -e '^$' -e '^[^ ]* Validation was successful:' \
      -e '^P: de\.denkfalke\.Denkfalke07:[0-9]*: cid-contains-uppercase-letter de\.denkfalke\.Denkfalke07$' ||
    true
}

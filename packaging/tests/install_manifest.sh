# SPDX-License-Identifier: GPL-3.0-or-later
# Keeps a build tree's install manifest across a test that installs from the tree (CPack does
# too): the file records the user's own `cmake --install`, which the README's uninstall line
# reads, and must not come to list a test's files instead. Source it.
# shellcheck shell=bash

# keep_install_manifest BUILD_DIR: puts the tree's manifest, if any, aside until
# restore_install_manifest, which the caller's exit trap calls.
keep_install_manifest() {
  install_manifest="$1/install_manifest.txt"
  kept_install_manifest=$(mktemp)
  if [ -e "$install_manifest" ]; then
    cp -p "$install_manifest" "$kept_install_manifest"
  else
    rm "$kept_install_manifest"
  fi
}

# restore_install_manifest: the manifest as keep_install_manifest found it, or none again.
restore_install_manifest() {
  if [ -e "$kept_install_manifest" ]; then
    mv "$kept_install_manifest" "$install_manifest"
  else
    rm -f "$install_manifest"
  fi
}

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the game into a temporary prefix and checks the tree: exactly the expected files,
# the game among the games and the desktop entry starting it there, the desktop entry and the
# AppStream metadata valid without a word from the validators, every icon at its size in the
# theme, the manual pages readable, the README as it is in the source; then removes the files
# the install manifest lists, as the README's uninstall line does, and nothing may be left.
#   check_installed_tree.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build_dir=$1 source_dir=$2 app_id=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=validators.sh
source "$here/validators.sh"
# shellcheck source=install_manifest.sh
source "$here/install_manifest.sh"
keep_install_manifest "$build_dir"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"; restore_install_manifest' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# The expected files: the binary and its modules, the data files, the manual pages, the README,
# the copyright file, the school server's schema and lintian's overrides, one icon per artwork
# file. The changelog is the package's (check_package_lintian.sh).
expected=(games/denkfalke lib/games/denkfalke/libdenkfalke_chart.so
          lib/games/denkfalke/libdenkfalke_server_record.so
          share/denkfalke/postgresql/schema.sql share/lintian/overrides/denkfalke
          "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
          share/man/man6/denkfalke.6.gz share/man/de/man6/denkfalke.6.gz
          share/doc/denkfalke/README.md share/doc/denkfalke/copyright)
declare -A icon_pixels
for icon in "$source_dir"/resources/icons/100_*.png; do
  name=$(basename "$icon" .png)   # 100_48 or 100_48@2x
  size=${name#100_}
  size=${size%@2x}
  folder="${size}x${size}" pixels=$size
  if [[ $name == *@2x ]]; then folder+="@2" pixels=$((size * 2)); fi
  path="share/icons/hicolor/$folder/apps/$app_id.png"
  expected+=("$path")
  icon_pixels[$path]=$pixels
done
[ ${#icon_pixels[@]} -gt 0 ] || fail "no icons in $source_dir/resources/icons"

installed=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] ||
  fail "installed files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$installed"))"

[ -x "$prefix/games/denkfalke" ] || fail "games/denkfalke is not executable"

for path in "${!icon_pixels[@]}"; do
  pixels=${icon_pixels[$path]}
  size=$(identify -format '%wx%h' "$prefix/$path")
  [ "$size" = "${pixels}x${pixels}" ] || fail "$path is $size, not ${pixels}x${pixels}"
done

desktop_file="$prefix/share/applications/$app_id.desktop"
report=$(desktop_entry_report "$desktop_file")
[ -z "$report" ] || fail "desktop-file-validate: $report"
# The entry starts the game, and its action "Fortschritt" the game with its progress window.
exec_commands=$(sed -n 's/^Exec=//p' "$desktop_file")
[ "$exec_commands" = "$prefix/games/denkfalke
$prefix/games/denkfalke --progress" ] ||
  fail "the desktop entry starts '$exec_commands', not the installed game $prefix/games/denkfalke"

report=$(metainfo_report "$prefix/share/metainfo/$app_id.metainfo.xml")
[ -z "$report" ] || fail "appstreamcli validate: $report"
# The metadata, the desktop entry and the icons fit together in the tree.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"

# Each manual page names the game for whatis and apropos, in its language.
for page in man/man6 man/de/man6; do
  whatis=$(lexgrog "$prefix/share/$page/denkfalke.6.gz") || fail "lexgrog finds no name in $page"
  [[ $whatis == *'"denkfalke - '* ]] || fail "$page describes another program: $whatis"
done

# The README the menu's welcome message points to, where a user of the package finds it.
cmp -s "$source_dir/README.md" "$prefix/share/doc/denkfalke/README.md" ||
  fail "share/doc/denkfalke/README.md is not the README of the source"

# The school server's schema, as the source has it, where its admin finds it.
cmp -s "$source_dir/packaging/postgresql/schema.sql" "$prefix/share/denkfalke/postgresql/schema.sql" ||
  fail "share/denkfalke/postgresql/schema.sql is not the schema of the source"

# The uninstall line of the README, on a manifest that names nothing outside the prefix.
outside=$(grep -v "^$prefix/" "$install_manifest" || true)
[ -z "$outside" ] || fail "the install manifest names files outside $prefix: $outside"
xargs -d '\n' rm -f -- <"$install_manifest"
left=$(cd "$prefix" && find . -type f -printf '%P\n')
[ -z "$left" ] || fail "the install manifest misses: $left"

echo "PASS: ${#expected[@]} files installed, valid and uninstalled"

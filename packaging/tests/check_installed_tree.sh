#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the game into a temporary prefix and checks the tree: exactly the expected files,
# the desktop entry and the AppStream metadata valid, every icon at its size in the theme.
#   check_installed_tree.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build_dir=$1 source_dir=$2 app_id=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# The expected files: the binary, the two data files, one icon per artwork file.
expected=(bin/denkfalke "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml")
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

[ -x "$prefix/bin/denkfalke" ] || fail "bin/denkfalke is not executable"

for path in "${!icon_pixels[@]}"; do
  pixels=${icon_pixels[$path]}
  size=$(identify -format '%wx%h' "$prefix/$path")
  [ "$size" = "${pixels}x${pixels}" ] || fail "$path is $size, not ${pixels}x${pixels}"
done

# The entry is in both menu families on purpose (parents look under Education, children under
# Games); the validator's hint that it may then show twice is the one report accepted.
desktop_file="$prefix/share/applications/$app_id.desktop"
accepted_hint="contains more than one main category; application might appear more than once"
report=$(desktop-file-validate "$desktop_file" 2>&1 | grep -v "hint: value \"Education;Game;KidsGame;\" .*$accepted_hint" || true)
[ -z "$report" ] || fail "desktop-file-validate: $report"
exec_command=$(sed -n 's/^Exec=//p' "$desktop_file")
[ -x "$prefix/bin/$exec_command" ] || fail "the desktop entry starts '$exec_command', which is not in bin/"

appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate"
# The metadata, the desktop entry and the icons fit together in the tree.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"

echo "PASS: ${#expected[@]} files installed and valid"

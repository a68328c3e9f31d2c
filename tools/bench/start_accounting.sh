#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the game and the floor spend their instructions on until their first frame, side by
# side, from the two profiles first_frame_profile.sh wrote.
#   start_accounting.sh GAME_PROFILE FLOOR_PROFILE
#
# Each item adds (+) and takes away (-) the inclusive cost of functions, named as callgrind
# names them; "@total" is everything the process ran, "@rest" what no item above took. A
# function that a program does not call counts 0, so a renamed function shows as a smaller item
# and a larger rest.
set -euo pipefail
game_profile=$1
floor_profile=$2

# label | the game's functions | the floor's functions
items=(
  "before main: libraries loaded and relocated, static objects|+@total -main|+@total -main"
  "toolkit started: X connection, platform plugin, D-Bus|+QApplication::QApplication(int&, char**, int)|+QApplication::QApplication(int&, char**, int)"
  "style (Fusion)|+QStyleFactory::create(QString const&)|"
  "German translations of the toolkit|+QTranslator::load(QLocale const&, QString const&, QString const&, QString const&, QString const&)|"
  "settings file read|+WSettings::use_file(std::optional<std::filesystem::__cxx11::path>)|"
  "zoom taken from the settings|+ApplicationClass::take_zoom()|"
  "font database: fontconfig reads its configuration|+QFontDatabasePrivate::ensureFontDatabase()|+QFontDatabasePrivate::ensureFontDatabase()"
  "controls made (without the font database)|+build_template_control(WTemplateControl const&, QWidget*) -QFontDatabasePrivate::ensureFontDatabase()|+QPushButton::QPushButton(QString const&, QWidget*) +QLabel::QLabel(QString const&, QWidget*, QFlags<Qt::WindowType>) +QPlainTextEdit::QPlainTextEdit(QWidget*) -QFontDatabasePrivate::ensureFontDatabase()"
  "window icon: decoded and sent|+load_resource_icon(int) +QXcbWindow::setWindowIcon(QIcon const&)|+QXcbWindow::setWindowIcon(QIcon const&)"
  "pictures decoded (banner and picture)|+WBitmap::WBitmap(int) +WPictureBox::set_bitmap(WBitmap const&)|"
  "window shown maximised|+WForm::show_maximized()|+QWidget::showMaximized()"
  "welcome box: information icon sought in the icon theme|+QMessageBox::setIcon(QMessageBox::Icon)|"
  "welcome box: OK button and its icon (loads image plugins)|+QMessageBox::setStandardButtons(QFlags<QMessageBox::StandardButton>)|"
  "welcome box: shown, its text laid out|+QDialog::setVisible(bool)|"
  "menu painted|+QWidgetRepaintManager::paintAndFlush()|+QWidgetRepaintManager::paintAndFlush()"
  "rest|+@rest|+@rest"
)

# inclusive_costs PROFILE: "<instructions>\t<function>" for every function, and "@total".
inclusive_costs() {
  callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null | awk '
    /PROGRAM TOTALS/ { gsub(",", "", $1); print $1 "\t@total"; next }
    /^ *[0-9,]+ \( *[0-9.]+%\)  / {
      cost = $1; gsub(",", "", cost)
      name = $0; sub(/^ *[0-9,]+ \( *[0-9.]+%\)  /, "", name)
      sub(/ \[[^]]*\]$/, "", name)          # the object file
      sub(/^[^:]*:/, "", name)              # the source file, or ???
      if (!(name in seen)) { seen[name] = 1; print cost "\t" name }
    }'
}

# account PROFILE COLUMN: the instructions of each item, one a line, for the item column given.
account() {
  local column=$2
  printf '%s\n' "${items[@]}" | awk -F'|' -v column="$column" -v costs_file=<(inclusive_costs "$1") '
    BEGIN { while ((getline line < costs_file) > 0) { split(line, f, "\t"); cost[f[2]] = f[1] } }
    {
      expression = $column; sum = 0
      while (match(expression, /[+-][^+-]+/)) {
        term = substr(expression, RSTART, RLENGTH); expression = substr(expression, RSTART + RLENGTH)
        sign = substr(term, 1, 1); name = substr(term, 2); sub(/ +$/, "", name)
        value = name == "@rest" ? cost["@total"] - accounted : (name in cost ? cost[name] : 0)
        sum += sign == "+" ? value : -value
      }
      accounted += sum
      print sum
    }'
}

mapfile -t game < <(account "$game_profile" 2)
mapfile -t floor < <(account "$floor_profile" 3)
game_total=$(inclusive_costs "$game_profile" | awk -F'\t' '$2 == "@total" {print $1}')
floor_total=$(inclusive_costs "$floor_profile" | awk -F'\t' '$2 == "@total" {print $1}')

mega() { awk -v i="$1" 'BEGIN {printf "%.2f M", i / 1e6}'; }

printf '%-58s %11s %11s %11s\n' "instructions until the first frame" "floor" "game" "difference"
for i in "${!items[@]}"; do
  printf '%-58s %11s %11s %11s\n' "${items[$i]%%|*}" "$(mega "${floor[$i]}")" \
    "$(mega "${game[$i]}")" "$(mega $((game[i] - floor[i])))"
done
printf '%-58s %11s %11s %11s\n' "all" "$(mega "$floor_total")" "$(mega "$game_total")" \
  "$(mega $((game_total - floor_total)))"

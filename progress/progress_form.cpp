// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window: players, period, summaries, chart, rounds and export.
#include "progress_form.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

#include "grade_bands.h"
#include "id_progress.h"
#include "program_icon.h"
#include "progress_texts.h"
#include "user_directories.h"
#include "wfiledialog.h"
#include "wmessagebox.h"
#include "wsettings.h"

namespace {

// The colour a grade's band is shaded in: green for the best grades, through yellow and orange,
// to red for "Note 6"; grey for "Ohne Bewertung".
struct GradeColour {
  std::string_view grade_start;
  WColor colour;
};

// clang-format off
constexpr std::array<GradeColour, 8> kGradeColours{{
    {"Note 1,",         {110, 200, 110}},
    {"Note 1",          {60,  170, 60}},
    {"Note 2",          {170, 210, 90}},
    {"Note 3",          {230, 220, 90}},
    {"Note 4",          {240, 170, 80}},
    {"Note 5",          {235, 120, 90}},
    {"Note 6",          {210, 80,  80}},
    {"Ohne Bewertung",  {190, 190, 190}},
}};
// clang-format on

WColor colour_of(std::string_view grade) {
  for (const GradeColour& entry : kGradeColours) {
    if (grade.starts_with(entry.grade_start)) return entry.colour;
  }
  return {200, 200, 200};
}

// The folder the save dialog offers: the home folder, else the working folder; when that was
// removed too, the root, which is always there. Asked without exceptions, as a click asks it.
std::filesystem::path folder_to_save_in() {
  if (std::optional<std::filesystem::path> home = home_directory()) return *home;
  std::error_code no_working_folder;
  std::filesystem::path working = std::filesystem::current_path(no_working_folder);
  return no_working_folder ? std::filesystem::path("/") : working;
}

}  // namespace

ProgressForm::ProgressForm(RoundRecorder& recorder, RoundRecorder::Clock now)
    : WTemplateForm(ID_Progress, {kProgramIcon, std::nullopt, std::nullopt, "FormFortschritt"}),
      recorder_(recorder),
      now_(std::move(now)) {
  // The rounds are recorded for the player chosen at the last start.
  if (const auto player = WSettings::text(kPlayerSetting)) recorder_.set_player(*player);
}

ProgressForm::~ProgressForm() = default;

void ProgressForm::show(WForm* owner) {
  if (has_window()) {
    bring_to_front();
  } else {
    create(owner);
  }
}

void ProgressForm::decorate_controls() {
  for (const PeriodChoice& choice : kPeriodChoices) combo_zeitraum->add_item(WString(choice.name));
  combo_zeitraum->mark_item(WString(kPeriodChoices.back().name));
  combo_spieler->set_accessible_name("Spieler");
  combo_zeitraum->set_accessible_name("Zeitraum");
  textb_name->set_accessible_name("Name eines Spielers");
  tbl_uebungen->set_accessible_name("Übungen des Zeitraums");
  combo_uebung->set_accessible_name("Verlauf der Übung");
  chart_verlauf->set_accessible_name("Verlauf der Übung über die Zeit");
  tbl_runden->set_accessible_name("Runden des Zeitraums");
}

void ProgressForm::bind_control_events() {
  combo_spieler->ItemPickedEvent.add([this] { return combo_spieler_item_picked(); });
  combo_zeitraum->ItemPickedEvent.add([this] { return combo_zeitraum_item_picked(); });
  combo_uebung->ItemPickedEvent.add([this] { return combo_uebung_item_picked(); });
  cb_neu->ClickEvent.add([this] { return cb_neu_click(); });
  textb_name->ReturnPressedEvent.add([this] { return cb_neu_click(); });
  cb_umbenennen->ClickEvent.add([this] { return cb_umbenennen_click(); });
  cb_entfernen->ClickEvent.add([this] { return cb_entfernen_click(); });
  cb_export->ClickEvent.add([this] { return cb_export_click(); });
  cb_ok->ClickEvent.add([this] { return cb_ok_click(); });
}

void ProgressForm::on_form_created() {
  show_players();
  tell({});
}

void ProgressForm::show_players() {
  HistoryStore& store = recorder_.store();
  const std::vector<std::string> players = store.players();
  combo_spieler->clear_items();
  for (const std::string& player : players) combo_spieler->add_item(WString(player));
  // A player the record does not know yet (the file was set aside, or nobody has played) is
  // offered all the same: the next round adds them.
  if (std::ranges::find(players, recorder_.player()) == players.end()) {
    combo_spieler->add_item(WString(recorder_.player()));
  }
  combo_spieler->mark_item(WString(recorder_.player()));
  show_rounds();
}

void ProgressForm::show_rounds() {
  PeriodView view = recorder_.store().period_view(recorder_.player(), period(), now_());
  summaries_ = std::move(view.summaries);
  rounds_ = std::move(view.rounds);
  std::ranges::reverse(rounds_);
  tbl_uebungen->set_rows({"Übung", "Runden", "Zuletzt", "Note", "Am besten", "Note"},
                         static_cast<int>(summaries_.size()), [this](int row, int column) {
                           const ExerciseSummary& summary =
                               summaries_[static_cast<std::size_t>(row)];
                           switch (column) {
                             case 0:
                               return WString(summary.exercise);
                             case 1:
                               return WString(std::to_string(summary.rounds));
                             case 2:
                               return WString(result_text(summary.last));
                             case 3:
                               return WString(grade_text(summary.last));
                             case 4:
                               return WString(result_text(summary.best));
                             default:
                               return WString(grade_text(summary.best));
                           }
                         });
  tbl_runden->set_rows({"Gespielt", "Übung", "Ergebnis", "Note"}, static_cast<int>(rounds_.size()),
                       [this](int row, int column) {
                         const RoundRecord& round = rounds_[static_cast<std::size_t>(row)];
                         switch (column) {
                           case 0:
                             return WString(german_date_time(round.played_at));
                           case 1:
                             return WString(round.exercise);
                           case 2:
                             return WString(result_text(round));
                           default:
                             return WString(grade_text(round));
                         }
                       });
  // The chart stays with its exercise while it has rounds, else it shows the first one's.
  const WString shown = combo_uebung->get_text();
  combo_uebung->clear_items();
  for (const ExerciseSummary& summary : summaries_)
    combo_uebung->add_item(WString(summary.exercise));
  if (!combo_uebung->mark_item(shown) && !summaries_.empty()) {
    combo_uebung->mark_item(WString(summaries_.front().exercise));
  }
  show_chart();
}

void ProgressForm::show_chart() {
  const std::string exercise = combo_uebung->get_text().str();
  WChartData data;
  if (const auto figure = family_figure_of(exercise)) data.value_axis = WString(figure->unit);
  int top = 1;
  const LocalTime now = now_();
  for (const RoundRecord& round :
       recorder_.store().rounds_of_exercise(recorder_.player(), exercise, period(), now)) {
    data.points.push_back({round.played_at.utc_seconds * 1000, static_cast<double>(round.figure)});
    top = std::max(top, round.figure + 1);
  }
  for (const GradeBandRange& band : grade_bands_of(exercise, top * 2)) {
    data.bands.push_back({static_cast<double>(band.from), static_cast<double>(band.to),
                          WString(band.grade), colour_of(band.grade)});
  }
  chart_verlauf->show_data(data, "Das Diagramm kann nicht gezeigt werden: Qt Charts fehlt.");
}

void ProgressForm::tell(std::string_view said) {
  HistoryStore& store = recorder_.store();
  std::string message(said);
  // What went wrong with the record is told once, then forgotten.
  for (HistoryProblem problem : store.problems()) {
    if (!message.empty()) message += ' ';
    message += problem_text(problem);
  }
  store.clear_problems();
  label_meldung->set_text(WString(message));
}

void ProgressForm::choose_player(const std::string& player) {
  if (!recorder_.set_player(player)) return;
  WSettings::set_text(kPlayerSetting, recorder_.player());
  show_players();
}

Period ProgressForm::period() const {
  const auto index = static_cast<std::size_t>(std::max(0, combo_zeitraum->current_index()));
  return kPeriodChoices[std::min(index, kPeriodChoices.size() - 1)].period;
}

bool ProgressForm::combo_spieler_item_picked() {
  choose_player(combo_spieler->get_text().str());
  tell({});
  return false;
}

bool ProgressForm::combo_zeitraum_item_picked() {
  show_rounds();
  return false;
}

bool ProgressForm::combo_uebung_item_picked() {
  show_chart();
  return false;
}

bool ProgressForm::cb_neu_click() {
  const std::string name = textb_name->get_text().str();
  take_name_change(recorder_.store().add_player(name), name);
  return false;
}

bool ProgressForm::cb_umbenennen_click() {
  const std::string name = textb_name->get_text().str();
  take_name_change(recorder_.store().rename_player(recorder_.player(), name), name);
  return false;
}

void ProgressForm::take_name_change(PlayerChange change, const std::string& name) {
  if (change == PlayerChange::done) {
    textb_name->set_text(WString());
    choose_player(typed_player_name(name).name);  // as the record keeps it
  }
  tell(refusal_text(change));
}

bool ProgressForm::cb_entfernen_click() {
  const std::string player = recorder_.player();
  if (!ask_yes_no(
          "Spieler entfernen",
          WString::format("„%s“ und alle Runden dieses Spielers entfernen?", player.c_str()),
          this)) {
    return false;
  }
  const PlayerChange change = recorder_.store().remove_player(player);
  if (change == PlayerChange::done) choose_player(recorder_.store().players().front());
  tell(refusal_text(change));
  return false;
}

bool ProgressForm::cb_export_click() {
  const std::string player = recorder_.player();
  const auto file =
      ask_file_to_save("Runden als CSV-Datei speichern",
                       folder_to_save_in() / export_file_name(player), "CSV-Dateien (*.csv)", this);
  if (!file) return false;
  switch (recorder_.store().export_csv(*file, player)) {
    case ExportOutcome::written:
      tell("Gespeichert: " + file->string());
      break;
    case ExportOutcome::cannot_write_file:
      tell("Die Datei " + file->string() + " lässt sich nicht schreiben.");
      break;
    case ExportOutcome::unavailable:
    case ExportOutcome::no_record:  // the store's record is always there
      tell("Die Runden lassen sich gerade nicht lesen.");
      break;
  }
  return false;
}

bool ProgressForm::cb_ok_click() {
  close_window();
  return false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window: whose progress and which period, the overview, the chart, the rounds, the
// export, the players' dialog and the parents' PIN.
#include "progress_form.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "child_names.h"
#include "grade_bands.h"
#include "grade_colours.h"
#include "id_progress.h"
#include "parent_lock.h"
#include "program_icon.h"
#include "progress_texts.h"
#include "round_columns.h"
#include "user_directories.h"
#include "wfiledialog.h"

namespace {

// The columns of the tables of rounds.
constexpr std::array kRoundColumns{RoundColumn::played, RoundColumn::exercise, RoundColumn::result,
                                   RoundColumn::grade, RoundColumn::duration};

// The folder the save dialog offers: the home folder, else the working folder; when that was
// removed too, the root, which is always there. Asked without exceptions, as a click asks it.
std::filesystem::path folder_to_save_in() {
  if (const auto home = home_directory()) return *home;
  std::error_code no_working_folder;
  std::filesystem::path working = std::filesystem::current_path(no_working_folder);
  return no_working_folder ? std::filesystem::path("/") : working;
}

// Whether the server cannot be read while it has `problem`: all but a child missing for a round,
// and a failure of a send alone.
bool stops_reading(ServerProblem problem) {
  return problem != ServerProblem::unknown_player && problem != ServerProblem::other;
}

constexpr const char* kChartLine = "Bester Wert des Tages";
constexpr const char* kNoChart = "Das Diagramm kann nicht gezeigt werden: Qt Charts fehlt.";

}  // namespace

ProgressForm::ProgressForm(PlayerChoice& players, RoundRecorder& recorder, RoundRecorder::Clock now)
    : ProgressForm(players, recorder, std::make_unique<ReaderProgressSource>(recorder.file()),
                   std::move(now)) {}

ProgressForm::ProgressForm(PlayerChoice& players, RoundRecorder& recorder,
                           std::unique_ptr<ProgressSource> source, RoundRecorder::Clock now)
    : WTemplateForm(ID_Progress, {kProgramIcon, std::nullopt, std::nullopt, "FormFortschritt"}),
      players_(players),
      recorder_(recorder),
      now_(std::move(now)),
      source_(std::move(source)),
      players_form_(players, *source_, now_),
      class_form_(now_) {
  CloseEvent.add([this] { return on_form_close(); });
  class_form_.ChildChosenEvent.add([this](const ServerPlayer& child) {
    show_child(child);
    return false;
  });
  players_changed_ = players_.ChangedEvent.add([this] {
    // The children on the server change with the server alone.
    if (!has_window() || reads_server()) return false;
    shown_player_ = players_.name_now(shown_player_);
    const std::vector<std::string>& known = players_.players();
    if (std::ranges::find(known, shown_player_) == known.end()) shown_player_ = players_.player();
    show_players();
    show_progress();
    return false;
  });
}

ProgressForm::~ProgressForm() {
  players_.ChangedEvent.remove(players_changed_);
  if (school_changed_) school_->ChangedEvent.remove(*school_changed_);
}

void ProgressForm::show(WForm* owner) {
  if (has_window()) {
    bring_to_front();
  } else {
    // Loaded beside the window while it reads, not when its first chart is drawn.
    WChart::load_module_ahead();
    // The server is tried again at each opening, unless what stops it is known.
    const std::optional<ServerProblem> problem = school_ ? school_->problem() : std::nullopt;
    server_failure_.reset();
    if (problem && stops_reading(*problem)) server_failure_ = problem;
    shown_player_ = player_to_open_at();
    create(owner);
  }
}

bool ProgressForm::is_reading() const {
  return source_->is_busy() || (server_source_ && server_source_->is_busy()) ||
         class_form_.is_reading();
}

void ProgressForm::use_school_server(SchoolServer* school) {
  if (school_changed_) school_->ChangedEvent.remove(*std::exchange(school_changed_, std::nullopt));
  server_source_.reset();
  class_form_.end_reading();
  server_failure_.reset();
  school_ = school;
  if (school_) {
    school_changed_ = school_->ChangedEvent.add([this] {
      on_school_changed();
      return false;
    });
  }
  if (!has_window()) return;
  shown_player_ = player_to_open_at();
  show_players();
  show_progress();
  show_class_button();
  show_message();
}

void ProgressForm::show_child(const ServerPlayer& child) {
  if (!has_window()) return;
  // Asked for a child: the server is tried again.
  server_failure_.reset();
  if (!reads_server()) return show_message();
  shown_player_ = child_player_name(child);
  show_players();
  show_progress();
  tell({});
}

bool ProgressForm::reads_server() const {
  return school_ && school_->knows_children() && !server_failure_;
}

ProgressSource& ProgressForm::shown_source() {
  if (!reads_server()) return *source_;
  if (!server_source_) {
    SchoolServer& school = *school_;
    server_source_ = std::make_unique<ServerProgressSource>(
        [&school] { return school.open_reader(); },
        [&school](std::string_view player) {
          return child_of_player(player, school.visible_children());
        });
  }
  return *server_source_;
}

std::vector<std::string> ProgressForm::listed_players() const {
  if (!reads_server()) return players_.players();
  std::vector<std::string> names;
  for (const ServerPlayer& child : school_->visible_children())
    names.push_back(child_player_name(child));
  return names;
}

std::string ProgressForm::player_to_open_at() const {
  if (!reads_server()) return players_.player();
  if (const auto child = child_of_player(players_.player(), school_->children()))
    return child_player_name(*child);
  // A teacher's computer, or who plays is no child: the first the login may see.
  const std::vector<ServerPlayer>& visible = school_->visible_children();
  return visible.empty() ? players_.player() : child_player_name(visible.front());
}

void ProgressForm::fall_back(ServerProblem problem) {
  server_failure_ = problem;
  shown_player_ = players_.player();
  show_players();
  show_progress();
  show_message();
}

void ProgressForm::on_school_changed() {
  if (!has_window()) return;
  show_class_button();
  const bool read_server = reads_server();
  // Back, or told anew: the server is read again.
  if (!school_->problem()) server_failure_.reset();
  const std::vector<std::string> listed = listed_players();
  if (reads_server() != read_server || listed != listed_) {
    // Who is shown stays while listed.
    if (std::ranges::find(listed, shown_player_) == listed.end())
      shown_player_ = player_to_open_at();
    show_players();
    show_progress();
  }
  show_message();
}

void ProgressForm::show_class_button() {
  const bool looks_after_classes = school_ && !school_->teacher_classes().empty();
  cb_klasse->set_visible(looks_after_classes);
  if (!looks_after_classes && class_form_.has_window()) class_form_.destroy();
}

std::optional<std::string> ProgressForm::server_sentence() const {
  if (server_failure_) return std::string(problem_sentence(*server_failure_));
  return school_ ? school_->problem_sentence() : std::nullopt;
}

void ProgressForm::decorate_controls() {
  for (const PeriodChoice& choice : kPeriodChoices) combo_zeitraum->add_item(WString(choice.name));
  combo_zeitraum->mark_item(WString(kPeriodChoices.back().name));
  combo_spieler->set_accessible_name("Fortschritt von");
  combo_zeitraum->set_accessible_name("Zeitraum");
  label_spieler->set_label_for(*combo_spieler);
  label_zeitraum->set_label_for(*combo_zeitraum);
  tbl_uebungen->set_accessible_name("Übungen des Zeitraums");
  chart_verlauf->set_accessible_name("Verlauf der Übung, je Tag der beste Wert");
  tbl_runden->set_accessible_name("Runden des Zeitraums");
  tbl_zukunft->set_accessible_name("Runden mit einer Uhrzeit in der Zukunft");
  label_zukunft->set_label_for(*tbl_zukunft);
  label_zukunft->set_visible(false);
  tbl_zukunft->set_visible(false);
}

void ProgressForm::bind_control_events() {
  combo_spieler->ItemPickedEvent.add([this] { return combo_spieler_item_picked(); });
  combo_zeitraum->ItemPickedEvent.add([this] { return combo_zeitraum_item_picked(); });
  tbl_uebungen->RowChosenEvent.add([this](int row) { return tbl_uebungen_row_chosen(row); });
  cb_klasse->ClickEvent.add([this] { return cb_klasse_click(); });
  cb_spieler->ClickEvent.add([this] { return cb_spieler_click(); });
  cb_export->ClickEvent.add([this] { return cb_export_click(); });
  cb_export_tabelle->ClickEvent.add([this] { return cb_export_tabelle_click(); });
  tbl_runden->MoreRowsWantedEvent.add([this] { return tbl_runden_more_rows_wanted(); });
  cb_pin->ClickEvent.add([this] { return cb_pin_click(); });
  cb_ok->ClickEvent.add([this] { return cb_ok_click(); });
}

void ProgressForm::on_form_created() {
  show_class_button();
  show_players();
  show_progress();
  tell(std::exchange(damage_found_, false) ? damage_text() : "");
}

bool ProgressForm::on_form_close() {
  check_whole_file();
  return false;
}

void ProgressForm::check_whole_file() {
  // A quiet moment: the family has looked at the progress, no round is being ended. Once a game
  // is enough; what it finds is told at the next opening.
  if (!std::exchange(file_checked_, true)) {
    source_->check_whole_file([this, alive = watch()](FileCheck check) {
      if (alive.is_alive() && check == FileCheck::damaged) damage_found_ = true;
    });
  }
}

void ProgressForm::show_players() {
  listed_ = listed_players();
  combo_spieler->clear_items();
  for (const std::string& player : listed_) combo_spieler->add_item(WString(player));
  if (!combo_spieler->mark_item(WString(shown_player_))) {
    combo_spieler->add_item(WString(shown_player_));
    combo_spieler->mark_item(WString(shown_player_));
  }
}

ProgressQuery ProgressForm::query() const {
  return {shown_player_, period(), now_()};
}

Period ProgressForm::period() const {
  const auto index = static_cast<std::size_t>(std::max(0, combo_zeitraum->current_index()));
  return kPeriodChoices[std::min(index, kPeriodChoices.size() - 1)].period;
}

void ProgressForm::show_progress() {
  source_->drop_waiting();
  if (server_source_) server_source_->drop_waiting();
  ProgressSource& source = shown_source();
  const std::uint64_t asked = ++reading_;
  shown_ = query();
  // The rounds shown stay until the first page of the new reading takes their place.
  next_page_.reset();
  first_page_ = true;
  source.overview(shown_, [this, asked](Reading<ProgressOverview> overview) {
    if (!still_wanted(asked) || !was_read(overview)) return;
    show_overview(*overview.value);
    show_message();
    show_chart();
    show_future_rounds({});
    if (overview.value->future_rounds == 0) return;
    shown_source().future_rounds(shown_, [this, asked](Reading<std::vector<RoundRecord>> future) {
      if (still_wanted(asked) && was_read(future)) show_future_rounds(*future.value);
    });
  });
  // Read right after the overview, without waiting for it to be shown.
  ask_rounds_page();
}

bool ProgressForm::still_wanted(std::uint64_t asked) const {
  return has_window() && asked == reading_;
}

template <typename T>
bool ProgressForm::was_read(const Reading<T>& reading) {
  if (reading.value) return true;
  if (reading.server_problem) {
    fall_back(*reading.server_problem);
    return false;
  }
  // Added to what was said, which may tell why (a damaged file set aside meanwhile), once.
  std::string said = "Die Runden lassen sich gerade nicht lesen.";
  if (reading.problem) said += ' ' + std::string(problem_text(*reading.problem));
  if (told_.find(said) == std::string::npos) tell(told_.empty() ? said : told_ + ' ' + said);
  return false;
}

void ProgressForm::show_overview(const ProgressOverview& overview) {
  overview_ = overview;
  const bool played = overview.any_round;
  const bool in_period = !overview.exercises.empty();
  label_woche->set_text(WString(played ? week_text("Diese Woche", overview.this_week)
                                       : "Noch keine Runde gespielt."));
  label_vorwoche->set_text(WString(week_text("Letzte Woche", overview.last_week)));
  label_naechstes->set_text(WString(overview.next ? next_text(*overview.next) : ""));
  label_vorwoche->set_visible(played);
  label_naechstes->set_visible(played && overview.next);
  label_verlauf->set_visible(played);
  for (WControl* period_shown : std::initializer_list<WControl*>{
           tbl_uebungen.get(), chart_verlauf.get(), label_runden.get(), tbl_runden.get()}) {
    period_shown->set_visible(in_period);
  }
  if (played && !in_period)
    label_verlauf->set_text("In diesem Zeitraum wurde keine Runde gespielt.");
  tbl_uebungen->set_rows({"Übung", "Runden", "Zuletzt", "Note", "Am besten", "Note", "Entwicklung"},
                         static_cast<int>(overview_.exercises.size()), [this](int row, int column) {
                           const ExerciseStanding& standing =
                               overview_.exercises[static_cast<std::size_t>(row)];
                           switch (column) {
                             case 0:
                               return WString(standing.exercise);
                             case 1:
                               return WString(std::to_string(standing.rounds));
                             case 2:
                               return WString(result_text(standing.last));
                             case 3:
                               return WString(grade_text(standing.last));
                             case 4:
                               return WString(result_text(standing.best));
                             case 5:
                               return WString(grade_text(standing.best));
                             default:
                               return WString(trend_text(standing.trend));
                           }
                         });
  // The chart stays with its exercise while it has rounds, else shows the one played last.
  const auto& exercises = overview_.exercises;
  if (!exercises.empty() && std::ranges::find(exercises, chart_exercise_,
                                              &ExerciseStanding::exercise) == exercises.end()) {
    chart_exercise_ = std::ranges::max(exercises, {}, [](const ExerciseStanding& standing) {
                        return standing.last.played_at.utc_seconds;
                      }).exercise;
  }
  const auto charted = std::ranges::find(exercises, chart_exercise_, &ExerciseStanding::exercise);
  tbl_uebungen->choose_row(
      charted == exercises.end() ? -1 : static_cast<int>(charted - exercises.begin()));
}

void ProgressForm::ask_rounds_page() {
  const std::uint64_t asked = reading_;
  shown_source().rounds_page(shown_, next_page_, [this, asked](Reading<RoundPage> page) {
    if (still_wanted(asked) && was_read(page)) show_rounds_page(std::move(*page.value));
  });
}

void ProgressForm::show_rounds_page(RoundPage page) {
  next_page_ = page.next;
  if (!std::exchange(first_page_, false)) {
    const auto added = static_cast<int>(page.rounds.size());
    rounds_.insert(rounds_.end(), std::make_move_iterator(page.rounds.begin()),
                   std::make_move_iterator(page.rounds.end()));
    return tbl_runden->add_rows(added, next_page_.has_value());
  }
  rounds_ = std::move(page.rounds);
  tbl_runden->set_rows(
      round_headings(kRoundColumns), static_cast<int>(rounds_.size()),
      [this](int row, int column) {
        return round_cell(rounds_.at(static_cast<std::size_t>(row)), kRoundColumns, column);
      },
      next_page_.has_value());
}

void ProgressForm::show_future_rounds(const std::vector<RoundRecord>& rounds) {
  future_rounds_ = rounds;
  label_zukunft->set_visible(!future_rounds_.empty());
  tbl_zukunft->set_visible(!future_rounds_.empty());
  tbl_zukunft->set_rows(round_headings(kRoundColumns), static_cast<int>(future_rounds_.size()),
                        [this](int row, int column) {
                          return round_cell(future_rounds_.at(static_cast<std::size_t>(row)),
                                            kRoundColumns, column);
                        });
}

void ProgressForm::show_chart() {
  if (overview_.exercises.empty()) return;
  const std::uint64_t asked = reading_;
  const std::string exercise = chart_exercise_;
  shown_source().exercise_days(
      shown_, exercise, [this, asked, exercise](Reading<std::vector<DayResult>> days) {
        if (still_wanted(asked) && exercise == chart_exercise_ && was_read(days))
          show_days(*days.value);
      });
}

void ProgressForm::show_days(const std::vector<DayResult>& days) {
  label_verlauf->set_text(WString("Verlauf von " + chart_exercise_ + ": je Tag der beste Wert"));
  WChartData data;
  data.value_axis = WString(chart_axis_text(chart_exercise_));
  data.line = kChartLine;
  const ChartRange range = chart_range(chart_exercise_, days);
  data.lowest = range.lowest;
  data.highest = range.highest;
  for (const DayResult& day : days) {
    data.points.push_back({day.day, static_cast<double>(day.best.figure), WString(day_text(day))});
  }
  for (const GradeBandRange& band : grade_bands_of(chart_exercise_, range.highest)) {
    data.bands.push_back({static_cast<double>(band.from), static_cast<double>(band.to),
                          WString(band.grade), grade_colour(band.grade)});
  }
  chart_verlauf->show_data(data, kNoChart);
}

void ProgressForm::tell(std::string_view said) {
  HistoryStore& store = recorder_.store();
  std::string& message = told_;
  message = said;
  // What went wrong with the record is told once, then forgotten.
  for (HistoryProblem problem : store.problems()) {
    if (!message.empty()) message += ' ';
    message += problem_text(problem);
  }
  store.clear_problems();
  show_message();
}

void ProgressForm::show_message() {
  std::string message = told_;
  if (overview_.skipped_rows > 0) {
    if (!message.empty()) message += ' ';
    message += skipped_rows_text(overview_.skipped_rows);
  }
  if (const std::optional<std::string> sentence = server_sentence()) {
    if (!message.empty()) message += ' ';
    message += *sentence;
  }
  label_meldung->set_text(WString(message));
  label_meldung->set_visible(!message.empty());
}

bool ProgressForm::unlocked(std::string_view what) {
  return unlocked_for(what, *this, [this](std::string_view said) { tell(said); });
}

bool ProgressForm::combo_spieler_item_picked() {
  shown_player_ = combo_spieler->get_text().str();
  show_progress();
  tell({});
  return false;
}

bool ProgressForm::cb_klasse_click() {
  if (school_) class_form_.show(this, *school_);
  return false;
}

bool ProgressForm::combo_zeitraum_item_picked() {
  show_progress();
  return false;
}

bool ProgressForm::tbl_uebungen_row_chosen(int row) {
  if (row < 0 || row >= static_cast<int>(overview_.exercises.size())) return false;
  chart_exercise_ = overview_.exercises[static_cast<std::size_t>(row)].exercise;
  show_chart();
  return false;
}

bool ProgressForm::cb_spieler_click() {
  players_form_.show(this, shown_player_);
  return false;
}

bool ProgressForm::cb_export_click() {
  export_rounds(CsvDialect::rfc4180);
  return false;
}

bool ProgressForm::cb_export_tabelle_click() {
  export_rounds(CsvDialect::spreadsheet);
  return false;
}

void ProgressForm::export_rounds(CsvDialect dialect) {
  if (!unlocked("um die Runden zu speichern")) return;
  const ProgressQuery shown = shown_;
  const WLifeWatch alive = watch();
  const auto file = ask_file_to_save(
      dialect == CsvDialect::spreadsheet ? "Runden für Tabellenkalkulation speichern"
                                         : "Runden als CSV-Datei speichern",
      folder_to_save_in() / export_file_name(shown.player), "CSV-Dateien (*.csv)", this);
  if (!file || !alive.is_alive() || !has_window()) return;
  tell("Die Runden werden gespeichert …");
  shown_source().export_rounds(shown, *file, dialect,
                               [this, file = *file, alive](ExportResult result) {
                                 if (alive.is_alive() && has_window())
                                   tell(export_text(result.outcome, file.string()));
                               });
}

bool ProgressForm::tbl_runden_more_rows_wanted() {
  if (next_page_) ask_rounds_page();
  return false;
}

bool ProgressForm::cb_pin_click() {
  const WLifeWatch alive = watch();
  const std::string told = change_parent_pin(this);
  if (alive.is_alive() && has_window()) tell(told);
  return false;
}

bool ProgressForm::cb_ok_click() {
  check_whole_file();
  close_window();
  return false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Klasse": the choice of class, the table of its children by exercises, and its
// rounds of this week.
#include "class_form.h"

#include <algorithm>
#include <array>
#include <utility>

#include "exercise_catalogue.h"
#include "grade_colours.h"
#include "id_class.h"
#include "problem_sentence.h"
#include "program_icon.h"
#include "round_columns.h"
#include "server_worker.h"
#include "wworker.h"

// Held through a shared_ptr, so each task that copies it keeps the reader alive while the task
// runs.
struct ClassForm::ReaderState {
  // With no reader, a task answers with module_missing_failure() instead of reading.
  std::unique_ptr<ServerReader> reader;  // none: the module is not loaded
};

namespace {

// The columns of the week's rounds.
constexpr std::array kWeekColumns{RoundColumn::played, RoundColumn::player, RoundColumn::exercise,
                                  RoundColumn::result, RoundColumn::grade,  RoundColumn::duration};

constexpr const char* kReading = "Die Klasse wird vom Schulserver gelesen …";

}  // namespace

ClassForm::ClassForm(RoundRecorder::Clock now)
    : WTemplateForm(ID_Class, {kProgramIcon, std::nullopt, std::nullopt, "FormKlasse"}),
      now_(std::move(now)) {}

ClassForm::~ClassForm() {
  end_reading();
}

// The window goes first; then the worker and the reader are handed on together to
// end_server_worker.
void ClassForm::end_reading() {
  if (has_window()) destroy();
  end_server_worker(std::move(worker_), std::move(reader_));
}

// The class shown is kept while the login still lists it; otherwise the first class is shown, or
// an empty name when there are none. For example, with "3b" shown and only {"3a"} listed, "3a" is
// shown.
void ClassForm::show(WForm* owner, SchoolServer& school) {
  classes_ = school.teacher_classes();
  if (std::ranges::find(classes_, shown_class_) == classes_.end()) {
    shown_class_ = classes_.empty() ? std::string() : classes_.front();
  }
  // Made together at the first opening; later openings reuse this reader and take only the classes
  // afresh from `school`.
  if (!reader_) {
    reader_ = std::make_shared<ReaderState>(ReaderState{school.open_reader()});
    worker_ = std::make_unique<WWorker>();
  }
  if (has_window()) {
    show_classes();
    read_class();
    bring_to_front();
  } else {
    create(owner);
  }
}

// False before the first opening, since there is no worker yet.
bool ClassForm::is_reading() const {
  return worker_ && worker_->is_busy();
}

void ClassForm::decorate_controls() {
  combo_klasse->set_accessible_name("Klasse");
  label_klasse->set_label_for(*combo_klasse);
  tbl_klasse->set_accessible_name("Letzte Note jedes Kindes je Übung");
  tbl_woche->set_accessible_name("Runden dieser Woche");
  // The grades' cells in the colours of their grades; the children's names and the word
  // exercises, which have no grade, in the table's own.
  tbl_klasse->set_cell_colors([this](int row, int column) -> std::optional<WColor> {
    // Column 0 holds the names, so grade columns are shifted by one: column 3 reads cells[row][2].
    // Rows past the table get no colour.
    if (column == 0 || row >= static_cast<int>(table_.cells.size())) return std::nullopt;
    const std::optional<ClassCell>& cell =
        table_.cells[static_cast<std::size_t>(row)].at(static_cast<std::size_t>(column - 1));
    // Cells of the word exercises carry no grade and keep the table's colour.
    if (!cell || !cell->grade) return std::nullopt;
    return grade_colour(*cell->grade);
  });
}

void ClassForm::bind_control_events() {
  combo_klasse->ItemPickedEvent.add([this] { return combo_klasse_item_picked(); });
  tbl_klasse->RowChosenEvent.add([this](int row) { return tbl_klasse_row_chosen(row); });
  cb_ok->ClickEvent.add([this] { return cb_ok_click(); });
}

void ClassForm::on_form_created() {
  show_classes();
  read_class();
  tbl_klasse->set_focus();
}

void ClassForm::show_classes() {
  combo_klasse->clear_items();
  for (const std::string& name : classes_) combo_klasse->add_item(WString(name));
  combo_klasse->mark_item(WString(shown_class_));
}

void ClassForm::read_class() {
  // Each reading gets a new number, and only the answer carrying the latest number is shown. If 3a
  // and then 3b are picked quickly, 3a's answer arrives with asked 1 while reading_ is 2, and it
  // is dropped.
  const std::uint64_t asked = ++reading_;
  // Cleared first, so the previous class is not shown under the new name while reading.
  show_table({});
  tell(kReading);
  worker_->drop_waiting();
  worker_->run<ServerAnswer<ClassTable>>(
      [state = reader_, name = shown_class_,
       week_start = week_start_utc_seconds(now_())]() -> ServerAnswer<ClassTable> {
        if (!state->reader) return {std::nullopt, module_missing_failure()};
        ServerAnswer<ClassOverview> read = state->reader->class_overview(name, week_start);
        if (!read.value) return {std::nullopt, std::move(read.failure)};
        return {class_table_of(*read.value), std::nullopt};
      },
      [this, asked](ServerAnswer<ClassTable> answer) {
        // By the time the answer comes, the window may be closed or a newer reading may have been
        // asked for.
        if (!has_window() || asked != reading_) return;
        if (!answer.value) {
          // An answer without a value always carries a failure, as the task above builds it.
          tell(problem_sentence(answer.failure->problem));
          return;
        }
        // An empty class still gets its empty table along with the message; a class with children
        // clears any message.
        tell(answer.value->children.empty() ? "Die Klasse hat noch keine Kinder." : "");
        show_table(std::move(*answer.value));
      });
}

void ClassForm::show_table(ClassTable table) {
  table_ = std::move(table);
  std::vector<WString> headings{"Kind"};
  for (const ExerciseEntry& entry : kExerciseEntries) {
    headings.push_back(WString(exercise_heading(entry.caption)));
  }
  // The row count comes from the children. Each cell is the child's name or the cell's text, and
  // blank where the child has no round.
  tbl_klasse->set_rows(headings, static_cast<int>(table_.children.size()),
                       [this](int row, int column) {
                         const auto child = static_cast<std::size_t>(row);
                         if (column == 0) return WString(table_.children[child].name);
                         const std::optional<ClassCell>& cell =
                             table_.cells[child][static_cast<std::size_t>(column - 1)];
                         return cell ? WString(cell->text) : WString();
                       });
  tbl_woche->set_rows(round_headings(kWeekColumns), static_cast<int>(table_.week_rounds.size()),
                      [this](int row, int column) {
                        return round_cell(table_.week_rounds[static_cast<std::size_t>(row)],
                                          kWeekColumns, column);
                      });
  label_woche->set_text(
      WString::format("Die Runden dieser Woche: %d", static_cast<int>(table_.week_rounds.size())));
}

void ClassForm::tell(std::string_view text) {
  label_meldung->set_text(WString(text));
  // The label is hidden when there is nothing to say, so no empty line is left under the choice.
  label_meldung->set_visible(!text.empty());
}

bool ClassForm::combo_klasse_item_picked() {
  shown_class_ = combo_klasse->get_text().str();
  read_class();
  return false;
}

bool ClassForm::tbl_klasse_row_chosen(int row) {
  // Rows outside the children, negative ones included, fire nothing.
  if (row < 0 || row >= static_cast<int>(table_.children.size())) return false;
  ChildChosenEvent.fire(table_.children[static_cast<std::size_t>(row)]);
  return false;
}

bool ClassForm::cb_ok_click() {
  close_window();
  return false;
}

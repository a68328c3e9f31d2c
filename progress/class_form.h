// SPDX-License-Identifier: GPL-3.0-or-later
// ClassForm: the window "Klasse" of the window "Fortschritt", for a teacher's login: the
// children of a class by exercises, each cell the child's last grade in the colour of its band,
// and the class's rounds of this week. Choosing a child tells the progress window to show them.
// It reads from the school server on a worker of its own; an answer for an earlier question
// (another class, a window since closed) is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "class_table.h"
#include "round_recorder.h"
#include "school_server.h"
#include "wtemplate_form.h"

class WWorker;

class ClassForm : public WTemplateForm {
 public:
  // Creates no window; dates the week by `now`.
  explicit ClassForm(RoundRecorder::Clock now);
  ~ClassForm() override;

  // Opens the window owned by `owner` at the first of the classes the login of `school` looks
  // after, read through a reader of `school`'s; an open window is brought to the front and reads
  // its class afresh.
  void show(WForm* owner, SchoolServer& school);

  // Closes the window, if open, and lets its reader go: the next opening reads through the school
  // server given then.
  void end_reading();

  // Whether the window is still reading its class.
  bool is_reading() const;

  // Fired with the child the teacher chose in the table.
  WEvent<const ServerPlayer&> ChildChosenEvent;

  WFormControl<WLabel> label_klasse{this, "label_klasse"};
  WFormControl<WComboBox> combo_klasse{this, "combo_klasse"};
  WFormControl<WLabel> label_meldung{this, "label_meldung"}, label_noten{this, "label_noten"};
  WFormControl<WTable> tbl_klasse{this, "tbl_klasse"};
  WFormControl<WLabel> label_woche{this, "label_woche"};
  WFormControl<WTable> tbl_woche{this, "tbl_woche"};
  WFormControl<WCommandButton> cb_ok{this, "cb_ok"};

  // What a worker reads with.
  struct ReaderState;

 private:
  void decorate_controls() override;
  void bind_control_events() override;
  void on_form_created() override;

  // Lists the classes, the one shown marked.
  void show_classes();
  // Reads the class shown, and shows it when it comes.
  void read_class();
  void show_table(ClassTable table);
  // Says `text` under the choice of class; nothing there when it is empty.
  void tell(std::string_view text);

  bool combo_klasse_item_picked();
  bool tbl_klasse_row_chosen(int row);
  bool cb_ok_click();

  RoundRecorder::Clock now_;
  std::vector<std::string> classes_;  // those the login looks after
  std::string shown_class_;
  std::shared_ptr<ReaderState> reader_;  // made at the first opening
  std::unique_ptr<WWorker> worker_;
  // Counts the readings: an answer asked for at an earlier one is dropped.
  std::uint64_t reading_ = 0;
  ClassTable table_;  // as shown
};

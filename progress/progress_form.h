// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressForm: the window "Fortschritt", where a family sees how each child plays: this week
// against the last, per exercise the last and the best with the way it goes, what to practise
// next, a chart of one exercise a point a day in front of its grades, the table of the rounds,
// their export, the players' dialog and the parents' PIN. It chooses whose progress it shows,
// never who plays. Everything it shows is read off the GUI thread and shown as it comes; an
// answer to an earlier question (another player, another period) is dropped. With a school
// server, its players are the children the login may see, their rounds those of every seat;
// where the server cannot be read, it says so and shows the local record. A teacher's login opens
// from it the window "Klasse".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class_form.h"
#include "player_choice.h"
#include "players_form.h"
#include "progress_source.h"
#include "round_recorder.h"
#include "school_server.h"
#include "server_progress_source.h"
#include "wtemplate_form.h"

class ProgressForm : public WTemplateForm {
 public:
  // Creates no window; it shows the record `recorder` records into, read by a reader of its own,
  // of the players of `players`, and dates its periods by `now`.
  ProgressForm(PlayerChoice& players, RoundRecorder& recorder,
               RoundRecorder::Clock now = local_now);
  // As above, reading the rounds it shows through `source`.
  ProgressForm(PlayerChoice& players, RoundRecorder& recorder,
               std::unique_ptr<ProgressSource> source, RoundRecorder::Clock now);
  ~ProgressForm() override;

  // Opens the window owned by `owner` at the progress of who plays, or brings it to the front
  // if it is open already.
  void show(WForm* owner);

  // Whether the window, or its window "Klasse", is still reading what it shows, or writing an
  // export.
  bool is_reading() const;

  // Shows the progress of the children of `school`, which outlives this form or is handed over
  // again as nullptr before it goes; nullptr: the local record's players alone.
  void use_school_server(SchoolServer* school);
  // Makes the open window show the child's progress, read from the school server.
  void show_child(const ServerPlayer& child);

  // The players' dialog, whose window is one of this window's.
  PlayersForm& players_form() { return players_form_; }
  // The window "Klasse", one of this window's, which "Klasse" opens where the login looks after
  // classes; choosing a child there shows the child's progress here.
  ClassForm& class_form() { return class_form_; }

  WFormControl<WLabel> label_titel{this, "label_titel"}, label_spieler{this, "label_spieler"};
  WFormControl<WComboBox> combo_spieler{this, "combo_spieler"};
  WFormControl<WCommandButton> cb_klasse{this, "cb_klasse"};
  WFormControl<WLabel> label_zeitraum{this, "label_zeitraum"};
  WFormControl<WComboBox> combo_zeitraum{this, "combo_zeitraum"};
  WFormControl<WCommandButton> cb_spieler{this, "cb_spieler"}, cb_export{this, "cb_export"},
      cb_export_tabelle{this, "cb_export_tabelle"}, cb_pin{this, "cb_pin"};
  WFormControl<WLabel> label_meldung{this, "label_meldung"}, label_woche{this, "label_woche"},
      label_vorwoche{this, "label_vorwoche"}, label_naechstes{this, "label_naechstes"};
  WFormControl<WTable> tbl_uebungen{this, "tbl_uebungen"};
  WFormControl<WLabel> label_verlauf{this, "label_verlauf"};
  WFormControl<WChart> chart_verlauf{this, "chart_verlauf"};
  WFormControl<WLabel> label_runden{this, "label_runden"};
  WFormControl<WTable> tbl_runden{this, "tbl_runden"};
  WFormControl<WLabel> label_zukunft{this, "label_zukunft"};
  WFormControl<WTable> tbl_zukunft{this, "tbl_zukunft"};
  WFormControl<WCommandButton> cb_ok{this, "cb_ok"};

 private:
  void decorate_controls() override;
  void bind_control_events() override;
  void on_form_created() override;
  // The player closes the window: by the close box, Escape or Ctrl+W.
  bool on_form_close();
  // Checks the record's whole file on the worker, once a game, when the window is closed; a
  // damage found is told at the next opening.
  void check_whole_file();

  // Whether the window reads the children's progress from the school server now: the server has
  // told them, and the window's last reading of it did not fail.
  bool reads_server() const;
  // The source of what the window shows now: the school server's, or the local record's.
  ProgressSource& shown_source();
  // The players the window lists: the children the login may see, or the record's players.
  std::vector<std::string> listed_players() const;
  // Whose progress the window opens at: who plays, as the child they play as on the server.
  std::string player_to_open_at() const;
  // The server could not be read: the window shows the local record, and says why.
  void fall_back(ServerProblem problem);
  // The school server's problem, rights or children changed.
  void on_school_changed();
  // Shows "Klasse" where the login looks after classes; where it no longer does, the window
  // "Klasse" closes too.
  void show_class_button();
  // What stops the school server, in one sentence; none while it goes well.
  std::optional<std::string> server_sentence() const;

  // Lists the players, the one shown marked.
  void show_players();
  // Reads and shows everything of the player shown and the period chosen.
  void show_progress();
  // Whether an answer asked for at reading `asked` is still wanted: the window is open and shows
  // what it was asked for.
  bool still_wanted(std::uint64_t asked) const;
  // Tells that `reading` could not be read, and why; true when it could.
  template <typename T>
  bool was_read(const Reading<T>& reading);
  void show_overview(const ProgressOverview& overview);
  // Asks for the next page of the period's rounds, and adds it to the table when it comes.
  void ask_rounds_page();
  void show_rounds_page(RoundPage page);
  void show_future_rounds(const std::vector<RoundRecord>& rounds);
  // The chart of the exercise chosen in the overview.
  void show_chart();
  void show_days(const std::vector<DayResult>& days);
  // Says `text` under the choices, what went wrong with the record if anything did, and the
  // rows of the record left out; nothing there when there is nothing to say.
  void tell(std::string_view text);
  // Shows what was told last, with the rows of the record left out.
  void show_message();
  // Whether the parents' PIN, if one is set, was typed right before `what`; else tells why not.
  bool unlocked(std::string_view what);
  // Asks where, then writes the rounds shown in `dialect` on the worker, and tells how it went.
  void export_rounds(CsvDialect dialect);
  ProgressQuery query() const;
  Period period() const;

  bool combo_spieler_item_picked();
  bool cb_klasse_click();
  bool combo_zeitraum_item_picked();
  bool tbl_uebungen_row_chosen(int row);
  bool cb_spieler_click();
  bool cb_export_click();
  bool cb_export_tabelle_click();
  bool tbl_runden_more_rows_wanted();
  bool cb_pin_click();
  bool cb_ok_click();

  PlayerChoice& players_;
  RoundRecorder& recorder_;
  RoundRecorder::Clock now_;
  std::unique_ptr<ProgressSource> source_;
  PlayersForm players_form_;
  ClassForm class_form_;
  WEvent<>::HandlerId players_changed_;
  SchoolServer* school_ = nullptr;
  std::optional<WEvent<>::HandlerId> school_changed_;
  std::unique_ptr<ServerProgressSource> server_source_;  // made at its first reading
  std::optional<ServerProblem> server_failure_;  // why the last reading of the server failed
  std::vector<std::string> listed_;              // the players listed
  std::string shown_player_;                     // whose progress is shown
  std::string chart_exercise_;                   // the exercise charted
  // Counts the readings of the window: an answer asked for at an earlier one is dropped.
  std::uint64_t reading_ = 0;
  ProgressQuery shown_;                     // what the window shows, asked at reading_
  ProgressOverview overview_;               // as shown
  std::vector<RoundRecord> rounds_;         // of the period, newest first, as far as shown
  std::optional<RoundCursor> next_page_;    // where the rounds not yet shown begin
  bool first_page_ = false;                 // the next page begins the rounds of a reading
  std::vector<RoundRecord> future_rounds_;  // as shown
  std::string told_;                        // said under the choices, with the problems
  bool file_checked_ = false;               // the whole file was checked in this game
  bool damage_found_ = false;               // and found damaged, not yet told
};

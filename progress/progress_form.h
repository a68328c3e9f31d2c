// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressForm: the window "Fortschritt", where a family sees how each child plays: this week
// against the last, per exercise the last and the best with the way it goes, what to practise
// next, a chart of one exercise a point a day in front of its grades, the table of the rounds,
// their export, the players' dialog and the parents' PIN. It chooses whose progress it shows,
// never who plays.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player_choice.h"
#include "players_form.h"
#include "progress_source.h"
#include "round_recorder.h"
#include "wtemplate_form.h"

class ProgressForm : public WTemplateForm {
 public:
  // Creates no window; it shows the record `recorder` records into, of the players of `players`,
  // and dates its periods by `now`.
  ProgressForm(PlayerChoice& players, RoundRecorder& recorder,
               RoundRecorder::Clock now = local_now);
  // As above, reading the rounds it shows through `source`.
  ProgressForm(PlayerChoice& players, RoundRecorder& recorder,
               std::unique_ptr<ProgressSource> source, RoundRecorder::Clock now);
  ~ProgressForm() override;

  // Opens the window owned by `owner` at the progress of who plays, or brings it to the front
  // if it is open already.
  void show(WForm* owner);

  // The players' dialog, whose window is one of this window's.
  PlayersForm& players_form() { return players_form_; }

  WFormControl<WLabel> label_titel{this, "label_titel"}, label_spieler{this, "label_spieler"};
  WFormControl<WComboBox> combo_spieler{this, "combo_spieler"};
  WFormControl<WLabel> label_zeitraum{this, "label_zeitraum"};
  WFormControl<WComboBox> combo_zeitraum{this, "combo_zeitraum"};
  WFormControl<WCommandButton> cb_spieler{this, "cb_spieler"}, cb_export{this, "cb_export"},
      cb_pin{this, "cb_pin"};
  WFormControl<WLabel> label_meldung{this, "label_meldung"}, label_woche{this, "label_woche"},
      label_vorwoche{this, "label_vorwoche"}, label_naechstes{this, "label_naechstes"};
  WFormControl<WTable> tbl_uebungen{this, "tbl_uebungen"};
  WFormControl<WLabel> label_verlauf{this, "label_verlauf"};
  WFormControl<WChart> chart_verlauf{this, "chart_verlauf"};
  WFormControl<WLabel> label_runden{this, "label_runden"};
  WFormControl<WTable> tbl_runden{this, "tbl_runden"};
  WFormControl<WCommandButton> cb_ok{this, "cb_ok"};

 private:
  void decorate_controls() override;
  void bind_control_events() override;
  void on_form_created() override;

  // Lists the players, the one shown marked.
  void show_players();
  // Reads and shows everything of the player shown and the period chosen.
  void show_progress();
  void show_overview(const ProgressOverview& overview);
  void show_rounds(const std::vector<RoundRecord>& rounds);
  // The chart of the exercise chosen in the overview.
  void show_chart();
  void show_days(const std::vector<DayResult>& days);
  // Says `text` under the choices, and what went wrong with the record if anything did; nothing
  // there when there is nothing to say.
  void tell(std::string_view text);
  // Whether the parents' PIN, if one is set, was typed right before `what`; else tells why not.
  bool unlocked(std::string_view what);
  ProgressQuery query() const;
  Period period() const;

  bool combo_spieler_item_picked();
  bool combo_zeitraum_item_picked();
  bool tbl_uebungen_row_chosen(int row);
  bool cb_spieler_click();
  bool cb_export_click();
  bool cb_pin_click();
  bool cb_ok_click();

  PlayerChoice& players_;
  RoundRecorder& recorder_;
  RoundRecorder::Clock now_;
  std::unique_ptr<ProgressSource> source_;
  PlayersForm players_form_;
  WEvent<>::HandlerId players_changed_;
  std::string shown_player_;         // whose progress is shown
  std::string chart_exercise_;       // the exercise charted
  ProgressOverview overview_;        // as shown
  std::vector<RoundRecord> rounds_;  // of the period, newest first, as shown
};

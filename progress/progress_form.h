// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressForm: the window "Fortschritt", where a family sees how each child plays: the players,
// per exercise the rounds, the last and the best, a chart of one exercise over time in front of
// its grades, the table of the rounds and their export.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "history_store.h"
#include "round_recorder.h"
#include "wtemplate_form.h"

// Where the player chosen is kept across starts.
inline constexpr const char* kPlayerSetting = "player";

class ProgressForm : public WTemplateForm {
 public:
  // Creates no window; it shows and changes the record `recorder` records into, and dates its
  // periods by `now`. From now on `recorder` records for the player chosen at the last start.
  explicit ProgressForm(RoundRecorder& recorder, RoundRecorder::Clock now = local_now);
  ~ProgressForm() override;

  // Opens the window owned by `owner`, or brings it to the front if it is open already.
  void show(WForm* owner);

  WFormControl<WLabel> label_titel{this, "label_titel"}, label_spieler{this, "label_spieler"};
  WFormControl<WComboBox> combo_spieler{this, "combo_spieler"};
  WFormControl<WLabel> label_zeitraum{this, "label_zeitraum"};
  WFormControl<WComboBox> combo_zeitraum{this, "combo_zeitraum"};
  WFormControl<WCommandButton> cb_export{this, "cb_export"};
  WFormControl<WLabel> label_name{this, "label_name"};
  WFormControl<WTextBox> textb_name{this, "textb_name"};
  WFormControl<WCommandButton> cb_neu{this, "cb_neu"}, cb_umbenennen{this, "cb_umbenennen"},
      cb_entfernen{this, "cb_entfernen"};
  WFormControl<WLabel> label_meldung{this, "label_meldung"};
  WFormControl<WTable> tbl_uebungen{this, "tbl_uebungen"};
  WFormControl<WLabel> label_verlauf{this, "label_verlauf"};
  WFormControl<WComboBox> combo_uebung{this, "combo_uebung"};
  WFormControl<WChart> chart_verlauf{this, "chart_verlauf"};
  WFormControl<WLabel> label_runden{this, "label_runden"};
  WFormControl<WTable> tbl_runden{this, "tbl_runden"};
  WFormControl<WCommandButton> cb_ok{this, "cb_ok"};

 private:
  void decorate_controls() override;
  void bind_control_events() override;
  void on_form_created() override;

  // Shows the players, the chosen one marked, and everything of the chosen player and period.
  void show_players();
  void show_rounds();
  void show_chart();
  // Says `text` under the choices, or what went wrong with the record if anything did.
  void tell(std::string_view text);
  // Makes `player` the one who plays now, kept across starts.
  void choose_player(const std::string& player);
  // After a player was added or renamed to the typed `name`: that player plays now and the box
  // is emptied; else the window says why not.
  void take_name_change(PlayerChange change, const std::string& name);
  Period period() const;

  bool combo_spieler_item_picked();
  bool combo_zeitraum_item_picked();
  bool combo_uebung_item_picked();
  bool cb_neu_click();
  bool cb_umbenennen_click();
  bool cb_entfernen_click();
  bool cb_export_click();
  bool cb_ok_click();

  RoundRecorder& recorder_;
  RoundRecorder::Clock now_;
  std::vector<ExerciseSummary> summaries_;
  std::vector<RoundRecord> rounds_;  // of the period, newest first
};

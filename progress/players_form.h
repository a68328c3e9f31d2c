// SPDX-License-Identifier: GPL-3.0-or-later
// PlayersForm: the dialog "Spieler verwalten" of the window "Fortschritt", where a parent adds,
// renames and removes players, each refusal told in one sentence. Who plays is chosen in the
// menu, not here; renaming and removing ask for the parents' PIN when one is set.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "player_choice.h"
#include "progress_source.h"
#include "wtemplate_form.h"

class PlayersForm : public WTemplateForm {
 public:
  // Creates no window; changes the players of `players`, counts their rounds through `source`.
  PlayersForm(PlayerChoice& players, ProgressSource& source, RoundRecorder::Clock now);
  ~PlayersForm() override;

  // Opens the dialog of `owner` with `player` chosen, or brings it to the front.
  void show(WForm* owner, const std::string& player);

  WFormControl<WLabel> label_spieler{this, "label_spieler"};
  WFormControl<WComboBox> combo_spieler{this, "combo_spieler"};
  WFormControl<WLabel> label_name{this, "label_name"};
  WFormControl<WTextBox> textb_name{this, "textb_name"};
  WFormControl<WCommandButton> cb_neu{this, "cb_neu"}, cb_umbenennen{this, "cb_umbenennen"},
      cb_entfernen{this, "cb_entfernen"};
  WFormControl<WLabel> label_meldung{this, "label_meldung"};
  WFormControl<WCommandButton> cb_ok{this, "cb_ok"};

 private:
  void decorate_controls() override;
  void bind_control_events() override;
  void on_form_created() override;

  // Lists the players, the one chosen marked.
  void show_players();
  // Says `text` below the buttons.
  void tell(std::string_view text);
  // The player the list shows.
  std::string chosen() const;
  // Whether the parents' PIN, if one is set, was typed right before `what`; else tells why not.
  bool unlocked(std::string_view what);
  // After a name was added or given: the list shows the player of that name, the field is empty.
  void took_name();
  // Asks whether `player` and their `rounds` rounds are to go, and removes them if so.
  void remove_after_asking(const std::string& player, std::size_t rounds);

  bool combo_spieler_item_picked();
  bool cb_neu_click();
  bool cb_umbenennen_click();
  bool cb_entfernen_click();
  bool cb_ok_click();

  PlayerChoice& players_;
  ProgressSource& source_;
  RoundRecorder::Clock now_;
  std::string chosen_;
  WEvent<>::HandlerId players_changed_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The players' dialog: the list, the name field, add, rename, remove and what became of it.
#include "players_form.h"

#include <algorithm>
#include <utility>

#include "id_players.h"
#include "parent_lock.h"
#include "player_name.h"
#include "printf_text.h"
#include "program_icon.h"
#include "progress_texts.h"
#include "wmessagebox.h"

PlayersForm::PlayersForm(PlayerChoice& players, ProgressSource& source, RoundRecorder::Clock now)
    : WTemplateForm(ID_Players, {kProgramIcon, std::nullopt, std::nullopt, "FormSpieler"}),
      players_(players),
      source_(source),
      now_(std::move(now)) {
  players_changed_ = players_.ChangedEvent.add([this] {
    if (has_window()) show_players();
    return false;
  });
}

PlayersForm::~PlayersForm() {
  players_.ChangedEvent.remove(players_changed_);
}

void PlayersForm::show(WForm* owner, const std::string& player) {
  chosen_ = player;
  if (has_window()) {
    show_players();
    bring_to_front();
  } else {
    create(owner);
  }
}

void PlayersForm::decorate_controls() {
  combo_spieler->set_accessible_name("Spieler");
  textb_name->set_accessible_name("Neuer Name");
  label_spieler->set_label_for(*combo_spieler);
  label_name->set_label_for(*textb_name);
}

void PlayersForm::bind_control_events() {
  combo_spieler->ItemPickedEvent.add([this] { return combo_spieler_item_picked(); });
  cb_neu->ClickEvent.add([this] { return cb_neu_click(); });
  cb_umbenennen->ClickEvent.add([this] { return cb_umbenennen_click(); });
  cb_entfernen->ClickEvent.add([this] { return cb_entfernen_click(); });
  cb_ok->ClickEvent.add([this] { return cb_ok_click(); });
}

void PlayersForm::on_form_created() {
  show_players();
  tell({});
  textb_name->set_focus();
}

void PlayersForm::show_players() {
  const std::vector<std::string>& players = players_.players();
  if (std::ranges::find(players, chosen_) == players.end()) chosen_ = players_.player();
  combo_spieler->clear_items();
  for (const std::string& player : players) combo_spieler->add_item(WString(player));
  combo_spieler->mark_item(WString(chosen_));
}

void PlayersForm::tell(std::string_view text) {
  label_meldung->set_text(WString(text));
}

std::string PlayersForm::chosen() const {
  return combo_spieler->get_text().str();
}

bool PlayersForm::combo_spieler_item_picked() {
  chosen_ = chosen();
  tell({});
  return false;
}

bool PlayersForm::cb_neu_click() {
  const PlayerChange change = players_.add(textb_name->get_text().str());
  if (change != PlayerChange::done) {
    tell(refusal_text(change));
    return false;
  }
  took_name();
  tell(printf_text("„%s“ ist dazugekommen.", chosen_.c_str()));
  return false;
}

bool PlayersForm::cb_umbenennen_click() {
  const std::string player = chosen();
  const std::string typed = textb_name->get_text().str();
  // A name nobody can have is refused before the PIN is asked for.
  if (!player_name_from(typed)) {
    tell(refusal_text(PlayerChange::empty_name));
    return false;
  }
  if (!unlocked("um den Spieler umzubenennen")) return false;
  const PlayerChange change = players_.rename(player, typed);
  if (change != PlayerChange::done) {
    tell(refusal_text(change));
    return false;
  }
  took_name();
  tell(printf_text("„%s“ heißt jetzt „%s“.", player.c_str(), chosen_.c_str()));
  return false;
}

bool PlayersForm::cb_entfernen_click() {
  const std::string player = chosen();
  if (players_.players().size() < 2) {
    tell(refusal_text(PlayerChange::last_player));
    return false;
  }
  if (!unlocked("um den Spieler zu entfernen")) return false;
  source_.round_count({player, Period::all, now_()},
                      [this, player, alive = watch()](Reading<std::size_t> rounds) {
                        if (!alive.is_alive() || !has_window()) return;
                        // Unread, the question could not say truly what goes with the player.
                        if (!rounds.value)
                          return tell("Die Runden lassen sich gerade nicht lesen.");
                        remove_after_asking(player, *rounds.value);
                      });
  return false;
}

void PlayersForm::remove_after_asking(const std::string& player, std::size_t rounds) {
  const WLifeWatch alive = watch();
  const bool yes = ask_yes_no("Spieler entfernen", WString(removal_question(player, rounds)), this);
  if (!alive.is_alive() || !has_window() || !yes) return;
  const PlayerChange change = players_.remove(player);
  tell(change == PlayerChange::done ? printf_text("„%s“ ist entfernt.", player.c_str())
                                    : std::string(refusal_text(change)));
}

void PlayersForm::took_name() {
  chosen_ = players_.last_name_kept();
  show_players();
  textb_name->set_text(WString());
}

bool PlayersForm::unlocked(std::string_view what) {
  return unlocked_for(what, *this, [this](std::string_view said) { tell(said); });
}

bool PlayersForm::cb_ok_click() {
  close_window();
  return false;
}

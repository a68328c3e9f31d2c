// SPDX-License-Identifier: GPL-3.0-or-later
// Who plays, the players of the record, and their changes.
#include "player_choice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "child_names.h"
#include "player_name.h"
#include "wsettings.h"

namespace {

// The name in `after` that is not in `before`: the one an add or a rename made.
std::string new_name_in(const std::vector<std::string>& before,
                        const std::vector<std::string>& after) {
  for (const std::string& name : after) {
    if (std::ranges::find(before, name) == before.end()) return name;
  }
  return {};
}

}  // namespace

std::optional<std::string> kept_player() {
  return WSettings::text(kPlayerSetting);
}

PlayerChoice::PlayerChoice(RoundRecorder& recorder)
    : recorder_(recorder), players_{recorder.player()} {}

void PlayerChoice::load_players() {
  read_players();
  ChangedEvent.fire();
}

void PlayerChoice::read_players() {
  std::error_code cannot_look;
  const std::optional<std::filesystem::path>& file = recorder_.file();
  const bool made =
      recorder_.is_open() || (file && (std::filesystem::exists(*file, cannot_look) || cannot_look));
  players_ = made ? recorder_.store().players()
                  : std::vector<std::string>{std::string(kDefaultPlayerName)};
  if (std::ranges::find(players_, player()) == players_.end()) players_.push_back(player());
}

void PlayerChoice::offer_children(std::optional<std::vector<ServerPlayer>> children) {
  if (children == children_) return;
  children_ = std::move(children);
  ChangedEvent.fire();
}

std::vector<std::string> PlayerChoice::offered() const {
  if (!children_) return players_;
  std::vector<std::string> names;
  for (const ServerPlayer& child : *children_) names.push_back(child_player_name(child));
  if (!child_of_player(player(), *children_)) names.push_back(player());
  return names;
}

std::string PlayerChoice::player_offered() const {
  if (!children_) return player();
  const std::optional<ServerPlayer> child = child_of_player(player(), *children_);
  return child ? child_player_name(*child) : player();
}

bool PlayerChoice::choose(std::string_view player) {
  if (!keep_who_plays(player)) return false;
  if (std::ranges::find(players_, this->player()) == players_.end())
    players_.push_back(this->player());
  ChangedEvent.fire();
  return true;
}

bool PlayerChoice::keep_who_plays(std::string_view player) {
  if (!recorder_.set_player(player)) return false;
  WSettings::set_text(kPlayerSetting, recorder_.player());
  return true;
}

PlayerChange PlayerChoice::add(std::string_view name) {
  const PlayerChange change = recorder_.store().add_player(name);
  if (change == PlayerChange::done) changed();
  return change;
}

PlayerChange PlayerChoice::rename(std::string_view player, std::string_view new_name) {
  const bool renames_who_plays = player == this->player();
  const PlayerChange change = recorder_.store().rename_player(player, new_name);
  if (change != PlayerChange::done) return change;
  const std::string kept = new_name_in(players_, recorder_.store().players());
  renamed_[std::string(player)] = kept;
  if (renames_who_plays) keep_who_plays(kept);
  changed();
  return change;
}

PlayerChange PlayerChoice::remove(std::string_view player) {
  const PlayerChange change = recorder_.store().remove_player(player);
  if (change != PlayerChange::done) return change;
  if (player == this->player()) keep_who_plays(recorder_.store().players().front());
  changed();
  return change;
}

void PlayerChoice::changed() {
  const std::vector<std::string> before = players_;
  read_players();
  last_name_kept_ = new_name_in(before, players_);
  ChangedEvent.fire();
}

std::string PlayerChoice::name_now(std::string_view name) const {
  std::string now(name);
  // A chain of renames ends: each rename gives a name no other player has.
  for (std::size_t renames = 0; renames <= renamed_.size(); ++renames) {
    const auto renamed = renamed_.find(now);
    if (renamed == renamed_.end()) break;
    now = renamed->second;
  }
  return now;
}

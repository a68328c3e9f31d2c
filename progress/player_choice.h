// SPDX-License-Identifier: GPL-3.0-or-later
// PlayerChoice: who plays, chosen in one place for the whole game: the player the exercise
// windows' rounds are recorded for, kept in the settings across starts, and the players the
// record knows, or, with a school server, the seat's children. Every change is told to the
// windows that show them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history_store.h"
#include "round_recorder.h"
#include "server_record.h"
#include "wevent.h"

// Where who plays is kept across starts.
inline constexpr const char* kPlayerSetting = "player";

// The player kept in the settings at the last choice; none before the first.
std::optional<std::string> kept_player();

class PlayerChoice {
 public:
  // Chooses for `recorder`, which records for the player who plays; nothing is read yet.
  explicit PlayerChoice(RoundRecorder& recorder);
  PlayerChoice(const PlayerChoice&) = delete;
  PlayerChoice& operator=(const PlayerChoice&) = delete;

  // Who plays: the player the rounds are recorded for.
  const std::string& player() const { return recorder_.player(); }

  // The players the record knows, in the order they were added, and who plays if the record does
  // not know them yet (the next round adds them); only who plays until load_players.
  const std::vector<std::string>& players() const { return players_; }

  // Reads the players from the record. A record not opened or made yet is not for it: nobody has
  // played or been added, so there is the first player alone.
  void load_players();

  // With a school server that has told them, the children who may play at this seat; none
  // before and without a server.
  void offer_children(std::optional<std::vector<ServerPlayer>> children);
  // The players offered to choose who plays: the seat's children, named as child_player_name
  // names them, once the server told them, with who plays if no child of them; else players().
  std::vector<std::string> offered() const;
  // Who plays as offered: the child they play as ("Anna (3a)" for "Anna"), else their name.
  std::string player_offered() const;

  // Makes `player` the one who plays from now on, kept across starts; false, and nothing changed,
  // for a name nobody can have.
  bool choose(std::string_view player);

  // Adds a player to the record; who plays stays.
  PlayerChange add(std::string_view name);
  // Renames a player with their rounds; who plays keeps playing under the new name.
  PlayerChange rename(std::string_view player, std::string_view new_name);
  // Removes a player and all their rounds; when that was who plays, the first player left plays.
  PlayerChange remove(std::string_view player);
  // The name the last add or rename gave the player, as the record keeps it.
  const std::string& last_name_kept() const { return last_name_kept_; }
  // The name the player called `name` has now, after the renames since the game started.
  std::string name_now(std::string_view name) const;

  // Fired after who plays or the players changed.
  WEvent<> ChangedEvent;

 private:
  // Makes `player` the one who plays, kept across starts, without telling of it.
  bool keep_who_plays(std::string_view player);
  // Reads the players anew after a change and tells of it.
  void changed();
  void read_players();

  RoundRecorder& recorder_;
  std::vector<std::string> players_;
  std::optional<std::vector<ServerPlayer>> children_;
  std::string last_name_kept_;
  std::map<std::string, std::string, std::less<>> renamed_;  // old name to new
};

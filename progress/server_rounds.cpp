// SPDX-License-Identifier: GPL-3.0-or-later
// A round of the school server as a round of the record.
#include "server_rounds.h"

RoundRecord round_record_of(const StoredRound& stored, const std::string& player) {
  const ServerRound& round = stored.round;
  RoundRecord record;
  record.played_at = {round.utc_seconds, round.utc_offset_minutes};
  record.player = player;
  record.exercise = round.exercise;
  record.figure = round.figure;
  if (round.wrong && round.shown) record.words = WordTally{*round.wrong, *round.shown};
  record.grade = round.grade;
  record.duration_seconds = round.duration_seconds;
  record.round_id = round.id;
  return record;
}

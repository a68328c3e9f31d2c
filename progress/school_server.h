// SPDX-License-Identifier: GPL-3.0-or-later
// SchoolServer: the school server as the menu and the progress window see it: who may play at
// this seat, whose progress the login may see, the classes it looks after, what stops it now,
// and readers of the windows' own. Asked and told on the GUI thread alone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "problem_sentence.h"
#include "server_record.h"
#include "wevent.h"

class SchoolServer {
 public:
  virtual ~SchoolServer() = default;

  // Whether the server has told the login's rights and children; until it has, the lists below
  // are empty.
  virtual bool knows_children() const = 0;
  // The children who may play at this seat: those of the classes it is a seat of, by class and
  // name.
  virtual const std::vector<ServerPlayer>& children() const = 0;
  // The children whose progress the login may see: those of all its classes, the seat's and the
  // teacher's, by class and name.
  virtual const std::vector<ServerPlayer>& visible_children() const = 0;
  // The classes the login looks after as a teacher, sorted.
  virtual const std::vector<std::string>& teacher_classes() const = 0;

  // What stops the server now; none while it goes well.
  virtual std::optional<ServerProblem> problem() const = 0;
  // The same told in one sentence.
  std::optional<std::string> problem_sentence() const {
    const std::optional<ServerProblem> now = problem();
    if (!now) return std::nullopt;
    return std::string(::problem_sentence(*now));
  }

  // A reader with a connection of its own, for a window to read from a worker of its own; none
  // while the game's module for the server is not loaded.
  virtual std::unique_ptr<ServerReader> open_reader() = 0;

  // Fired on the GUI thread when the problem, the rights or the children change.
  WEvent<> ChangedEvent;
};

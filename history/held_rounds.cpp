// SPDX-License-Identifier: GPL-3.0-or-later
// The file of the rounds held beside the record: its lines, its appends and its taking-in.
#include "held_rounds.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>

#include "file_writing.h"

namespace fs = std::filesystem;

namespace {

// The first field of every line: the format's version.
constexpr std::string_view kFormat = "1";
// What stands for a text a round does not have.
constexpr std::string_view kNone = "\\N";
// The fields of a line: the format, the id, the time, the offset, the player, the exercise, the
// figure, the wrong entries and the words shown, the grade, the playing time.
constexpr std::size_t kFieldCount = 11;

std::string escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::optional<std::string> unescaped(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      text += field[i];
      continue;
    }
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\':
        text += '\\';
        break;
      case 't':
        text += '\t';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return text;
}

std::string number_or_empty(std::optional<int> number) {
  return number ? std::to_string(*number) : std::string();
}

// The whole field as a number; none when it is anything else.
template <class Number>
std::optional<Number> number_of(std::string_view field) {
  Number number{};
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
  if (error != std::errc() || end != field.data() + field.size() || field.empty()) {
    return std::nullopt;
  }
  return number;
}

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Makes sure the folder's entry of a file just made reaches the disk with the file.
void sync_folder_of(const fs::path& file) {
  const int folder = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

// Locks the open file against every other copy's append and taking-in; false when the file was
// removed before the lock was had (another copy took its rounds in), or locking failed.
bool lock_while_linked(int descriptor, struct stat& status) {
  while (::flock(descriptor, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return ::fstat(descriptor, &status) == 0 && status.st_nlink > 0 && S_ISREG(status.st_mode);
}

// Whether the file's last byte ends a line: a line torn by a crash is ended before the next is
// appended, so that only it is lost.
bool ends_with_line_end(int descriptor, off_t size) {
  char last = '\n';
  return size == 0 || (::pread(descriptor, &last, 1, size - 1) == 1 && last == '\n');
}

}  // namespace

fs::path held_rounds_file_of(const fs::path& record) {
  fs::path held = record;
  held += ".held";
  return held;
}

std::string held_round_line(const RoundRecord& round) {
  const std::array<std::string, kFieldCount> fields{
      std::string(kFormat),
      escaped(round.round_id),
      std::to_string(round.played_at.utc_seconds),
      std::to_string(round.played_at.utc_offset_minutes),
      escaped(round.player),
      escaped(round.exercise),
      std::to_string(round.figure),
      number_or_empty(round.words ? std::optional(round.words->wrong) : std::nullopt),
      number_or_empty(round.words ? std::optional(round.words->shown) : std::nullopt),
      round.grade ? escaped(*round.grade) : std::string(kNone),
      number_or_empty(round.duration_seconds),
  };
  std::string line;
  for (const std::string& field : fields) {
    if (!line.empty()) line += '\t';
    line += field;
  }
  return line + '\n';
}

std::optional<RoundRecord> held_round_of_line(std::string_view line) {
  const std::vector<std::string_view> fields = fields_of(line);
  if (fields.size() != kFieldCount || fields[0] != kFormat) return std::nullopt;
  RoundRecord round;
  const auto id = unescaped(fields[1]);
  const auto seconds = number_of<std::int64_t>(fields[2]);
  const auto offset = number_of<int>(fields[3]);
  auto player = unescaped(fields[4]);
  auto exercise = unescaped(fields[5]);
  const auto figure = number_of<int>(fields[6]);
  if (!id || !seconds || !offset || !player || !exercise || !figure) return std::nullopt;
  round.round_id = *id;
  round.played_at = {*seconds, *offset};
  round.player = std::move(*player);
  round.exercise = std::move(*exercise);
  round.figure = *figure;
  if (!fields[7].empty() || !fields[8].empty()) {
    const auto wrong = number_of<int>(fields[7]);
    const auto shown = number_of<int>(fields[8]);
    if (!wrong || !shown) return std::nullopt;
    round.words = WordTally{*wrong, *shown};
  }
  if (fields[9] != kNone) {
    round.grade = unescaped(fields[9]);
    if (!round.grade) return std::nullopt;
  }
  if (!fields[10].empty()) {
    round.duration_seconds = number_of<int>(fields[10]);
    if (!round.duration_seconds) return std::nullopt;
  }
  return round;
}

bool append_held_rounds(const fs::path& file, std::span<const RoundRecord> rounds) {
  std::string lines;
  for (const RoundRecord& round : rounds) lines += held_round_line(round);
  // A file taken in and removed between its opening and its lock is opened again, made anew.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int descriptor =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) return false;
    struct stat status {};
    if (!lock_while_linked(descriptor, status)) {
      ::close(descriptor);
      continue;
    }
    const std::string_view line_end =
        ends_with_line_end(descriptor, status.st_size) ? std::string_view() : "\n";
    bool appended =
        write_all(descriptor, std::string(line_end) + lines) && ::fsync(descriptor) == 0;
    if (appended && status.st_size == 0) sync_folder_of(file);
    appended = ::close(descriptor) == 0 && appended;
    return appended;
  }
  return false;
}

HeldRounds::HeldRounds(const fs::path& file) : file_(file) {
  descriptor_ = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor_ < 0) return;
  struct stat status {};
  if (!lock_while_linked(descriptor_, status)) {
    ::close(descriptor_);
    descriptor_ = -1;
    return;
  }
  std::string content;
  char buffer[65536];
  for (ssize_t n; (n = ::read(descriptor_, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  // Only whole lines count: the last, without its line end, was torn.
  for (std::size_t start = 0, end; (end = content.find('\n', start)) != std::string::npos;
       start = end + 1) {
    if (auto round = held_round_of_line(std::string_view(content).substr(start, end - start))) {
      rounds_.push_back(std::move(*round));
    }
  }
}

HeldRounds::~HeldRounds() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool HeldRounds::remove() {
  if (descriptor_ < 0) return true;
  return ::unlink(file_.c_str()) == 0 || errno == ENOENT;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file in Qt's ini format: read once, without ever waiting on it, kept in memory,
// and written back whole at each change.
#include "wsettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "ini_format.h"

namespace {

namespace fs = std::filesystem;

// The most a settings file may hold. The game's own keys, a zoom, a tempo and a player's short
// name, take well under a KiB; 64 KiB leaves room for comments and the keys of later versions
// and is read in an instant. A larger file counts as damaged, as does anything but a regular
// file: a pipe or a device could hold up the start, or never end.
constexpr std::size_t kMostSettingsBytes = 64 * 1024;

// Which file a name stood for when it was read or written, its size and its time of change:
// another copy's write shows as a different stamp.
struct FileStamp {
  dev_t device;
  ino_t inode;
  off_t size;
  std::int64_t changed_seconds;
  std::int64_t changed_nanoseconds;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp stamp_of(const struct stat& status) {
  return {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
          status.st_mtim.tv_nsec};
}

std::optional<FileStamp> stamp_of(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return stamp_of(status);
}

enum class FileState {
  sound,       // read, and its entries taken
  missing,     // nothing there yet
  unreadable,  // there, but it may not be read now: it is neither read nor replaced
  damaged,     // not a settings file of ours: set aside at the next change
};

struct FileContent {
  FileState state = FileState::missing;
  IniEntries entries;              // when sound
  std::optional<FileStamp> stamp;  // when there
};

// Closes a file descriptor when it goes out of scope.
struct OpenFile {
  explicit OpenFile(int opened) : descriptor(opened) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) ::close(descriptor);
  }
  const int descriptor;
};

FileState state_of_failed_open(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileState::missing;
    case ELOOP:      // a symbolic link that leads nowhere
    case ENXIO:      // a socket
    case ENODEV:     // a device without a driver
    case EOVERFLOW:  // a file far too large
      return FileState::damaged;
    default:
      return FileState::unreadable;
  }
}

// Up to `limit` bytes from the start of an open file; none when reading fails.
std::optional<std::string> read_at_most(int descriptor, std::size_t limit) {
  std::string bytes(limit, '\0');
  std::size_t length = 0;
  while (length < limit) {
    const ssize_t n = ::read(descriptor, bytes.data() + length, limit - length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    length += static_cast<std::size_t>(n);
  }
  bytes.resize(length);
  return bytes;
}

// Reads the file once: never waiting on it, only a regular file, only up to kMostSettingsBytes.
FileContent read_settings(const fs::path& file) {
  const OpenFile opened(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (opened.descriptor < 0) return {state_of_failed_open(errno), {}, stamp_of(file)};
  struct stat status {};
  if (::fstat(opened.descriptor, &status) != 0) return {FileState::unreadable, {}, stamp_of(file)};
  const FileStamp stamp = stamp_of(status);
  if (!S_ISREG(status.st_mode) ||
      static_cast<std::uintmax_t>(status.st_size) > kMostSettingsBytes) {
    return {FileState::damaged, {}, stamp};
  }
  // One byte more than may be there tells a file that grew, or claims a size it does not have.
  const std::optional<std::string> bytes = read_at_most(opened.descriptor, kMostSettingsBytes + 1);
  if (!bytes) return {FileState::unreadable, {}, stamp};
  if (bytes->size() > kMostSettingsBytes || !is_ini_text(*bytes)) {
    return {FileState::damaged, {}, stamp};
  }
  return {FileState::sound, ini_entries_of(*bytes), stamp};
}

// Replaces the file whole with the entries; its stamp, or none when that failed.
std::optional<FileStamp> write_settings(const fs::path& file, const IniEntries& entries) {
  QSaveFile out(QFile::decodeName(file.c_str()));
  if (!out.open(QIODevice::WriteOnly)) return std::nullopt;
  const std::string text = ini_text_of(entries);
  const auto size = static_cast<qint64>(text.size());
  struct stat status {};
  // The new file's stamp, taken before it replaces the old: it then stays as it is.
  if (out.write(text.data(), size) != size || !out.flush() || ::fstat(out.handle(), &status) != 0) {
    out.cancelWriting();
    return std::nullopt;
  }
  if (!out.commit()) return std::nullopt;
  return stamp_of(status);
}

struct Store {
  std::optional<fs::path> file;
  FileContent content;  // as the file was last read or written, or the entries in memory alone
};

Store& store() {
  static Store settings;
  return settings;
}

// What was just read of the file is now what the settings know of it. Unless it was sound, the
// entries known stay: a damaged or unreadable file gives nothing to replace them with.
void take(FileContent read) {
  FileContent& known = store().content;
  if (read.state == FileState::sound) known.entries = std::move(read.entries);
  known.state = read.state;
  known.stamp = read.stamp;
}

}  // namespace

void WSettings::use_file(std::optional<std::filesystem::path> file) {
  store() = Store{std::move(file), {}};
  if (store().file) take(read_settings(*store().file));
}

const std::optional<std::filesystem::path>& WSettings::file() {
  return store().file;
}

std::optional<std::string> WSettings::text(std::string_view key) {
  const IniEntries& entries = store().content.entries;
  const auto found = entries.find(key);
  if (found == entries.end()) return std::nullopt;
  return text_of_ini_value(found->second);
}

void WSettings::set_text(std::string_view key, std::string_view value) {
  Store& settings = store();
  // Another copy of the game may have written the file since: its keys are read first.
  if (settings.file && stamp_of(*settings.file) != settings.content.stamp) {
    take(read_settings(*settings.file));
  }
  IniEntries changed = settings.content.entries;
  changed[std::string(key)] = ini_value_of_text(value);
  if (!settings.file) {
    settings.content.entries = std::move(changed);
    return;
  }
  // What a file that cannot be read holds would be lost with it.
  if (settings.content.state == FileState::unreadable) return;
  if (settings.content.state == FileState::damaged) {
    std::error_code ignored;
    fs::path aside = *settings.file;
    fs::rename(*settings.file, aside += ".damaged", ignored);
  }
  if (const std::optional<FileStamp> stamp = write_settings(*settings.file, changed)) {
    settings.content = {FileState::sound, std::move(changed), stamp};
  }
}

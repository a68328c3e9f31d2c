// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the hand-off file as any content in any kind of file, read back by read_variant,
// which must return the regular file's first bytes (at most kMaxRead), none for the rest, and
// never block; and any variant text written by write_variant, which must read back the same.
// Input: one byte for the kind of file, then its content.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz_input.h"
#include "variant_hand_off.h"

namespace {

namespace fs = std::filesystem;

// One directory for the whole run, removed when it ends. Its owner is destroyed with the other
// statics at exit, so the removal never reads a path that is already gone.
class RunDirectory {
 public:
  RunDirectory() {
    std::string name = (fs::temp_directory_path() / "hand_off_fuzz_XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(name.data()) != nullptr);
    path_ = name;
  }
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;
  ~RunDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& directory() {
  static const RunDirectory made;
  return made.path();
}

void put(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

enum class Kind {
  regular,
  link_to_regular,
  pipe,
  link_to_pipe,
  directory,
  dangling_link,
  written,
  count
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const auto kind = static_cast<Kind>(input.number(0, static_cast<int>(Kind::count) - 1));
  const std::string_view content = input.rest();
  for (const auto& entry : fs::directory_iterator(directory())) fs::remove_all(entry.path());
  const fs::path file = directory() / "z.txt";
  const fs::path other = directory() / "other";
  const std::string first_bytes(content.substr(0, VariantHandOff::kMaxRead));

  VariantHandOff hand_off(file);
  switch (kind) {
    case Kind::regular:
      put(file, content);
      FUZZ_CHECK(hand_off.read_variant() == first_bytes);
      break;
    case Kind::link_to_regular:
      put(other, content);
      fs::create_symlink(other, file);
      FUZZ_CHECK(hand_off.read_variant() == first_bytes);
      break;
    case Kind::pipe:
      FUZZ_CHECK(::mkfifo(file.c_str(), 0600) == 0);
      FUZZ_CHECK(hand_off.read_variant() == std::nullopt);
      break;
    case Kind::link_to_pipe:
      FUZZ_CHECK(::mkfifo(other.c_str(), 0600) == 0);
      fs::create_symlink(other, file);
      FUZZ_CHECK(hand_off.read_variant() == std::nullopt);
      break;
    case Kind::directory:
      fs::create_directory(file);
      put(file / "inside", content);
      FUZZ_CHECK(hand_off.read_variant() == std::nullopt);
      break;
    case Kind::dangling_link:
      fs::create_symlink(other, file);
      FUZZ_CHECK(hand_off.read_variant() == std::nullopt);
      break;
    default:
      put(file, "1");
      hand_off.write_variant(content);
      FUZZ_CHECK(hand_off.read_variant() == first_bytes);
      FUZZ_CHECK(fs::file_size(file) == content.size());
      break;
  }
  return 0;
}

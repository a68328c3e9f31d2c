// SPDX-License-Identifier: GPL-3.0-or-later
// The driver that runs a fuzz target without libFuzzer (the GCC build): every input of the seed
// corpus, then a fixed number of inputs made from them by a small deterministic mutator. A failing
// input is saved, so that it can be run again on its own.
//   TARGET CORPUS_DIRECTORY [GENERATED_INPUTS [SEED]]   the corpus, then generated inputs
//   TARGET FILE...                                      just these inputs
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The input being run, for the signal handler.
const Bytes* current_input = nullptr;
constexpr char kFailureFile[] = "fuzz-failure.bin";
// A run longer than this is a hang.
constexpr unsigned kSecondsPerInput = 10;

void save_failing_input(int signal_number) {
  if (current_input) {
    const int file = ::open(kFailureFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
      [[maybe_unused]] const auto written =
          ::write(file, current_input->data(), current_input->size());
      ::close(file);
    }
    constexpr char kNote[] = "\nfuzz: the failing input is in fuzz-failure.bin\n";
    [[maybe_unused]] const auto written = ::write(2, kNote, sizeof kNote - 1);
  }
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void save_failing_input_on_any_crash() {
  for (const int signal_number : {SIGABRT, SIGALRM, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    ::signal(signal_number, save_failing_input);
  }
}

void run(const Bytes& input) {
  current_input = &input;
  ::alarm(kSecondsPerInput);
  LLVMFuzzerTestOneInput(input.data(), input.size());
  ::alarm(0);
  current_input = nullptr;
}

Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<Bytes> read_corpus(const fs::path& directory) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::ranges::sort(files);
  std::vector<Bytes> corpus;
  for (const fs::path& file : files) corpus.push_back(read_file(file));
  return corpus;
}

// splitmix64: the same numbers on every machine, unlike the standard distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // A number below `bound` (which must not be 0).
  std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

 private:
  std::uint64_t state_;
};

// Bytes and texts that tend to matter in the texts this program reads.
// clang-format off
constexpr std::array<std::uint8_t, 16> kInterestingBytes{
    0x00, 0xFF, 0x7F, 0x80, '\n', '\r', ' ', '\t', '0', '1', '2', '3', '6', '.', 'e', '-'};
constexpr std::array<std::string_view, 16> kTokens{
    "Tempo", "500", "8000", "0x1p4", "nan", "-inf", "1e309", "2.9", "0.5e4", "2,5",
    "auto", "hund", "schl\xc3\xbc" "ssel", "\xc3\xa4", "\xef\xbb\xbf", "\xed\xa0\x80"};
// clang-format on
constexpr std::size_t kMaxInputSize = 16 * 1024;

class Mutator {
 public:
  Mutator(const std::vector<Bytes>& corpus, std::uint64_t seed) : corpus_(corpus), random_(seed) {}

  // One to eight changes to a copy of a corpus input (or of the empty input).
  Bytes next() {
    Bytes input = corpus_.empty() ? Bytes{} : corpus_[random_.below(corpus_.size())];
    const std::size_t changes = 1 + random_.below(8);
    for (std::size_t i = 0; i < changes; ++i) change(input);
    if (input.size() > kMaxInputSize) input.resize(kMaxInputSize);
    return input;
  }

 private:
  void change(Bytes& input) {
    const std::size_t at = random_.below(input.size() + 1);
    switch (random_.below(9)) {
      case 0:
        if (at < input.size()) input[at] ^= static_cast<std::uint8_t>(1u << random_.below(8));
        break;
      case 1:
        if (at < input.size()) input[at] = static_cast<std::uint8_t>(random_.next());
        break;
      case 2:
        if (at < input.size())
          input[at] = kInterestingBytes[random_.below(kInterestingBytes.size())];
        break;
      case 3:
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                     static_cast<std::uint8_t>(random_.next()));
        break;
      case 4: {
        const std::size_t length = std::min(input.size() - at, 1 + random_.below(16));
        input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                    input.begin() + static_cast<std::ptrdiff_t>(at + length));
        break;
      }
      case 5: {  // repeat a piece, which also makes long inputs
        const std::size_t length = std::min(input.size() - at, 1 + random_.below(input.size() + 1));
        const Bytes piece(input.begin() + static_cast<std::ptrdiff_t>(at),
                          input.begin() + static_cast<std::ptrdiff_t>(at + length));
        for (std::size_t times = 1 + random_.below(4); times > 0; --times) {
          input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
        }
        break;
      }
      case 6: {
        const std::string_view token = kTokens[random_.below(kTokens.size())];
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
        break;
      }
      case 7: {  // the start of this input, the end of another
        if (corpus_.empty()) break;
        const Bytes& other = corpus_[random_.below(corpus_.size())];
        const std::size_t from = random_.below(other.size() + 1);
        input.resize(at);
        input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        break;
      }
      default:
        input.resize(at);
        break;
    }
  }

  const std::vector<Bytes>& corpus_;
  Random random_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIRECTORY [GENERATED_INPUTS [SEED]] | FILE...\n",
                 argv[0]);
    return 2;
  }
  save_failing_input_on_any_crash();
  const auto start = std::chrono::steady_clock::now();
  if (!fs::is_directory(argv[1])) {
    for (int i = 1; i < argc; ++i) run(read_file(argv[i]));
    std::printf("fuzz: %d inputs passed\n", argc - 1);
    return 0;
  }
  const std::vector<Bytes> corpus = read_corpus(argv[1]);
  const unsigned long generated = argc > 2 ? std::stoul(argv[2]) : 10000;
  const std::uint64_t seed = argc > 3 ? std::stoull(argv[3]) : 1;
  for (const Bytes& input : corpus) run(input);
  Mutator mutator(corpus, seed);
  for (unsigned long i = 0; i < generated; ++i) run(mutator.next());
  // Whole milliseconds: a target may have switched the locale, and with it the decimal point.
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  std::printf("fuzz: %zu corpus inputs and %lu generated inputs (seed %llu) passed in %lld ms\n",
              corpus.size(), generated, static_cast<unsigned long long>(seed),
              static_cast<long long>(milliseconds.count()));
  return 0;
}

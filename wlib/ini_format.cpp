// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing Qt's ini format.
#include "ini_format.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Strips the blanks of the set below from both ends; a text of only blanks gives an empty view, so
// callers can test `empty()` to skip a line.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// Qt's escapes of one character after a backslash, and the character each stands for.
// clang-format off
constexpr std::pair<char, char> kEscapes[] = {
    {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'v', '\v'},
    {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'},
};
// clang-format on

int digit_value(char c, int base) {
  // Letters count as 10 to 15 before the base is checked, so '9' or 'c' in base 8 give -1 just
  // like a character that is no digit at all.
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// Appends the character a code (as Qt keeps it, 16 bits) stands for, in UTF-8.
void append_utf8(std::string& text, std::uint32_t code) {
  // Only the low 16 bits are kept, so the result is one to three bytes; for example 0xE9 becomes
  // C3 A9, and 0x1F600 is cut to 0xF600.
  code &= 0xFFFF;
  if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // half a pair: no character
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Reads the escape after a backslash at `at` into `text`; where reading goes on.
std::size_t read_escape(std::string_view value, std::size_t at, std::string& text) {
  // A backslash at the very end adds nothing.
  if (at >= value.size()) return at;
  const char c = value[at++];
  for (const auto& [code, character] : kEscapes) {
    if (c == code) {
      text += character;
      return at;
    }
  }
  // An octal escape's first digit is `c` itself, already read, which is why the code below starts
  // from it: "\101" gives 65, 'A'. A hex escape starts from zero: "\x41" also gives 'A'.
  const int base = c == 'x' ? 16 : digit_value(c, 8) >= 0 ? 8 : 0;
  // Qt drops an escape it does not know, and "\x" without a digit.
  if (base == 0 || (base == 16 && (at >= value.size() || digit_value(value[at], 16) < 0))) {
    return at;
  }
  std::uint32_t code = base == 8 ? static_cast<std::uint32_t>(digit_value(c, 8)) : 0;
  for (; at < value.size() && digit_value(value[at], base) >= 0; ++at) {
    code = code * static_cast<std::uint32_t>(base) +
           static_cast<std::uint32_t>(digit_value(value[at], base));
  }
  append_utf8(text, code);
  return at;
}

}  // namespace

// Text that is not valid UTF-8 is refused first. Each line must then be blank, a [group], a
// comment, or key=value whose key does not begin with '=', '[', ';' or '#'. Empty input splits
// into one empty line, which passes.
bool is_ini_text(std::string_view bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(QByteArrayView(bytes.data(), bytes.size()));
  if (utf8.hasError()) return false;
  static const QRegularExpression line(
      QStringLiteral(R"(^\s*(\[[^\]]*\]|[^=\[;#][^=]*=.*|[;#].*)?\s*$)"));
  for (const QString& each : text.split('\n')) {
    if (!line.match(each).hasMatch()) return false;
  }
  return true;
}

IniEntries ini_entries_of(std::string_view text) {
  IniEntries entries;
  std::string group;
  while (!text.empty()) {
    // A last line without a newline runs to the end of the text; removing past the end is capped.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // The brackets are cut off as the first and last characters. "[General]" puts its keys at
      // the top level, without a prefix.
      group = line.substr(1, line.size() - 2);
      if (group == "General") group.clear();
      continue;
    }
    const std::size_t equals = line.find('=');
    std::string key(trimmed(line.substr(0, equals)));
    // Backslashes in a key name subkeys; they are stored with '/', so "[a]" with "b\c=1" gives
    // "a/b/c".
    std::ranges::replace(key, '\\', '/');
    // The value is stored as written, quotes and escapes kept. A later line with the same key
    // replaces the earlier one.
    entries[group.empty() ? key : group + "/" + key] =
        std::string(trimmed(line.substr(equals + 1)));
  }
  return entries;
}

// Keys without '/' are written first under "[General]", which is written only if such keys exist.
// Values are written as given.
std::string ini_text_of(const IniEntries& entries) {
  std::string text;
  for (const auto& [key, value] : entries) {
    if (key.find('/') != std::string::npos) continue;
    if (text.empty()) text = "[General]\n";
    text += key + "=" + value + "\n";
  }
  std::string_view group;
  for (const auto& [key, value] : entries) {
    const std::size_t slash = key.find('/');
    if (slash == std::string::npos) continue;
    // A header is written whenever the prefix differs from the one before, so a group's keys must
    // come one after another to share a header.
    if (std::string_view(key).substr(0, slash) != group) {
      group = std::string_view(key).substr(0, slash);
      text += (text.empty() ? "[" : "\n[") + std::string(group) + "]\n";
    }
    std::string rest = key.substr(slash + 1);
    std::ranges::replace(rest, '/', '\\');
    text += rest + "=" + value + "\n";
  }
  return text;
}

// Quotes are toggled and dropped, and escapes are read both inside and outside them. An unquoted
// ';' ends the value, and an unquoted ',' makes it a list, giving nullopt.
std::optional<std::string> text_of_ini_value(std::string_view value) {
  std::string text;
  std::size_t kept = 0;  // the text's length without the blanks that end it outside quotes
  bool quoted = false;
  for (std::size_t at = 0; at < value.size();) {
    const char c = value[at++];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\\') {
      at = read_escape(value, at, text);
    } else if (!quoted && c == ';') {
      break;  // a comment follows
    } else if (!quoted && c == ',') {
      return std::nullopt;  // a list
    } else {
      text += c;
      // Unquoted blanks stay in `text` but do not move `kept`, so `abc  ;x` gives "abc", while `"a
      // "` keeps its blank because the closing quote moves `kept`.
      if (!quoted && (c == ' ' || c == '\t')) continue;
    }
    kept = text.size();
  }
  text.resize(kept);
  // "@" begins a value of another type; a text that begins with "@" is written with "@@".
  if (text.starts_with("@@")) return text.substr(1);
  // "@x" without a closing ')' is kept as text.
  if (text.starts_with('@') && text.ends_with(')')) return std::nullopt;
  return text;
}

std::string ini_value_of_text(std::string_view text) {
  // A leading '@' is doubled, which text_of_ini_value undoes.
  std::string value = text.starts_with('@') ? "@" : "";
  bool needs_quotes = false;
  bool escape_hex_digit = false;  // a hex digit after a numeric escape would continue it
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    needs_quotes = needs_quotes || c == ';' || c == ',' || c == '=';
    // This digit is itself written as a hex escape, and `continue` leaves the flag set. So bytes
    // 0x01 and 'A' become "\x1\x41", and reading them back gives the same two characters.
    if (escape_hex_digit && digit_value(c, 16) >= 0) {
      value += "\\x" + QByteArray::number(byte, 16).toStdString();
      continue;
    }
    escape_hex_digit = false;
    const auto escape = std::ranges::find(kEscapes, c, &std::pair<char, char>::second);
    if (c == '\0') {
      value += "\\0";
      escape_hex_digit = true;
    } else if (escape != std::end(kEscapes) && c != '?' && c != '\'') {  // Qt writes those as such
      value += '\\';
      value += escape->first;
    } else if (byte < 0x20) {
      value += "\\x" + QByteArray::number(byte, 16).toStdString();
      escape_hex_digit = true;
    } else {
      value += c;
    }
  }
  // The check runs on the escaped value, so a leading or trailing space, or any ';', ',' or '=',
  // wraps the whole value in quotes.
  if (needs_quotes || value.starts_with(' ') || value.ends_with(' ')) value = '"' + value + '"';
  return value;
}

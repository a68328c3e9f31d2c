// SPDX-License-Identifier: GPL-3.0-or-later
// The owners of SQLite's connection, statement and transaction.
#include "sqlite_connection.h"

#include <cctype>
#include <cstring>
#include <limits>

// The SQL is passed with its byte length, so the view need not end in a NUL, and any text after
// the first statement is ignored because the tail pointer is null.
SqliteStatement::SqliteStatement(sqlite3* connection, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  result_ =
      sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  statement_.reset(statement);
  // SQL that is empty or holds only comments prepares to SQLITE_OK with no statement; turning that
  // into SQLITE_MISUSE makes result() report it, so a caller checking only result() never steps a
  // statement that does not exist.
  if (result_ == SQLITE_OK && !statement_) result_ = SQLITE_MISUSE;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_.get(), index, value);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the viewed buffer may end right after
  // the call, and the 64-bit length takes the view's size without narrowing it to int.
  sqlite3_bind_text64(statement_.get(), index, value.data(), value.size(), SQLITE_TRANSIENT,
                      SQLITE_UTF8);
  return *this;
}

SqliteStatement& SqliteStatement::bind_or_null(int index, const std::optional<int>& value) {
  // The int is widened to 64 bits and bound by the integer overload, so an empty optional is the
  // only way NULL is bound here.
  if (value) return bind(index, std::int64_t{*value});
  sqlite3_bind_null(statement_.get(), index);
  return *this;
}

SqliteStatement& SqliteStatement::bind_or_null(int index, const std::optional<std::string>& value) {
  // The string is bound through the text overload, which copies it, so the optional may go out of
  // scope before step().
  if (value) return bind(index, std::string_view(*value));
  sqlite3_bind_null(statement_.get(), index);
  return *this;
}

int SqliteStatement::step() {
  // On a failed preparation no handle exists; returning the preparation's code makes for_each_row
  // stop at once with that failure, just as it stops on an error from sqlite3_step.
  return statement_ ? sqlite3_step(statement_.get()) : result_;
}

void SqliteStatement::reset() {
  sqlite3_reset(statement_.get());
}

// sqlite3_column_int64 converts what the column holds, so NULL reads as 0 here; is_null is what
// tells NULL apart.
std::int64_t SqliteStatement::integer(int column) const {
  return sqlite3_column_int64(statement_.get(), column);
}

int SqliteStatement::small_integer(int column) const {
  const std::int64_t value = integer(column);
  // Figures are small; a value out of range comes from a file edited by hand.
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

std::string SqliteStatement::text(int column) const {
  // The text is fetched before its length, so the byte count is that of the UTF-8 form just made,
  // and no NUL ending is relied on.
  const auto* bytes = sqlite3_column_text(statement_.get(), column);
  const int length = sqlite3_column_bytes(statement_.get(), column);
  // A NULL column comes back as an empty string, indistinguishable from stored empty text without
  // is_null.
  if (bytes == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

bool SqliteStatement::is_null(int column) const {
  return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

namespace {

// The file's name as an SQLite URI: "file:" and the path with every byte but letters, digits,
// "/", "-", "." and "_" written as "%XX", so that nothing in the name reads as a query.
std::string uri_of(const std::filesystem::path& file) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  // The absolute path is used so the URI names the same file wherever the process stands. Each
  // byte is tested as unsigned, so bytes of 128 or more reach isalnum without a negative value.
  for (const char c : std::filesystem::absolute(file).string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '.' || c == '_') {
      uri += c;
    } else {
      uri += '%';
      // The high four bits pick the first hex digit and the low four the second: a space becomes
      // "%20", "?" becomes "%3F" and "%" itself becomes "%25".
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0x0f];
    }
  }
  return uri;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file, Access access) {
  sqlite3* connection = nullptr;
  switch (access) {
    case Access::read_write:
      result_ = sqlite3_open_v2(file.c_str(), &connection,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      break;
    case Access::read_only:
      result_ = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
      break;
    case Access::immutable:
      // The immutable parameter is read only from a URI, which is why this case alone builds one
      // and adds SQLITE_OPEN_URI.
      result_ = sqlite3_open_v2((uri_of(file) + "?immutable=1").c_str(), &connection,
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      break;
  }
  // SQLite hands out a connection even when opening fails, to carry the error message.
  connection_.reset(connection);
  // Extended codes are switched on only for a connection that opened, so every later code it gives
  // may carry extra bits above the basic eight; failed() masks them off with 0xff.
  if (result_ == SQLITE_OK) sqlite3_extended_result_codes(connection, 1);
}

std::string SqliteConnection::message_of(int result) const {
  sqlite3* connection = connection_.get();
  // sqlite3_errmsg speaks of the connection's latest result only, so when that is not `result` the
  // code's fixed text is used instead; a connection that never got a handle always takes this
  // path.
  if (connection == nullptr || sqlite3_extended_errcode(connection) != result) {
    return sqlite3_errstr(result);
  }
  std::string message = sqlite3_errmsg(connection);
  // SQLite records the operating system's error number for a failed system call, and its text is
  // appended, for example " (No space left on device)".
  if (const int system_error = sqlite3_system_errno(connection); system_error != 0) {
    message += std::string(" (") + std::strerror(system_error) + ")";
  }
  return message;
}

int SqliteConnection::execute(const char* sql) {
  // sqlite3_exec runs each statement in turn and stops at the first failure; its own error text is
  // not asked for, so message_of or failure() supplies the words.
  return sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
}

std::optional<std::int64_t> SqliteConnection::query_integer(const char* sql) {
  SqliteStatement statement = prepare(sql);
  // A preparation failure and an empty result both yield nullopt; only the first row's first
  // column is read, and the statement is finalized as it leaves scope.
  if (statement.result() != SQLITE_OK || statement.step() != SQLITE_ROW) return std::nullopt;
  return statement.integer(0);
}

WriteTransaction::WriteTransaction(SqliteConnection& connection)
    : connection_(connection), result_(connection.execute("BEGIN IMMEDIATE")) {}

WriteTransaction::~WriteTransaction() {
  // The destructor goes by whether a transaction is open, not by result_, so it also rolls back
  // after a COMMIT that failed and left the transaction open.
  if (connection_.in_transaction()) connection_.execute("ROLLBACK");
}

// A failed COMMIT may leave the transaction open; the destructor then rolls it back.
int WriteTransaction::commit() {
  return connection_.execute("COMMIT");
}

// A deferred BEGIN takes its snapshot of the file at the first read.
ReadTransaction::ReadTransaction(SqliteConnection& connection)
    : connection_(connection), result_(connection.execute("BEGIN")) {}

ReadTransaction::~ReadTransaction() {
  // The read transaction is closed only when its own BEGIN worked; COMMIT on a transaction that
  // wrote nothing just ends it and lets go of the file as it was read.
  if (result_ == SQLITE_OK && connection_.in_transaction()) connection_.execute("COMMIT");
}

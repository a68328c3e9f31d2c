// SPDX-License-Identifier: GPL-3.0-or-later
// Thin owners of an SQLite connection, a prepared statement and a write transaction, so that
// nothing of SQLite's C interface is released by hand.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A failure of SQLite: its result code (basic or extended) and what SQLite said of it.
struct SqliteFailure {
  int code = SQLITE_OK;  // SQLITE_OK: nothing failed
  std::string message;
};

class SqliteStatement {
 public:
  // Prepares one statement; result() tells whether that worked.
  SqliteStatement(sqlite3* connection, std::string_view sql);

  // SQLITE_OK after a successful preparation, else SQLite's error code.
  int result() const { return result_; }

  // Binds parameter `index` (counted from 1).
  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bind(int index, std::string_view value);
  // Binds the value, or NULL for none.
  SqliteStatement& bind_or_null(int index, const std::optional<int>& value);
  SqliteStatement& bind_or_null(int index, const std::optional<std::string>& value);

  // The next row: SQLITE_ROW, SQLITE_DONE at the end, else SQLite's error code.
  int step();

  // Makes the statement ready to run again; the bindings stay.
  void reset();

  // The value of column `column` (counted from 0) of the current row; small_integer clamps it
  // to the range of int.
  std::int64_t integer(int column) const;
  int small_integer(int column) const;
  std::string text(int column) const;
  bool is_null(int column) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
  int result_ = SQLITE_OK;
};

// Steps through the statement's rows, handing each to `take`; SQLITE_DONE at the end, else the
// failure.
template <class Take>
int for_each_row(SqliteStatement& statement, Take take) {
  int result = statement.step();
  for (; result == SQLITE_ROW; result = statement.step()) take(statement);
  return result;
}

class SqliteConnection {
 public:
  // How a file is opened.
  enum class Access {
    read_write,  // made when missing
    read_only,   // never written, nor made; SQLite's locks and, for a write-ahead-logged file,
                 // its log and index beside it are used, and made when missing
    immutable,   // read as an unchanging file: no lock taken, nothing beside it made or read
  };

  // Opens (or, to read and write, creates) the database file; result() tells whether that
  // worked. SQLite reads the file itself only when it is first used.
  explicit SqliteConnection(const std::filesystem::path& file, Access access = Access::read_write);

  // SQLITE_OK after a successful opening, else SQLite's error code.
  int result() const { return result_; }

  // Runs one or more statements that return no rows needed here; SQLite's result code.
  int execute(const char* sql);

  // Prepares one statement on this connection.
  SqliteStatement prepare(std::string_view sql) { return SqliteStatement(connection_.get(), sql); }

  // The single value of a query that yields one integer, or none on an error or no row.
  std::optional<std::int64_t> query_integer(const char* sql);

  // Whether a transaction is open on this connection.
  bool in_transaction() const { return sqlite3_get_autocommit(connection_.get()) == 0; }

  // How many rows the last INSERT, UPDATE or DELETE changed.
  int changes() const { return sqlite3_changes(connection_.get()); }

  // The extended code of the last error on this connection.
  int last_error() const { return sqlite3_extended_errcode(connection_.get()); }

  // SQLite's own message of the failure `result` just met on this connection, with the system's
  // message where a system call failed under it; SQLite's general text for the code when the
  // connection has met another result since.
  std::string message_of(int result) const;

  // The failure `result` just met on this connection, with its message.
  SqliteFailure failure(int result) const { return {result, message_of(result)}; }

  // SQLite's own handle, for what this class does not wrap.
  sqlite3* handle() const { return connection_.get(); }

 private:
  struct Closer {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
  };
  std::unique_ptr<sqlite3, Closer> connection_;
  int result_ = SQLITE_OK;
};

// A write transaction begun at once (BEGIN IMMEDIATE), so that waiting for another writer
// happens here, under the busy timeout, rather than halfway through. Rolled back unless
// committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(SqliteConnection& connection);
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  ~WriteTransaction();

  // SQLITE_OK when the transaction was begun, else SQLite's error code.
  int result() const { return result_; }

  // Commits; SQLite's result code. After a failure the transaction is rolled back.
  int commit();

 private:
  SqliteConnection& connection_;
  int result_;
};

// A read transaction: every query made while it lives reads the file as it stood at the first
// of them, whatever another copy of the game writes meanwhile. Ended when it goes.
class ReadTransaction {
 public:
  explicit ReadTransaction(SqliteConnection& connection);
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;
  ~ReadTransaction();

  // SQLITE_OK when the transaction was begun, else SQLite's error code.
  int result() const { return result_; }

 private:
  SqliteConnection& connection_;
  int result_;
};

// Whether an SQLite result code (basic or extended) is a failure.
inline bool failed(int result) {
  const int basic = result & 0xff;
  return basic != SQLITE_OK && basic != SQLITE_ROW && basic != SQLITE_DONE;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of schema.sql as an admin applies it with psql, and of the version the module reads.
#include <gtest/gtest.h>

#include <sstream>

#include "server_reader.h"
#include "server_schema.h"
#include "server_test_support.h"

namespace {

using SchemaTest = ClassroomTest;

// The database's schema as pg_dump writes it, without the random key it guards its output
// with; and the cluster's roles of the game with their members.
std::string schema_dump(const TestServer& server, std::string_view database) {
  const ProgramResult dump = server.run_tool("pg_dump", database, {"--schema-only"});
  EXPECT_EQ(dump.status, 0) << dump.output;
  std::istringstream lines(dump.output);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("\\restrict", 0) != 0 && line.rfind("\\unrestrict", 0) != 0) kept += line + "\n";
  }
  const ProgramResult roles = server.run_tool(
      "psql", database,
      {"-X", "-A", "-t", "-c",
       "SELECT r.rolname, r.rolcanlogin, m.rolname FROM pg_roles r"
       " LEFT JOIN pg_auth_members a ON a.roleid = r.oid LEFT JOIN pg_roles m ON m.oid = a.member"
       " WHERE r.rolname LIKE 'denkfalke%' ORDER BY 1, 3"});
  return kept + roles.output;
}

std::optional<ServerProblem> problem_of_checking(const std::string& connection) {
  PgServerReader reader(connection);
  const std::optional<ServerFailure> failure = reader.check();
  return failure ? std::optional(failure->problem) : std::nullopt;
}

}  // namespace

TEST_F(SchemaTest, AppliesOnAnEmptyDatabaseAndASecondTimeWithoutChange) {
  const std::string fresh = empty_database();
  const ProgramResult first = server().apply_schema(fresh);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(first.output, "");
  const std::string after_first = schema_dump(server(), fresh);
  EXPECT_NE(after_first.find("CREATE TABLE denkfalke.played_rounds"), std::string::npos);

  const ProgramResult second = server().apply_schema(fresh);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(second.output, "");
  EXPECT_EQ(schema_dump(server(), fresh), after_first);
}

TEST_F(SchemaTest, ItsVersionIsTheModules) {
  EXPECT_EQ(admin().value("SELECT denkfalke.schema_version()"), std::to_string(kSchemaVersion));
  EXPECT_EQ(problem_of_checking(connection(kSeat3a)), std::nullopt);
  EXPECT_EQ(problem_of_checking(connection(kTeacher3a)), std::nullopt);
}

TEST_F(SchemaTest, AServerSchemaOlderNewerOrMissingIsToldAsSuch) {
  struct Case {
    std::string_view what;
    std::string change;
    ServerProblem problem;
  };
  const auto version_made = [](int version) {
    return "CREATE OR REPLACE FUNCTION denkfalke.schema_version() RETURNS integer"
           " LANGUAGE sql IMMUTABLE AS 'SELECT " +
           std::to_string(version) + "'";
  };
  const Case cases[] = {
      {"older", version_made(kSchemaVersion - 1), ServerProblem::schema_older},
      {"newer", version_made(kSchemaVersion + 1), ServerProblem::schema_newer},
      {"no version", "DROP FUNCTION denkfalke.schema_version()", ServerProblem::schema_missing},
      {"no schema", "DROP SCHEMA denkfalke CASCADE", ServerProblem::schema_missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string classroom = another_classroom();
    ASSERT_TRUE(SqlClient(connection(kTestAdmin, classroom)).run(c.change).ok);
    EXPECT_EQ(problem_of_checking(connection(kSeat3a, classroom)), c.problem);
  }
}

TEST_F(SchemaTest, ApplyingItToANewerSchemaChangesNothing) {
  ASSERT_TRUE(admin()
                  .run("CREATE OR REPLACE FUNCTION denkfalke.schema_version() RETURNS integer"
                       " LANGUAGE sql IMMUTABLE AS 'SELECT 2'")
                  .ok);
  const ProgramResult applied = server().apply_schema(database);
  EXPECT_NE(applied.status, 0);
  EXPECT_NE(applied.output.find("newer"), std::string::npos) << applied.output;
  EXPECT_EQ(admin().value("SELECT denkfalke.schema_version()"), "2");
}

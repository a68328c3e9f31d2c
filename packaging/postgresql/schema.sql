-- SPDX-License-Identifier: GPL-3.0-or-later
-- The school server's side of Denkfalke 07's progress record: classes, children, the logins of
-- seats and teachers, and every round played at any seat. Apply it as the database's owner:
--   psql -v ON_ERROR_STOP=1 -d DATABASE -f schema.sql
-- Applying it again changes nothing. The game reads denkfalke.schema_version() and tells when
-- the server's version is older or newer than its own.
--
-- Who may do what is the server's business, kept by grants and row-level security:
--   denkfalke_seat     adds rounds, and reads the players and rounds of the classes it is allowed;
--                      it can neither change nor delete a round
--   denkfalke_teacher  reads the rounds of their classes, and adds, renames and removes their
--                      children
-- The owner of the tables (the admin who applied this file) sees and changes everything.

\set ON_ERROR_STOP on
-- Only warnings and errors: neither each command's tag nor "already exists, skipping" on a
-- second apply is news.
\set QUIET on
SET client_min_messages = warning;
BEGIN;

-- A server whose schema is newer than this file's is left as it is: applying an older file
-- would take back what the newer one made.
DO $$
BEGIN
  -- The function is called only once it is known to exist.
  IF to_regprocedure('denkfalke.schema_version()') IS NOT NULL THEN
    IF denkfalke.schema_version() > 1 THEN
      RAISE EXCEPTION 'this database has version % of the schema, newer than this file''s 1',
        denkfalke.schema_version()
        USING HINT = 'Apply the schema.sql of the newer version of the game.';
    END IF;
  END IF;
END
$$;

-- Group roles, cluster-wide; logins become members of them through allow_seat and allow_teacher.
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'denkfalke_seat') THEN
    CREATE ROLE denkfalke_seat NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'denkfalke_teacher') THEN
    CREATE ROLE denkfalke_teacher NOLOGIN;
  END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS denkfalke;
REVOKE ALL ON SCHEMA denkfalke FROM PUBLIC;
GRANT USAGE ON SCHEMA denkfalke TO denkfalke_seat, denkfalke_teacher;

-- The version of this file; a later file that changes the tables raises it.
CREATE OR REPLACE FUNCTION denkfalke.schema_version() RETURNS integer
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS 'SELECT 1';

CREATE TABLE IF NOT EXISTS denkfalke.classes (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  name text NOT NULL UNIQUE CHECK (name <> '' AND name = btrim(name))
);

CREATE TABLE IF NOT EXISTS denkfalke.players (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  class_id bigint NOT NULL REFERENCES denkfalke.classes ON DELETE CASCADE,
  name text NOT NULL CHECK (name <> '' AND name = btrim(name)),
  UNIQUE (class_id, name)
);

-- Which login may do what for which class: 'seat' plays, 'teacher' looks after the class.
CREATE TABLE IF NOT EXISTS denkfalke.logins (
  login text NOT NULL,
  class_id bigint NOT NULL REFERENCES denkfalke.classes ON DELETE CASCADE,
  kind text NOT NULL CHECK (kind IN ('seat', 'teacher')),
  PRIMARY KEY (login, class_id, kind)
);

-- Every round as a seat sent it. round_id is made at the seat, so that a round sent twice is
-- kept once; row_id tells the order the rounds arrived in. A child's removal takes their rounds.
CREATE TABLE IF NOT EXISTS denkfalke.played_rounds (
  row_id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  round_id uuid NOT NULL UNIQUE,
  player_id bigint NOT NULL REFERENCES denkfalke.players ON DELETE CASCADE,
  played_at timestamptz NOT NULL,
  utc_offset_minutes integer NOT NULL CHECK (utc_offset_minutes BETWEEN -1080 AND 1080),
  exercise text NOT NULL CHECK (exercise <> ''),
  figure integer NOT NULL CHECK (figure >= 0),
  wrong integer CHECK (wrong >= 0),
  shown integer CHECK (shown >= 0),
  grade text,
  duration_seconds integer CHECK (duration_seconds >= 0),
  seat text NOT NULL DEFAULT current_user,
  received_at timestamptz NOT NULL DEFAULT now()
);

-- A child's rounds newest first, and this week's rounds of a class's children.
CREATE INDEX IF NOT EXISTS played_rounds_by_player_time
  ON denkfalke.played_rounds (player_id, played_at, row_id);
-- The last round of each child and exercise, found without reading the child's other rounds.
CREATE INDEX IF NOT EXISTS played_rounds_by_player_exercise_time
  ON denkfalke.played_rounds (player_id, exercise, played_at, row_id);

ALTER TABLE denkfalke.classes ENABLE ROW LEVEL SECURITY;
ALTER TABLE denkfalke.players ENABLE ROW LEVEL SECURITY;
ALTER TABLE denkfalke.logins ENABLE ROW LEVEL SECURITY;
ALTER TABLE denkfalke.played_rounds ENABLE ROW LEVEL SECURITY;

-- The classes of the login's rights: of one kind ('seat' or 'teacher'), or of any kind. It
-- reads the login's own rows of denkfalke.logins, as the policy below lets it.
CREATE OR REPLACE FUNCTION denkfalke.login_classes(kind text DEFAULT NULL) RETURNS SETOF bigint
  LANGUAGE sql STABLE
  AS $$
    SELECT l.class_id FROM denkfalke.logins l
      WHERE l.login = current_user AND (login_classes.kind IS NULL OR l.kind = login_classes.kind)
  $$;

-- Each login sees its own rights, and through them its classes, their children and rounds.
DROP POLICY IF EXISTS own_rights ON denkfalke.logins;
CREATE POLICY own_rights ON denkfalke.logins FOR SELECT
  TO denkfalke_seat, denkfalke_teacher
  USING (login = current_user);

DROP POLICY IF EXISTS allowed_classes ON denkfalke.classes;
CREATE POLICY allowed_classes ON denkfalke.classes FOR SELECT
  TO denkfalke_seat, denkfalke_teacher
  USING (id IN (SELECT denkfalke.login_classes()));

DROP POLICY IF EXISTS players_of_allowed_classes ON denkfalke.players;
CREATE POLICY players_of_allowed_classes ON denkfalke.players FOR SELECT
  TO denkfalke_seat, denkfalke_teacher
  USING (class_id IN (SELECT denkfalke.login_classes()));

DROP POLICY IF EXISTS teacher_adds_players ON denkfalke.players;
CREATE POLICY teacher_adds_players ON denkfalke.players FOR INSERT
  TO denkfalke_teacher
  WITH CHECK (class_id IN (SELECT denkfalke.login_classes('teacher')));

DROP POLICY IF EXISTS teacher_renames_players ON denkfalke.players;
CREATE POLICY teacher_renames_players ON denkfalke.players FOR UPDATE
  TO denkfalke_teacher
  USING (class_id IN (SELECT denkfalke.login_classes('teacher')))
  WITH CHECK (class_id IN (SELECT denkfalke.login_classes('teacher')));

DROP POLICY IF EXISTS teacher_removes_players ON denkfalke.players;
CREATE POLICY teacher_removes_players ON denkfalke.players FOR DELETE
  TO denkfalke_teacher
  USING (class_id IN (SELECT denkfalke.login_classes('teacher')));

-- The players subquery is itself limited to the login's classes.
DROP POLICY IF EXISTS rounds_of_allowed_players ON denkfalke.played_rounds;
CREATE POLICY rounds_of_allowed_players ON denkfalke.played_rounds FOR SELECT
  TO denkfalke_seat, denkfalke_teacher
  USING (player_id IN (SELECT id FROM denkfalke.players));

-- A seat adds rounds under its own name, for the children of the classes it plays for.
DROP POLICY IF EXISTS seat_adds_rounds ON denkfalke.played_rounds;
CREATE POLICY seat_adds_rounds ON denkfalke.played_rounds FOR INSERT
  TO denkfalke_seat
  WITH CHECK (seat = current_user
              AND player_id IN (SELECT p.id FROM denkfalke.players p
                                WHERE p.class_id IN (SELECT denkfalke.login_classes('seat'))));

REVOKE ALL ON ALL TABLES IN SCHEMA denkfalke FROM PUBLIC;
GRANT SELECT ON denkfalke.classes, denkfalke.players, denkfalke.logins, denkfalke.played_rounds
  TO denkfalke_seat, denkfalke_teacher;
GRANT INSERT ON denkfalke.played_rounds TO denkfalke_seat;
GRANT INSERT, DELETE ON denkfalke.players TO denkfalke_teacher;
GRANT UPDATE (name) ON denkfalke.players TO denkfalke_teacher;

-- What a teacher reads: the rounds of their classes, as the rows of the tables allow.
CREATE OR REPLACE VIEW denkfalke.rounds WITH (security_invoker = true) AS
  SELECT r.played_at, c.name AS class, p.name AS player, r.exercise, r.figure, r.grade, r.seat
  FROM denkfalke.played_rounds r
  JOIN denkfalke.players p ON p.id = r.player_id
  JOIN denkfalke.classes c ON c.id = p.class_id;
REVOKE ALL ON denkfalke.rounds FROM PUBLIC;
GRANT SELECT ON denkfalke.rounds TO denkfalke_teacher;

-- The admin's functions. They run with the caller's rights: an admin may do everything, a
-- teacher what the rows allow for their classes.

-- Adds a class; a class already there stays as it is.
CREATE OR REPLACE FUNCTION denkfalke.add_class(class text) RETURNS void
  LANGUAGE plpgsql
  AS $$
BEGIN
  INSERT INTO denkfalke.classes (name) VALUES (btrim(add_class.class))
    ON CONFLICT (name) DO NOTHING;
END
$$;

-- The id of a class the caller may see; an error names the class that is not there.
CREATE OR REPLACE FUNCTION denkfalke.class_id(class text) RETURNS bigint
  LANGUAGE plpgsql STABLE
  AS $$
DECLARE
  found bigint;
BEGIN
  SELECT c.id INTO found FROM denkfalke.classes c WHERE c.name = btrim(class_id.class);
  IF found IS NULL THEN
    RAISE EXCEPTION 'there is no class "%" for this login', class_id.class
      USING ERRCODE = 'insufficient_privilege',
            HINT = 'An admin adds it with denkfalke.add_class and allows logins to it.';
  END IF;
  RETURN found;
END
$$;

-- Adds a child to a class; a child already there stays as it is.
CREATE OR REPLACE FUNCTION denkfalke.add_player(class text, player text) RETURNS void
  LANGUAGE plpgsql
  AS $$
BEGIN
  INSERT INTO denkfalke.players (class_id, name)
    VALUES (denkfalke.class_id(add_player.class), btrim(add_player.player))
    ON CONFLICT (class_id, name) DO NOTHING;
END
$$;

-- Renames a child of a class; their rounds stay theirs.
CREATE OR REPLACE FUNCTION denkfalke.rename_player(class text, player text, new_name text)
  RETURNS void
  LANGUAGE plpgsql
  AS $$
BEGIN
  UPDATE denkfalke.players SET name = btrim(rename_player.new_name)
    WHERE class_id = denkfalke.class_id(rename_player.class)
      AND name = btrim(rename_player.player);
  IF NOT FOUND THEN
    RAISE EXCEPTION 'there is no child "%" in class "%" that this login may rename',
      rename_player.player, rename_player.class
      USING ERRCODE = 'no_data_found';
  END IF;
END
$$;

-- Removes a child of a class, with all their rounds.
CREATE OR REPLACE FUNCTION denkfalke.remove_player(class text, player text) RETURNS void
  LANGUAGE plpgsql
  AS $$
BEGIN
  DELETE FROM denkfalke.players
    WHERE class_id = denkfalke.class_id(remove_player.class)
      AND name = btrim(remove_player.player);
  IF NOT FOUND THEN
    RAISE EXCEPTION 'there is no child "%" in class "%" that this login may remove',
      remove_player.player, remove_player.class
      USING ERRCODE = 'no_data_found';
  END IF;
END
$$;

-- Gives an existing login a right for a class, and its group role.
CREATE OR REPLACE FUNCTION denkfalke.allow(login text, class text, kind text) RETURNS void
  LANGUAGE plpgsql
  AS $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = allow.login) THEN
    RAISE EXCEPTION 'there is no login "%"', allow.login
      USING ERRCODE = 'undefined_object',
            HINT = 'Make it first: CREATE ROLE name LOGIN PASSWORD ''...''';
  END IF;
  EXECUTE format('GRANT %I TO %I', 'denkfalke_' || allow.kind, allow.login);
  INSERT INTO denkfalke.logins (login, class_id, kind)
    VALUES (allow.login, denkfalke.class_id(allow.class), allow.kind)
    ON CONFLICT DO NOTHING;
END
$$;

-- Lets a seat's login play for the children of a class.
CREATE OR REPLACE FUNCTION denkfalke.allow_seat(login text, class text) RETURNS void
  LANGUAGE sql
  AS $$ SELECT denkfalke.allow(allow_seat.login, allow_seat.class, 'seat') $$;

-- Lets a teacher's login look after a class.
CREATE OR REPLACE FUNCTION denkfalke.allow_teacher(login text, class text) RETURNS void
  LANGUAGE sql
  AS $$ SELECT denkfalke.allow(allow_teacher.login, allow_teacher.class, 'teacher') $$;

-- Takes a login's rights for a class away; a login left without a class of a kind leaves that
-- kind's group role too.
CREATE OR REPLACE FUNCTION denkfalke.disallow(login text, class text) RETURNS void
  LANGUAGE plpgsql
  AS $$
DECLARE
  right_kind text;
BEGIN
  DELETE FROM denkfalke.logins l
    WHERE l.login = disallow.login AND l.class_id = denkfalke.class_id(disallow.class);
  FOREACH right_kind IN ARRAY ARRAY['seat', 'teacher'] LOOP
    IF NOT EXISTS (SELECT FROM denkfalke.logins l
                   WHERE l.login = disallow.login AND l.kind = right_kind)
       AND pg_has_role(disallow.login, 'denkfalke_' || right_kind, 'MEMBER') THEN
      EXECUTE format('REVOKE %I FROM %I', 'denkfalke_' || right_kind, disallow.login);
    END IF;
  END LOOP;
END
$$;

-- Adds a round sent by a seat; a round already there (sent before) stays as it is. The class
-- must be one of the login's, and the child one of the class's.
CREATE OR REPLACE FUNCTION denkfalke.add_round(round_id uuid, utc_seconds bigint,
                                               utc_offset_minutes integer, class text,
                                               player text, exercise text, figure integer,
                                               wrong integer, shown integer, grade text,
                                               duration_seconds integer)
  RETURNS void
  LANGUAGE plpgsql
  AS $$
DECLARE
  child bigint;
BEGIN
  SELECT p.id INTO child FROM denkfalke.players p
    WHERE p.class_id = denkfalke.class_id(add_round.class) AND p.name = add_round.player;
  IF child IS NULL THEN
    RAISE EXCEPTION 'there is no child "%" in class "%"', add_round.player, add_round.class
      USING ERRCODE = 'no_data_found';
  END IF;
  INSERT INTO denkfalke.played_rounds
      (round_id, player_id, played_at, utc_offset_minutes, exercise, figure, wrong, shown,
       grade, duration_seconds)
    VALUES (add_round.round_id, child, to_timestamp(add_round.utc_seconds),
            add_round.utc_offset_minutes, add_round.exercise, add_round.figure, add_round.wrong,
            add_round.shown, add_round.grade, add_round.duration_seconds)
    ON CONFLICT ON CONSTRAINT played_rounds_round_id_key DO NOTHING;
END
$$;

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA denkfalke FROM PUBLIC;
GRANT EXECUTE ON FUNCTION denkfalke.schema_version() TO denkfalke_seat, denkfalke_teacher;
GRANT EXECUTE ON FUNCTION denkfalke.login_classes(text) TO denkfalke_seat, denkfalke_teacher;
GRANT EXECUTE ON FUNCTION denkfalke.class_id(text) TO denkfalke_seat, denkfalke_teacher;
GRANT EXECUTE ON FUNCTION denkfalke.add_round(uuid, bigint, integer, text, text, text, integer,
                                              integer, integer, text, integer)
  TO denkfalke_seat;
GRANT EXECUTE ON FUNCTION denkfalke.add_player(text, text),
                          denkfalke.rename_player(text, text, text),
                          denkfalke.remove_player(text, text)
  TO denkfalke_teacher;

COMMIT;

-- saving.db as a new player starts it: every save table with its row of id 1 (one row per pet in save_pets).
-- The game only updates or replaces these rows; it never creates tables.

-- Stage progress: highest stage reached, an unused column, losses in a row (0, 1, 2).
CREATE TABLE save_cur_stage (
  id INTEGER PRIMARY KEY,
  top_stage INTEGER NOT NULL DEFAULT 1,
  cur_stage INTEGER NOT NULL DEFAULT 0,
  fail_state INTEGER NOT NULL DEFAULT 0
);
INSERT INTO save_cur_stage VALUES (1, 1, 0, 0);

-- One row per opening pet: id, kind, colour, level (0 = not owned). Rat, ox and tiger come with the game.
CREATE TABLE save_pets (
  id INTEGER PRIMARY KEY,
  kind INTEGER NOT NULL,
  color INTEGER NOT NULL,
  level INTEGER NOT NULL DEFAULT 0
);
INSERT INTO save_pets VALUES
  (1, 1, 1, 1), (2, 2, 2, 1), (3, 3, 3, 1), (4, 4, 4, 0), (5, 5, 5, 0), (6, 6, 1, 0),
  (7, 7, 2, 0), (8, 8, 3, 0), (9, 9, 4, 0), (10, 10, 5, 0), (11, 11, 1, 0), (12, 12, 2, 0);

-- The pets taken into the next stage, joined by ",".
CREATE TABLE save_cur_pets (
  id INTEGER PRIMARY KEY,
  pets TEXT NOT NULL DEFAULT ''
);
INSERT INTO save_cur_pets VALUES (1, '1,2,3');

-- The player's purse and calendar; times are seconds since 1970 (set at the first launch).
CREATE TABLE save_user_info (
  id INTEGER PRIMARY KEY,
  diamond INTEGER NOT NULL DEFAULT 0,
  food INTEGER NOT NULL DEFAULT 0,
  strength INTEGER NOT NULL DEFAULT 0,
  rune_stone INTEGER NOT NULL DEFAULT 0,
  key INTEGER NOT NULL DEFAULT 0,
  first_play INTEGER NOT NULL DEFAULT 1,
  first_play_time INTEGER NOT NULL DEFAULT 0,
  last_login_in INTEGER NOT NULL DEFAULT 0,
  strength_last_save_time INTEGER NOT NULL DEFAULT 0
);
INSERT INTO save_user_info VALUES (1, 50, 500, 30, 0, 2, 1, 0, 0, 0);

-- Prop counts by index (reorder, brush, bomb), joined by ",".
CREATE TABLE save_prop (
  id INTEGER PRIMARY KEY,
  prop TEXT NOT NULL DEFAULT ''
);
INSERT INTO save_prop VALUES (1, '3,3,3');

-- Whether a red package was ever opened, and the sound switch (1 = muted).
CREATE TABLE save_state (
  id INTEGER PRIMARY KEY,
  ever_get_red_package INTEGER NOT NULL DEFAULT 0,
  is_mute INTEGER NOT NULL DEFAULT 0
);
INSERT INTO save_state VALUES (1, 0, 0);

-- The player's ranking: opened once a name is entered, the name, the day of the last overtaking reward.
CREATE TABLE save_my_ranking (
  id INTEGER PRIMARY KEY,
  already_open_ranking INTEGER NOT NULL DEFAULT 0,
  my_name TEXT NOT NULL DEFAULT '',
  days_over_opponent INTEGER NOT NULL DEFAULT 0
);
INSERT INTO save_my_ranking VALUES (1, 0, '', 0);

-- The opponent: its ranking row, the day it has advanced to, its stage and pet percentage.
CREATE TABLE save_opponent_ranking (
  id INTEGER PRIMARY KEY,
  rank_id INTEGER NOT NULL DEFAULT 0,
  last_days INTEGER NOT NULL DEFAULT 0,
  last_stage INTEGER NOT NULL DEFAULT 0,
  last_own_pet_percent INTEGER NOT NULL DEFAULT 0
);
INSERT INTO save_opponent_ranking VALUES (1, 0, 0, 0, 0);

-- Finished guides joined by ",", and whether guides run at all.
CREATE TABLE save_guide (
  id INTEGER PRIMARY KEY,
  finished TEXT NOT NULL DEFAULT '',
  enabled INTEGER NOT NULL DEFAULT 1
);
INSERT INTO save_guide VALUES (1, '', 1);

-- Stages of stage.db: one stages_config row per stage (row s - 1 is stage s) and one stage%d_stars
-- table per stage with its opening board. Replace this file to change the campaign; keep
-- system.stage_amount in config.sql equal to the number of stages.
--
-- stages_config: target_list holds (piece type, colour, count) triples; directions are fall
-- directions used in turn (0 up, 1 down, 2 left, 3 right); rewards are food, diamonds, keys.
-- Opening boards: eight rows, the first being the top row of the board; each cell is "type,colour"
-- (colour 0 on a normal star, ball or vine means a random colour). Every board keeps one pair of
-- touching stars of one fixed colour so that the first move is always legal.

CREATE TABLE stages_config (
  id INTEGER PRIMARY KEY,
  target_kind INTEGER NOT NULL,
  target_score INTEGER NOT NULL,
  target_list TEXT NOT NULL DEFAULT '',
  step_limit INTEGER NOT NULL,
  directions TEXT NOT NULL DEFAULT '1',
  recommend_pets TEXT NOT NULL DEFAULT '',
  win_reward TEXT NOT NULL DEFAULT '0,0,0',
  fail_reward TEXT NOT NULL DEFAULT '0,0,0'
);
INSERT INTO stages_config VALUES
  (1, 0, 800, '1,1,12', 25, '1', '1,2', '100,0,1', '20,0,0'),
  (2, 0, 1200, '1,2,15,1,3,15', 25, '1', '2,3', '120,1,1', '20,0,0'),
  (3, 0, 1500, '3,0,6', 25, '1', '1,3', '150,1,1', '30,0,0'),
  (4, 0, 1800, '10,0,4', 28, '1,2', '2,6', '150,1,1', '30,0,0'),
  (5, 0, 2000, '4,0,5', 28, '1', '4,8', '180,1,1', '30,0,0'),
  (6, 0, 2500, '8,0,3', 30, '1,3', '7,11', '200,2,1', '40,0,0'),
  (7, 0, 2500, '5,0,6,1,4,20', 30, '1', '4,9', '200,1,1', '40,0,0'),
  (8, 0, 3000, '9,0,2,1,5,20', 30, '0', '5,10', '220,2,1', '40,0,0'),
  (9, 0, 3500, '2,3,4,1,3,15', 32, '1,2,1,3', '3,8', '250,2,1', '50,0,0'),
  (10, 0, 4000, '10,0,3,11,0,3,8,0,2', 35, '1', '6,5', '300,3,2', '60,0,0');

-- Stage 1: first steps: red stars; the guided pair sits at (3,3)-(4,3)
--   . . . . . . . .
--   . . . . . . . .
--   . . . . . . . .
--   . . . . . . . .
--   . . . r r . . .
--   . . . . . . . .
--   . . . . . . . .
--   . . . . . . . .
CREATE TABLE stage1_stars (c0 TEXT NOT NULL, c1 TEXT NOT NULL, c2 TEXT NOT NULL, c3 TEXT NOT NULL,
  c4 TEXT NOT NULL, c5 TEXT NOT NULL, c6 TEXT NOT NULL, c7 TEXT NOT NULL);
INSERT INTO stage1_stars VALUES
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,1', '1,1', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0');

-- Stage 2: two colours; the props are introduced
--   . . . . . . . .
--   . . . . . . . .
--   . . y y . . . .
--   . . . . . . . .
--   . . . . . . . .
--   . . . . b b . .
--   . . . . . . . .
--   . . . . . . . .
CREATE TABLE stage2_stars (c0 TEXT NOT NULL, c1 TEXT NOT NULL, c2 TEXT NOT NULL, c3 TEXT NOT NULL,
  c4 TEXT NOT NULL, c5 TEXT NOT NULL, c6 TEXT NOT NULL, c7 TEXT NOT NULL);
INSERT INTO stage2_stars VALUES
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,2', '1,2', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,3', '1,3', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0');

-- Stage 3: dead vines: erase next to them to uncover the star below
--   . . . . . . . .
--   . . . . . . . .
--   . V . . . . V .
--   . . V . . V . .
--   . . . b b . . .
--   . . V . . V . .
--   . V . . . . V .
--   . . . . . . . .
CREATE TABLE stage3_stars (c0 TEXT NOT NULL, c1 TEXT NOT NULL, c2 TEXT NOT NULL, c3 TEXT NOT NULL,
  c4 TEXT NOT NULL, c5 TEXT NOT NULL, c6 TEXT NOT NULL, c7 TEXT NOT NULL);
INSERT INTO stage3_stars VALUES
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '3,0', '1,0', '1,0', '1,0', '1,0', '3,0', '1,0'),
  ('1,0', '1,0', '3,0', '1,0', '1,0', '3,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,3', '1,3', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '3,0', '1,0', '1,0', '3,0', '1,0', '1,0'),
  ('1,0', '3,0', '1,0', '1,0', '1,0', '1,0', '3,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0');

-- Stage 4: level-1 stones; the board falls down, then left
--   . . . . . . . .
--   . 1 . . . . 1 .
--   . . . . . . . .
--   . . . g g . . .
--   . . . . . . . .
--   . . . . . . . .
--   . 1 . . . . 1 .
--   . . . . . . . .
CREATE TABLE stage4_stars (c0 TEXT NOT NULL, c1 TEXT NOT NULL, c2 TEXT NOT NULL, c3 TEXT NOT NULL,
  c4 TEXT NOT NULL, c5 TEXT NOT NULL, c6 TEXT NOT NULL, c7 TEXT NOT NULL);
INSERT INTO stage4_stars VALUES
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '10,0', '1,0', '1,0', '1,0', '1,0', '10,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,4', '1,4', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '10,0', '1,0', '1,0', '1,0', '1,0', '10,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0');

-- Stage 5: live vines spread while none is erased
--   . . . . . . . .
--   . . . L . . . .
--   . . . . . . . .
--   . L . . . . L .
--   . . . . . . . .
--   . . . p p . . .
--   . . . . . . . .
--   . . . . . . . .
CREATE TABLE stage5_stars (c0 TEXT NOT NULL, c1 TEXT NOT NULL, c2 TEXT NOT NULL, c3 TEXT NOT NULL,
  c4 TEXT NOT NULL, c5 TEXT NOT NULL, c6 TEXT NOT NULL, c7 TEXT NOT NULL);
INSERT INTO stage5_stars VALUES
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '4,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '4,0', '1,0', '1,0', '1,0', '1,0', '4,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,5', '1,5', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0');

-- Stage 6: collect diamonds; the board falls down, then right
--   . . . D . . . .
--   . . . . . . . .
--   . . . . . . D .
--   . . r r . . . .
--   . . . . . . . .
--   . D . . . . . .
--   . . . . . . . .
--   . . . . . . . .
CREATE TABLE stage6_stars (c0 TEXT NOT NULL, c1 TEXT NOT NULL, c2 TEXT NOT NULL, c3 TEXT NOT NULL,
  c4 TEXT NOT NULL, c5 TEXT NOT NULL, c6 TEXT NOT NULL, c7 TEXT NOT NULL);
INSERT INTO stage6_stars VALUES
  ('1,0', '1,0', '1,0', '8,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '8,0', '1,0'),
  ('1,0', '1,0', '1,1', '1,1', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '8,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0');

-- Stage 7: stumps and green stars
--   . . . . . . . .
--   . S . . . . S .
--   . . . . . . . .
--   . . S . . S . .
--   . . . g g . . .
--   . . S . . S . .
--   . . . . . . . .
--   . . . . . . . .
CREATE TABLE stage7_stars (c0 TEXT NOT NULL, c1 TEXT NOT NULL, c2 TEXT NOT NULL, c3 TEXT NOT NULL,
  c4 TEXT NOT NULL, c5 TEXT NOT NULL, c6 TEXT NOT NULL, c7 TEXT NOT NULL);
INSERT INTO stage7_stars VALUES
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '5,0', '1,0', '1,0', '1,0', '1,0', '5,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '5,0', '1,0', '1,0', '5,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,4', '1,4', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '5,0', '1,0', '1,0', '5,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0');

-- Stage 8: the board falls up: new stars come from below
--   . . . . . . . .
--   . . K . . . . .
--   . . . . . . . .
--   . . . . p p . .
--   . . . . . . . .
--   . . . . . K . .
--   . . . . . . . .
--   . . . . . . . .
CREATE TABLE stage8_stars (c0 TEXT NOT NULL, c1 TEXT NOT NULL, c2 TEXT NOT NULL, c3 TEXT NOT NULL,
  c4 TEXT NOT NULL, c5 TEXT NOT NULL, c6 TEXT NOT NULL, c7 TEXT NOT NULL);
INSERT INTO stage8_stars VALUES
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '9,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,5', '1,5', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '9,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0');

-- Stage 9: blue bounce balls join blue groups; iron never breaks
--   . . . . . . . .
--   . O . . . . O .
--   . . . I . . . .
--   . . b b . . . .
--   . . . . I . . .
--   . O . . . . O .
--   . . . . . . . .
--   . . . . . . . .
CREATE TABLE stage9_stars (c0 TEXT NOT NULL, c1 TEXT NOT NULL, c2 TEXT NOT NULL, c3 TEXT NOT NULL,
  c4 TEXT NOT NULL, c5 TEXT NOT NULL, c6 TEXT NOT NULL, c7 TEXT NOT NULL);
INSERT INTO stage9_stars VALUES
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '2,3', '1,0', '1,0', '1,0', '1,0', '2,3', '1,0'),
  ('1,0', '1,0', '1,0', '7,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,3', '1,3', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '7,0', '1,0', '1,0', '1,0'),
  ('1,0', '2,3', '1,0', '1,0', '1,0', '1,0', '2,3', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0');

-- Stage 10: stones of two levels, a bomb and diamonds
--   . . . D . . . .
--   . 1 . . . . 1 .
--   . . . B . . . .
--   . . y y . I . .
--   . . . . 1 . . .
--   . I . . . . . .
--   . . . . . . D .
--   . . . . . . . .
CREATE TABLE stage10_stars (c0 TEXT NOT NULL, c1 TEXT NOT NULL, c2 TEXT NOT NULL, c3 TEXT NOT NULL,
  c4 TEXT NOT NULL, c5 TEXT NOT NULL, c6 TEXT NOT NULL, c7 TEXT NOT NULL);
INSERT INTO stage10_stars VALUES
  ('1,0', '1,0', '1,0', '8,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '10,0', '1,0', '1,0', '1,0', '1,0', '10,0', '1,0'),
  ('1,0', '1,0', '1,0', '6,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,2', '1,2', '1,0', '7,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '10,0', '1,0', '1,0', '1,0'),
  ('1,0', '7,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '8,0', '1,0'),
  ('1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0', '1,0');

-- Special pieces the refills may bring in: once the score reaches min_score each of the count
-- copies gets one chance of percent % at the next new piece.
CREATE TABLE stars_loader (
  id INTEGER PRIMARY KEY,
  stage INTEGER NOT NULL,
  type INTEGER NOT NULL,
  min_score INTEGER NOT NULL,
  percent INTEGER NOT NULL,
  count INTEGER NOT NULL
);
INSERT INTO stars_loader VALUES
  (1, 3, 3, 300, 30, 2),
  (2, 5, 4, 600, 20, 1),
  (3, 6, 8, 500, 50, 3),
  (4, 6, 6, 1000, 30, 1),
  (5, 8, 9, 800, 40, 2),
  (6, 9, 2, 0, 20, 3),
  (7, 10, 6, 1500, 50, 2),
  (8, 10, 8, 500, 30, 2);

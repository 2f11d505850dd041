-- stage.db, the parts every campaign shares: food for large groups and the prizes for steps left after a win.

-- Food paid for a tapped group of link_count pieces; groups larger than the last row pay its bonus.
CREATE TABLE erase_bonus (
  id INTEGER PRIMARY KEY,
  link_count INTEGER NOT NULL,
  bonus INTEGER NOT NULL
);
INSERT INTO erase_bonus VALUES
  (1, 2, 0), (2, 3, 0), (3, 4, 5), (4, 5, 10), (5, 6, 15), (6, 7, 20), (7, 8, 30),
  (8, 9, 35), (9, 10, 40), (10, 11, 50), (11, 12, 60), (12, 13, 70), (13, 14, 80), (14, 15, 100);

-- Weighted prizes drawn for every step left over after a win; goods_type 0 diamond, 1 food, 4 key.
CREATE TABLE game_win_bonus (
  id INTEGER PRIMARY KEY,
  goods_type INTEGER NOT NULL,
  percent INTEGER NOT NULL,
  amount INTEGER NOT NULL
);
INSERT INTO game_win_bonus VALUES (1, 1, 50, 20), (2, 1, 20, 50), (3, 0, 20, 1), (4, 4, 10, 1);

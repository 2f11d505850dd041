-- config.db: the game's read-only configuration (pieces, pets, props, shop, packages, lottery, events, guide, sound).
-- Columns are read by position: keep their order. Lists are numbers joined by "," with no spaces.
-- Picture, sound and animation names follow the scheme in content/README.md.

CREATE TABLE system (
  stage_amount INTEGER NOT NULL,
  pet_energy_per_star INTEGER NOT NULL,
  rune_stone_reward TEXT NOT NULL DEFAULT '',   -- food, diamonds, keys for five rune stones
  lottery_pet_stage INTEGER NOT NULL,
  max_strength INTEGER NOT NULL,
  one_round_strength INTEGER NOT NULL,
  strength_refill_minutes INTEGER NOT NULL,
  lottery_cost INTEGER NOT NULL,
  food_per_diamond INTEGER NOT NULL,
  pet_package_stage INTEGER NOT NULL
);
INSERT INTO system VALUES (60, 2, '500,5,1', 3, 30, 5, 6, 20, 100, 5);

-- Piece types 1…12 in type order. link_types: types that join a group with this piece;
-- erase_types: 2 removed when a neighbour is erased in a tapped group, 4 immune to area erases.
CREATE TABLE stars (
  type INTEGER PRIMARY KEY,
  title TEXT NOT NULL DEFAULT '',
  score INTEGER NOT NULL,
  born_animation TEXT NOT NULL DEFAULT '',
  res_path TEXT NOT NULL DEFAULT '',
  explosion_path TEXT NOT NULL DEFAULT '',
  link_types TEXT NOT NULL DEFAULT '',
  erase_types TEXT NOT NULL DEFAULT ''
);
INSERT INTO stars VALUES
  (1, 'star', 20, '', 'stage/stars/star_red.png', 'stage/particles/spark_star.png', '1,2', ''),
  (2, 'bounce ball', 30, 'anim/born_ball.ExportJson', 'stage/stars/ball_red.png', 'stage/particles/spark_star.png', '1,2', ''),
  (3, 'dead vine', 30, '', 'stage/stars/vine_dead.png', 'stage/particles/spark_leaf.png', '', '2'),
  (4, 'live vine', 30, 'anim/born_vine.ExportJson', 'stage/stars/vine_live.png', 'stage/particles/spark_leaf.png', '', '2'),
  (5, 'stump', 40, '', 'stage/stars/stump.png', 'stage/particles/spark_wood.png', '', '2'),
  (6, 'bomb', 50, 'anim/born_bomb.ExportJson', 'stage/stars/bomb.png', 'stage/particles/spark_fire.png', '', ''),
  (7, 'iron', 0, '', 'stage/stars/iron.png', '', '', '4'),
  (8, 'diamond', 50, 'anim/born_diamond.ExportJson', 'stage/stars/diamond.png', 'stage/particles/spark_diamond.png', '', '2'),
  (9, 'key', 50, 'anim/born_key.ExportJson', 'stage/stars/key.png', 'stage/particles/spark_gold.png', '', '2'),
  (10, 'stone 1', 30, '', 'stage/stars/stone_1.png', 'stage/particles/spark_stone.png', '', '2'),
  (11, 'stone 2', 40, '', 'stage/stars/stone_2.png', 'stage/particles/spark_stone.png', '', '2'),
  (12, 'stone 3', 50, '', 'stage/stars/stone_3.png', 'stage/particles/spark_stone.png', '', '2');

-- Colours 0…5 in order (row c is colour c; 0 is "no colour").
CREATE TABLE stars_color (
  color INTEGER PRIMARY KEY,
  star_image TEXT NOT NULL DEFAULT '',
  star_light_image TEXT NOT NULL DEFAULT '',
  ball_image TEXT NOT NULL DEFAULT '',
  fly_star_image TEXT NOT NULL DEFAULT '',
  color_name TEXT NOT NULL DEFAULT ''
);
INSERT INTO stars_color VALUES
  (0, 'stage/stars/star_none.png', 'stage/stars/star_none_light.png', 'stage/stars/ball_none.png', 'stage/stars/fly_none.png', 'none'),
  (1, 'stage/stars/star_red.png', 'stage/stars/star_red_light.png', 'stage/stars/ball_red.png', 'stage/stars/fly_red.png', 'red'),
  (2, 'stage/stars/star_yellow.png', 'stage/stars/star_yellow_light.png', 'stage/stars/ball_yellow.png', 'stage/stars/fly_yellow.png', 'yellow'),
  (3, 'stage/stars/star_blue.png', 'stage/stars/star_blue_light.png', 'stage/stars/ball_blue.png', 'stage/stars/fly_blue.png', 'blue'),
  (4, 'stage/stars/star_green.png', 'stage/stars/star_green_light.png', 'stage/stars/ball_green.png', 'stage/stars/fly_green.png', 'green'),
  (5, 'stage/stars/star_purple.png', 'stage/stars/star_purple_light.png', 'stage/stars/ball_purple.png', 'stage/stars/fly_purple.png', 'purple');

-- Zodiac kinds 1…12 in kind order (row k - 1 is kind k). Per-level lists hold max_level values;
-- upgrade_cost_by_level[L - 1] is the food from level L to L + 1 (0 at the top level).
-- skill_target 1: released at once; 2: the player taps a star (rat, ox, snake) or a pet (monkey).
CREATE TABLE pets_common (
  kind INTEGER PRIMARY KEY,
  max_level INTEGER NOT NULL,
  max_energy_by_level TEXT NOT NULL DEFAULT '',
  skill_power_by_level TEXT NOT NULL DEFAULT '',
  upgrade_cost_by_level TEXT NOT NULL DEFAULT '',
  skill_target INTEGER NOT NULL,
  skill_desc_image TEXT NOT NULL DEFAULT '',
  price INTEGER NOT NULL,
  name TEXT NOT NULL DEFAULT ''
);
INSERT INTO pets_common VALUES
  (1, 5, '30,28,26,24,22', '4,6,8,10,14', '200,400,800,1600,0', 2, 'pets/skill_desc_1.png', 60, 'rat'),
  (2, 5, '30,28,26,24,22', '4,6,8,10,14', '200,400,800,1600,0', 2, 'pets/skill_desc_2.png', 60, 'ox'),
  (3, 5, '40,38,36,34,32', '2,3,3,4,5', '300,600,1200,2400,0', 1, 'pets/skill_desc_3.png', 80, 'tiger'),
  (4, 5, '32,30,28,26,24', '4,5,6,7,8', '250,500,1000,2000,0', 1, 'pets/skill_desc_4.png', 80, 'rabbit'),
  (5, 5, '45,42,40,38,35', '1,1,2,2,3', '400,800,1600,3200,0', 1, 'pets/skill_desc_5.png', 150, 'dragon'),
  (6, 5, '36,34,32,30,28', '1,1,1,2,2', '300,600,1200,2400,0', 2, 'pets/skill_desc_6.png', 100, 'snake'),
  (7, 5, '40,38,36,34,32', '1,2,2,3,3', '350,700,1400,2800,0', 1, 'pets/skill_desc_7.png', 120, 'horse'),
  (8, 5, '34,32,30,28,26', '5,6,7,8,10', '250,500,1000,2000,0', 1, 'pets/skill_desc_8.png', 90, 'goat'),
  (9, 5, '30,28,26,24,22', '10,12,14,16,20', '250,500,1000,2000,0', 2, 'pets/skill_desc_9.png', 90, 'monkey'),
  (10, 5, '38,36,34,32,30', '2,3,3,4,5', '300,600,1200,2400,0', 1, 'pets/skill_desc_10.png', 100, 'rooster'),
  (11, 5, '40,38,36,34,32', '1,1,2,2,3', '350,700,1400,2800,0', 1, 'pets/skill_desc_11.png', 120, 'dog'),
  (12, 5, '50,48,46,44,42', '0,0,0,0,0', '200,400,800,1600,0', 1, 'pets/skill_desc_12.png', 30, 'pig');

-- One pet of each kind; pet id = kind. kind and color are kept for reference (the save rows are binding).
CREATE TABLE pets_res (
  id INTEGER PRIMARY KEY,
  kind INTEGER NOT NULL,
  color INTEGER NOT NULL,
  slot_image TEXT NOT NULL DEFAULT '',
  skill_icon TEXT NOT NULL DEFAULT '',
  animation_file TEXT NOT NULL DEFAULT '',
  portrait_image TEXT NOT NULL DEFAULT '',
  opening INTEGER NOT NULL,
  stat_name TEXT NOT NULL DEFAULT ''
);
INSERT INTO pets_res VALUES
  (1, 1, 1, 'pets/pet_1_slot.png', 'pets/skill_1.png', 'anim/pet_1.ExportJson', 'pets/pet_1.png', 1, 'rat'),
  (2, 2, 2, 'pets/pet_2_slot.png', 'pets/skill_2.png', 'anim/pet_2.ExportJson', 'pets/pet_2.png', 1, 'ox'),
  (3, 3, 3, 'pets/pet_3_slot.png', 'pets/skill_3.png', 'anim/pet_3.ExportJson', 'pets/pet_3.png', 1, 'tiger'),
  (4, 4, 4, 'pets/pet_4_slot.png', 'pets/skill_4.png', 'anim/pet_4.ExportJson', 'pets/pet_4.png', 1, 'rabbit'),
  (5, 5, 5, 'pets/pet_5_slot.png', 'pets/skill_5.png', 'anim/pet_5.ExportJson', 'pets/pet_5.png', 1, 'dragon'),
  (6, 6, 1, 'pets/pet_6_slot.png', 'pets/skill_6.png', 'anim/pet_6.ExportJson', 'pets/pet_6.png', 1, 'snake'),
  (7, 7, 2, 'pets/pet_7_slot.png', 'pets/skill_7.png', 'anim/pet_7.ExportJson', 'pets/pet_7.png', 1, 'horse'),
  (8, 8, 3, 'pets/pet_8_slot.png', 'pets/skill_8.png', 'anim/pet_8.ExportJson', 'pets/pet_8.png', 1, 'goat'),
  (9, 9, 4, 'pets/pet_9_slot.png', 'pets/skill_9.png', 'anim/pet_9.ExportJson', 'pets/pet_9.png', 1, 'monkey'),
  (10, 10, 5, 'pets/pet_10_slot.png', 'pets/skill_10.png', 'anim/pet_10.ExportJson', 'pets/pet_10.png', 1, 'rooster'),
  (11, 11, 1, 'pets/pet_11_slot.png', 'pets/skill_11.png', 'anim/pet_11.ExportJson', 'pets/pet_11.png', 1, 'dog'),
  (12, 12, 2, 'pets/pet_12_slot.png', 'pets/skill_12.png', 'anim/pet_12.ExportJson', 'pets/pet_12.png', 1, 'pig');

-- Colours 1…5 in order (row c - 1 is colour c).
CREATE TABLE pets_color (
  color INTEGER PRIMARY KEY,
  slot_background TEXT NOT NULL DEFAULT '',
  slot_frame TEXT NOT NULL DEFAULT '',
  color_image TEXT NOT NULL DEFAULT '',
  level_digits TEXT NOT NULL DEFAULT ''
);
INSERT INTO pets_color VALUES
  (1, 'pets/slot_bg_red.png', 'pets/slot_frame_red.png', 'pets/color_red.png', 'pets/level_digits_red.png'),
  (2, 'pets/slot_bg_yellow.png', 'pets/slot_frame_yellow.png', 'pets/color_yellow.png', 'pets/level_digits_yellow.png'),
  (3, 'pets/slot_bg_blue.png', 'pets/slot_frame_blue.png', 'pets/color_blue.png', 'pets/level_digits_blue.png'),
  (4, 'pets/slot_bg_green.png', 'pets/slot_frame_green.png', 'pets/color_green.png', 'pets/level_digits_green.png'),
  (5, 'pets/slot_bg_purple.png', 'pets/slot_frame_purple.png', 'pets/color_purple.png', 'pets/level_digits_purple.png');

-- One row: pets the pet screen never sells (the lottery pets and the package pet), and the package pet.
CREATE TABLE pets_purchase (
  id INTEGER PRIMARY KEY,
  not_for_sale_pet_ids TEXT NOT NULL DEFAULT '',
  reserved INTEGER NOT NULL DEFAULT 0,
  package_pet_id INTEGER NOT NULL
);
INSERT INTO pets_purchase VALUES (1, '4,5,8,10', 0, 5);

-- The pet the lottery hands out after a stage is completed, while the player lacks it.
CREATE TABLE lottery_pet (
  id INTEGER PRIMARY KEY,
  stage INTEGER NOT NULL,
  pet_id INTEGER NOT NULL
);
INSERT INTO lottery_pet VALUES (1, 3, 4), (2, 6, 8), (3, 9, 10);

-- Props by index: 0 reorder, 1 brush, 2 bomb.
CREATE TABLE props (
  prop_id INTEGER PRIMARY KEY,
  icon_image TEXT NOT NULL DEFAULT ''
);
INSERT INTO props VALUES
  (0, 'stage/props/prop_reorder.png'),
  (1, 'stage/props/prop_brush.png'),
  (2, 'stage/props/prop_bomb.png');

-- Diamond offers paid with real money; shop_id is also the purchase id sent to the store.
CREATE TABLE shop (
  shop_id INTEGER PRIMARY KEY,
  purchase_id INTEGER NOT NULL,
  diamond_amount INTEGER NOT NULL,
  image TEXT NOT NULL DEFAULT ''
);
INSERT INTO shop VALUES
  (1, 1, 60, 'shop/diamond_60.png'),
  (2, 2, 300, 'shop/diamond_300.png'),
  (3, 3, 600, 'shop/diamond_600.png'),
  (4, 4, 1200, 'shop/diamond_1200.png');

-- Purchase ids 1… in order (row id - 1); the row count bounds the valid ids.
-- 1…4 shop offers, 5 diamond package, 6 pet package, 7 props package, 8 pause offer, 9 open all lottery boxes.
CREATE TABLE purchase (
  purchase_id INTEGER PRIMARY KEY,
  price REAL NOT NULL
);
INSERT INTO purchase VALUES (1, 6.0), (2, 28.0), (3, 50.0), (4, 88.0), (5, 10.0), (6, 6.0), (7, 3.0), (8, 4.0), (9, 8.0);

-- Packages by index 0…6. payment: pay kind (0 diamonds, 1 real money) and diamonds or purchase id;
-- goods: kind, item id, amount repeated. 0 strength, 1 diamonds, 2 extra steps, 3 pet package (first
-- entry names the package pet), 4 food, 5 props, 6 pause offer.
CREATE TABLE package (
  package_id INTEGER PRIMARY KEY,
  payment TEXT NOT NULL DEFAULT '',
  goods TEXT NOT NULL DEFAULT '',
  image TEXT NOT NULL DEFAULT ''
);
INSERT INTO package VALUES
  (0, '0,30', '2,0,30', 'package/package_strength.png'),
  (1, '1,5', '0,0,120,1,0,1000', 'package/package_diamond.png'),
  (2, '0,20', '7,0,5', 'package/package_steps.png'),
  (3, '1,6', '6,5,1,0,0,50', 'package/package_pet.png'),
  (4, '0,50', '1,0,2000', 'package/package_food.png'),
  (5, '1,7', '5,0,3,5,1,3,5,2,3', 'package/package_props.png'),
  (6, '1,8', '0,0,60,5,2,2,2,0,10', 'package/package_pause.png');

-- Lottery prizes by row index: 0-1 strength, 2-3 diamonds, 4-5 food, 6 a pet; percents sum to 100.
CREATE TABLE lottery_output (
  output_id INTEGER PRIMARY KEY,
  value INTEGER NOT NULL,
  percent REAL NOT NULL,
  image TEXT NOT NULL DEFAULT '',
  title TEXT NOT NULL DEFAULT ''
);
INSERT INTO lottery_output VALUES
  (0, 5, 20, 'lottery/reward_strength.png', 'strength 5'),
  (1, 10, 10, 'lottery/reward_strength_more.png', 'strength 10'),
  (2, 5, 15, 'lottery/reward_diamond.png', 'diamonds 5'),
  (3, 20, 5, 'lottery/reward_diamond_more.png', 'diamonds 20'),
  (4, 200, 25, 'lottery/reward_food.png', 'food 200'),
  (5, 500, 15, 'lottery/reward_food_more.png', 'food 500'),
  (6, 1, 10, 'lottery/reward_pet.png', 'a pet');

-- One row: goods triples (kind, item id, amount) for overtaking the ranking opponent, catching the thief
-- and opening a red package.
CREATE TABLE rewards (
  rewards_id INTEGER PRIMARY KEY,
  ranking_reward TEXT NOT NULL DEFAULT '',
  thief_reward TEXT NOT NULL DEFAULT '',
  red_package_reward TEXT NOT NULL DEFAULT ''
);
INSERT INTO rewards VALUES (1, '0,0,20', '1,0,300', '0,0,10');

-- Weights of the thief's places by row index: 0 none (only delays it), 1 pre-stage, 2 pets, 3 lottery,
-- 4 ranking, 5 shop, 6 pet package.
CREATE TABLE thief (
  thief_id INTEGER PRIMARY KEY,
  percent INTEGER NOT NULL
);
INSERT INTO thief VALUES (0, 10), (1, 20), (2, 15), (3, 15), (4, 15), (5, 15), (6, 10);

-- Generated players, ids 1… listed best first (stage descending, then pet percent descending).
CREATE TABLE ranking (
  rank_id INTEGER PRIMARY KEY,
  name TEXT NOT NULL DEFAULT '',
  stage INTEGER NOT NULL,
  pet_percent INTEGER NOT NULL
);
INSERT INTO ranking VALUES
  (1, 'Nova', 10, 100), (2, 'Kai7', 10, 83), (3, 'Mia', 10, 66), (4, 'Zed', 10, 50),
  (5, 'Luna', 9, 75), (6, 'Rex2', 9, 58), (7, 'Ivy', 9, 41), (8, 'Oto', 8, 66),
  (9, 'Pia3', 8, 50), (10, 'Ren', 8, 33), (11, 'Sol', 7, 58), (12, 'Tao9', 7, 41),
  (13, 'Uma', 7, 25), (14, 'Vik', 6, 50), (15, 'Wen4', 6, 33), (16, 'Xia', 5, 41),
  (17, 'Yui', 5, 33), (18, 'Zoe1', 5, 25), (19, 'Ada', 4, 33), (20, 'Bo', 4, 25),
  (21, 'Cy8', 3, 33), (22, 'Dax', 3, 25), (23, 'Eli', 2, 25), (24, 'Fay', 1, 25);

-- Tutorial guides, tried in table order. Start events: 10 main menu, 20 pre-stage, 31 stage targets shown,
-- 32 pet energy full, 33 pet-skill state, 34 overlay removed in a stage, 60 ranking, 70/72 lottery,
-- 80/81/82 pet screen, 2 no key left. End events: 31 star tapped, 32 pet tapped, 33 skill state left,
-- 37 props guide ended, 71/72 lottery, 81/82 pet screen, 91 any touch on the overlay.
-- target_rect is x,y,width,height in design points (480 x 800, origin lower left); align_mode 0 centred,
-- 1 bottom-aligned, 2 top-aligned. The stage rectangles assume the board's lower-left corner at (24,160).
CREATE TABLE guide (
  guide_id INTEGER PRIMARY KEY,
  stage INTEGER NOT NULL,
  start_trigger INTEGER NOT NULL,
  end_trigger INTEGER NOT NULL,
  end_arg INTEGER NOT NULL,
  show_view INTEGER NOT NULL,
  align_mode INTEGER NOT NULL,
  target_rect TEXT NOT NULL DEFAULT '',
  show_mask INTEGER NOT NULL,
  finger_mode INTEGER NOT NULL,
  show_text INTEGER NOT NULL,
  text_image TEXT NOT NULL DEFAULT '',
  note TEXT NOT NULL DEFAULT ''
);
INSERT INTO guide VALUES
  (1, 1, 10, 91, 0, 1, 0, '140,150,200,90', 1, 1, 1, 'guide/guide_text_1.png', 'main menu: start the first stage'),
  (2, 1, 20, 91, 0, 1, 1, '140,40,200,90', 1, 1, 1, 'guide/guide_text_2.png', 'pre-stage: start with the chosen pets'),
  (3, 1, 31, 31, 0, 1, 0, '186,322,108,54', 1, 1, 1, 'guide/guide_text_3.png', 'stage: tap two touching stars of one colour'),
  (4, 1, 32, 32, 0, 1, 2, '0,620,480,140', 1, 1, 1, 'guide/guide_text_4.png', 'stage: a charged pet, tap it'),
  (5, 1, 33, 33, 0, 1, 0, '24,160,432,432', 0, 0, 1, 'guide/guide_text_5.png', 'stage: choose where the skill lands'),
  (6, 2, 31, 91, 0, 1, 1, '90,20,300,90', 1, 2, 1, 'guide/guide_text_6.png', 'stage: props introduced'),
  (7, 2, 34, 37, 0, 0, 0, '0,0,0,0', 0, 0, 0, '', 'stage: props guide animation, props free'),
  (8, 0, 2, 91, 0, 1, 0, '0,0,0,0', 0, 0, 1, 'guide/guide_text_8.png', 'no key left: diamonds open boxes'),
  (9, 0, 60, 91, 0, 1, 0, '90,360,300,80', 1, 1, 1, 'guide/guide_text_9.png', 'ranking: enter a name'),
  (10, 0, 70, 0, 0, 0, 0, '0,0,0,0', 0, 0, 0, '', 'lottery: first visit hides the way out'),
  (11, 0, 72, 72, 0, 1, 0, '180,340,120,120', 1, 1, 1, 'guide/guide_text_11.png', 'lottery: open a box'),
  (12, 0, 72, 71, 0, 1, 0, '20,640,110,110', 1, 2, 1, 'guide/guide_text_12.png', 'lottery: go to the pets'),
  (13, 0, 80, 81, 0, 1, 1, '20,560,440,80', 1, 1, 1, 'guide/guide_text_13.png', 'pets: change the colour page'),
  (14, 0, 81, 82, 0, 1, 0, '160,60,160,80', 1, 1, 1, 'guide/guide_text_14.png', 'pets: upgrade a pet');

-- Sound: the game uses the second row (the first is an older set kept for reference).
CREATE TABLE sound (
  sound_id INTEGER PRIMARY KEY,
  music_file TEXT NOT NULL DEFAULT '',
  effect_file0 TEXT NOT NULL DEFAULT '',
  effect_file1 TEXT NOT NULL DEFAULT '',
  effect_file2 TEXT NOT NULL DEFAULT ''
);
INSERT INTO sound VALUES
  (1, 'sound/music_old.wav', 'sound/effect_old_0.wav', 'sound/effect_old_1.wav', 'sound/effect_old_2.wav'),
  (2, 'sound/music_0.wav', 'sound/effect_0.wav', 'sound/effect_1.wav', 'sound/effect_2.wav');

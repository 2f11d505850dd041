// Small saving.db and config.db files in the test's writable directory, for the player-side model tests.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/file_utils.h"
#include "storage/data_manager.h"
#include "storage/game_data_pre_loader.h"
#include "support/sql_script.h"

namespace model_fixture {

// Runs a whole script on writable directory + file (created when missing); fails the test on an error.
inline void execScript(const std::string& file, const std::string& sql) { test_support::runSqlOnWritable(file, sql); }

// Every cell of the rows of a query, read straight from the file (not through the game's helper).
inline std::vector<std::vector<std::string>> query(const std::string& file, const std::string& sql) {
  const std::string path = engine::FileUtils::instance().getWritablePath() + file;
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const unsigned char* text = sqlite3_column_text(stmt, c);
        row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
      }
      rows.push_back(row);
    }
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// One cell of the single row of a save table ("" when the row is missing).
inline std::string savedCell(const std::string& table, const std::string& column) {
  const auto rows = query("saving.db", "select " + column + " from " + table + " where id = 1");
  return rows.empty() ? "" : rows.front().front();
}

// The save tables of the player-side models, with a new player's row.
inline const char* kSavingSchema = R"sql(
create table save_user_info (id integer primary key, diamond integer, food integer, strength integer,
  rune_stone integer, key integer, first_play integer, first_play_time integer, last_login_in integer,
  strength_last_save_time integer);
insert into save_user_info values (1, 50, 200, 20, 0, 3, 1, 0, 0, 0);
create table save_prop (id integer primary key, prop text);
insert into save_prop values (1, '3,1,2');
create table save_guide (id integer primary key, finished text, enabled integer);
insert into save_guide values (1, '', 1);
create table save_state (id integer primary key, ever_get_red_package integer, is_mute integer);
insert into save_state values (1, 0, 0);
create table save_cur_stage (id integer primary key, top_stage integer, cur_stage integer, fail_state integer);
insert into save_cur_stage values (1, 1, 0, 0);
)sql";

// Configuration rows the player-side models read. System: max strength 20, 5 per stage start,
// 5 minutes per refilled point, pet package from stage 3.
inline const char* kConfigSchema = R"sql(
create table system (stage_amount integer, pet_energy_per_star integer, rune_stone_reward text,
  lottery_pet_stage integer, max_strength integer, one_round_strength integer,
  strength_refill_minutes integer, lottery_cost integer, food_per_diamond integer,
  pet_package_stage integer);
insert into system values (30, 10, '100,10,1', 5, 20, 5, 5, 10, 10, 3);
create table props (prop_id integer, icon_image text);
insert into props values (1, 'props/reorder.png'), (2, 'props/brush.png'), (3, 'props/bomb.png');
create table shop (shop_id integer, purchase_id integer, diamond_amount integer, image text);
insert into shop values (1, 1, 60, 'shop/60.png'), (2, 2, 600, 'shop/600.png'), (3, 3, 300, 'shop/300.png');
create table purchase (purchase_id integer, price real);
insert into purchase values (1, 6.0), (2, 30.0), (3, 18.0), (4, 12.0);
create table package (package_id integer, payment text, goods text, image text);
insert into package values
  (1, '0,30', '2,0,5', 'package/strength.png'),
  (2, '1,1', '0,0,60', 'package/diamond.png'),
  (3, '0,10', '7,0,5', 'package/steps.png'),
  (4, '0,50', '6,3,1', 'package/pet.png'),
  (5, '0,20', '4,0,2', 'package/keys.png'),
  (6, '0,30', '0,0,100,5,2,1', 'package/props.png'),
  (7, '1,4', '1,0,500,3,0,10', 'package/pause.png');
create table sound (sound_id integer, music_file text, effect0 text, effect1 text, effect2 text);
insert into sound values (1, 'ignored.ogg', 'ignored0.wav', 'ignored1.wav', 'ignored2.wav'),
  (2, 'sound/music.ogg', 'sound/click.wav', 'sound/ring.wav', 'sound/pop.wav');
create table pets_res (id integer primary key, kind integer, color integer, slot_image text,
  skill_icon text, animation_file text, portrait_image text, opening integer, stat_name text);
insert into pets_res values (1, 1, 1, '', '', '', '', 1, 'rat'), (2, 2, 2, '', '', '', '', 1, 'ox');
create table guide (guide_id integer, stage integer, start_trigger integer, end_trigger integer,
  end_arg integer, show_view integer, align_mode integer, target_rect text, show_mask integer,
  finger_mode integer, show_text integer, text_image text, note text);
)sql";

// Writes both files (plus any extra statements, such as guide rows) and loads the configuration.
// Any files of an earlier install are replaced, so a test may launch several times.
inline void install(const std::string& extraConfig = "", const std::string& extraSaving = "") {
  const std::string dir = engine::FileUtils::instance().getWritablePath();
  std::remove((dir + "saving.db").c_str());
  std::remove((dir + "config.db").c_str());
  execScript("saving.db", std::string(kSavingSchema) + extraSaving);
  execScript("config.db", std::string(kConfigSchema) + extraConfig);
  DataManager::GetSelf()->LoadData();
}

// The databases the game ships (built into the resources' data/), installed as at a first launch.
inline void installShipped() {
  const std::string dir = engine::FileUtils::instance().getWritablePath();
  for (const char* name : {"config.db", "saving.db", "stage.db"}) std::remove((dir + name).c_str());
  GameDataPreLoader::copySqlFiles();
  DataManager::GetSelf()->LoadData();
}

}  // namespace model_fixture

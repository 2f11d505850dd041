// Test fixture for the pet, lottery, event and ranking models: small config.db and saving.db built from SQL.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/core/file_utils.h"
#include "storage/data_manager.h"
#include "support/sql_script.h"

namespace models_test {

using Rows = std::vector<std::vector<std::string>>;

using test_support::writablePath;

// Runs SQL straight on a file, beside the game's own access, so tests can set up and inspect rows.
inline void execSql(const std::string& path, const std::string& sql) { test_support::runSqlScript(path, sql); }

// Takes a bare file name such as saving.db, as query and cell do, whereas execSql wants a full
// path.
inline void exec(const std::string& file, const std::string& sql) { test_support::runSqlOnWritable(file, sql); }

// Opens a connection of its own, runs one statement and returns its rows with every value as text.
// A failure is recorded with ADD_FAILURE and gives back no rows, so the calling test carries on
// and is still marked as failed. SQLite compiles only the first statement of the string, so
// several statements belong in exec instead.
inline Rows query(const std::string& file, const std::string& sql) {
  Rows rows;
  sqlite3* db = nullptr;
  // By default sqlite3_open creates a missing file instead of refusing it, so a mistyped name
  // usually shows up at the prepare step as a missing table, not here.
  if (sqlite3_open(writablePath(file).c_str(), &db) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file;
    // A failed open normally still hands back a handle that has to be released, and closing a null
    // handle does nothing, so this call is right in both cases.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* stmt = nullptr;
  // The length of -1 makes SQLite read up to the terminating zero. When this fails stmt stays
  // null, so the error path has only the connection to close.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    // The message belongs to the connection, so it has to be read before sqlite3_close.
    ADD_FAILURE() << sqlite3_errmsg(db) << "\n" << sql;
    sqlite3_close(db);
    return rows;
  }
  // The loop ends at the first result other than SQLITE_ROW, which is SQLITE_DONE once the rows
  // run out. A query that matches nothing therefore returns an empty list without a test failure.
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      // SQLite converts numbers to text here, which is why tests compare a level with "1" and not
      // with 1. The pointer is valid only until the next step or the finalize, so the string is
      // copied out at once. SQL NULL comes back as a null pointer and is stored as an empty
      // string, so the result cannot tell NULL from empty text.
      const unsigned char* text = sqlite3_column_text(stmt, i);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    rows.push_back(row);
  }
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // unfinalized statements.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// Reads a single value: the first column of the first row, whatever else the query returns. With
// no row, or after a failed query, it returns the marker "<no row>", which differs from an empty
// cell. So if pet 4's row is deleted, a check for level "0" fails and the message shows that the
// row is gone.
inline std::string cell(const std::string& file, const std::string& sql) {
  const Rows rows = query(file, sql);
  // The emptiness of rows is tested first, because front() on an empty vector is undefined.
  return rows.empty() || rows.front().empty() ? std::string("<no row>") : rows.front().front();
}

// Every table is dropped first, so the SQL also lays these rows over a copy of the shipped databases.
// Twelve opening pets, one of each kind, ids equal to kinds; pets 1, 3 and 9 owned at level 1; pet 13 is
// not opening. Levels 1..3: energy 10/12/15, skill power 4/6/8, upgrade cost 250/500/0 food.
// Rat, ox, snake and monkey pick a target (skill target 2), the others release at once.
inline const char* kConfigSql = R"SQL(
drop table if exists system;
create table system(stage_amount, pet_energy_per_star, rune_stone_reward, lottery_pet_stage, max_strength,
  one_round_strength, strength_refill_minutes, lottery_cost, food_per_diamond, pet_package_stage);
insert into system values(30, 1, '100,1,1', 3, 30, 5, 5, 20, 100, 5);
drop table if exists pets_res;
create table pets_res(id, a, b, slot_image, skill_icon, animation_file, portrait_image, opening, stat_name);
insert into pets_res values(5, 0, 0, 'pets/slot_5.png', 'pets/skill_5.png', 'anim/pet_5.ExportJson', 'pets/pet_5.png', 1, 'dragon');
insert into pets_res values(1, 0, 0, 'pets/slot_1.png', 'pets/skill_1.png', 'anim/pet_1.ExportJson', 'pets/pet_1.png', 1, 'rat');
insert into pets_res values(2, 0, 0, 'pets/slot_2.png', 'pets/skill_2.png', 'anim/pet_2.ExportJson', 'pets/pet_2.png', 1, 'ox');
insert into pets_res values(3, 0, 0, 'pets/slot_3.png', 'pets/skill_3.png', 'anim/pet_3.ExportJson', 'pets/pet_3.png', 1, 'tiger');
insert into pets_res values(4, 0, 0, 'pets/slot_4.png', 'pets/skill_4.png', 'anim/pet_4.ExportJson', 'pets/pet_4.png', 1, 'rabbit');
insert into pets_res values(6, 0, 0, 'pets/slot_6.png', 'pets/skill_6.png', 'anim/pet_6.ExportJson', 'pets/pet_6.png', 1, 'snake');
insert into pets_res values(7, 0, 0, 'pets/slot_7.png', 'pets/skill_7.png', 'anim/pet_7.ExportJson', 'pets/pet_7.png', 1, 'horse');
insert into pets_res values(8, 0, 0, 'pets/slot_8.png', 'pets/skill_8.png', 'anim/pet_8.ExportJson', 'pets/pet_8.png', 1, 'goat');
insert into pets_res values(9, 0, 0, 'pets/slot_9.png', 'pets/skill_9.png', 'anim/pet_9.ExportJson', 'pets/pet_9.png', 1, 'monkey');
insert into pets_res values(10, 0, 0, 'pets/slot_10.png', 'pets/skill_10.png', 'anim/pet_10.ExportJson', 'pets/pet_10.png', 1, 'rooster');
insert into pets_res values(11, 0, 0, 'pets/slot_11.png', 'pets/skill_11.png', 'anim/pet_11.ExportJson', 'pets/pet_11.png', 1, 'dog');
insert into pets_res values(12, 0, 0, 'pets/slot_12.png', 'pets/skill_12.png', 'anim/pet_12.ExportJson', 'pets/pet_12.png', 1, 'pig');
insert into pets_res values(13, 0, 0, 'pets/slot_13.png', 'pets/skill_13.png', 'anim/pet_13.ExportJson', 'pets/pet_13.png', 0, 'cat');
drop table if exists pets_common;
create table pets_common(kind, max_level, max_energy, skill_power, upgrade_cost, skill_target, desc_image, price, note);
insert into pets_common values(1, 3, '10,12,15', '4,6,8', '250,500,0', 2, 'pets/desc_1.png', 100, '');
insert into pets_common values(2, 3, '10,12,15', '4,6,8', '250,500,0', 2, 'pets/desc_2.png', 100, '');
insert into pets_common values(3, 3, '10,12,15', '4,6,8', '250,500,0', 1, 'pets/desc_3.png', 100, '');
insert into pets_common values(4, 3, '10,12,15', '4,6,8', '250,500,0', 1, 'pets/desc_4.png', 100, '');
insert into pets_common values(5, 3, '10,12,15', '4,6,8', '250,500,0', 1, 'pets/desc_5.png', 100, '');
insert into pets_common values(6, 3, '10,12,15', '4,6,8', '250,500,0', 2, 'pets/desc_6.png', 100, '');
insert into pets_common values(7, 3, '10,12,15', '4,6,8', '250,500,0', 1, 'pets/desc_7.png', 100, '');
insert into pets_common values(8, 3, '10,12,15', '4,6,8', '250,500,0', 1, 'pets/desc_8.png', 100, '');
insert into pets_common values(9, 3, '10,12,15', '4,6,8', '250,500,0', 2, 'pets/desc_9.png', 100, '');
insert into pets_common values(10, 3, '10,12,15', '4,6,8', '250,500,0', 1, 'pets/desc_10.png', 100, '');
insert into pets_common values(11, 3, '10,12,15', '4,6,8', '250,500,0', 1, 'pets/desc_11.png', 100, '');
insert into pets_common values(12, 3, '10,12,15', '4,6,8', '250,500,0', 1, 'pets/desc_12.png', 100, '');
drop table if exists pets_purchase;
create table pets_purchase(id, not_for_sale, extra, package_pet);
insert into pets_purchase values(1, '12', 0, 12);
drop table if exists lottery_pet;
create table lottery_pet(id, stage, pet_id);
drop table if exists lottery_output;
create table lottery_output(id, value, percent, image, note);
drop table if exists package;
create table package(id, payment, goods, image);
insert into package values(0, '0,10', '2,0,5', 'pkg0.png');
insert into package values(1, '1,2', '0,0,100', 'pkg1.png');
insert into package values(2, '0,10', '7,0,5', 'pkg2.png');
insert into package values(3, '1,3', '6,12,1', 'pkg3.png');
drop table if exists rewards;
create table rewards(id, ranking_reward, thief_reward, red_package_reward);
insert into rewards values(1, '0,0,30', '1,0,200', '0,0,50');
drop table if exists thief;
create table thief(id, percent);
drop table if exists ranking;
create table ranking(id, name, stage, pet_percent);
drop table if exists guide;
create table guide(id, stage, start_trigger, end_trigger, end_arg, show_view, align_mode, target_rect,
  show_mask, finger_mode, show_text, text_image, note);
)SQL";

// The player's side of the fixture, matching the pets in kConfigSql row for row: a level of 0
// marks a pet as not owned, and there is no row for pet 13, which is not opening. Colours run from
// 1 to 5 and start again, so pet 6 has colour 1 and pet 12 has colour 2. Food and diamonds start
// at 0, so a test that spends them must set them first. The pets column of save_cur_pets has no
// declared type, so SQLite keeps text or a number just as it was written.
inline const char* kSavingSql = R"SQL(
drop table if exists save_user_info;
create table save_user_info(id integer primary key, diamond, food, strength, rune_stone, key, first_play,
  first_play_time, last_login_in, strength_last_save_time);
insert into save_user_info values(1, 0, 0, 30, 0, 0, 1, 0, 0, 0);
drop table if exists save_pets;
create table save_pets(id integer primary key, kind, color, level);
insert into save_pets values(1, 1, 1, 1);
insert into save_pets values(2, 2, 2, 0);
insert into save_pets values(3, 3, 3, 1);
insert into save_pets values(4, 4, 4, 0);
insert into save_pets values(5, 5, 5, 0);
insert into save_pets values(6, 6, 1, 0);
insert into save_pets values(7, 7, 2, 0);
insert into save_pets values(8, 8, 3, 0);
insert into save_pets values(9, 9, 4, 1);
insert into save_pets values(10, 10, 5, 0);
insert into save_pets values(11, 11, 1, 0);
insert into save_pets values(12, 12, 2, 0);
drop table if exists save_cur_pets;
create table save_cur_pets(id integer primary key, pets);
insert into save_cur_pets values(1, '');
drop table if exists save_state;
create table save_state(id integer primary key, ever_get_red_package, is_mute);
insert into save_state values(1, 0, 0);
drop table if exists save_my_ranking;
create table save_my_ranking(id integer primary key, already_open_ranking, my_name, days_over_opponent);
insert into save_my_ranking values(1, 0, '', 0);
drop table if exists save_opponent_ranking;
create table save_opponent_ranking(id integer primary key, rank_id, last_days, last_stage, last_own_pet_percent);
insert into save_opponent_ranking values(1, 0, 0, 0, 0);
drop table if exists save_guide;
create table save_guide(id integer primary key, finished, enabled);
insert into save_guide values(1, '', 1);
)SQL";

// Only stage 1 has a row, although the system table in kConfigSql gives a stage_amount of 30, so a
// test that needs another stage must insert it before loadConfig.
inline const char* kStageSql = R"SQL(
drop table if exists stages_config;
create table stages_config(id, target_kind, target_score, target_list, step_limit, directions, recommend_pets,
  win_reward, fail_reward);
insert into stages_config values(1, 0, 1000, '1,1,10', 20, '1', '', '0,0,0', '0,0,0');
)SQL";

// SetUp rewrites the database files only and leaves the models in memory as they were. A test
// therefore works in a fixed order: change rows with exec, call loadConfig for the configuration,
// then call init on the model, which reads the save rows. Changing a row after those calls has no
// effect on the model until the matching step is run again.
class ModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each script drops and recreates the tables it names, so rows that an earlier test added or
    // changed, such as an extra guide, do not reach the next one. Tables that the scripts do not
    // name are left as they are.
    exec("config.db", kConfigSql);
    exec("saving.db", kSavingSql);
    exec("stage.db", kStageSql);
  }

  // Loads the configuration tables these models read (after a test has adjusted the fixture rows).
  static void loadConfig() {
    // Nothing here reads the player's pets: a test that changes only save_pets needs just another
    // PetManager init, while a changed pets_common row needs this call as well.
    DataManager* store = DataManager::GetSelf();
    store->loadSystemConfig();
    store->loadStageConfig();
    store->loadPetCommonConfig();
    store->loadPetResConfig();
    store->loadPetColorConfig();
    store->loadPetPurchaseConfig();
    store->loadPackageConfig();
    store->loadLotteryPet();
    store->loadLotteryOutput();
    store->loadRewardsConfig();
    store->loadThiefConfig();
    store->loadRankingConfig();
    store->loadGuideConfig();
  }
};

}  // namespace models_test

// The campaign's designer-facing text format: one ".stage" file per stage, parsed into the records stage.db holds.
#pragma once

#include <string>
#include <vector>

#include "storage/stage_configs.h"

// One stage as a designer wrote it. `config.targetKind` is always 0 (erase targets and score): the
// cell target never counts as reached, so a campaign stage with it could never be won.
struct StageText {
  std::string sourceName;  // file name, for messages
  std::string title;       // one line for the campaign table; may be empty
  StageConfig config;
  StageStarRows board;     // eight rows of eight cells, row 0 the top row
  std::vector<StarsLoaderConfig> loaders;  // id is left 0; the SQL numbers them campaign-wide
};

// Piece and colour names shared by the parser, the SQL comments and the bot's table.
// type 1…12 → "star", "ball", "dead-vine", "live-vine", "stump", "bomb", "iron", "diamond", "key",
// "stone1", "stone2", "stone3"; anything else → "?".
const char* pieceName(int type);
// colour 0…5 → "any", "red", "yellow", "blue", "green", "purple"; anything else → "?".
const char* colorName(int color);
// True for the kinds whose colour is drawn at creation when it is 0 (star, ball, both vines).
bool isColouredKind(int type);

// Parses one stage file. On failure answers false and sets `error` to "name:line: what is wrong".
bool parseStageText(const std::string& text, const std::string& name, StageText& out, std::string& error);

// Reads every "*.stage" file of a directory in file-name order. The stages must be numbered 1…N in
// that order with no gap, since stage s is the s-th row of the stage table.
bool loadCampaignDir(const std::string& dir, std::vector<StageText>& out, std::string& error);

// The stage part of stage.db as SQL: "stages_config", one "stage%d_stars" per stage and "stars_loader".
// Checks the numbering as loadCampaignDir does; on failure answers false with `error` set.
bool buildCampaignSql(const std::vector<StageText>& stages, std::string& sql, std::string& error);

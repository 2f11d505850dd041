// One row of the ranking list: rank, name, stage and a bar of the pets owned.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "ranking/ranking_data.h"

class UiLayout;
namespace engine {
class ProgressTimer;
}

class RankingNode : public engine::Node {
 public:
  static constexpr const char* kPlayerLayoutFile = "layout/ranking_node_player.xml";
  static constexpr const char* kCommonLayoutFile = "layout/ranking_node_common.xml";
  static constexpr const char* kBarPicture = "ranking/phb_jinditiao.png";
  static constexpr float kBarFillTime = 0.5f;
  // Widget ids of both row layouts.
  static constexpr int kNameLabelId = 5;
  static constexpr int kStageLabelId = 6;
  static constexpr int kRankLabelId = 7;
  static constexpr int kPercentLabelId = 8;
  static constexpr int kBarBoxId = 9;
  static constexpr int kOpponentMarkId = 10;

  // rank counts from 1.
  static RankingNode* create(int rank, const RankingData& data);
  bool init(int rank, const RankingData& data);

  int getRank() const { return rank; }
  int getKind() const { return kind; }
  const std::string& getPlayerName() const { return name; }
  int getStage() const { return stage; }
  int getPetPercent() const { return petPercent; }
  UiLayout* getLayout() const { return layout; }
  engine::ProgressTimer* getBar() const { return bar; }

 protected:
  RankingNode() = default;

 private:
  void addBar();

  int rank = 0;
  int kind = RankingData::kTableRow;
  std::string name;
  int stage = 0;
  int petPercent = 0;
  UiLayout* layout = nullptr;
  engine::ProgressTimer* bar = nullptr;  // inside the bar's EmptyBox
};

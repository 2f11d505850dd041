// stage_compiler: turns the campaign's .stage files into the SQL of stage.db's stage tables (run by the content build).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "stage_text/stage_text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: stage_compiler STAGES_DIR OUT.sql\n");
    return 2;
  }
  std::vector<StageText> stages;
  std::string error;
  std::string sql;
  if (!loadCampaignDir(argv[1], stages, error) || !buildCampaignSql(stages, sql, error)) {
    std::fprintf(stderr, "stage_compiler: %s\n", error.c_str());
    return 1;
  }
  // Written beside the target and renamed, so a failed run never leaves half an SQL file that a later
  // build would take as up to date.
  const std::string out = argv[2];
  const std::string temp = out + ".part";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << sql;
    if (!file) {
      std::fprintf(stderr, "stage_compiler: cannot write %s\n", temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "stage_compiler: cannot rename %s to %s\n", temp.c_str(), out.c_str());
    std::remove(temp.c_str());
    return 1;
  }
  std::printf("stage_compiler: %zu stages\n", stages.size());
  return 0;
}

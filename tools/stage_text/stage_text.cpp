// Parser and SQL writer for the ".stage" files a designer edits (format described in content/stages/README.md).
#include "stage_text/stage_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Indexed by piece type: "star" sits at 1 because type 1 is a star in the board cells, targets and
// loader rows written here. The "?" at 0 fills the slot that pieceByName returns for an unknown
// name, so reordering the list changes the numbers stored in the SQL.
constexpr std::array<const char*, 13> kPieceNames = {
    "?", "star", "ball", "dead-vine", "live-vine", "stump", "bomb",
    "iron", "diamond", "key", "stone1", "stone2", "stone3"};
// Indexed by colour code. Code 0 means no particular colour, and codes 1 to 5 follow the same
// order as kColorLetters; the two lists must change together.
constexpr std::array<const char*, 6> kColorNames = {"any", "red", "yellow", "blue", "green", "purple"};
constexpr std::array<const char*, 4> kDirectionNames = {"up", "down", "left", "right"};
// Board-cell letters of the five colours, in colour order.
constexpr const char* kColorLetters = "rybgp";
constexpr int kMaxTargets = 3;  // the stage screen has three target slots

// Splits on any whitespace, so the '\r' of a CRLF line disappears and a blank line gives an empty
// list.
std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Whole-token decimal integer within [low, high]; no trailing junk, no overflow.
bool toInt(const std::string& text, int low, int high, int& value) {
  // `value` is written only on success, so a refused number leaves the caller's field as it was.
  if (text.empty()) return false;
  // strtol sets errno on overflow but doesn't clear it on success, so an old error would otherwise
  // refuse a good number.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // `end` stops at the first unread character: "12x" leaves it at 'x' and is refused, and so is a
  // token with no digits. The range test comes before the cast, which keeps the narrowing to int
  // exact.
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

// The search starts at 1, so a literal "?" in a file isn't accepted as a piece; 0 means not found.
int pieceByName(const std::string& name) {
  for (int t = 1; t <= 12; ++t) {
    if (name == kPieceNames[t]) return t;
  }
  return 0;
}

// Returns 0 both for "any" and for an unknown word. A caller that accepts "any" has to tell them
// apart itself, as target() does.
int colorByName(const std::string& name) {
  for (int c = 1; c <= 5; ++c) {
    if (name == kColorNames[c]) return c;
  }
  return 0;
}

// The + 1 turns a string position into a colour code, leaving 0 for "no such letter": 'b' is at
// position 2 and gives 3, blue.
int colorByLetter(char letter) {
  for (int c = 0; kColorLetters[c] != '\0'; ++c) {
    if (kColorLetters[c] == letter) return c + 1;
  }
  return 0;
}

// One board token → (type, colour); false for an unknown token.
bool cellFromToken(const std::string& t, StageStarInfo& cell) {
  if (t == ".") {
    // A star with colour 0: the cell fixes the kind but leaves the colour open.
    cell = {1, 0};
    return true;
  }
  if (t.size() == 1) {
    // A lone colour letter is shorthand for a star of that colour. Case matters: 'b' is a blue
    // star, while 'B' falls through to the switch as a bomb.
    if (const int c = colorByLetter(t[0])) {
      cell = {1, c};
      return true;
    }
    switch (t[0]) {
      case 'o': cell = {2, 0}; return true;
      case 'd': cell = {3, 0}; return true;
      case 'v': cell = {4, 0}; return true;
      case 'T': cell = {5, 0}; return true;
      case 'B': cell = {6, 0}; return true;
      case 'I': cell = {7, 0}; return true;
      case 'D': cell = {8, 0}; return true;
      case 'K': cell = {9, 0}; return true;
      default: return false;
    }
  }
  if (t.size() == 2) {
    if (t[0] == 'S' && t[1] >= '1' && t[1] <= '3') {
      // Stones take types 10 to 12, so "S2" gives 10 + 1 = 11.
      cell = {10 + (t[1] - '1'), 0};
      return true;
    }
    // Kind letter, then colour letter: "oy" is a yellow ball, {2, 2}. Only balls and the two vines
    // are spelled this way, so "Tr" is refused.
    const int c = colorByLetter(t[1]);
    if (c == 0) return false;
    switch (t[0]) {
      case 'o': cell = {2, c}; return true;
      case 'd': cell = {3, c}; return true;
      case 'v': cell = {4, c}; return true;
      default: return false;
    }
  }
  return false;
}

// Reads one .stage text line by line into the StageText it was given. Each statement goes to its
// own method, which checks and stores it; after 'board' the next eight non-blank lines are taken
// as cells instead. The first failure stops the reading, and finish() runs only when there was
// none. The state isn't reset between runs, so each text needs a new Parser.
class Parser {
 public:
  Parser(const std::string& name, StageText& out) : name_(name), out_(out) {}

  bool run(const std::string& text, std::string& error) {
    out_ = StageText{};
    out_.sourceName = name_;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
      ++lineNo_;
      // Everything from '#' on is a comment. Without a '#', find gives npos and substr keeps the
      // whole line.
      std::string line = raw.substr(0, raw.find('#'));
      const std::vector<std::string> t = tokens(line);
      if (t.empty()) continue;
      // Board mode. Blank and comment lines were skipped above and don't count as rows; after the
      // eighth row, lines are statements again.
      if (boardRows_ >= 0 && boardRows_ < 8) {
        if (!boardRow(t)) break;
        continue;
      }
      if (!statement(t, line)) break;
    }
    if (error_.empty()) finish();
    if (!error_.empty()) {
      error = error_;
      return false;
    }
    return true;
  }

 private:
  // Always returns false, so a check can report and leave in one step with `return fail(...)`. The
  // message has the form "name:line: what".
  bool fail(const std::string& what) {
    error_ = name_ + ":" + std::to_string(lineNo_) + ": " + what;
    return false;
  }

  // Also records the key in seen_, which statement() and finish() use to know what the file has
  // given.
  bool once(const std::string& key) {
    if (!seen_.insert(key).second) return fail("'" + key + "' given twice");
    return true;
  }

  bool statement(const std::vector<std::string>& t, const std::string& line) {
    const std::string& key = t[0];
    // With 'stage' required first, the id is already known when any other statement is read.
    if (key != "stage" && !seen_.count("stage")) return fail("the file must start with 'stage N'");
    if (key == "stage") return stage(t);
    if (key == "title") return title(line);
    if (key == "score") return number(t, "score", 0, 1000000, out_.config.targetScore);
    if (key == "steps") return number(t, "steps", 1, 999, out_.config.stepLimit);
    if (key == "directions") return directions(t);
    if (key == "target") return target(t);
    if (key == "pets") return pets(t);
    if (key == "win") return reward(t, out_.config.winReward);
    if (key == "fail") return reward(t, out_.config.failReward);
    if (key == "loader") return loader(t);
    if (key == "board") {
      if (!once("board")) return false;
      if (t.size() != 1) return fail("'board' stands alone; its eight rows follow on the next lines");
      // Moving from -1 to 0 switches run() to reading rows.
      boardRows_ = 0;
      return true;
    }
    return fail("unknown line '" + key + "'");
  }

  bool stage(const std::vector<std::string>& t) {
    if (!once("stage")) return false;
    if (t.size() != 2 || !toInt(t[1], 1, 9999, out_.config.id)) return fail("expected 'stage N' with N from 1");
    return true;
  }

  bool title(const std::string& line) {
    if (!once("title")) return false;
    // Taken from the line rather than the tokens, so spacing inside the title survives. 'title' is
    // the first token, so the first match is the keyword itself, and 5 is its length.
    std::string rest = line.substr(line.find("title") + 5);
    const auto first = rest.find_first_not_of(" \t");
    const auto last = rest.find_last_not_of(" \t\r");
    out_.title = first == std::string::npos ? "" : rest.substr(first, last - first + 1);
    return true;
  }

  bool number(const std::vector<std::string>& t, const char* key, int low, int high, int& value) {
    if (!once(key)) return false;
    if (t.size() != 2 || !toInt(t[1], low, high, value)) {
      return fail(std::string("expected '") + key + " N' with N from " + std::to_string(low) + " to " +
                  std::to_string(high));
    }
    return true;
  }

  bool directions(const std::vector<std::string>& t) {
    if (!once("directions")) return false;
    if (t.size() < 2) return fail("'directions' needs at least one of up, down, left, right");
    for (size_t i = 1; i < t.size(); ++i) {
      int code = -1;
      for (int d = 0; d < 4; ++d) {
        if (t[i] == kDirectionNames[d]) code = d;
      }
      if (code < 0) return fail("unknown direction '" + t[i] + "' (up, down, left or right)");
      // Stored as the index in kDirectionNames, in file order: "directions down left" gives {1,
      // 2}.
      out_.config.directions.push_back(code);
    }
    return true;
  }

  // target PIECE [COLOUR] COUNT
  bool target(const std::vector<std::string>& t) {
    if (t.size() < 3 || t.size() > 4) return fail("expected 'target PIECE [COLOUR] COUNT'");
    const int type = pieceByName(t[1]);
    if (type == 0) return fail("unknown piece '" + t[1] + "'");
    int color = 0;
    if (t.size() == 4) {
      color = colorByName(t[2]);
      // Colour 0 is right for the word "any" and an error for any other word.
      if (color == 0 && t[2] != "any") return fail("unknown colour '" + t[2] + "'");
    }
    int count = 0;
    if (!toInt(t.back(), 1, 999, count)) return fail("the target count must be from 1 to 999");
    // Stars and balls always carry a colour once on the board, so an uncoloured entry could never be
    // met; vines count whatever their colour, and the other kinds have none.
    if ((type == 1 || type == 2) && color == 0) return fail(std::string("a ") + t[1] + " target needs a colour");
    if (type > 2 && color != 0) return fail(std::string("a ") + t[1] + " target takes no colour");
    // targetList is flat, three ints per target. With three targets it holds 9 values, 9 / 3 = 3,
    // and a fourth is refused.
    if (static_cast<int>(out_.config.targetList.size()) / 3 >= kMaxTargets) {
      return fail("at most three targets per stage");
    }
    out_.config.targetList.insert(out_.config.targetList.end(), {type, color, count});
    return true;
  }

  // A bare 'pets' line is accepted and leaves the list empty.
  bool pets(const std::vector<std::string>& t) {
    if (!once("pets")) return false;
    for (size_t i = 1; i < t.size(); ++i) {
      int id = 0;
      if (!toInt(t[i], 1, 12, id)) return fail("pet ids run from 1 to 12, not '" + t[i] + "'");
      out_.config.recommendPets.push_back(id);
    }
    return true;
  }

  // win|fail [food N] [diamonds N] [keys N]
  bool reward(const std::vector<std::string>& t, std::vector<int>& value) {
    if (!once(t[0])) return false;
    // The slots are food, diamonds, keys, in that order. Kinds not named stay 0: "win food 50 keys
    // 2" gives {50, 0, 2}.
    value = {0, 0, 0};
    std::set<std::string> given;
    for (size_t i = 1; i < t.size(); i += 2) {
      const std::string& what = t[i];
      const int slot = what == "food" ? 0 : what == "diamonds" ? 1 : what == "keys" ? 2 : -1;
      if (slot < 0) return fail("a reward is made of 'food N', 'diamonds N' and 'keys N', not '" + what + "'");
      if (!given.insert(what).second) return fail("'" + what + "' given twice");
      // Words come in pairs, so a name at the end of the line has no amount; the size test must
      // come before t[i + 1] is read.
      if (i + 1 >= t.size() || !toInt(t[i + 1], 0, 100000, value[slot])) {
        return fail("'" + what + "' needs an amount from 0 to 100000");
      }
    }
    return true;
  }

  // loader PIECE from SCORE chance PERCENT [count N]
  bool loader(const std::vector<std::string>& t) {
    StarsLoaderConfig row;
    // A bare 'loader' looks up the empty name, which matches no piece, and so gets the same usage
    // message as an unknown piece.
    row.type = pieceByName(t.size() > 1 ? t[1] : "");
    if (row.type == 0) return fail("expected 'loader PIECE from SCORE chance PERCENT [count N]'");
    // 'count' is optional and defaults to one piece; 'from' and 'chance' are required below.
    row.count = 1;
    std::set<std::string> given;
    for (size_t i = 2; i < t.size(); i += 2) {
      const std::string& what = t[i];
      // Points at the field the word names, so the one toInt call below fills whichever it is, in
      // any order.
      int* slot = what == "from" ? &row.minScore : what == "chance" ? &row.percent : what == "count" ? &row.count : nullptr;
      if (slot == nullptr) return fail("a loader row takes 'from', 'chance' and 'count', not '" + what + "'");
      if (!given.insert(what).second) return fail("'" + what + "' given twice");
      const int high = what == "chance" ? 100 : what == "count" ? 64 : 1000000;
      const int low = what == "count" ? 1 : 0;
      if (i + 1 >= t.size() || !toInt(t[i + 1], low, high, *slot)) {
        return fail("'" + what + "' needs a number from " + std::to_string(low) + " to " + std::to_string(high));
      }
    }
    if (!given.count("from") || !given.count("chance")) return fail("a loader row needs 'from' and 'chance'");
    // Loader lines may repeat, so once() isn't used here; rows keep their file order.
    loaders_.push_back(row);
    return true;
  }

  // The row is built aside and appended only when all eight cells are known, so boardRows_ matches
  // the number of rows in out_.board.
  bool boardRow(const std::vector<std::string>& t) {
    if (t.size() != 8) return fail("a board row has eight cells, this one has " + std::to_string(t.size()));
    std::vector<StageStarInfo> row(8);
    for (int x = 0; x < 8; ++x) {
      if (!cellFromToken(t[x], row[x])) return fail("unknown board cell '" + t[x] + "'");
    }
    out_.board.push_back(row);
    ++boardRows_;
    return true;
  }

  // Checks that need the whole file. Errors raised here carry the number of the last line read.
  void finish() {
    if (boardRows_ >= 0 && boardRows_ < 8) {
      fail("the board has " + std::to_string(boardRows_) + " rows, it needs eight");
      return;
    }
    // Title, targets, pets, rewards and loaders may be left out.
    for (const char* key : {"stage", "score", "steps", "directions", "board"}) {
      if (!seen_.count(key)) {
        fail(std::string("missing '") + key + "'");
        return;
      }
    }
    // A missing reward line still needs its three zeros: the SQL insert names every value, so the
    // column's own '0,0,0' default wouldn't step in for an empty list.
    if (!seen_.count("win")) out_.config.winReward = {0, 0, 0};
    if (!seen_.count("fail")) out_.config.failReward = {0, 0, 0};
    out_.config.targetKind = 0;
    for (StarsLoaderConfig& row : loaders_) row.stage = out_.config.id;
    out_.loaders = loaders_;
  }

  std::string name_;
  StageText& out_;
  std::string error_;
  int lineNo_ = 0;
  int boardRows_ = -1;  // -1 before 'board', then the rows read so far
  // Holds the statements that may appear once; 'target' and 'loader' aren't entered because they
  // may repeat.
  std::set<std::string> seen_;
  std::vector<StarsLoaderConfig> loaders_;
};

// {1, 2, 5} becomes "1,2,5", and an empty list becomes an empty string.
std::string joinInts(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(values[i]);
  }
  return out;
}

// Titles end up inside SQL comments: keep them on one line.
std::string oneLine(std::string text) {
  // A line break would end the "--" comment, and the rest of the title would be read as SQL.
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

// One comparison of id with position catches gaps, duplicates and wrong order: ids 1, 3 fail at
// the second file with "is stage 3 but comes 2nd".
bool checkNumbering(const std::vector<StageText>& stages, std::string& error) {
  if (stages.empty()) {
    error = "the campaign has no stage";
    return false;
  }
  for (size_t i = 0; i < stages.size(); ++i) {
    if (stages[i].config.id != static_cast<int>(i) + 1) {
      error = stages[i].sourceName + ": is stage " + std::to_string(stages[i].config.id) + " but comes " +
              std::to_string(i + 1) + (i == 0 ? "st" : i == 1 ? "nd" : i == 2 ? "rd" : "th") +
              " in file order; stages must be numbered 1…N in file-name order";
      return false;
    }
  }
  return true;
}

}  // namespace

const char* pieceName(int type) { return type >= 1 && type <= 12 ? kPieceNames[type] : "?"; }
const char* colorName(int color) { return color >= 0 && color <= 5 ? kColorNames[color] : "?"; }
// Types 1 to 4 are star, ball and the two vines, the kinds that cellFromToken can give a colour.
bool isColouredKind(int type) { return type >= 1 && type <= 4; }

// `out` is cleared first and filled as lines are read, so after a failure it holds only part of a
// stage.
bool parseStageText(const std::string& text, const std::string& name, StageText& out, std::string& error) {
  return Parser(name, out).run(text, error);
}

// Collects, sorts and parses the .stage files directly inside `dir`, stopping at the first bad
// one. On failure `out` may hold the stages read so far, so it is usable only when this returns
// true.
bool loadCampaignDir(const std::string& dir, std::vector<StageText>& out, std::string& error) {
  namespace fs = std::filesystem;
  out.clear();
  std::error_code ec;
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    if (e.is_regular_file() && e.path().extension() == ".stage") files.push_back(e.path());
  }
  // A directory that can't be opened yields an empty loop with ec set, so this must be tested
  // before an empty list is taken to mean no stages.
  if (ec) {
    error = dir + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified, and checkNumbering relies on name order. Names compare as
  // text, so "10.stage" comes before "2.stage" and numbers in names need leading zeros.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that couldn't be opened. An empty file passes here and is refused by the
    // parser as missing 'stage'.
    if (!in) {
      error = p.string() + ": cannot read";
      return false;
    }
    StageText stage;
    if (!parseStageText(text.str(), p.filename().string(), stage, error)) return false;
    out.push_back(std::move(stage));
  }
  return checkNumbering(out, error);
}

// Repeats the numbering check because the stages may come from a caller other than
// loadCampaignDir. `sql` is assigned only at the end, so a failure leaves it untouched.
bool buildCampaignSql(const std::vector<StageText>& stages, std::string& sql, std::string& error) {
  if (!checkNumbering(stages, error)) return false;
  std::ostringstream s;
  s << "-- Generated from content/stages/*.stage by stage_compiler; edit the .stage files, not this.\n\n"
       "CREATE TABLE stages_config (\n"
       "  id INTEGER PRIMARY KEY,\n"
       "  target_kind INTEGER NOT NULL,\n"
       "  target_score INTEGER NOT NULL,\n"
       "  target_list TEXT NOT NULL DEFAULT '',\n"
       "  step_limit INTEGER NOT NULL,\n"
       "  directions TEXT NOT NULL DEFAULT '1',\n"
       "  recommend_pets TEXT NOT NULL DEFAULT '',\n"
       "  win_reward TEXT NOT NULL DEFAULT '0,0,0',\n"
       "  fail_reward TEXT NOT NULL DEFAULT '0,0,0'\n"
       ");\n"
       "INSERT INTO stages_config VALUES\n";
  for (size_t i = 0; i < stages.size(); ++i) {
    const StageConfig& c = stages[i].config;
    // The insert has no column list, so the values must follow the order of the CREATE TABLE
    // above. The comma or semicolon goes before the title, since "--" hides the rest of the line.
    s << "  (" << c.id << ", " << c.targetKind << ", " << c.targetScore << ", '" << joinInts(c.targetList) << "', "
      << c.stepLimit << ", '" << joinInts(c.directions) << "', '" << joinInts(c.recommendPets) << "', '"
      << joinInts(c.winReward) << "', '" << joinInts(c.failReward) << "')" << (i + 1 < stages.size() ? "," : ";")
      << "  -- " << oneLine(stages[i].title) << "\n";
  }
  // Each board gets a table named after its stage id, one SQL row per board row. A cell is stored
  // as "type,colour", so the token 'y' ends up as '1,2'.
  for (const StageText& st : stages) {
    s << "\n-- Stage " << st.config.id << " (" << st.sourceName << ")\n"
      << "CREATE TABLE stage" << st.config.id << "_stars (c0 TEXT NOT NULL, c1 TEXT NOT NULL, c2 TEXT NOT NULL, "
      << "c3 TEXT NOT NULL, c4 TEXT NOT NULL, c5 TEXT NOT NULL, c6 TEXT NOT NULL, c7 TEXT NOT NULL);\n"
      << "INSERT INTO stage" << st.config.id << "_stars VALUES\n";
    for (size_t r = 0; r < st.board.size(); ++r) {
      s << "  (";
      for (size_t x = 0; x < st.board[r].size(); ++x) {
        s << (x ? ", " : "") << "'" << st.board[r][x].type << "," << st.board[r][x].color << "'";
      }
      s << ")" << (r + 1 < st.board.size() ? "," : ";") << "\n";
    }
  }
  s << "\nCREATE TABLE stars_loader (\n"
       "  id INTEGER PRIMARY KEY,\n"
       "  stage INTEGER NOT NULL,\n"
       "  type INTEGER NOT NULL,\n"
       "  min_score INTEGER NOT NULL,\n"
       "  percent INTEGER NOT NULL,\n"
       "  count INTEGER NOT NULL\n"
       ");\n";
  // Runs on across all stages rather than restarting, because it is the table's primary key.
  int id = 0;
  for (const StageText& st : stages) {
    for (const StarsLoaderConfig& row : st.loaders) {
      s << "INSERT INTO stars_loader VALUES (" << ++id << ", " << st.config.id << ", " << row.type << ", "
        << row.minScore << ", " << row.percent << ", " << row.count << ");\n";
    }
  }
  sql = s.str();
  return true;
}

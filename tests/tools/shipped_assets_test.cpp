// The built resource root holds every picture, armature and sound the tables, layouts and game code name, in shapes the screens can use.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/nodes/armature_data.h"
#include "engine/render/image.h"
#include "engine/render/sdl/sdl_image_io.h"
#include "support/test_env.h"
#include "ui/layout_document.h"

namespace fs = std::filesystem;

namespace {

// Gathers the file names that database cells, layout widgets and quoted strings in the game code
// contain, then opens the files under the built resource root. Pictures go through loadPicture and
// armatures through loadArmature, which return nothing on failure and leave the reason in `why`.
// Other tests measure pixels, movements and samples against what the screens need. The
// ArtGenerator fixture at the end runs the Python generator on a small made-up layout and source
// file, and inspects the files and the log it produces.
const char* const kDatabases[] = {"data/config.db", "data/stage.db", "data/saving.db"};

std::string assetPath(const std::string& rel) { return test_support::assetsDir() + "/" + rel; }

// Binary mode keeps the bytes as they are on disk, which the WAV reader and the byte comparisons
// need. A file that cannot be opened gives an empty string, not an error.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The length is compared first because the subtraction is unsigned and would wrap for a string
  // shorter than the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isAssetName(const std::string& cell) {
  if (!(endsWith(cell, ".png") || endsWith(cell, ".ExportJson") || endsWith(cell, ".wav"))) return false;
  // A bare extension (code that strips or appends one) names no file.
  if (cell.empty() || !(std::isalnum(static_cast<unsigned char>(cell[0])) || cell[0] == '_')) return false;
  // Spaces and percent signs are refused, so sentences that end in a file name drop out. A pattern
  // such as frame_%d.png drops out as well, and namesInGameCode lets it in by a test of its own.
  return std::all_of(cell.begin(), cell.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == '.' || c == '-';
  });
}

using Rows = std::vector<std::vector<std::string>>;

// Every row of one table of a built database, cells as text.
Rows readTable(const std::string& db, const std::string& table) {
  Rows rows;
  sqlite3* handle = nullptr;
  // Read-only mode also keeps SQLite from creating an empty database where the file is missing.
  if (sqlite3_open_v2(assetPath(db).c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails, so it is closed on this path too.
    // Closing null does nothing.
    sqlite3_close(handle);
    ADD_FAILURE() << "cannot open " << db;
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  // A table name cannot be bound as a parameter, so it is put into the text. The quotes let it be
  // a keyword.
  std::string sql = "select * from \"" + table + "\"";
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const unsigned char* text = sqlite3_column_text(st, c);
        // A NULL cell yields a null pointer and is stored as an empty string. The text is copied
        // at once because the next step invalidates it.
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      rows.push_back(std::move(row));
    }
  } else {
    ADD_FAILURE() << db << ": " << sqlite3_errmsg(handle);
  }
  // The statement goes before the connection, since sqlite3_close refuses to close while a
  // statement is still open. Finalizing null is harmless after a failed prepare.
  sqlite3_finalize(st);
  sqlite3_close(handle);
  return rows;
}

// Collects one column by its zero-based position. Empty cells are dropped, so an index into the
// result matches the row number only when no cell is empty. Callers that index by row check the
// size first.
std::vector<std::string> column(const std::string& db, const std::string& table, size_t index) {
  std::vector<std::string> out;
  for (const auto& row : readTable(db, table)) {
    if (index < row.size() && !row[index].empty()) out.push_back(row[index]);
  }
  return out;
}

// Every file name any cell of any table of the three built databases holds, with where it was found.
std::map<std::string, std::string> namesInTables() {
  std::map<std::string, std::string> names;
  for (const char* db : kDatabases) {
    for (const auto& row : readTable(db, "sqlite_master")) {
      // In sqlite_master the first column is the kind of object and the second its name, so
      // indexes and views are passed over here.
      if (row.size() < 2 || row[0] != "table") continue;
      for (const auto& cells : readTable(db, row[1])) {
        for (const auto& cell : cells) {
          // emplace keeps the first place a name was found, so a file used in several tables is
          // loaded once and reported there.
          if (isAssetName(cell)) names.emplace(cell, std::string(db) + " " + row[1]);
        }
      }
    }
  }
  return names;
}

std::shared_ptr<engine::Image> loadPicture(const std::string& rel, std::string* why) {
  // Checked apart from decoding so that a failure tells an absent file from a damaged one.
  if (!fs::exists(assetPath(rel))) {
    *why = "missing";
    return nullptr;
  }
  auto image = engine::sdl_image_io::load(assetPath(rel), why);
  if (image && (image->width() <= 0 || image->height() <= 0)) {
    *why = "empty picture";
    return nullptr;
  }
  return image;
}

// Looks at columns x0 up to but not including x1, over the full height. The low byte of a pixel is
// taken as its opacity, and values up to 32 are ignored so that a faint soft edge does not count
// as ink.
bool hasInk(const engine::Image& img, int x0, int x1) {
  for (int y = 0; y < img.height(); ++y) {
    for (int x = x0; x < x1; ++x) {
      if ((img.pixelAt(x, y) & 0xff) > 32) return true;
    }
  }
  return false;
}

std::optional<engine::ArmatureData> loadArmature(const std::string& rel, std::string* why) {
  if (!fs::exists(assetPath(rel))) {
    *why = "missing";
    return std::nullopt;
  }
  // Parsed with the resource-relative path, as the game registers it, so frame pictures resolve the same way.
  return engine::parseArmatureData(readText(assetPath(rel)), rel, why);
}

std::string stem(const std::string& path) { return fs::path(path).stem().string(); }

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
  // Samples of all channels are stored interleaved: 44100 of them in two channels at 22050 Hz last
  // 44100 / 2 / 22050 = 1 second. An unset rate or channel count gives 0 instead of a division by
  // zero.
  double seconds() const { return rate > 0 && channels > 0 ? double(samples.size()) / channels / rate : 0; }
};

// A plain RIFF/WAVE reader for 16-bit PCM, enough to measure what the game ships.
std::optional<Wav> readWav(const std::string& path) {
  std::string b = readText(path);
  // The size test comes first because the two tags are read from the first 12 bytes.
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
  // WAV numbers are little-endian. Each byte goes through uint8_t first, since a plain char may be
  // signed and a byte above 127 would spread its sign over the higher bits.
  auto u32 = [&](size_t at) { return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
                                     uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24; };
  auto u16 = [&](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
  Wav w;
  bool pcm = false;
  // Walks the chunks that follow the 12-byte header, each with a 4-byte id and a 4-byte size.
  // Unknown chunks are stepped over, and the position grows by at least 8, so the loop ends.
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id = b.substr(at, 4);
    size_t size = u32(at + 4);
    // A chunk that claims to reach past the end marks a truncated file. Rejecting it here keeps
    // the reads below inside the buffer.
    if (at + 8 + size > b.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      // Format tag 1 is plain PCM. The offsets below count from the chunk's start, with its 8-byte
      // header included.
      pcm = u16(at + 8) == 1;
      w.channels = u16(at + 10);
      w.rate = int(u32(at + 12));
      w.bits = u16(at + 22);
    } else if (id == "data" && w.bits == 16) {
      // Needs the bit depth from a format chunk already read, so data in another depth leaves the
      // samples empty. An odd last byte is dropped.
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(u16(at + 8 + i)));
    }
    // RIFF pads chunks to an even length without counting the pad byte: a size of 5 moves on by 8
    // + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  // `pcm` is still false if no format chunk was found, so such a file is refused as well.
  if (!pcm || w.channels <= 0 || w.rate <= 0) return std::nullopt;
  return w;
}

// ---------------------------------------------------------------- what the tables name

TEST(ShippedAssets, EveryFileTheTablesNameIsBuiltAndLoads) {
  auto names = namesInTables();
  std::set<std::string> kinds;
  for (const auto& [name, where] : names) kinds.insert(fs::path(name).extension().string());
  // The scan itself must see the three kinds, or the loop below proves nothing.
  ASSERT_EQ(kinds, (std::set<std::string>{".ExportJson", ".png", ".wav"}));

  for (const auto& [name, where] : names) {
    SCOPED_TRACE(name + " (named in " + where + ")");
    std::string why;
    if (endsWith(name, ".png")) {
      EXPECT_TRUE(loadPicture(name, &why)) << why;
    } else if (endsWith(name, ".ExportJson")) {
      auto data = loadArmature(name, &why);
      // Fatal, because the lines below use the data. A missing frame picture is only recorded, so
      // one run lists them all.
      ASSERT_TRUE(data) << why;
      EXPECT_FALSE(data->movements.empty());
      for (const auto& m : data->movements) {
        for (const auto& f : m.frames) {
          // A frame without a picture is legal and shows nothing, which one-shot animations use to
          // end.
          if (!f.image.empty()) EXPECT_TRUE(loadPicture(f.image, &why)) << m.name << ": " << f.image << ": " << why;
        }
      }
    } else {
      SDL_AudioSpec spec;
      Uint8* buf = nullptr;
      Uint32 len = 0;
      ASSERT_NE(SDL_LoadWAV(assetPath(name).c_str(), &spec, &buf, &len), nullptr) << SDL_GetError();
      EXPECT_GT(len, 0u);
      // SDL allocated the buffer, and its own function must release it.
      SDL_FreeWAV(buf);
    }
  }
}

TEST(ShippedAssets, PiecesFitTheirCellAndTilesGiveTheBoardPitch) {
  std::string why;
  auto tile = loadPicture("stage/yxjm_di2.png", &why);
  ASSERT_TRUE(tile) << why;
  // Tiles are laid 2 points apart, so 52-point tiles give the 54-point pitch of the cells.
  EXPECT_EQ(tile->width(), 52);
  EXPECT_EQ(tile->height(), 52);

  std::vector<std::string> pieces = column("data/config.db", "stars", 4);
  // The two picture columns of the colour table. They join the pieces because they are drawn in
  // the same cells.
  for (size_t c : {1u, 3u}) {
    auto more = column("data/config.db", "stars_color", c);
    pieces.insert(pieces.end(), more.begin(), more.end());
  }
  // With the six colour rows the next test asks for, two full columns give 12 names, and the stars
  // table has to supply the rest. A shifted column would fall short here.
  ASSERT_GE(pieces.size(), 12u + 12u);
  for (const auto& name : pieces) {
    auto img = loadPicture(name, &why);
    ASSERT_TRUE(img) << name << ": " << why;
    // A piece wider than its cell would reach over its neighbour and take its taps.
    EXPECT_LE(img->width(), 54) << name;
    EXPECT_LE(img->height(), 54) << name;
  }
}

TEST(ShippedAssets, StarColoursDifferInShapeAsWellAsHue) {
  auto images = column("data/config.db", "stars_color", 1);
  // Row number serves as colour number below, so the count must be exact: an empty cell dropped by
  // column() would shift the rest. Row 0 is left out of the comparison.
  ASSERT_EQ(images.size(), 6u);
  std::vector<std::vector<bool>> masks;
  for (size_t colour = 1; colour <= 5; ++colour) {
    std::string why;
    auto img = loadPicture(images[colour], &why);
    ASSERT_TRUE(img) << images[colour] << ": " << why;
    // The masks are compared index by index, which needs all of them to have the same size.
    ASSERT_EQ(img->width(), 52);
    ASSERT_EQ(img->height(), 52);
    std::vector<bool> mask;
    for (int y = 0; y < img->height(); ++y) {
      for (int x = 0; x < img->width(); ++x) mask.push_back((img->pixelAt(x, y) & 0xff) >= 128);
    }
    masks.push_back(std::move(mask));
  }
  // Players who cannot tell the hues apart tell the pieces apart by their outline.
  for (size_t a = 0; a < masks.size(); ++a) {
    for (size_t b = a + 1; b < masks.size(); ++b) {
      size_t differ = 0, either = 0;
      // Counts the pixels where exactly one shape is opaque and those where at least one is. If
      // two shapes cover 1000 pixels together, more than 200 must differ. Two blank pictures give
      // 0 / 0, which is not greater than 0.2 and so fails as well.
      for (size_t i = 0; i < masks[a].size(); ++i) {
        differ += masks[a][i] != masks[b][i];
        either += masks[a][i] || masks[b][i];
      }
      // masks[0] belongs to colour 1, hence the shift by one in the names.
      EXPECT_GT(double(differ) / double(either), 0.2) << images[a + 1] << " and " << images[b + 1] << " share one outline";
    }
  }
}

// ---------------------------------------------------------------- digit atlases

struct Atlas {
  std::string path;
  // The number of equal cells the width is divided into, which depends on the user of the picture
  // and not on the picture itself.
  int glyphs;
  std::string namedBy;
};

std::vector<Atlas> shippedAtlases() {
  std::vector<Atlas> atlases;
  for (const auto& path : column("data/config.db", "pets_color", 4)) atlases.push_back({path, 10, "pets_color"});
  // The skill icon's power label: digits, ':' and ';'.
  atlases.push_back({"num/ty_ziti6.png", 12, "the skill icon"});
  const fs::path dir = fs::path(test_support::assetsDir()) / "layout";
  // Walking a directory that does not exist would throw, so its absence just leaves the layouts'
  // share out.
  if (fs::is_directory(dir)) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.path().extension() != ".xml") continue;
      LayoutParseResult r = parseLayoutDocument(readText(entry.path().string()));
      for (const auto& w : r.document.widgets) {
        // The amount later divides the width, so a zero must not get into the list.
        if (w.kind == LayoutWidgetKind::ImageNum && w.amount > 0) {
          atlases.push_back({w.path, w.amount, entry.path().filename().string()});
        }
      }
    }
  }
  return atlases;
}

TEST(ShippedAssets, DigitAtlasesSplitIntoWholeSeparateGlyphs) {
  auto atlases = shippedAtlases();
  ASSERT_GE(atlases.size(), 6u);
  for (const auto& a : atlases) {
    SCOPED_TRACE(a.path + " as " + std::to_string(a.glyphs) + " glyphs (" + a.namedBy + ")");
    std::string why;
    auto img = loadPicture(a.path, &why);
    ASSERT_TRUE(img) << why;
    // The label cuts the width into equal cells, truncating: any remainder shifts every glyph.
    ASSERT_EQ(img->width() % a.glyphs, 0) << "width " << img->width();
    int cell = img->width() / a.glyphs;
    for (int g = 0; g < a.glyphs; ++g) {
      // Only the inner columns count here, because the edge columns must be empty. With cells of
      // 20, glyph 1 needs ink within columns 21 to 38, while 20 and 39 stay clear.
      EXPECT_TRUE(hasInk(*img, g * cell + 1, (g + 1) * cell - 1)) << "glyph " << g << " is blank";
      // Ink on a cell's edge column is cut in half or shows up beside the neighbouring glyph.
      EXPECT_FALSE(hasInk(*img, g * cell, g * cell + 1)) << "glyph " << g << " touches its left edge";
      EXPECT_FALSE(hasInk(*img, (g + 1) * cell - 1, (g + 1) * cell)) << "glyph " << g << " touches its right edge";
    }
  }
}

// ---------------------------------------------------------------- armatures

TEST(ShippedAssets, ArmaturesHaveTheMovementsTheScreensPlay) {
  std::string why;
  // The game creates an armature by its file's name, so the two must agree for every shipped file.
  for (const auto& entry : fs::recursive_directory_iterator(test_support::assetsDir())) {
    if (entry.path().extension() != ".ExportJson") continue;
    // The path is made relative because loadArmature puts the resource root in front again.
    std::string rel = fs::relative(entry.path(), test_support::assetsDir()).string();
    auto data = loadArmature(rel, &why);
    ASSERT_TRUE(data) << rel << ": " << why;
    EXPECT_EQ(data->name, stem(rel)) << rel;
  }

  auto pets = column("data/config.db", "pets_res", 5);
  ASSERT_EQ(pets.size(), 12u);
  for (const auto& path : pets) {
    auto data = loadArmature(path, &why);
    ASSERT_TRUE(data) << path << ": " << why;
    int standby = data->movementIndex("standby");
    // A missing movement gives a negative index, so this has to stop the test before the index is
    // used.
    ASSERT_GE(standby, 0) << path;
    EXPECT_TRUE(data->movements[standby].loop) << path << ": standing still must keep breathing";
    int move = data->movementIndex("move");
    ASSERT_GE(move, 0) << path;
    // Played once, the happy jump hands back to standby at its end.
    EXPECT_FALSE(data->movements[move].loop) << path;
    EXPECT_FALSE(data->movements[move].frames.empty()) << path;
  }

  // Birth animations stay on their piece for good, and the explosion is removed at its first event.
  std::vector<std::string> oneShots;
  // Empty cells are dropped by column(), so a piece without a birth animation is simply not
  // tested.
  for (const auto& path : column("data/config.db", "stars", 3)) oneShots.push_back(path);
  ASSERT_FALSE(oneShots.empty());
  // Added after the emptiness check, which would otherwise pass on this one path even with no
  // birth animation in the table.
  oneShots.push_back("stage/star_explosion/common/baozatexiao.ExportJson");
  for (const auto& path : oneShots) {
    auto data = loadArmature(path, &why);
    ASSERT_TRUE(data) << path << ": " << why;
    ASSERT_FALSE(data->movements.empty()) << path;
    // Only the first movement is examined for these files, unlike the pets, whose movements are
    // found by name.
    const auto& first = data->movements[0];
    EXPECT_FALSE(first.loop) << path;
    ASSERT_FALSE(first.frames.empty()) << path;
    EXPECT_TRUE(first.frames.back().image.empty()) << path << ": the last frame would stay over the piece";
    EXPECT_LT(first.totalDuration(), 1.0f) << path;
  }
}

TEST(ShippedAssets, LayoutsFindEveryPictureAndMovementTheyName) {
  const fs::path dir = fs::path(test_support::assetsDir()) / "layout";
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no layouts shipped yet";
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".xml") continue;
    LayoutParseResult r = parseLayoutDocument(readText(entry.path().string()));
    for (const auto& w : r.document.widgets) {
      SCOPED_TRACE(entry.path().filename().string() + " widget " + std::to_string(w.id));
      std::string why;
      if (w.kind == LayoutWidgetKind::Button) {
        EXPECT_TRUE(loadPicture(w.normal, &why)) << w.normal << ": " << why;
      } else if (w.kind == LayoutWidgetKind::Image || w.kind == LayoutWidgetKind::ImageNum) {
        if (!w.path.empty()) EXPECT_TRUE(loadPicture(w.path, &why)) << w.path << ": " << why;
      } else if (w.kind == LayoutWidgetKind::Animation) {
        auto data = loadArmature(w.path, &why);
        ASSERT_TRUE(data) << w.path << ": " << why;
        // The text "0" in a layout is exempt from the lookup. Any other value has to be a movement
        // of the armature.
        if (w.movement != "0") EXPECT_GE(data->movementIndex(w.movement), 0) << w.path << " has no " << w.movement;
      }
    }
  }
}

// Quoted file names in the game's code: the pictures and armatures the screens open by name.
std::map<std::string, std::string> namesInGameCode() {
  std::map<std::string, std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(test_support::sourceDir() + "/game")) {
    auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::istringstream lines(readText(entry.path().string()));
    for (std::string line; std::getline(lines, line);) {
      // Without a comment this is npos, the largest value, so each quote on the line counts as
      // lying before it.
      auto comment = line.find("//");
      for (size_t open = line.find('"'); open != std::string::npos && open < comment;) {
        size_t close = line.find('"', open + 1);
        if (close == std::string::npos) break;
        std::string s = line.substr(open + 1, close - open - 1);
        // The second test admits numbered frame patterns, which isAssetName refuses because of the
        // percent sign.
        if (isAssetName(s) || (s.find("%d") != std::string::npos && endsWith(s, ".png"))) {
          names.emplace(s, entry.path().filename().string());
        }
        // Continues behind the closing quote, so that it is not taken for the opening of the next
        // string.
        open = line.find('"', close + 1);
      }
    }
  }
  return names;
}

TEST(ShippedAssets, EveryPictureTheGameCodeNamesIsBuilt) {
  auto names = namesInGameCode();
  if (names.empty()) GTEST_SKIP() << "the game names no pictures yet";
  for (const auto& [name, where] : names) {
    SCOPED_TRACE(name + " (named in " + where + ")");
    std::string why;
    if (name.find("%d") != std::string::npos) {
      // A frame animation: frames are numbered from 0 or from 1.
      auto frame = [&](int i) { std::string s = name; return s.replace(s.find("%d"), 2, std::to_string(i)); };
      EXPECT_TRUE(fs::exists(assetPath(frame(0))) || fs::exists(assetPath(frame(1))));
    } else if (endsWith(name, ".png")) {
      EXPECT_TRUE(loadPicture(name, &why)) << why;
    } else if (endsWith(name, ".ExportJson")) {
      EXPECT_TRUE(loadArmature(name, &why)) << why;
    }
  }
}

// ---------------------------------------------------------------- sounds

TEST(ShippedAssets, SoundsAreShortLoopsAndEffectsWithinBudget) {
  auto rows = readTable("data/config.db", "sound");
  ASSERT_GE(rows.size(), 2u);
  uintmax_t total = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 5u);
    // Column 0 is not a file name. Column 1 is the music and columns 2 to 4 are effects, which
    // follow different limits below.
    for (size_t c = 1; c < row.size(); ++c) {
      SCOPED_TRACE(row[c]);
      auto wav = readWav(assetPath(row[c]));
      // A file that does not exist ends up here too, because it reads as empty.
      ASSERT_TRUE(wav) << "not a PCM WAV file";
      EXPECT_EQ(wav->bits, 16);
      // Added once per cell, so a sound named in several cells counts towards the budget each
      // time.
      total += fs::file_size(assetPath(row[c]));
      if (c == 1) {
        EXPECT_GE(wav->seconds(), 2.0);
        EXPECT_LE(wav->seconds(), 30.0);
        // The music repeats: a jump between its last and first sample clicks at every turn.
        int peak = 1;
        // Widened to int first, because the magnitude of -32768 does not fit into 16 bits.
        for (int16_t s : wav->samples) peak = std::max(peak, std::abs(int(s)));
        // The allowed jump scales with loudness: a peak of 16000 permits less than 2000. A silent
        // track has a limit of 1 / 8 = 0 and fails, since 0 is not below 0.
        EXPECT_LT(std::abs(int(wav->samples.back()) - int(wav->samples.front())), peak / 8);
      } else {
        // Effects follow every tap: a long one would pile up under quick taps.
        EXPECT_LE(wav->seconds(), 1.0);
        EXPECT_GT(wav->seconds(), 0.02);
      }
    }
  }
  EXPECT_LT(total, 2u * 1024 * 1024);
}

// ---------------------------------------------------------------- the generator's stand-ins

struct RunResult {
  // Stays at -1 when the command could not be started, so a test that expects 0 fails.
  int status = -1;
  std::string output;
};

// Runs a shell command and collects its error stream along with its normal output, so warnings can
// be searched in one string. Everything is read before pclose, which waits for the command to end
// and gives its status.
RunResult run(const std::string& command) {
  RunResult r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
  r.status = pclose(pipe);
  return r;
}

// Gives each test its own scan and output folders inside a temporary directory. SetUp writes only
// the inputs; a test calls generate() itself and must check the status before it looks at the
// files.
class ArtGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(scan_ + "layout");
    fs::create_directories(scan_ + "code");
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // generator starts. The widgets cover one sizing case each, plus a path that leaves the root
    // and a picture the manifest already describes.
    std::ofstream(scan_ + "layout/fixture.xml") << R"(<layout width="300" height="200">
  <image><id>1</id><x>150</x><y>100</y><anchorPtX>0.5</anchorPtX><anchorPtY>0.5</anchorPtY><scale>1</scale>
    <path>fixture/dialog_bg.png</path></image>
  <image><id>2</id><x>10</x><y>10</y><anchorPtX>0</anchorPtX><anchorPtY>0</anchorPtY><scale>1</scale>
    <path>fixture/card_90x40.png</path></image>
  <button><id>3</id><x>150</x><y>40</y><anchorPtX>0.5</anchorPtX><anchorPtY>0.5</anchorPtY><scale>1</scale>
    <normal>fixture/go.png</normal></button>
  <imageNum><id>4</id><x>0</x><y>0</y><anchorPtX>0</anchorPtX><anchorPtY>0</anchorPtY><scale>1</scale>
    <num>0</num><path>fixture/score_digits.png</path><amount>12</amount></imageNum>
  <animation><id>5</id><x>0</x><y>0</y><anchorPtX>0.5</anchorPtX><anchorPtY>0.5</anchorPtY><scale>1</scale>
    <path>fixture/kite.ExportJson</path><movement>fly</movement></animation>
  <image><id>6</id><x>0</x><y>0</y><scale>1</scale><path>../escaped.png</path></image>
  <image><id>7</id><x>0</x><y>0</y><scale>1</scale><path>stage/stars/star_red.png</path></image>
</layout>
)";
    // Holds one name in a comment, one plain name and one frame pattern, so the test can tell
    // which of them the generator picks up.
    std::ofstream(scan_ + "code/screen.cpp") << "// \"fixture/in_comment.png\" is only an example\n"
                                                 "auto a = \"fixture/from_code.png\"; auto b = \"fixture/frame_%d.png\";\n";
  }

  RunResult generate() {
    // The -B switch keeps Python from leaving bytecode files in the source tree.
    return run("/usr/bin/python3 -B " + test_support::sourceDir() + "/content/art/generate.py --only-named --jobs 1 --out " +
               out_ + " --scan " + scan_ + "layout --scan " + scan_ + "code");
  }

  std::shared_ptr<engine::Image> picture(const std::string& rel) {
    std::string why;
    return engine::sdl_image_io::load(out_ + rel, &why);
  }

  // Must stay ahead of the two paths below, because members are initialised in the order they are
  // declared and both ask it for its path.
  test_support::TempDir dir_;
  std::string scan_ = dir_.path() + "scan/";
  std::string out_ = dir_.path() + "out/";
};

TEST_F(ArtGenerator, NamesNobodyDescribedGetPlainPicturesSizedByTheirUse) {
  RunResult r = generate();
  ASSERT_EQ(r.status, 0) << r.output;

  struct Case {
    const char* file;
    int width, height;
  } cases[] = {
      {"fixture/dialog_bg.png", 300, 200},       // a background fills the layout it sits in the middle of
      {"fixture/card_90x40.png", 90, 40},        // a size in the name wins
      {"fixture/go.png", 160, 64},               // a button
      {"fixture/score_digits.png", 12 * 20, 28},  // a digit atlas of as many glyphs as the layout cuts
      {"fixture/from_code.png", 120, 60},        // named in code: the plain card
  };
  for (const Case& c : cases) {
    auto img = picture(c.file);
    ASSERT_TRUE(img) << c.file;
    EXPECT_EQ(img->width(), c.width) << c.file;
    EXPECT_EQ(img->height(), c.height) << c.file;
    EXPECT_TRUE(hasInk(*img, 0, img->width())) << c.file;
    // Searches for the exact wording of the generator's warning, so changing that message means
    // changing this test. The whole log is printed on failure.
    EXPECT_NE(r.output.find(std::string("warning: no look for ") + c.file), std::string::npos) << r.output;
  }
  // Described pictures are drawn from the manifest without a warning.
  EXPECT_TRUE(picture("stage/stars/star_red.png"));
  EXPECT_EQ(r.output.find("warning: no look for stage/stars/star_red.png"), std::string::npos);
  // A frame pattern gets numbered frames; a name in a comment is not a file the game opens.
  EXPECT_TRUE(fs::exists(out_ + "fixture/frame_0.png"));
  EXPECT_TRUE(fs::exists(out_ + "fixture/frame_1.png"));
  EXPECT_FALSE(fs::exists(out_ + "fixture/in_comment.png"));
  // A name that climbs out of the resource root is refused, not written.
  EXPECT_FALSE(fs::exists(dir_.path() + "escaped.png"));
  EXPECT_NE(r.output.find("unsafe file name '../escaped.png'"), std::string::npos) << r.output;
}

TEST_F(ArtGenerator, AnUndescribedArmaturePlaysTheMovementItsLayoutAsksFor) {
  RunResult r = generate();
  ASSERT_EQ(r.status, 0) << r.output;
  std::string why;
  // Parsed with the full output path, not a relative one as in loadArmature, so the frame pictures
  // resolve to places the check at the end can look up directly.
  auto data = engine::parseArmatureData(readText(out_ + "fixture/kite.ExportJson"), out_ + "fixture/kite.ExportJson", &why);
  ASSERT_TRUE(data) << why;
  EXPECT_EQ(data->name, "kite");
  // The layout asks only for "fly", yet a standby movement is supplied as well and comes first.
  EXPECT_EQ(data->movementIndex("standby"), 0);
  int fly = data->movementIndex("fly");
  ASSERT_GE(fly, 0);
  for (const auto& f : data->movements[fly].frames) EXPECT_TRUE(fs::exists(f.image)) << f.image;
}

TEST_F(ArtGenerator, RunningAgainChangesNoFile) {
  ASSERT_EQ(generate().status, 0);
  // Snapshot of every file by full path, taken before one is removed, so the removed picture's
  // bytes are part of the comparison.
  std::map<std::string, std::string> first;
  for (const auto& e : fs::recursive_directory_iterator(out_)) {
    if (e.is_regular_file()) first[e.path().string()] = readText(e.path().string());
  }
  ASSERT_FALSE(first.empty());
  fs::remove(out_ + "fixture/go.png");
  RunResult again = generate();
  ASSERT_EQ(again.status, 0) << again.output;
  // Only the removed file is written again, with the same bytes: drawing is deterministic.
  EXPECT_NE(again.output.find("(1 files updated)"), std::string::npos) << again.output;
  // A file that failed to come back reads as an empty string and so differs from its snapshot.
  for (const auto& [path, bytes] : first) EXPECT_EQ(readText(path), bytes) << path;
}

}  // namespace

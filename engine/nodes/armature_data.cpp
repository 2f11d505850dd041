// The ".ExportJson" parser.
#include "engine/nodes/armature_data.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Turns the text of one armature file into an ArmatureData, working from the root object through
// movements to frames. A broken structure, such as a movement without a name, rejects the whole
// file with a reason, while a missing or wrongly typed frame value just takes its default. The
// result is built locally and returned only once the last movement has passed, so no caller gets
// half an armature.
float number(const json& o, const char* key, float fallback) {
  auto it = o.find(key);
  return it != o.end() && it->is_number() ? it->get<float>() : fallback;
}

// For "fx/boom.ExportJson" and "a.png" the result is "fx/a.png". An empty name has to stay empty:
// joined to the directory it would no longer mean a frame without a picture.
std::string resolveImage(const std::string& image, const std::string& filePath) {
  if (image.empty() || image[0] == '/') return image;
  auto slash = filePath.rfind('/');
  return slash == std::string::npos ? image : filePath.substr(0, slash + 1) + image;
}

}  // namespace

float ArmatureMovement::totalDuration() const {
  float total = 0;
  for (const ArmatureFrame& f : frames) total += f.duration;
  return total;
}

// Linear search. The parser accepts duplicate names, and the first in file order wins.
int ArmatureData::movementIndex(const std::string& movementName) const {
  for (size_t i = 0; i < movements.size(); ++i) {
    if (movements[i].name == movementName) return int(i);
  }
  return -1;
}

std::optional<ArmatureData> parseArmatureData(const std::string& text, const std::string& filePath,
                                              std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<ArmatureData> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The false argument turns exceptions off, so a syntax error comes back as a discarded value.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) return fail("not valid JSON");
  if (!root.is_object()) return fail("the top level is not an object");
  auto name = root.find("armature");
  if (name == root.end() || !name->is_string() || name->get<std::string>().empty()) {
    return fail("no \"armature\" name");
  }
  auto movements = root.find("movements");
  if (movements == root.end() || !movements->is_array()) return fail("no \"movements\" array");

  ArmatureData data;
  data.name = name->get<std::string>();
  data.file = filePath;
  for (const json& m : *movements) {
    if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) return fail("a movement without a name");
    ArmatureMovement movement;
    movement.name = m["name"].get<std::string>();
    movement.loop = m.value("loop", false);
    auto frames = m.find("frames");
    if (frames != m.end()) {
      if (!frames->is_array()) return fail("movement \"" + movement.name + "\": \"frames\" is not an array");
      for (const json& f : *frames) {
        if (!f.is_object()) return fail("movement \"" + movement.name + "\": a frame is not an object");
        ArmatureFrame frame;
        auto image = f.find("image");
        if (image != f.end() && image->is_string()) frame.image = resolveImage(image->get<std::string>(), filePath);
        frame.duration = number(f, "duration", 0.1f);
        // The negated test replaces 0 and negative durations, and would catch NaN as well.
        if (!(frame.duration > 0)) frame.duration = 0.1f;
        frame.x = number(f, "x", 0);
        frame.y = number(f, "y", 0);
        // Read first because it is the fallback for both axes: "scale" 2 with "scaleY" 3 gives 2
        // and 3.
        float scale = number(f, "scale", 1);
        frame.scaleX = number(f, "scaleX", scale);
        frame.scaleY = number(f, "scaleY", scale);
        frame.rotation = number(f, "rotation", 0);
        frame.opacity = std::clamp(number(f, "opacity", 255), 0.f, 255.f);
        movement.frames.push_back(std::move(frame));
      }
    }
    data.movements.push_back(std::move(movement));
  }
  return data;
}

}  // namespace engine

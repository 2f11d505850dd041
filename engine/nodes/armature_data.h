// Armature animation data: our own small JSON format stored in ".ExportJson" files, and its parser.
//
// One file describes one armature: a name and its movements. A movement is a named list of frames
// played in order, once or looping; a frame shows one picture for a time, placed relative to the
// armature's origin. Example:
//
//   {
//     "armature": "baozatexiao",
//     "movements": [
//       { "name": "play", "loop": false,
//         "frames": [
//           { "image": "baozatexiao_0.png", "duration": 0.05 },
//           { "image": "baozatexiao_1.png", "duration": 0.05, "x": 0, "y": 4, "scale": 1.2,
//             "rotation": 15, "opacity": 200 } ] } ]
//   }
//
// Keys:
//   "armature"   string, required: the name Armature::create looks up.
//   "movements"  array, required (may be empty): played by index (file order) or by "name".
//   "name"       string, required per movement.
//   "loop"       bool, default false: what "use the movement's own setting" means when playing.
//   "frames"     array per movement; a movement without frames completes at once.
//   "image"      string: picture file relative to the directory of the .ExportJson file (an absolute
//                path is used as it is); "" or missing shows nothing for that frame.
//   "duration"   seconds > 0, default 0.1.
//   "x", "y"     offset of the picture's centre from the armature's origin, points, default 0.
//   "scale"      uniform scale, default 1; "scaleX" / "scaleY" override it per axis.
//   "rotation"   degrees, clockwise on screen, default 0.
//   "opacity"    0…255, default 255.
// Unknown keys are ignored, so files may carry notes or editor data.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ArmatureFrame {
  std::string image;  // resolved: absolute, or relative to the resource root
  float duration = 0.1f;
  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  float opacity = 255;
};

struct ArmatureMovement {
  std::string name;
  bool loop = false;
  std::vector<ArmatureFrame> frames;
  float totalDuration() const;
};

struct ArmatureData {
  std::string name;
  std::string file;
  std::vector<ArmatureMovement> movements;
  // Index of the movement called `name`, or -1.
  int movementIndex(const std::string& name) const;
};

// Parses the text of a file read from `filePath` (used to resolve picture paths). Answers nothing and
// the reason in `error` when the text is not such a file.
std::optional<ArmatureData> parseArmatureData(const std::string& json, const std::string& filePath,
                                              std::string* error);

}  // namespace engine

// The project file (content/project.json): levels in build order, layers and which layers
// collide, quality levels, input axes and buttons, the bindings of the game's actions, and a
// few world settings.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct QualityLevel {
  std::string name;
  float renderScale = 1;
  int msaa = 0;
  bool shadows = false;
  int spotShadows = 2;      // spot lights casting shadows at once (when shadows is on)
  int pointShadows = 0;     // point lights casting shadows at once (cube maps)
  int shadowRefreshes = 1;  // shadow maps drawn again at most per frame (those whose scene moved)
  int lightsPerCluster = 16;  // lights shading any one cluster of the view
  bool ambientOcclusion = false;  // contact shading where objects meet surfaces
  int particleBudget = 1000;
  int textureBudgetMiB = 512;  // GPU memory for textures, mip chains included
};

// A named axis: keys pull it to -1 or +1, or a device axis ("mouse x", "mouse y") feeds it.
struct AxisBinding {
  std::string name;
  std::vector<std::string> positiveKeys, negativeKeys;
  std::string deviceAxis;   // "" for keys, else "mouse x", "mouse y", "left stick x"...
  float sensitivity = 3;    // units per second toward the target (keys); scale (device axes)
  float gravity = 3;        // units per second back to 0 when no key is held
  bool snap = true;         // jump to 0 when the opposite key is pressed
  float deadZone = 0.001f;
};

struct ButtonBinding {
  std::string name;
  std::vector<std::string> keys;  // key names, "mouse 0".."mouse 2", or "pad south"...
};

// Game-controller buttons in SDL's standard layout, by position ("pad south" is A on an Xbox
// pad, cross on a PlayStation one); the triggers count as buttons.
enum class PadButton {
  South, East, West, North, Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, LeftTrigger, RightTrigger, Count
};
// "south", "left trigger"...: a binding writes "pad " and this name.
const char* PadButtonName(PadButton button);
bool ParsePadButton(std::string_view name, PadButton& out);
// What a player knows the button by, as pads print it in the common layout: "A", "X", "RT".
const char* PadButtonGlyph(PadButton button);

inline constexpr int kMouseButtons = 3;

// What one name in a binding's keys stands for: a key ("E", "LeftShift"), a mouse button
// ("mouse 1") or a game-controller button ("pad west").
struct InputSource {
  enum class Device { Key, Mouse, Pad } device = Device::Key;
  int code = 0;  // the KeyCode, the mouse button or the PadButton
};
// False for a name that is none of these.
bool ParseInputSource(std::string_view name, InputSource& out);

// The actions the game declared (Platform::Input::DeclareAction), in the order declared: the
// only names the project file's "actions" may bind.
struct DeclaredAction {
  std::string name, what;
};
const std::vector<DeclaredAction>& DeclaredActions();

// A component field set from outside the content (the command line's --set and
// --controls): every component of `kind` in every level and template loaded from then on
// reads `value` (JSON text) for `field`, as if its file said so.
struct FieldOverride {
  std::string kind, field, value;
};

struct Project {
  std::string path;  // the file it was read from
  struct Level {
    std::string name;  // the file's stem, e.g. "Scene_MainMenu"
    std::string path;  // relative to the content root
  };
  std::vector<Level> levels;
  std::array<std::string, 32> layers{};
  // bit j of row i: layers i and j collide; every pair does until the project says otherwise
  std::array<uint32_t, 32> collisionMatrix = AllCollide();
  std::vector<QualityLevel> qualityLevels;
  int defaultQuality = 0;
  std::vector<AxisBinding> axes;
  std::vector<ButtonBinding> buttons;
  std::vector<ButtonBinding> actions;  // the game's actions, each bound once
  float fixedTimestep = 0.02f;
  bool queriesHitTriggers = true;
  std::vector<std::string> tags;
  // Not in the project file: set by the executable for the whole session.
  std::vector<FieldOverride> fieldOverrides;

  int LayerIndex(const std::string& name) const;
  static std::array<uint32_t, 32> AllCollide() {
    std::array<uint32_t, 32> rows;
    rows.fill(0xFFFFFFFFu);
    return rows;
  }
  int LevelIndex(const std::string& nameOrPath) const;
};

// Reads a project file; throws LevelError naming the file (`label`) and the place.
Project ReadProject(const std::filesystem::path& file, const std::string& label);

}  // namespace Engine

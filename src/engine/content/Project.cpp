/*
 * Turns the project file into a Project and the names used in input bindings into devices and
 * codes. ReadProject parses the file and hands each top-level key to a reader that fills its part
 * of one Project. A fault is thrown from the node where it was found, so the caller never gets a
 * half-filled result. Some readers look up what earlier ones stored: ignored collisions need the
 * layers, and the default quality needs the quality levels. Action names are checked against a
 * process-wide list filled by DeclareAction, so the game must declare its actions before the
 * project is read.
 */
#include "engine/content/Project.h"

#include <algorithm>

#include "engine/content/JsonNode.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace Engine {

namespace {

struct PadButtonNames {
  PadButton button;
  const char* name;
  const char* glyph;
};

// Lookups compare the button or the name and never use the position, so rows may stand in any
// order. A button without a row here can be neither named nor parsed.
constexpr PadButtonNames kPadButtons[] = {
    {PadButton::South, "south", "A"},
    {PadButton::East, "east", "B"},
    {PadButton::West, "west", "X"},
    {PadButton::North, "north", "Y"},
    {PadButton::Back, "back", "View"},
    {PadButton::Start, "start", "Menu"},
    {PadButton::LeftStick, "left stick", "LS"},
    {PadButton::RightStick, "right stick", "RS"},
    {PadButton::LeftShoulder, "left shoulder", "LB"},
    {PadButton::RightShoulder, "right shoulder", "RB"},
    {PadButton::DpadUp, "dpad up", "D-pad up"},
    {PadButton::DpadDown, "dpad down", "D-pad down"},
    {PadButton::DpadLeft, "dpad left", "D-pad left"},
    {PadButton::DpadRight, "dpad right", "D-pad right"},
    {PadButton::LeftTrigger, "left trigger", "LT"},
    {PadButton::RightTrigger, "right trigger", "RT"},
};

// The list is a local static, built on the first call, so DeclareAction finds it ready even when
// called during static initialisation.
std::vector<DeclaredAction>& Declared() {
  static std::vector<DeclaredAction> actions;
  return actions;
}

}  // namespace

// Gives "" rather than null for a value without a row, such as Count. The input recorder relies on
// that: it stores the name before it checks the button's range.
const char* PadButtonName(PadButton button) {
  for (auto& pad : kPadButtons)
    if (pad.button == button) return pad.name;
  return "";
}

const char* PadButtonGlyph(PadButton button) {
  for (auto& pad : kPadButtons)
    if (pad.button == button) return pad.glyph;
  return "";
}

// The match is exact, case included, and takes the name without its "pad " prefix. `out` is left
// untouched when nothing matches.
bool ParsePadButton(std::string_view name, PadButton& out) {
  for (auto& pad : kPadButtons)
    if (name == pad.name) return out = pad.button, true;
  return false;
}

bool ParseInputSource(std::string_view name, InputSource& out) {
  using Device = InputSource::Device;
  // The length test comes first, so name[6] exists when it is read. With three mouse buttons the
  // last character may be '0' to '2': "mouse 1" gives code 1, while "mouse 3" falls through to the
  // lookups below and must be found there.
  if (name.size() == 7 && name.starts_with("mouse ") && name[6] >= '0' && name[6] < '0' + kMouseButtons) {
    out = {Device::Mouse, name[6] - '0'};
    return true;
  }
  PadButton pad;
  // The prefix test guards substr(4), which would throw on a name shorter than that. `pad` has a
  // value only once ParsePadButton succeeds, so it is read nowhere else.
  if (name.starts_with("pad ") && ParsePadButton(name.substr(4), pad)) {
    out = {Device::Pad, int(pad)};
    return true;
  }
  // The argument to Describe only selects the KeyCode table. "None" is an entry in that table, so
  // it has to be refused separately from names that are not found.
  const int* key = Describe(Platform::KeyCode::None).ValueOf(std::string(name));
  if (!key || *key == int(Platform::KeyCode::None)) return false;
  out = {Device::Key, *key};
  return true;
}

const std::vector<DeclaredAction>& DeclaredActions() { return Declared(); }

// Unnamed layers are stored as empty strings, so an empty name would match the first unnamed slot;
// it gives -1 instead.
int Project::LayerIndex(const std::string& name) const {
  auto it = std::find(layers.begin(), layers.end(), name);
  return name.empty() || it == layers.end() ? -1 : int(it - layers.begin());
}

// Accepts either the bare name or the path as ReadLevels stores it, normalised and with forward
// slashes. The result is the position in build order, or -1.
int Project::LevelIndex(const std::string& nameOrPath) const {
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i].name == nameOrPath || levels[i].path == nameOrPath) return int(i);
  return -1;
}

namespace {

std::vector<std::string> ReadStrings(const JsonNode& node) {
  std::vector<std::string> out;
  node.ForEach([&](const JsonNode& item) { out.push_back(item.String()); });
  return out;
}

void ReadLevels(const JsonNode& node, Project& project) {
  node.ForEach([&](const JsonNode& item) {
    // Normalising first folds inner dots away, so a path that climbs out shows it in its first
    // component: "a/../../b.json" becomes "../b.json" and is refused below.
    std::filesystem::path path = std::filesystem::path(item.String()).lexically_normal();
    if (path.extension() != ".json") item.Fail("a level is a .json file");
    // The root name is tested as well because on Windows "C:a.json" has a drive yet is not
    // absolute.
    if (path.is_absolute() || path.has_root_name() || (!path.empty() && *path.begin() == ".."))
      item.Fail("a level's path is relative to the content folder and may not leave it");
    std::string name = path.stem().string();
    // The name is the stem alone, so "a/house.json" and "b/house.json" clash even though their
    // paths differ. LevelIndex could only ever find the first by name.
    if (project.LevelIndex(name) >= 0) item.Fail("two levels are named \"" + name + "\"");
    project.levels.push_back({name, path.generic_string()});
  });
}

// {"0": "Default", "8": "Player"}: unnamed layers stay empty.
void ReadLayers(const JsonNode& node, Project& project) {
  node.ForEachMember([&](const std::string& key, const JsonNode& name) {
    size_t used = 0;
    // Stays -1 when stoi throws, on text that is no number or too large for an int, so the range
    // check below reports these cases too.
    int index = -1;
    try {
      index = std::stoi(key, &used);
    } catch (const std::exception&) {
    }
    // stoi stops at the first character it cannot use: "8x" gives 8 with one character used out of
    // two, and the length comparison refuses it. The range also keeps the index inside the 32
    // slots.
    if (used != key.size() || index < 0 || index > 31) name.Fail("a layer key is its number, 0 to 31");
    if (name.String().empty()) name.Fail("a layer name may not be empty");
    if (project.LayerIndex(name.String()) >= 0) name.Fail("two layers are named \"" + name.String() + "\"");
    project.layers[size_t(index)] = name.String();
  });
}

// Never returns -1, so callers may index the matrix and shift by the result without a check.
int NamedLayer(const JsonNode& node, const Project& project) {
  int layer = project.LayerIndex(node.String());
  if (layer < 0) node.Fail("unknown layer \"" + node.String() + "\"");
  return layer;
}

// Every pair of layers collides except those listed: [["Player", "Push"], ...].
void ReadIgnoredCollisions(const JsonNode& node, Project& project) {
  node.ForEach([&](const JsonNode& pair) {
    if (pair.Size() != 2) pair.Fail("expected a pair of layer names");
    int a = NamedLayer(pair.At(0), project), b = NamedLayer(pair.At(1), project);
    // Both rows are cleared to keep the matrix symmetric: for layers 8 and 9, row 8 loses bit 9
    // and row 9 loses bit 8. Naming one layer twice stops it colliding with itself.
    project.collisionMatrix[size_t(a)] &= ~(1u << b);
    project.collisionMatrix[size_t(b)] &= ~(1u << a);
  });
}

// Within what a 32-bit size_t counts in bytes, as the web build's does.
int TextureBudget(const JsonNode& node) {
  int mib = node.Int();
  // 4095 MiB is 4293918720 bytes, just under 2^32; 4096 MiB would be exactly 2^32 and wrap to 0 in
  // 32 bits.
  if (mib < 1 || mib > 4095) node.Fail(Platform::Concat("a texture budget lies in 1..4095 MiB (found ", mib, ")"));
  return mib;
}

void ReadQualityLevels(const JsonNode& node, Project& project) {
  node.ForEach([&](const JsonNode& item) {
    // The entry is added first and filled in place, so keys left out keep the defaults of
    // QualityLevel. The reference holds because nothing else is added to the vector while this
    // item is read.
    QualityLevel& q = project.qualityLevels.emplace_back();
    item.ReadObject({{"name", [&](const JsonNode& n) { q.name = n.String(); }},
                     {"renderScale", [&](const JsonNode& n) { q.renderScale = n.Float(); }},
                     {"msaa", [&](const JsonNode& n) { q.msaa = n.Int(); }},
                     {"shadows", [&](const JsonNode& n) { q.shadows = n.Bool(); }},
                     {"spotShadows", [&](const JsonNode& n) { q.spotShadows = n.Int(); }},
                     {"pointShadows", [&](const JsonNode& n) { q.pointShadows = n.Int(); }},
                     {"shadowRefreshes", [&](const JsonNode& n) { q.shadowRefreshes = n.Int(); }},
                     {"lightsPerCluster", [&](const JsonNode& n) { q.lightsPerCluster = n.Int(); }},
                     // The older name, from when lights were chosen per object.
                     {"lightsPerObject", [&](const JsonNode& n) { q.lightsPerCluster = n.Int(); }},
                     {"ambientOcclusion", [&](const JsonNode& n) { q.ambientOcclusion = n.Bool(); }},
                     {"particleBudget", [&](const JsonNode& n) { q.particleBudget = n.Int(); }},
                     {"textureBudgetMiB", [&](const JsonNode& n) { q.textureBudgetMiB = TextureBudget(n); }}});
    if (q.name.empty()) item.Fail("a quality level needs a \"name\"");
  });
}

// Stores the index of the first level with that name. Without this key the index stays 0, the
// first level listed.
void ReadDefaultQuality(const JsonNode& node, Project& project) {
  auto& levels = project.qualityLevels;
  auto it = std::find_if(levels.begin(), levels.end(), [&](auto& q) { return q.name == node.String(); });
  if (it == levels.end()) node.Fail("no quality level is named \"" + node.String() + "\"");
  project.defaultQuality = int(it - levels.begin());
}

void ReadAxes(const JsonNode& node, Project& project) {
  node.ForEach([&](const JsonNode& item) {
    AxisBinding& a = project.axes.emplace_back();
    item.ReadObject({{"name", [&](const JsonNode& n) { a.name = n.String(); }},
                     {"positive", [&](const JsonNode& n) { a.positiveKeys = ReadStrings(n); }},
                     {"negative", [&](const JsonNode& n) { a.negativeKeys = ReadStrings(n); }},
                     {"device", [&](const JsonNode& n) { a.deviceAxis = n.String(); }},
                     {"sensitivity", [&](const JsonNode& n) { a.sensitivity = n.Float(); }},
                     {"gravity", [&](const JsonNode& n) { a.gravity = n.Float(); }},
                     {"snap", [&](const JsonNode& n) { a.snap = n.Bool(); }},
                     {"deadZone", [&](const JsonNode& n) { a.deadZone = n.Float(); }}});
    if (a.name.empty()) item.Fail("an axis needs a \"name\"");
    // The two sides are equal exactly when the axis has both feeds or neither. Only "device" gives
    // false == true and passes; "device" together with "positive" gives false == false and fails.
    if (a.deviceAxis.empty() == (a.positiveKeys.empty() && a.negativeKeys.empty()))
      item.Fail("an axis is fed either by keys (\"positive\", \"negative\") or by a \"device\" axis");
  });
}

// Every name a known key, mouse button or controller button.
std::vector<std::string> ReadSources(const JsonNode& node) {
  // The names keep the array's order, so index i also finds the node to blame for a bad name.
  std::vector<std::string> names = ReadStrings(node);
  InputSource source;
  for (size_t i = 0; i < names.size(); ++i)
    if (!ParseInputSource(names[i], source))
      node.At(i).Fail("unknown key \"" + names[i] +
                      "\" (keys are named like \"E\", \"Alpha1\", \"LeftShift\", \"mouse 0\", \"pad south\")");
  return names;
}

// One of the game's actions, not bound before in this file.
std::string ReadActionName(const JsonNode& node, const Project& project) {
  const std::string& name = node.String();
  const auto& declared = DeclaredActions();
  // The message lists the declared actions, so a misspelt name can be corrected from the error
  // alone.
  if (std::none_of(declared.begin(), declared.end(), [&](auto& a) { return a.name == name; })) {
    std::string names;
    for (auto& a : declared) names += (names.empty() ? "" : ", ") + a.name;
    node.Fail("unknown action \"" + name + "\" (the game's actions: " + names + ")");
  }
  if (std::any_of(project.actions.begin(), project.actions.end(), [&](auto& a) { return a.name == name; }))
    node.Fail("the action \"" + name + "\" is bound twice: list all its keys in one binding");
  return name;
}

void ReadActions(const JsonNode& node, Project& project) {
  node.ForEach([&](const JsonNode& item) {
    // Built apart and added once complete, so the search for duplicates in ReadActionName sees
    // only finished bindings.
    ButtonBinding b;
    item.ReadObject({{"name", [&](const JsonNode& n) { b.name = ReadActionName(n, project); }},
                     {"keys", [&](const JsonNode& n) { b.keys = ReadSources(n); }}});
    if (b.name.empty() || b.keys.empty()) item.Fail("an action needs a \"name\" and \"keys\"");
    project.actions.push_back(std::move(b));
  });
}

void ReadButtons(const JsonNode& node, Project& project) {
  node.ForEach([&](const JsonNode& item) {
    ButtonBinding& b = project.buttons.emplace_back();
    item.ReadObject({{"name", [&](const JsonNode& n) { b.name = n.String(); }},
                     {"keys", [&](const JsonNode& n) { b.keys = ReadStrings(n); }}});
    if (b.name.empty() || b.keys.empty()) item.Fail("a button needs a \"name\" and \"keys\"");
  });
}

}  // namespace

Project ReadProject(const std::filesystem::path& file, const std::string& label) {
  // JsonNode keeps pointers to the document and the label, so both must outlive every node made
  // below.
  nlohmann::json document = ReadJsonFile(file, label);
  Project project;
  project.path = label;
  project.collisionMatrix.fill(~0u);
  // Layers first: collisions name them, whatever order the file lists its keys in.
  JsonNode root(document, label);
  // Keep "qualityLevels" ahead of "defaultQuality" too, since the latter is looked up among the
  // levels already read.
  root.ReadObject({{"layers", [&](const JsonNode& n) { ReadLayers(n, project); }},
                   {"levels", [&](const JsonNode& n) { ReadLevels(n, project); }},
                   {"ignoreCollisions", [&](const JsonNode& n) { ReadIgnoredCollisions(n, project); }},
                   {"qualityLevels", [&](const JsonNode& n) { ReadQualityLevels(n, project); }},
                   {"defaultQuality", [&](const JsonNode& n) { ReadDefaultQuality(n, project); }},
                   {"axes", [&](const JsonNode& n) { ReadAxes(n, project); }},
                   {"buttons", [&](const JsonNode& n) { ReadButtons(n, project); }},
                   {"actions", [&](const JsonNode& n) { ReadActions(n, project); }},
                   {"tags", [&](const JsonNode& n) { project.tags = ReadStrings(n); }},
                   {"fixedTimestep", [&](const JsonNode& n) { project.fixedTimestep = n.Float(); }},
                   {"queriesHitTriggers", [&](const JsonNode& n) { project.queriesHitTriggers = n.Bool(); }}});
  // The default of 0.02 passes, so a failure means the key was in the file and
  // root["fixedTimestep"] can find it.
  if (project.fixedTimestep <= 0) root["fixedTimestep"].Fail("the fixed time step must be positive");
  return project;
}

}  // namespace Engine

// The first declaration of a name wins: a repeat changes neither its place nor its description. It
// is defined here because the list is private to this source file.
void Platform::Input::DeclareAction(std::string_view name, std::string_view what) {
  auto& actions = Engine::Declared();
  if (std::none_of(actions.begin(), actions.end(), [&](auto& a) { return a.name == name; }))
    actions.push_back({std::string(name), std::string(what)});
}

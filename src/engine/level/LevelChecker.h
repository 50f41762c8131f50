// Finds every fault of a level without building it: what the loader refuses (the first
// hard error ends the check, since the rest of the file cannot be trusted), every asset the
// level names that its loader refuses (loaded as a run loads it, so with the same message),
// every state field the file sets, every value outside its range, every required reference
// left unset, in the level and in each template it names (as an instance or through a
// field), and then whatever the game's own checks (Platform::AddLevelCheck) report.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Project.h"
#include "engine/level/SceneData.h"

namespace Engine {

class AssetStore;

// How the data is read: as a level by the checker, as a template on its own, or as a level
// that is starting.
enum class LevelReading { Check, Template, Start };

// Runs the game's own checks on a level's data; each fault names its file and place.
void RunLevelChecks(const std::string& label, const SceneData& data, LevelReading reading,
                    std::vector<std::string>& faults);

class LevelChecker {
 public:
  LevelChecker(const Project& project, AssetStore& assets) : project_(project), assets_(assets) {}

  // One message per fault, each naming its file and JSON pointer; empty: none.
  std::vector<std::string> Check(const std::filesystem::path& file, const std::string& label);

 private:
  const Project& project_;
  AssetStore& assets_;
};

}  // namespace Engine

// Reads level and template files into checked scene data (see SceneData.h). Everything a
// file can get wrong is found here, before anything is built: syntax, unknown keys, kinds
// and fields, wrong types, duplicate or dangling ids, missing assets, paths that leave the
// content root, templates that include themselves. It touches no scene, so it may run on a
// loading thread; one parser serves one load at a time.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Project.h"
#include "engine/level/SceneData.h"

namespace Engine {

class AssetStore;

class SceneParser {
 public:
  SceneParser(const Project& project, const AssetStore& assets) : project_(project), assets_(assets) {}

  // A level file; `label` names it in messages (its content path, or the path given).
  std::shared_ptr<SceneData> ParseFile(const std::filesystem::path& file, const std::string& label);
  std::shared_ptr<SceneData> ParseText(const std::string& text, const std::string& label);
  // A template by content path: exactly one root object. `where` prefixes complaints
  // about the path itself (the place that names the template).
  std::shared_ptr<const SceneData> ParseTemplate(const std::string& path, const std::string& where);

  const Project& GetProject() const { return project_; }
  const AssetStore& Assets() const { return assets_; }
  // Collects the faults that leave a file readable (state fields set, values out of range)
  // in `faults` instead of failing at the first: for a check that lists every fault.
  void CollectFaults(std::vector<std::string>* faults) { faults_ = faults; }
  std::vector<std::string>* Faults() const { return faults_; }
  // Objects nested in the file being read and in every template it places, all together.
  int& Nesting() { return nesting_; }

 private:
  std::shared_ptr<SceneData> Parse(const nlohmann::json& document, const std::string& label);

  const Project& project_;
  const AssetStore& assets_;
  std::map<std::string, std::shared_ptr<const SceneData>> templates_;
  std::vector<std::string> including_;  // templates being read, outermost first
  std::vector<std::string>* faults_ = nullptr;
  int nesting_ = 0;
};

// "file: /objects/2/components/0: object "House/Door": DoorScript.Door_Leaf is required
// but not set", for each required reference that the data leaves unset.
void CheckRequired(const SceneData& data, std::vector<std::string>& faults);

// Loads every asset the data names through the store (main thread: loaders may create
// sounds and textures). A loader's refusal names the file and place of the value.
void LoadAssets(SceneData& data, AssetStore& store);
// The same, but each asset that cannot be loaded is added to `faults` and the rest still load.
void LoadAssets(SceneData& data, AssetStore& store, std::vector<std::string>& faults);

}  // namespace Engine

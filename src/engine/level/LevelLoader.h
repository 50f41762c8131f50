// Reads the project file, levels and templates (JSON), validates everything before building
// anything, and builds objects through reflection. A level loads whole or not at all. It is
// the world's last system, so a requested level replaces the current one once every other
// system has ended the frame.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "platform/Scene.h"

namespace Engine {

class LevelLoader final : public EngineSystem {
 public:
  explicit LevelLoader(World& world);
  ~LevelLoader() override;
  const char* Name() const override { return "levels"; }

  // Reads content/project.json; false with `error` naming the file and place.
  bool LoadProject(std::string& error);
  // Replaces the current level now. On failure the current level stays and `error` says
  // which file and JSON path are wrong.
  bool LoadNow(const std::string& nameOrPath, std::string& error);
  // The same, from JSON text (tests and tools); `label` names it in errors.
  bool LoadFromString(const std::string& json, const std::string& label, std::string& error);
  // Every fault of a level and of the templates it names, without building anything
  // (see LevelChecker); empty when there is none.
  std::vector<std::string> Check(const std::string& nameOrPath);
  // Replaces the current level at the end of this frame. A name the game asks for must be
  // in the project's list or the content folder; LoadNow and Check (the command line's)
  // may also open a file elsewhere.
  void RequestLoad(const std::string& nameOrPath);
  // Reads the current level again from its file at the end of this frame.
  void RequestReload();
  std::shared_ptr<Platform::LevelLoad::State> LoadAsync(const std::string& nameOrPath);
  // Switches to a requested or activated level.
  void EndFrame(World& world, float dt) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine

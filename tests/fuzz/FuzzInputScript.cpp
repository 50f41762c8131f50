// Input scripts: any bytes read as a script, and played for a few frames when accepted.
#include "FuzzKit.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = FuzzKit::WriteInput("fuzz", "json", data, size);
  std::string error;
  auto script = Engine::InputScript::Load(FuzzKit::FileOf(path), error);
  if (!script) return 0;
  Engine::World& world = FuzzKit::World();
  world.Service<Engine::InputSystem>()->Play(std::move(*script));
  for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60);
  return 0;
}

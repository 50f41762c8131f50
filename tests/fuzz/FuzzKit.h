// What every fuzz target shares: a headless world over a copy of the game's content, made
// once per fuzzer process, and fresh files for each input, so that no cached asset hides
// what the next input does. A target returns normally for every input the game refuses
// with a message; a crash, a sanitizer report, an uncaught exception or a hang is a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class World;
}

namespace FuzzKit {

Engine::World& World();

// Writes the input to a new file `folder/fuzz-N.extension` of the content folder; returns
// its content path. The file is removed when the next one is written.
std::string WriteInput(std::string_view folder, std::string_view extension, const uint8_t* data, size_t size);
// The absolute file of a content path.
std::string FileOf(const std::string& contentPath);

// Loads a level from its text and runs a few frames, then clears it and lets its assets go.
void LoadAndRun(const std::string& levelJson);

// A level of one object whose component `kind` names the asset at `path` in `field`
// (as a list when `list`).
std::string LevelNaming(std::string_view kind, std::string_view field, const std::string& path, bool list = false);

}  // namespace FuzzKit

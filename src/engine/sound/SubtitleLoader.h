// Reads a subtitle table: {"lines": {"sounds/thunder.wav": "Thunder", "sounds/door_open_1.wav":
// {"text": "A door opens", "within": 8}}}. Each key must name a sound clip (.wav or .ogg) in
// the content folder; a line is a non-empty text of at most SubtitleTable::kMaxLine
// characters, alone or with `within` (metres, 0 to 1000; 0 is anywhere).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Sound.h"

namespace Engine {

class AssetStore;

std::shared_ptr<Platform::SubtitleTable> LoadSubtitleTable(const std::filesystem::path& file, const AssetStore& store,
                                                           std::string& error);

}  // namespace Engine

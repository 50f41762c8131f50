// Loaders of the UI's asset kinds: "Sprite" (a PNG file, or a ".sprite" file naming a
// built-in shape) and "Font" (a TrueType file).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/UI.h"

namespace Engine {

std::shared_ptr<Platform::Sprite> LoadSprite(const std::filesystem::path& file, std::string& error);
std::shared_ptr<Platform::Font> LoadFont(const std::filesystem::path& file, std::string& error);

}  // namespace Engine

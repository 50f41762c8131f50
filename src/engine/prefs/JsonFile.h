// Reading JSON files with errors a person can act on: the place of a syntax error as a line
// and a column rather than a byte offset. Shared by the preference store and input scripts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

// The whole file, or nullopt when it cannot be read (missing, a folder, no permission).
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
// Parses `text`; on a syntax error returns nullopt with `error` = "line L, column C: what".
std::optional<nlohmann::json> ParseJson(const std::string& text, std::string& error);

}  // namespace Engine

// Preferences that live across levels and runs: integers, floats and strings by key.
// They are kept in a file under the user's configuration folder, written atomically
// on Save() and at exit; a corrupt file is set aside and the game goes on with defaults.
#pragma once

#include <string>
#include <string_view>

namespace Platform::Preferences {

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Writes the store to disk now.
void Save();

}  // namespace Platform::Preferences

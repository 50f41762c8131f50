// The generated tables of docs/levels.md: the field tables, written from the registered kinds
// (every kind a level can place, each field with its type, default, valid values and whether
// it is required or runtime state), and the game's stored preferences, from its settings. `make docs` (gravemoor --field-tables docs/levels.md) rewrites them between
// their markers; a repository test fails when the committed tables drift from the code.
#pragma once

#include <filesystem>
#include <string>

namespace App {

// The tables as Markdown, in registry order.
std::string FieldTables();
// The game's stored preferences (core/Settings.h) as a Markdown table.
std::string PreferenceTable();
// Replaces what lies between the markers of each generated block of `file`: the preference
// table where its markers stand, the field tables (appended at the end when absent).
bool WriteFieldTables(const std::filesystem::path& file, std::string& error);

}  // namespace App

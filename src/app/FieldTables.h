// The generated tables of docs/levels.md: the field tables, written from the registered kinds
// (every kind a level can place, each field with its type, default, valid values and whether
// it is required or runtime state), the game's stored preferences, from its settings, and
// its input actions. `make docs` (gravemoor --field-tables docs/levels.md) rewrites them between
// their markers; a repository test fails when the committed tables drift from the code.
#pragma once

#include <filesystem>
#include <string>

namespace App {

// The tables as Markdown, in registry order.
std::string FieldTables();
// The game's stored preferences (core/Settings.h) as a Markdown table.
std::string PreferenceTable();
// The game's input actions (core/Actions.h), with what each does, as a Markdown table.
std::string ActionTable();
// Replaces what lies between the markers of each generated block of `file`: the preference
// and action tables where their markers stand, the field tables (appended at the end when absent).
bool WriteFieldTables(const std::filesystem::path& file, std::string& error);

}  // namespace App

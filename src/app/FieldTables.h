// The field tables of docs/levels.md, written from the registered kinds: every kind a level
// can place, each field with its type, default, valid values and whether it is required or
// runtime state. `make docs` (gravemoor --field-tables docs/levels.md) rewrites them between
// their markers; a repository test fails when the committed tables drift from the code.
#pragma once

#include <filesystem>
#include <string>

namespace App {

// The tables as Markdown, in registry order.
std::string FieldTables();
// Replaces what lies between the markers of `file` (appending them at its end when absent).
bool WriteFieldTables(const std::filesystem::path& file, std::string& error);

}  // namespace App

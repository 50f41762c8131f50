/*
 * Reduces a picture to a grid of mean cell colours and compares that with a grid stored as text.
 * Normally the reference is read first and its cell size is used to reduce the new picture, so
 * both grids line up index by index; cells off and mean difference are then judged together. In
 * update mode the picture is reduced with a freshly chosen cell size and written as the new
 * reference without any comparison. Mismatches and updates both leave a PNG in the temporary
 * folder.
 */
#include "testkit/Golden.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace TestKit {
namespace {

// The cell at (row, column) is means[row * columns + column]; Write, Read and the comparison all
// rely on that order.
struct CellGrid {
  int width = 0, height = 0, cell = 0, columns = 0, rows = 0;
  std::vector<std::array<int, 3>> means;  // row by row, top first
};

// Rounds the cell counts up so that partial cells at the edges count too. 640 x 360 gives 160 * 90
// = 14400 cells at size 4, too many, and 80 * 45 = 3600 at size 8.
int CellSizeFor(int width, int height) {
  int cell = 4;
  while (((width + cell - 1) / cell) * ((height + cell - 1) / cell) > kMaxCells) cell *= 2;
  return cell;
}

CellGrid CellsOf(int width, int height, int cell, const std::vector<uint8_t>& rgba) {
  CellGrid g{width, height, cell, (width + cell - 1) / cell, (height + cell - 1) / cell, {}};
  g.means.resize(size_t(g.columns) * size_t(g.rows));
  for (int row = 0; row < g.rows; ++row)
    for (int column = 0; column < g.columns; ++column) {
      // Clips cells at the right and bottom edges to the picture; n then counts the pixels really
      // summed, and is at least 1 because the grid is rounded up.
      int x1 = std::min(width, (column + 1) * cell), y1 = std::min(height, (row + 1) * cell);
      std::array<int, 3> sum{};
      int n = 0;
      for (int y = row * cell; y < y1; ++y)
        for (int x = column * cell; x < x1; ++x, ++n)
          for (size_t c = 0; c < 3; ++c) sum[c] += rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + c];
      auto& mean = g.means[size_t(row) * size_t(g.columns) + size_t(column)];
      // Adding n / 2 rounds to the nearest value instead of down: a sum of 10 over 4 pixels gives
      // 3.
      for (size_t c = 0; c < 3; ++c) mean[c] = (sum[c] + n / 2) / n;
    }
  return g;
}

std::string Hex(const std::array<int, 3>& colour) {
  // Six digits and the terminator fit as long as channels stay within 0..255.
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", colour[0], colour[1], colour[2]);
  return text;
}

bool Write(const std::filesystem::path& file, const CellGrid& g) {
  // Binary mode keeps the line ends the same on every platform.
  std::ofstream out(file, std::ios::binary);
  out << "# Mean colours of " << g.cell << " x " << g.cell
      << " pixel cells, top row first; written by GRAVEMOOR_UPDATE_REFERENCES=1 (see tests/testkit/Golden.h).\n"
      << "picture " << g.width << ' ' << g.height << " cell " << g.cell << '\n';
  for (int row = 0; row < g.rows; ++row)
    for (int column = 0; column < g.columns; ++column)
      out << Hex(g.means[size_t(row) * size_t(g.columns) + size_t(column)]) << (column + 1 < g.columns ? ' ' : '\n');
  return bool(out);
}

// Appends to g.means, so g must come in empty. On failure g may be partly filled and error says
// why, with the line number once the file is open.
bool Read(const std::filesystem::path& file, CellGrid& g, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = file.string() + " is missing", false;
  std::string line, word;
  int number = 0;
  // Captures number by reference, so the message names the line being read when it is called.
  auto fail = [&](const std::string& what) { return error = file.string() + ":" + std::to_string(number) + ": " + what, false; };
  do {  // comments first
    ++number;
    if (!std::getline(in, line)) return fail("expected \"picture WIDTH HEIGHT cell SIZE\"");
  } while (line.empty() || line[0] == '#');
  std::istringstream header(line);
  std::string picture, cellWord;
  if (!(header >> picture >> g.width >> g.height >> cellWord >> g.cell) || picture != "picture" || cellWord != "cell" ||
      g.width <= 0 || g.height <= 0 || g.cell <= 0)
    return fail("expected \"picture WIDTH HEIGHT cell SIZE\"");
  // Rounded up just as in CellsOf, so a picture of the same size and cell gives the same grid.
  g.columns = (g.width + g.cell - 1) / g.cell, g.rows = (g.height + g.cell - 1) / g.cell;
  for (int row = 0; row < g.rows; ++row) {
    ++number;
    if (!std::getline(in, line)) return fail("expected " + std::to_string(g.rows) + " rows of cells");
    std::istringstream cells(line);
    int column = 0;
    for (; cells >> word; ++column) {
      // Checked before the colour is stored, so a long row cannot push later cells out of place.
      if (column == g.columns) return fail("more than " + std::to_string(g.columns) + " cells in the row");
      char* end = nullptr;
      unsigned long rgb = std::strtoul(word.c_str(), &end, 16);
      // Both checks are needed: the length refuses "fff", and the end pointer refuses "12345g",
      // where parsing stops at the g.
      if (word.size() != 6 || *end) return fail("\"" + word + "\" is not a colour RRGGBB");
      g.means.push_back({int(rgb >> 16) & 255, int(rgb >> 8) & 255, int(rgb) & 255});
    }
    if (column != g.columns) return fail(std::to_string(column) + " cells, expected " + std::to_string(g.columns));
  }
  return true;
}

// What was drawn, kept so that a change can be looked at before the reference is replaced.
std::filesystem::path KeepDrawn(const std::filesystem::path& reference, int width, int height,
                                const std::vector<uint8_t>& rgba) {
  auto drawn = std::filesystem::temp_directory_path() / (reference.stem().string() + ".drawn.png");
  stbi_write_png(drawn.c_str(), width, height, 4, rgba.data(), width * 4);
  return drawn;
}

bool Updating() {
  // Only the exact value 1 switches to rewriting; unset, empty or anything else compares.
  const char* update = std::getenv("GRAVEMOOR_UPDATE_REFERENCES");
  return update && std::string(update) == "1";
}

}  // namespace

GoldenResult CompareWithGolden(const std::filesystem::path& reference, int width, int height,
                               const std::vector<uint8_t>& rgba) {
  // CellsOf indexes by width and height without checks, so a buffer of another size must stop
  // here.
  if (rgba.size() != size_t(width) * size_t(height) * 4) return {false, "nothing (or not the whole picture) was drawn"};
  CellGrid want;
  std::string error;
  if (!Read(reference, want, error))
    return {false, error + ": run with GRAVEMOOR_UPDATE_REFERENCES=1 once the picture is right"};
  if (want.width != width || want.height != height)
    return {false, reference.string() + " holds a " + std::to_string(want.width) + " x " + std::to_string(want.height) +
                       " picture, drawn " + std::to_string(width) + " x " + std::to_string(height)};
  // Uses the reference's cell size, not CellSizeFor, so that references stay comparable if the
  // choice of size changes.
  CellGrid got = CellsOf(width, height, want.cell, rgba);
  double total = 0;
  int off = 0, worst = -1, worstDifference = 0;
  // The box starts inside out, so the first cell off sets all four sides.
  int left = want.columns, top = want.rows, right = -1, bottom = -1;
  for (int row = 0; row < want.rows; ++row)
    for (int column = 0; column < want.columns; ++column) {
      size_t i = size_t(row) * size_t(want.columns) + size_t(column);
      int difference = 0;
      for (size_t c = 0; c < 3; ++c) {
        int d = std::abs(want.means[i][c] - got.means[i][c]);
        // Counts differences within the tolerance too, so a slight shift over the whole picture
        // can fail by its mean with no single cell off.
        total += d;
        difference = std::max(difference, d);
      }
      if (difference > worstDifference) worstDifference = difference, worst = int(i);
      // A difference of 12 still passes; 13 makes the cell off.
      if (difference <= kCellTolerance) continue;
      ++off;
      left = std::min(left, column), right = std::max(right, column);
      top = std::min(top, row), bottom = std::max(bottom, row);
    }
  // Three channels per cell go into the mean. With 3600 cells, 14 off are a share of 0.0039 and
  // pass, while 15 are 0.0042 and fail.
  double cells = double(want.means.size()), mean = total / (cells * 3), share = double(off) / cells;
  if (share <= kCellsOff && mean <= kMeanTolerance) return {true, ""};
  std::ostringstream report;
  report << "the picture differs from " << reference.string() << ": " << off << " of " << want.means.size()
         << " cells (" << share * 100 << "%, at most " << kCellsOff * 100 << "%) are more than " << kCellTolerance
         << " off, mean difference " << mean << " (at most " << kMeanTolerance << ")";
  // With no cell off, the mean alone failed and the box is still inside out, so it is left out of
  // the report.
  if (off)
    report << "; the cells off lie in pixels x " << left * want.cell << ".." << (right + 1) * want.cell << ", y "
           << top * want.cell << ".." << (bottom + 1) * want.cell;
  // Turns the index back into a pixel: with 80 columns of 4 pixel cells, index 85 is column 5, row
  // 1, so (20, 4).
  if (worst >= 0)
    report << "; the worst at pixel (" << worst % want.columns * want.cell << ", " << worst / want.columns * want.cell
           << ") is " << Hex(got.means[size_t(worst)]) << " instead of " << Hex(want.means[size_t(worst)]);
  return {false, report.str()};
}

void ExpectMatchesGolden(const std::filesystem::path& reference, int width, int height,
                         const std::vector<uint8_t>& rgba) {
  // Guards the update path as well, so an empty drawing cannot replace a reference.
  ASSERT_EQ(rgba.size(), size_t(width) * size_t(height) * 4) << "nothing (or not the whole picture) was drawn";
  if (Updating()) {
    EXPECT_TRUE(Write(reference, CellsOf(width, height, CellSizeFor(width, height), rgba))) << reference;
    KeepDrawn(reference, width, height, rgba);
    return;
  }
  GoldenResult result = CompareWithGolden(reference, width, height, rgba);
  if (result.matches) return;
  // Not fatal, so the calling test goes on after a mismatch.
  ADD_FAILURE() << result.report << "; drawn now: " << KeepDrawn(reference, width, height, rgba).string()
                << ". If the new look is intended, rewrite the reference with GRAVEMOOR_UPDATE_REFERENCES=1.";
}

}  // namespace TestKit

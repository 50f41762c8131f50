// The one comparison of a drawn picture with its reference ("golden" picture), for every test
// that checks pixels. The pixels are RGBA, top row first; alpha is not compared.
//
// A reference is a text file, so the repository holds no image: the picture's size, a cell
// size, and the mean colour (hex RRGGBB) of every cell of that many pixels square, one line
// per row of cells, top first. The cell is 4 pixels, or the smallest power of two above that
// keeping the grid at most kMaxCells cells (a 320 x 180 picture is 80 x 45 cells, about 25 KB);
// the cells at the right and bottom edges may be narrower.
//
// Tolerance: a cell is off when one channel of its mean colour is more than kCellTolerance
// (of 255) away from the reference's. The picture matches when at most kCellsOff of its cells
// are off and the mean of all cells' channel differences is at most kMeanTolerance. A cell is
// small enough that a missing object, a light of another strength or colour, a lost shadow or
// a changed word turns several cells far off, and large enough that the few pixels an
// edge rasterises differently on another compiler or driver do not.
//
// On a mismatch the drawn picture is written as PNG to the temp folder for a look.
// GRAVEMOOR_UPDATE_REFERENCES=1 rewrites the references from what is drawn now and leaves
// each drawn picture in the temp folder too (look at them, then commit the references).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace TestKit {

inline constexpr int kMaxCells = 4800;
inline constexpr int kCellTolerance = 12;
inline constexpr double kCellsOff = 0.004;
inline constexpr double kMeanTolerance = 1.5;

struct GoldenResult {
  bool matches = false;
  std::string report;  // why not, naming the reference and where the picture differs
};

// Compares only; never writes a reference.
GoldenResult CompareWithGolden(const std::filesystem::path& reference, int width, int height,
                               const std::vector<uint8_t>& rgba);

void ExpectMatchesGolden(const std::filesystem::path& reference, int width, int height,
                         const std::vector<uint8_t>& rgba);

}  // namespace TestKit

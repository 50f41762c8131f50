// The one comparison of a drawn picture with its reference PNG ("golden" image), for every
// test that checks pixels. The pixels are RGBA, top row first, as the PNG stores them. A
// pixel differs when one of its channels is more than 24 off; the picture matches when
// its mean difference is at most 1.5 (of 255) and at most 1 % of its pixels differ.
// GRAVEMOOR_UPDATE_REFERENCES=1 writes the references from what is drawn now (check
// them by eye, then commit them).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace TestKit {

void ExpectMatchesGolden(const std::filesystem::path& reference, int width, int height,
                         const std::vector<uint8_t>& rgba);

}  // namespace TestKit

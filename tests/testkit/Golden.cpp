#include "testkit/Golden.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace TestKit {

void ExpectMatchesGolden(const std::filesystem::path& reference, int width, int height,
                         const std::vector<uint8_t>& rgba) {
  ASSERT_EQ(rgba.size(), size_t(width) * size_t(height) * 4) << "nothing (or not the whole picture) was drawn";
  if (const char* update = std::getenv("GRAVEMOOR_UPDATE_REFERENCES"); update && std::string(update) == "1") {
    ASSERT_TRUE(stbi_write_png(reference.c_str(), width, height, 4, rgba.data(), width * 4)) << reference;
    return;
  }
  int w = 0, h = 0, n = 0;
  stbi_uc* ref = stbi_load(reference.c_str(), &w, &h, &n, 4);
  ASSERT_NE(ref, nullptr) << reference << " is missing: run with GRAVEMOOR_UPDATE_REFERENCES=1 once the picture is right";
  ASSERT_EQ(w, width) << reference;
  ASSERT_EQ(h, height) << reference;
  double total = 0;
  size_t differing = 0, pixels = size_t(w) * size_t(h);
  for (size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      int d = std::abs(int(ref[i * 4 + c]) - int(rgba[i * 4 + c]));
      total += d;
      worst = std::max(worst, d);
    }
    differing += worst > 24;
  }
  stbi_image_free(ref);
  double mean = total / double(pixels * 3), share = double(differing) / double(pixels);
  if (mean <= 1.5 && share <= 0.01) return;
  // Keep what was drawn, so the change can be looked at before the reference is replaced.
  auto drawn = std::filesystem::temp_directory_path() / (reference.stem().string() + ".drawn.png");
  stbi_write_png(drawn.c_str(), width, height, 4, rgba.data(), width * 4);
  ADD_FAILURE() << "the picture differs from " << reference.string() << " (mean difference " << mean
                << " of at most 1.5, " << share * 100 << "% of pixels far off, at most 1%); drawn now: "
                << drawn.string() << ". If the new look is intended, rewrite the reference with "
                << "GRAVEMOOR_UPDATE_REFERENCES=1.";
}

}  // namespace TestKit

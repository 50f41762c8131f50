// Pictures of frames: what tests compare and what --screenshot writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class World;

// A captured frame: RGBA8 rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error);

// Asks the world's renderer to write frame `frame` to a PNG; frame 0 or less: the frame in
// which the game quits. Failures are logged with the file's name.
void ScheduleScreenshot(World& world, const std::filesystem::path& file, long frame);
// After the run: "" when the screenshot asked for was written, else why it was not.
std::string ScreenshotOutcome(World& world);

}  // namespace Engine

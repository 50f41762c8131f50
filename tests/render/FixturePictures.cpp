// gm_fixture_pictures OUT_DIR: paints the pictures the render tests' content folder refers
// to, so the repository holds none. checker.png is 32 x 32 pixels of 8-pixel squares, red
// and off-white, off-white at the top left: four squares across one repeat.
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  const int size = 32, square = 8;
  const uint8_t red[4] = {230, 40, 30, 255}, white[4] = {240, 240, 240, 255};
  std::vector<uint8_t> pixels;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint8_t* c = (x / square + y / square) % 2 ? red : white;
      pixels.insert(pixels.end(), c, c + 4);
    }
  std::string file = std::string(argv[1]) + "/checker.png";
  if (!stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
    std::fprintf(stderr, "%s: cannot write the picture\n", file.c_str());
    return 1;
  }
  return 0;
}

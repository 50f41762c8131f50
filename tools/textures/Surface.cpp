/*
 * Paints soft lines onto a wrapping square tile and turns the finished tile into three PNGs.
 * Painting must be complete before WriteMaps runs, since it derives the normals from the heights
 * as they stand then. It quantises the float maps to bytes and hands each to WritePicture, which
 * encodes the PNG in memory, passes it through AddMipChain and saves the result.
 */
#include "Surface.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "engine/render/MipChain.h"

namespace TextureGen {

namespace {

// A PNG of the picture with its mip chain in it, so the game uploads the chain as it is.
bool WritePicture(const std::string& file, int size, int channels, const std::vector<uint8_t>& texels, bool srgb) {
  std::vector<uint8_t> png;
  // Captures nothing, so it converts to the plain function pointer stb needs; the vector travels
  // through the context pointer instead.
  auto append = [](void* out, void* data, int bytes) {
    auto* p = static_cast<const uint8_t*>(data);
    static_cast<std::vector<uint8_t>*>(out)->insert(static_cast<std::vector<uint8_t>*>(out)->end(), p, p + bytes);
  };
  if (!stbi_write_png_to_func(append, &png, size, size, channels, texels.data(), size * channels)) return false;
  Engine::AddMipChain(png, {size, size, texels}, channels, srgb);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return bool(out);
}

}  // namespace

void Surface::Stroke(float x0, float y0, float x1, float y1, float width,
                     const std::function<void(int x, int y, float strength)>& mark) {
  // The floor on the squared length avoids dividing by zero, so a stroke whose ends coincide
  // paints a round dot.
  float dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-6f);
  int r = int(std::ceil(width)) + 1;
  int minX = int(std::floor(std::min(x0, x1))) - r, maxX = int(std::ceil(std::max(x0, x1))) + r;
  int minY = int(std::floor(std::min(y0, y1))) - r, maxY = int(std::ceil(std::max(y0, y1))) + r;
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f);
      float d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
      // Full strength up to half the width, then a one-pixel fade: width 3 is solid to 1.5 pixels
      // and gone at 2.5.
      float s = 1 - SmoothStep(width * 0.5f, width * 0.5f + 1, d);
      // Distance uses unwrapped coordinates and only the target wraps, so a line leaving one edge
      // continues on the opposite one.
      if (s > 0) mark(Wrap(x, size_), Wrap(y, size_), s);
    }
}

bool Surface::WriteMaps(const std::string& folder, const std::string& name, float normalStrength) const {
  size_t n = size_t(size_ * size_);
  std::vector<uint8_t> albedo(n * 3), normal(n * 3), rough(n);
  auto byte = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255)); };
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      size_t i = size_t(y * size_ + x);
      albedo[i * 3] = byte(albedo_[i].r), albedo[i * 3 + 1] = byte(albedo_[i].g), albedo[i * 3 + 2] = byte(albedo_[i].b);
      rough[i] = byte(rough_[i]);
      // Slopes in height per pixel, scaled; rows grow downward, so "up" is the row before.
      float sx = (height_[Index(x + 1, y)] - height_[Index(x - 1, y)]) * 0.5f * normalStrength;
      // Index wraps the neighbours, so normals match across the tile's edges.
      float sy = (height_[Index(x, y - 1)] - height_[Index(x, y + 1)]) * 0.5f * normalStrength;
      float len = std::sqrt(sx * sx + sy * sy + 1);
      // Flat ground gives 128, 128, 255; sx = 1 with sy = 0 gives 37, 128, 218.
      normal[i * 3] = byte(0.5f - 0.5f * sx / len);
      normal[i * 3 + 1] = byte(0.5f - 0.5f * sy / len);
      normal[i * 3 + 2] = byte(0.5f + 0.5f / len);
    }
  std::string base = folder + "/" + name;
  // Stops at the first failure, leaving earlier files on disk.
  return WritePicture(base + "_albedo.png", size_, 3, albedo, true) &&
         WritePicture(base + "_normal.png", size_, 3, normal, false) &&
         WritePicture(base + "_roughness.png", size_, 1, rough, false);
}

}  // namespace TextureGen

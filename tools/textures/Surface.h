// One generated material: albedo (as painted, sRGB), height and roughness per pixel of a
// square tile. The recipes fill it; WriteMaps turns the height into a normal map and
// writes the three PNGs.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Noise.h"

namespace TextureGen {

struct Rgb {
  float r, g, b;
  Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
  Rgb operator*(Rgb o) const { return {r * o.r, g * o.g, b * o.b}; }
  Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
};

inline Rgb Mix(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }

class Surface {
 public:
  explicit Surface(int size) : size_(size), albedo_(size_t(size * size)), height_(size_t(size * size), 0.5f),
                               rough_(size_t(size * size), 0.8f) {}

  int Size() const { return size_; }
  Rgb& Albedo(int x, int y) { return albedo_[Index(x, y)]; }
  float& Height(int x, int y) { return height_[Index(x, y)]; }
  float& Rough(int x, int y) { return rough_[Index(x, y)]; }

  // Calls `paint` for every pixel with its centre in tile coordinates (0..1).
  void Each(const std::function<void(int x, int y, float u, float v)>& paint) {
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) paint(x, y, (float(x) + 0.5f) / float(size_), (float(y) + 0.5f) / float(size_));
  }

  // A soft line of `width` pixels from (x0, y0) to (x1, y1) in pixels, wrapping at the
  // edges; `mark` receives each touched pixel and the line's strength there (0..1).
  void Stroke(float x0, float y0, float x1, float y1, float width,
              const std::function<void(int x, int y, float strength)>& mark);

  // Writes NAME_albedo.png, NAME_normal.png (OpenGL convention: green is up the image)
  // and NAME_roughness.png into `folder`; false if a file cannot be written.
  bool WriteMaps(const std::string& folder, const std::string& name, float normalStrength) const;

 private:
  size_t Index(int x, int y) const { return size_t(Wrap(y, size_) * size_ + Wrap(x, size_)); }

  int size_;
  std::vector<Rgb> albedo_;
  std::vector<float> height_, rough_;
};

}  // namespace TextureGen

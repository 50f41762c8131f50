// Seeded, tileable noise for the texture generator. Every function takes the tile's period
// in lattice cells so that what it returns wraps seamlessly at the texture's edges.
#pragma once

#include <cmath>
#include <cstdint>

namespace TextureGen {

inline uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

inline float Hash01(int x, int y, uint32_t seed) { return float(Hash(x, y, seed) & 0xffffff) / float(0x1000000); }

inline int Wrap(int v, int period) { return ((v % period) + period) % period; }

inline float Smooth(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

inline float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

inline float SmoothStep(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Value noise in 0..1 at (u, v) in 0..1 of the tile, with `px` × `py` lattice cells across it.
inline float ValueNoise(float u, float v, int px, int py, uint32_t seed) {
  float x = u * float(px), y = v * float(py);
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = Smooth(x - float(x0)), fy = Smooth(y - float(y0));
  auto at = [&](int ix, int iy) { return Hash01(Wrap(ix, px), Wrap(iy, py), seed); };
  return Lerp(Lerp(at(x0, y0), at(x0 + 1, y0), fx), Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

// Fractal sum of octaves, each with twice the cells of the one before; 0..1.
inline float Fbm(float u, float v, int px, int py, int octaves, uint32_t seed, float gain = 0.5f) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(u, v, px << o, py << o, seed + uint32_t(o) * 101u);
    norm += amp;
    amp *= gain;
  }
  return sum / norm;
}

// Distance to the nearest and second-nearest feature point of a tileable cell grid, in cell
// units, and the id of the nearest cell (for a per-cell colour).
struct Cells {
  float f1, f2;
  uint32_t id;
};

inline Cells Voronoi(float u, float v, int cells, uint32_t seed) {
  float x = u * float(cells), y = v * float(cells);
  int cx = int(std::floor(x)), cy = int(std::floor(y));
  Cells r{9, 9, 0};
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int gx = cx + dx, gy = cy + dy;
      int wx = Wrap(gx, cells), wy = Wrap(gy, cells);
      float fx = float(gx) + 0.15f + 0.7f * Hash01(wx, wy, seed);
      float fy = float(gy) + 0.15f + 0.7f * Hash01(wx, wy, seed + 7);
      float d = std::hypot(fx - x, fy - y);
      if (d < r.f1) {
        r.f2 = r.f1;
        r.f1 = d;
        r.id = Hash(wx, wy, seed + 13);
      } else if (d < r.f2) {
        r.f2 = d;
      }
    }
  return r;
}

}  // namespace TextureGen

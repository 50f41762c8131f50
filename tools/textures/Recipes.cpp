// The recipes of the house's materials. Each paints one tile from its seed alone, so the
// same build always makes the same pictures. Colours are as painted (sRGB); the materials
// that use a tile tint it with their own colour, so recipes keep their hue but not their
// final brightness.
#include "Recipes.h"

#include <algorithm>
#include <cmath>

namespace TextureGen {

namespace {

constexpr float kPi = 3.14159265f;

// Uses floor rather than truncation, so negative input still lands in 0..1: -0.25 gives 0.75.
// Floorboards relies on this, as its position along a row can start below zero.
float Frac(float v) { return v - std::floor(v); }

// Wood grain along u: long streaks with growth rings bent by noise. 0..1.
float Grain(float u, float v, float rings, uint32_t seed) {
  float warp = Fbm(u, v, 3, 6, 3, seed);
  // Two cells along u against 64 along v make each streak about 32 times longer than it is wide.
  float streak = Fbm(u, v, 2, 64, 3, seed + 5);
  float ring = 0.5f + 0.5f * std::sin((v * rings + warp * 2.2f + u * 0.7f) * 2 * kPi);
  // Cubing narrows the rings, so a mid value of 0.5 drops to 0.125 and only the crests stay
  // strong. The weights add up to 1.
  return Clamp01(0.55f * streak + 0.45f * std::pow(ring, 3.0f));
}

// Thin crooked lines that wander from random starts and sometimes fork.
void Cracks(Surface& s, int count, int steps, uint32_t seed, const std::function<void(int, int, float)>& mark) {
  // The second argument of Hash01 picks an independent random number for crack c: 1 to 4 for its
  // start, heading and fork, 10 + i for bends, 900 + i for the fork's bends. With more than 890
  // steps the two runs of bends would share values.
  for (int c = 0; c < count; ++c) {
    float x = Hash01(c, 1, seed) * float(s.Size()), y = Hash01(c, 2, seed) * float(s.Size());
    float angle = Hash01(c, 3, seed) * 2 * kPi;
    // Falls in the middle third of the crack: 36 to 72 for 110 steps. That is below steps, so the
    // main loop always sets the fork's start before the second loop reads it.
    int branchAt = steps / 3 + int(Hash01(c, 4, seed) * float(steps) / 3);
    float bx = 0, by = 0, bangle = 0;
    for (int i = 0; i < steps; ++i) {
      angle += (Hash01(c, 10 + i, seed) - 0.5f) * 0.55f;
      float nx = x + std::cos(angle) * 2.5f, ny = y + std::sin(angle) * 2.5f;
      // The line tapers from 1.4 at its start to just over 0.4 at its tip.
      float width = 1.0f * (1 - float(i) / float(steps)) + 0.4f;
      s.Stroke(x, y, nx, ny, width, mark);
      if (i == branchAt) bx = nx, by = ny, bangle = angle + 0.8f;
      x = nx, y = ny;
    }
    for (int i = 0; i < steps / 3; ++i) {
      bangle += (Hash01(c, 900 + i, seed) - 0.5f) * 0.55f;
      float nx = bx + std::cos(bangle) * 2.5f, ny = by + std::sin(bangle) * 2.5f;
      s.Stroke(bx, by, nx, ny, 0.6f, mark);
      bx = nx, by = ny;
    }
  }
}

// A water stain: a blotch darkened inside with a brown tide mark at its edge; 0 outside.
struct Stain {
  float inside, rim;
};

// The rim is a bell curve centred halfway up the inside ramp. With a threshold of 0.63, noise of
// 0.64 gives inside 0.5 and rim 1, while 0.67 gives inside 1 and a rim near 0.002. A higher
// threshold means fewer and smaller stains.
Stain StainAt(float u, float v, int cells, float threshold, uint32_t seed) {
  float n = Fbm(u, v, cells, cells, 5, seed);
  float inside = SmoothStep(threshold, threshold + 0.02f, n);
  float rim = std::exp(-std::pow((n - threshold - 0.01f) / 0.012f, 2.0f));
  return {inside, rim};
}

}  // namespace

// Finds which board a pixel belongs to, then draws tint and grain offset from that board's hash,
// so neighbouring boards don't share one continuous figure. Wear is sampled from the whole tile
// instead, so worn paths run across boards.
void Floorboards(Surface& s, uint32_t seed) {
  const int rows = 8;  // boards across the tile
  const float plank = 0.5f;  // a board's length, in tiles
  float px = 1.0f / float(s.Size());
  s.Each([&](int x, int y, float u, float v) {
    int row = int(v * rows);
    float offset = Hash01(row, 0, seed);
    float along = (u - offset) / plank;
    // Wrapping gives a board cut by the tile's edge the same id on both sides. With an offset of
    // 0.7, u = 0 and u = 1 give along values of -1.4 and 0.6, and both become piece 0.
    int piece = Wrap(int(std::floor(along)), int(1 / plank));
    float lu = Frac(along), lv = Frac(v * rows);
    uint32_t id = Hash(row, piece, seed);
    // Dividing by rows turns board units into tiles, and dividing by px turns tiles into pixels.
    // At a Size() of 512 a board is 64 pixels across, so this peaks at 32. Gaps and dirt thus keep
    // their pixel width at other sizes.
    float edgeAcross = std::min(lv, 1 - lv) / float(rows) / px;   // pixels to the board's side
    float edgeAlong = std::min(lu, 1 - lu) * plank / px;           // pixels to its end
    float edge = std::min(edgeAcross, edgeAlong);
    float grain = Grain(u + float(id % 97) * 0.13f, v + float(id % 31) * 0.07f, 40, seed + id % 7);
    float tone = 0.72f + 0.38f * float(id & 0xff) / 255.0f;
    Rgb light{0.47f, 0.32f, 0.2f}, dark{0.24f, 0.14f, 0.08f};
    Rgb c = Mix(light, dark, grain) * tone;
    // Wear: paths where feet went are paler and rougher; dirt settles near the gaps.
    float wear = SmoothStep(0.45f, 0.8f, Fbm(u, v, 3, 3, 4, seed + 50));
    c = Mix(c, c * Rgb{1.25f, 1.2f, 1.1f} + Rgb{0.04f, 0.04f, 0.04f}, wear * 0.6f);
    float dirt = 1 - SmoothStep(1.0f, 6.0f, edge);
    c = c * (1 - 0.45f * dirt);
    float gap = 1 - SmoothStep(0.6f, 1.6f, edge);
    c = Mix(c, Rgb{0.04f, 0.03f, 0.02f}, gap);
    // Two nail heads at each board's end.
    for (float nv : {0.28f, 0.72f}) {
      // Measured from whichever end is nearer, so the nails sit 8 pixels in from both ends. Both
      // terms are in pixels, which keeps the heads round although lu and lv have different scales.
      float d = std::hypot((lu < 0.5f ? lu : 1 - lu) * plank / px - 8, (lv - nv) / float(rows) / px);
      if (d < 2.2f) c = Mix(c, Rgb{0.1f, 0.09f, 0.09f}, 1 - SmoothStep(1.2f, 2.2f, d));
    }
    s.Albedo(x, y) = c;
    s.Height(x, y) = SmoothStep(0.5f, 3.5f, edge) * (0.85f + 0.15f * grain) - 0.05f * wear;
    s.Rough(x, y) = std::clamp(0.5f + 0.2f * grain + 0.25f * wear + 0.3f * gap, 0.0f, 1.0f);
  });
}

void Wallpaper(Surface& s, uint32_t seed) {
  // Must stay even: the half drop alternates from column to column, and the last column meets the
  // first across the tile's edge.
  const int motifs = 4;  // repeats of the pattern across the tile
  Rgb ground{0.45f, 0.29f, 0.28f}, ink{0.62f, 0.5f, 0.36f}, backing{0.7f, 0.64f, 0.5f};
  s.Each([&](int x, int y, float u, float v) {
    // A drop-matched medallion: every other column sits half a repeat lower.
    float cu = u * motifs, cv = v * motifs + 0.5f * float(int(cu) % 2);
    float mx = Frac(cu) - 0.5f, my = Frac(cv) - 0.5f;
    float diamond = std::abs(mx) + std::abs(my);
    float r = std::hypot(mx, my), theta = std::atan2(my, mx);
    // The radius swings between 0.07 and 0.19 four times round the circle, giving four petals that
    // point along the axes.
    float petals = 0.13f + 0.06f * std::cos(4 * theta);
    float flower = 1 - SmoothStep(petals - 0.01f, petals + 0.01f, r);
    float frame = 1 - SmoothStep(0.012f, 0.025f, std::abs(diamond - 0.38f));
    float dots = 1 - SmoothStep(0.02f, 0.035f, std::hypot(std::abs(mx) - 0.5f, std::abs(my)));
    // Distance to the nearest multiple of an eighth of the tile, so thin lines run down the edges
    // and the middle of each motif column.
    float stripe = 1 - SmoothStep(0.008f, 0.018f, 0.5f - std::abs(Frac(u * motifs * 2) - 0.5f));
    // Taking the largest, not the sum, keeps the pattern within 0..1 where shapes overlap.
    float pattern = std::max({flower, frame, dots, stripe * 0.6f});
    Rgb c = Mix(ground, ink, pattern * 0.85f);
    // Sun and age: the print fades unevenly toward a grey brown.
    float fade = Fbm(u, v, 4, 4, 4, seed + 3);
    c = Mix(c, Rgb{0.4f, 0.34f, 0.3f}, 0.35f * fade);
    // Damp: blotches with tide marks, and mould freckles in the wettest places.
    Stain damp = StainAt(u, v, 3, 0.63f, seed + 11);
    c = Mix(c, c * Rgb{0.78f, 0.7f, 0.55f}, damp.inside * 0.7f);
    c = Mix(c, Rgb{0.25f, 0.16f, 0.09f}, damp.rim * 0.55f);
    Cells spots = Voronoi(u, v, 48, seed + 17);
    // All the factors must agree: inside a damp patch, close to a feature point, in a cell picked
    // by its hash (about one in eight), and where a coarse noise is high. The last one gathers the
    // freckles into groups.
    float mould = damp.inside * (1 - SmoothStep(0.05f, 0.14f, spots.f1)) * float((spots.id & 7) == 0) *
                  SmoothStep(0.5f, 0.7f, ValueNoise(u, v, 6, 6, seed + 19));
    c = Mix(c, Rgb{0.07f, 0.08f, 0.05f}, mould * 0.8f);
    // Seams between strips of paper; some have lifted and show the backing.
    float seam = std::abs(Frac(u * 2 + 0.25f) - 0.5f) * 2;  // 0 at a seam
    // seam reaches 1 at the joins, at u = 0.375 and 0.875, so 1 - seam is 0 there. A strip's
    // half-width is a quarter of the tile, which makes this the distance to the nearest join in
    // pixels.
    float seamPx = (1 - seam) * float(s.Size()) / 4;
    float lift = SmoothStep(0.62f, 0.7f, ValueNoise(u, v, 2, 12, seed + 23)) * (1 - SmoothStep(2, 7, seamPx));
    c = Mix(c, backing, lift * 0.7f);
    // Drawn after the lifted paper so that the dark line of the join stays visible over the pale
    // backing.
    c = Mix(c, c * 0.55f, 1 - SmoothStep(0.0f, 1.2f, seamPx));
    s.Albedo(x, y) = c;
    s.Height(x, y) = 0.5f + 0.12f * pattern + 0.4f * lift - 0.2f * (1 - SmoothStep(0.0f, 1.2f, seamPx));
    s.Rough(x, y) = std::clamp(0.8f - 0.25f * damp.inside + 0.15f * mould, 0.0f, 1.0f);
  });
}

void Plaster(Surface& s, uint32_t seed) {
  s.Each([&](int x, int y, float u, float v) {
    float mottle = Fbm(u, v, 6, 6, 5, seed);
    float trowel = Fbm(u, v * 0.5f + u * 0.5f, 8, 3, 3, seed + 4);
    Rgb c = Rgb{0.78f, 0.76f, 0.71f} * (0.86f + 0.2f * mottle);
    Stain damp = StainAt(u, v, 2, 0.6f, seed + 9);
    c = Mix(c, c * Rgb{0.88f, 0.8f, 0.66f}, damp.inside * 0.6f);
    c = Mix(c, Rgb{0.5f, 0.4f, 0.27f}, damp.rim * 0.4f);
    s.Albedo(x, y) = c;
    s.Height(x, y) = 0.5f + 0.25f * mottle + 0.1f * trowel;
    s.Rough(x, y) = 0.85f + 0.1f * mottle;
  });
  // Runs after the base pass because the marks blend with the colour and height already painted
  // there.
  Cracks(s, 4, 110, seed + 31, [&](int x, int y, float k) {
    s.Albedo(x, y) = Mix(s.Albedo(x, y), Rgb{0.36f, 0.33f, 0.3f}, k * 0.55f);
    // Taking the minimum, not subtracting, stops overlapping strokes of one crack from digging
    // deeper each time; k = 1 brings the height to 0.
    s.Height(x, y) = std::min(s.Height(x, y), 0.5f - 0.5f * k);
    s.Rough(x, y) = 1;
  });
}

void Stone(Surface& s, uint32_t seed) {
  const int rows = 6;
  const int perRow = 3;
  float px = 1.0f / float(s.Size());
  s.Each([&](int x, int y, float u, float v) {
    int row = int(v * rows);
    // The random shift staggers the joints from row to row. Any amount works, since along grows by
    // exactly perRow over the tile and Wrap brings the block number back to where it began.
    float along = u * perRow + Hash01(row, 0, seed) * perRow;
    int block = Wrap(int(std::floor(along)), perRow);
    float lu = Frac(along), lv = Frac(v * rows);
    uint32_t id = Hash(row, block, seed);
    // Ranges over about -3 to 3 and is added to the edge distance, so mortar and height follow the
    // same ragged outline. The sum may go negative, which SmoothStep clamps.
    float chip = (Fbm(u, v, 16, 16, 3, seed + 2) - 0.5f) * 6;  // chipped, uneven edges, in pixels
    float edge = std::min(std::min(lu, 1 - lu) / perRow, std::min(lv, 1 - lv) / rows) / px + chip;
    float surface = Fbm(u, v, 8, 8, 5, seed + id % 13);
    Cells pits = Voronoi(u, v, 40, seed + 6);
    float pit = (1 - SmoothStep(0.04f, 0.12f, pits.f1)) * float((pits.id & 3) == 0);
    float tone = 0.8f + 0.35f * float(id & 0xff) / 255;
    Rgb c = Mix(Rgb{0.5f, 0.48f, 0.44f}, Rgb{0.36f, 0.35f, 0.33f}, surface) * tone;
    c = c * (1 - 0.35f * pit);
    float mortar = 1 - SmoothStep(1.5f, 3.5f, edge);
    c = Mix(c, Rgb{0.16f, 0.15f, 0.13f}, mortar);
    float grime = SmoothStep(0.55f, 0.8f, Fbm(u, v, 4, 4, 3, seed + 40));
    c = Mix(c, c * Rgb{0.55f, 0.6f, 0.45f}, grime * 0.6f);
    s.Albedo(x, y) = c;
    s.Height(x, y) = SmoothStep(1.0f, 8.0f, edge) * (0.7f + 0.3f * surface) - 0.15f * pit;
    s.Rough(x, y) = std::clamp(0.78f + 0.15f * surface + 0.1f * mortar - 0.15f * grime, 0.0f, 1.0f);
  });
}

void RustedMetal(Surface& s, uint32_t seed) {
  s.Each([&](int x, int y, float u, float v) {
    float brushed = ValueNoise(u, v, 4, 128, seed);
    float rustNoise = Fbm(u, v, 4, 4, 5, seed + 1) + 0.25f * (Fbm(u, v, 12, 2, 3, seed + 2) - 0.5f);
    float rust = SmoothStep(0.36f, 0.52f, rustNoise);
    float flake = Fbm(u, v, 16, 16, 3, seed + 3);
    Rgb metal = Rgb{0.36f, 0.36f, 0.37f} * (0.85f + 0.2f * brushed);
    Rgb rustC = Mix(Rgb{0.52f, 0.26f, 0.1f}, Rgb{0.25f, 0.11f, 0.05f}, flake);
    Cells pits = Voronoi(u, v, 24, seed + 4);
    // Scaled by rust, so bare metal gets no pits.
    float pit = rust * (1 - SmoothStep(0.08f, 0.2f, pits.f1));
    Rgb c = Mix(metal, rustC, rust) * (1 - 0.4f * pit);
    s.Albedo(x, y) = c;
    s.Height(x, y) = 0.5f + 0.2f * rust * flake - 0.3f * pit + 0.03f * brushed;
    // The three terms reach at most 1.0 together, so no clamp is needed.
    s.Rough(x, y) = 0.35f + 0.1f * brushed + 0.55f * rust;
  });
}

void Fabric(Surface& s, uint32_t seed) {
  // Must be even, or the over-and-under checker would not match up where the tile repeats.
  const int threads = 64;
  s.Each([&](int x, int y, float u, float v) {
    int i = int(u * threads), j = int(v * threads);
    bool warpOnTop = ((i + j) & 1) == 0;
    float fu = Frac(u * threads), fv = Frac(v * threads);
    // Half a sine wave gives the top thread a round section. It varies over u when the warp is on
    // top, so that thread runs along v; otherwise the two swap.
    float profile = std::sin(kPi * (warpOnTop ? fu : fv));
    // The cell counts swap with the thread on top, so the unevenness is stretched along that
    // thread and not across it.
    float slub = ValueNoise(u, v, warpOnTop ? threads : 4, warpOnTop ? 4 : threads, seed);
    Rgb c = Rgb{0.74f, 0.7f, 0.62f} * (0.78f + 0.16f * profile + 0.12f * slub);
    Stain old = StainAt(u, v, 3, 0.62f, seed + 5);
    c = Mix(c, c * Rgb{0.75f, 0.65f, 0.5f}, old.inside * 0.6f);
    c = Mix(c, Rgb{0.35f, 0.26f, 0.16f}, old.rim * 0.3f);
    s.Albedo(x, y) = c;
    s.Height(x, y) = 0.3f + 0.6f * profile;
    s.Rough(x, y) = 0.92f + 0.06f * slub;
  });
}

namespace {

// Aged paper: cream with fibres and brown foxing spots.
void PaperGround(Surface& s, uint32_t seed) {
  s.Each([&](int x, int y, float u, float v) {
    // Averages two stretched noises at right angles, so the fibres show no single direction.
    float fibre = ValueNoise(u, v, 64, 8, seed) * 0.5f + ValueNoise(u, v, 8, 64, seed + 1) * 0.5f;
    float blotch = Fbm(u, v, 4, 4, 4, seed + 2);
    Cells fox = Voronoi(u, v, 20, seed + 3);
    float spot = (1 - SmoothStep(0.04f, 0.12f, fox.f1)) * float((fox.id & 7) == 0);
    Rgb c = Mix(Rgb{0.86f, 0.79f, 0.62f}, Rgb{0.74f, 0.64f, 0.45f}, blotch) * (0.95f + 0.08f * fibre);
    c = Mix(c, Rgb{0.55f, 0.38f, 0.2f}, spot * 0.6f);
    s.Albedo(x, y) = c;
    s.Height(x, y) = 0.5f + 0.15f * fibre;
    s.Rough(x, y) = 0.9f;
  });
}

}  // namespace

void Paper(Surface& s, uint32_t seed) { PaperGround(s, seed); }

void Note(Surface& s, uint32_t seed) {
  // Has to come first: the ink and the final pass both blend with this ground, and the crease is
  // subtracted from its height.
  PaperGround(s, seed);
  float size = float(s.Size());
  // Lines of hurried handwriting: words are runs of looping strokes along each line.
  Rgb ink{0.12f, 0.08f, 0.07f};
  for (int line = 0; line < 11; ++line) {
    float baseline = size * (0.14f + 0.068f * float(line));
    float x = size * (0.1f + 0.04f * Hash01(line, 0, seed));
    // The eleventh line stops at 0.45 of the width, like the short last line of a letter.
    float end = size * (line == 10 ? 0.45f : 0.86f + 0.06f * Hash01(line, 1, seed));
    // Counts strokes across the whole line, not per word, so each word draws a new length and the
    // loops shift phase as the line goes on.
    int k = 0;
    while (x < end) {
      float word = size * (0.05f + 0.12f * Hash01(line, 2 + k, seed));
      float wx = x, wy = baseline;
      for (float t = 0; t < word; t += 1.5f, ++k) {
        float nx = x + t + 1.5f;
        // The absolute sine makes humps that stay on one side of the baseline. At a Size() of 256
        // they reach between 3.4 and 7.9 pixels, and k / 6 keeps one height for six strokes in a
        // row.
        float ny = baseline - std::abs(std::sin(t * 0.55f + float(k) * 0.2f)) * size * 0.022f *
                                  (0.6f + 0.8f * Hash01(line, 300 + k / 6, seed));
        s.Stroke(wx, wy, nx, ny, 0.9f, [&](int px, int py, float a) {
          s.Albedo(px, py) = Mix(s.Albedo(px, py), ink, a * 0.85f);
        });
        wx = nx, wy = ny;
      }
      x += word + size * 0.025f;
    }
  }
  // A crease across the middle, dark edges, and a rust-brown smear in one corner.
  s.Each([&](int x, int y, float u, float v) {
    float crease = std::exp(-std::pow((v - 0.5f) * size / 1.5f, 2.0f));
    float edge = std::min({u, 1 - u, v, 1 - v});
    float vignette = 1 - SmoothStep(0.0f, 0.12f, edge);
    // The noise is weighted by nearness to (0.85, 0.85). Further than 0.5 from that point the
    // product can't reach 0.5, so the smear stays in its corner.
    float smear = SmoothStep(0.5f, 0.62f, Fbm(u, v, 3, 3, 4, seed + 8) * (1 - std::hypot(u - 0.85f, v - 0.85f)));
    Rgb c = s.Albedo(x, y) * (1 - 0.12f * crease);
    c = Mix(c, c * Rgb{0.55f, 0.42f, 0.3f}, vignette);
    c = Mix(c, Rgb{0.33f, 0.08f, 0.05f}, smear * 0.75f);
    s.Albedo(x, y) = c;
    s.Height(x, y) -= 0.4f * crease;
  });
}

void DarkWood(Surface& s, uint32_t seed) {
  s.Each([&](int x, int y, float u, float v) {
    float grain = Grain(u, v, 24, seed);
    Rgb c = Mix(Rgb{0.3f, 0.18f, 0.1f}, Rgb{0.13f, 0.07f, 0.04f}, grain);
    // Scuffs lighten and roughen the surface but leave the height alone, so they read as worn
    // finish and not as dents.
    float scuff = SmoothStep(0.6f, 0.8f, Fbm(u, v, 6, 6, 4, seed + 3));
    c = Mix(c, c * 1.5f, scuff * 0.5f);
    s.Albedo(x, y) = c;
    s.Height(x, y) = 0.5f + 0.3f * grain;
    s.Rough(x, y) = 0.38f + 0.2f * grain + 0.3f * scuff;
  });
}

void Brass(Surface& s, uint32_t seed) {
  s.Each([&](int x, int y, float u, float v) {
    float tarnish = SmoothStep(0.4f, 0.75f, Fbm(u, v, 4, 4, 5, seed));
    float polish = ValueNoise(u, v, 2, 96, seed + 1);
    Rgb c = Mix(Rgb{0.78f, 0.6f, 0.3f} * (0.9f + 0.15f * polish), Rgb{0.3f, 0.26f, 0.14f}, tarnish * 0.85f);
    s.Albedo(x, y) = c;
    s.Height(x, y) = 0.5f + 0.1f * tarnish;
    s.Rough(x, y) = 0.25f + 0.45f * tarnish;
  });
  for (int i = 0; i < 40; ++i) {  // scratches through the tarnish
    float x = Hash01(i, 0, seed) * float(s.Size()), y = Hash01(i, 1, seed) * float(s.Size());
    // Half a turn covers every direction, since a line looks the same from both ends. The length
    // is 10 to 40 pixels whatever the size of the surface.
    float a = Hash01(i, 2, seed) * kPi, len = 10 + 30 * Hash01(i, 3, seed);
    s.Stroke(x, y, x + std::cos(a) * len, y + std::sin(a) * len, 0.5f, [&](int px, int py, float k) {
      s.Albedo(px, py) = Mix(s.Albedo(px, py), Rgb{0.85f, 0.68f, 0.38f}, k * 0.6f);
      // The target of 0.2 is below the 0.25 of untarnished brass, so a scratch shines even on
      // clean metal.
      s.Rough(px, py) = Lerp(s.Rough(px, py), 0.2f, k);
    });
  }
}

void Skin(Surface& s, uint32_t seed) {
  s.Each([&](int x, int y, float u, float v) {
    float blotch = Fbm(u, v, 4, 4, 4, seed);
    float veins = Fbm(u, v, 6, 6, 3, seed + 1);
    Cells pores = Voronoi(u, v, 64, seed + 2);
    // Unlike the pits and spots of other recipes, these are not filtered by cell id, so each of
    // the 64 × 64 cells has a pore.
    float pore = 1 - SmoothStep(0.05f, 0.18f, pores.f1);
    Rgb c = Mix(Rgb{0.78f, 0.6f, 0.5f}, Rgb{0.7f, 0.46f, 0.4f}, blotch);
    c = Mix(c, Rgb{0.6f, 0.56f, 0.6f}, SmoothStep(0.6f, 0.75f, veins) * 0.25f);
    c = c * (1 - 0.12f * pore);
    float grime = SmoothStep(0.55f, 0.75f, Fbm(u, v, 3, 3, 4, seed + 3));
    c = Mix(c, c * Rgb{0.6f, 0.52f, 0.45f}, grime * 0.5f);
    s.Albedo(x, y) = c;
    s.Height(x, y) = 0.5f - 0.25f * pore + 0.1f * blotch;
    s.Rough(x, y) = 0.55f + 0.15f * pore + 0.1f * grime;
  });
}

// Graveyard ground: dead grass in tufts over dark mud, pebbles showing through.
void Earth(Surface& s, uint32_t seed) {
  s.Each([&](int x, int y, float u, float v) {
    float lumps = Fbm(u, v, 6, 6, 5, seed);
    float cover = SmoothStep(0.4f, 0.62f, Fbm(u, v, 5, 5, 4, seed + 1));
    // Two noises stretched at right angles make narrow blades. At a Size() of 512, one cell is 2
    // pixels wide and about 11 long.
    float blades = ValueNoise(u, v, 256, 48, seed + 2) * 0.6f + ValueNoise(u, v, 48, 256, seed + 3) * 0.4f;
    Cells stones = Voronoi(u, v, 36, seed + 4);
    float pebble = (1 - SmoothStep(0.1f, 0.22f, stones.f1)) * float((stones.id & 7) == 0);
    Rgb mud = Mix(Rgb{0.2f, 0.16f, 0.12f}, Rgb{0.1f, 0.085f, 0.07f}, lumps);
    Rgb grass = Mix(Rgb{0.34f, 0.34f, 0.2f}, Rgb{0.17f, 0.21f, 0.11f}, blades);
    Rgb c = Mix(mud, grass, cover * (0.5f + 0.5f * blades));
    // The factor 1 - cover hides pebbles under full grass, and the height below uses it too, so
    // colour and relief agree.
    c = Mix(c, Rgb{0.4f, 0.38f, 0.35f}, pebble * (1 - cover));
    s.Albedo(x, y) = c;
    s.Height(x, y) = 0.35f + 0.3f * lumps + 0.25f * cover * blades + 0.3f * pebble * (1 - cover);
    s.Rough(x, y) = 0.95f - 0.1f * pebble;
  });
}

const std::vector<Recipe>& Recipes() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<Recipe> recipes = {
      {"floorboards", 512, 2.0f, Floorboards}, {"wallpaper", 512, 2.5f, Wallpaper},
      {"plaster", 512, 2.0f, Plaster},         {"stone", 512, 3.0f, Stone},
      {"rusted_metal", 256, 2.0f, RustedMetal}, {"fabric", 256, 1.5f, Fabric},
      {"paper", 256, 1.0f, Paper},             {"note", 256, 1.0f, Note},
      {"dark_wood", 256, 2.0f, DarkWood},      {"brass", 256, 1.0f, Brass},
      {"skin", 256, 1.0f, Skin},               {"earth", 512, 2.5f, Earth},
  };
  return recipes;
}

}  // namespace TextureGen

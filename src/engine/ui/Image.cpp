#include <cmath>

#include "platform/UI.h"

namespace Platform {

const EnumInfo& Describe(ImageType) {
  static const EnumInfo e{"ImageType", {{"Simple", 0}, {"Filled", 1}, {"Sliced", 2}}};
  return e;
}

const EnumInfo& Describe(FillMethod) {
  static const EnumInfo e{"FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}}};
  return e;
}

namespace {

// Where a ray from the centre, `degrees` clockwise from straight up, leaves the rectangle.
Vector2 EdgePoint(Rect r, float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  Vector2 d{std::sin(a), std::cos(a)};
  float hw = r.width / 2, hh = r.height / 2;
  float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f, std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f);
  return Vector2{r.x + hw, r.y + hh} + d * t;
}

Vector2 UvAt(Rect r, Vector2 p) { return {(p.x - r.x) / r.width, (p.y - r.y) / r.height}; }

// A fan from the centre, split at the corners so that every wedge's outer edge is straight.
void AddRadial(UIMesh& mesh, Rect r, float amount, Color color) {
  if (r.width <= 0 || r.height <= 0) return;
  float corner = std::atan2(r.width, r.height) * Mathf::Rad2Deg;
  float end = 360 * amount;
  float stops[] = {0, corner, 180 - corner, 180 + corner, 360 - corner, 360};
  Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  auto add = [&](Vector2 p) {
    mesh.vertices.push_back({p, UvAt(r, p), color});
    return uint32_t(mesh.vertices.size() - 1);
  };
  uint32_t c = add(centre);
  for (int i = 0; i + 1 < 6 && stops[i] < end; ++i) {
    uint32_t a = add(EdgePoint(r, stops[i]));
    uint32_t b = add(EdgePoint(r, std::min(stops[i + 1], end)));
    mesh.indices.insert(mesh.indices.end(), {c, a, b});
  }
}

float Fit(float span, float borders) { return borders > span && borders > 0 ? span / borders : 1; }

// Nine quads: the corners at the border's size (shrunk alike on both axes, so that they
// stay round, when the rectangle is smaller than two borders), the edges stretched one
// way, the middle both.
void AddSliced(UIMesh& mesh, Rect r, const Sprite& sprite, Color color) {
  Vector4 b = sprite.border;
  float fit = std::min(Fit(r.width, b.x + b.z), Fit(r.height, b.y + b.w));
  float xs[] = {r.x, r.x + b.x * fit, r.x + r.width - b.z * fit, r.x + r.width};
  float ys[] = {r.y, r.y + b.y * fit, r.y + r.height - b.w * fit, r.y + r.height};
  float w = float(std::max(sprite.width, 1)), h = float(std::max(sprite.height, 1));
  float us[] = {0, b.x / w, 1 - b.z / w, 1};
  float vs[] = {0, b.y / h, 1 - b.w / h, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      mesh.AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]},
                   color);
}

}  // namespace

void Image::OnPopulateMesh(UIMesh& mesh) {
  mesh.Clear();
  auto* rect = Rect();
  if (!rect) return;
  Platform::Rect r = rect->GetRect();
  Color c = color * tint;
  if (type == ImageType::Sliced && sprite) return AddSliced(mesh, r, *sprite, c);
  if (type != ImageType::Filled) return mesh.AddQuad(r, {0, 0, 1, 1}, c);
  if (fillAmount_ <= 0) return;
  switch (fillMethod) {
    case FillMethod::Horizontal: return mesh.AddQuad({r.x, r.y, r.width * fillAmount_, r.height}, {0, 0, fillAmount_, 1}, c);
    case FillMethod::Vertical: return mesh.AddQuad({r.x, r.y, r.width, r.height * fillAmount_}, {0, 0, 1, fillAmount_}, c);
    case FillMethod::Radial360: return AddRadial(mesh, r, fillAmount_, c);
  }
}

}  // namespace Platform

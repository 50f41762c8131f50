#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/content/AssetStore.h"
#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/ui/UiAssets.h"

namespace Engine {

using namespace Platform;

namespace {

const char* kPackagedFont = "fonts/DejaVuSans.ttf";
const char* kInstalledFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Larger texts are drawn from glyphs of this size, scaled up.
constexpr int kMaxFontPixels = 200;

// Screen pixels per unit of a graphic's rectangle.
float PixelsPerUnit(const Graphic& g) {
  float s = std::fabs(g.transform().LossyScale().x);
  return s > 1e-6f ? s : 1;
}

// Where an object stands in the hierarchy: the sibling indices from its root down.
std::vector<int> HierarchyPlace(const Transform& t) {
  std::vector<int> place;
  for (const Transform* at = &t; at; at = at->Parent()) place.insert(place.begin(), at->GetSiblingIndex());
  return place;
}

// The enabled canvases that are not inside another canvas, in hierarchy order: only their
// trees hold widgets, so the rest of the level is never walked.
std::vector<Canvas*> TopCanvases(World& world) {
  std::vector<Canvas*> top;
  for (Canvas* c : world.Enabled<Canvas>()) {
    Transform* parent = c->transform().Parent();
    if (!parent || !parent->gameObject().GetComponentInParent<Canvas>(true)) top.push_back(c);
  }
  std::sort(top.begin(), top.end(),
            [](Canvas* a, Canvas* b) { return HierarchyPlace(a->transform()) < HierarchyPlace(b->transform()); });
  return top;
}

// Visits the active objects on canvases, parents first, each with the canvas it is on.
void ForEachOnCanvas(World& world, const std::function<void(GameObject&, Canvas&)>& visit) {
  std::function<void(Transform&, Canvas*)> walk = [&](Transform& t, Canvas* canvas) {
    GameObject& o = t.gameObject();
    if (!o.ActiveInHierarchy()) return;
    if (auto* own = o.GetComponent<Canvas>()) canvas = own;
    if (canvas) visit(o, *canvas);
    for (Transform* child : t.Children()) walk(*child, canvas);
  };
  for (Canvas* canvas : TopCanvases(world)) walk(canvas->transform(), nullptr);
}

// Only real changes touch the transform: others watch its version for moves.
void PlaceCanvas(const Canvas& canvas, const InputState& input) {
  Transform& t = canvas.transform();
  float s = canvas.ScaleFactor();
  Vector3 centre{float(input.screenWidth) / 2, float(input.screenHeight) / 2, 0};
  if (t.Position() != centre) t.SetPosition(centre);
  if (t.LocalRotation() != Quaternion{}) t.SetRotation({});
  if (t.LocalScale() != Vector3{s, s, 1}) t.SetLocalScale({s, s, 1});
}

}  // namespace

void UiSystem::LevelBuilt(World& world) {
  pointers_.Reset();
  focus_.Reset();
  Layout(world);
}

void UiSystem::BeginFrame(World& world) {
  Layout(world);
  InputState& input = *world.Service<InputState>();
  pointers_.Update(input, [&](Vector2 p) { return Raycast(world, p); });
  focus_.Update(input, FocusableWidgets(world));
}

std::vector<Selectable*> UiSystem::FocusableWidgets(World& world) const {
  std::vector<Selectable*> out;
  ForEachOnCanvas(world, [&](GameObject& o, Canvas& canvas) {
    if (!canvas.Enabled()) return;
    for (auto* widget : o.GetComponents<Selectable>())
      if (widget->Enabled() && widget->interactable) out.push_back(widget);
  });
  return out;
}

// Top down, each rectangle placed in its parent's frame as just computed. Hidden ones too,
// so that a widget stands where it will appear (and the dump says so) before it is shown.
void UiSystem::Layout(World& world) {
  const InputState& input = *world.Service<InputState>();
  std::function<void(Transform&, const RectFrame*)> walk = [&](Transform& t, const RectFrame* parent) {
    GameObject& o = t.gameObject();
    RectFrame frame;
    const RectFrame* inner = nullptr;  // the frame the children are placed in; none off the canvases
    if (auto* canvas = o.GetComponent<Canvas>()) {
      PlaceCanvas(*canvas, input);
      frame = {canvas->Size(), {0.5f, 0.5f}}, inner = &frame;
    } else if (parent) {
      auto* rect = o.GetComponent<RectTransform>();
      if (rect) rect->Apply(*parent);
      frame = rect ? rect->FrameIn(*parent) : *parent, inner = &frame;
    }
    for (Transform* child : t.Children()) walk(*child, inner);
  };
  for (Canvas* canvas : TopCanvases(world)) walk(canvas->transform(), nullptr);
}

std::vector<Graphic*> UiSystem::VisibleGraphics(World& world) const {
  std::vector<Graphic*> out;
  ForEachOnCanvas(world, [&](GameObject& o, Canvas& canvas) {
    if (!canvas.Enabled()) return;
    for (auto* g : o.GetComponents<Graphic>())
      if (g->Enabled()) out.push_back(g);
  });
  return out;
}

GameObject* UiSystem::Raycast(World& world, Vector2 screenPoint) const {
  GameObject* top = nullptr;
  for (Graphic* g : VisibleGraphics(world))
    if (g->raycastTarget && g->Rect() && g->Rect()->Contains(screenPoint)) top = &g->gameObject();
  return top;
}

// A copy in the content folder (as a phone package carries it) wins over the system's.
std::shared_ptr<const Font> UiSystem::DefaultFont() {
  if (!defaultFontTried_) {
    defaultFontTried_ = true;
    std::string packaged, installed;
    defaultFont_ = World::Current().Assets().Load<Font>(kPackagedFont, packaged);
    if (!defaultFont_) defaultFont_ = LoadFont(kInstalledFont, installed);
    if (!defaultFont_) Log::Error("ui: no default font: ", packaged, "; ", installed);
  }
  return defaultFont_;
}

std::shared_ptr<FontAtlas> UiSystem::AtlasFor(const Text& text) {
  std::shared_ptr<const Font> font = text.font ? text.font : DefaultFont();
  if (!font || text.fontSize <= 0) return nullptr;
  int pixels = std::clamp(int(std::lround(float(text.fontSize) * PixelsPerUnit(text))), 1, kMaxFontPixels);
  auto key = std::make_pair(font.get(), pixels);
  auto it = atlases_.find(key);
  if (it != atlases_.end()) return it->second;
  std::string error;
  auto atlas = FontAtlas::Build(font, float(pixels), error);
  if (!atlas) Log::Error("ui: font ", font->path, " at ", pixels, " pixels: ", error);
  return atlases_[key] = atlas;
}

void UiSystem::Render(World& world) {
  if (!GlContextIsCurrent()) return;
  const InputState& input = *world.Service<InputState>();
  renderer_.Begin(input.screenWidth, input.screenHeight);
  UIMesh mesh;
  std::vector<ScreenVertex> vertices;
  for (Graphic* g : VisibleGraphics(world)) {
    g->OnPopulateMesh(mesh);
    if (mesh.indices.empty()) continue;
    vertices.clear();
    const Transform& t = g->transform();
    for (const UIVertex& v : mesh.vertices) {
      Vector3 p = t.TransformPoint(v.position);
      vertices.push_back({p.x, p.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
    }
    TextureSource texture;
    if (auto* image = dynamic_cast<Image*>(g); image && image->sprite)
      texture = {image->sprite, image->sprite->width, image->sprite->height, image->sprite->pixels.data(), false};
    else if (auto* text = dynamic_cast<Text*>(g))
      if (auto atlas = AtlasFor(*text)) texture = {atlas, atlas->Width(), atlas->Height(), atlas->Alpha().data(), true};
    renderer_.Add(vertices, mesh.indices, texture);
  }
  renderer_.End();
}

void UiSystem::Dump(World& world, nlohmann::json& snapshot) {
  auto& texts = snapshot["texts"] = nlohmann::json::array();
  auto& images = snapshot["images"] = nlohmann::json::array();
  for (Graphic* g : VisibleGraphics(world)) {
    if (auto* text = dynamic_cast<Text*>(g)) texts.push_back({{"path", g->gameObject().Path()}, {"text", text->text}});
    if (auto* image = dynamic_cast<Image*>(g)) {
      nlohmann::json entry = {{"path", g->gameObject().Path()}, {"fillAmount", image->FillAmount()}};
      // An image whose object lacks a rectangle still draws (a test may make one so).
      if (RectTransform* rect = image->Rect()) {
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        entry["rect"] = {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
      }
      images.push_back(std::move(entry));
    }
  }
}

}  // namespace Engine

namespace Platform::EventSystem {

GameObject* PrimaryPressWidget() {
  const auto* ui = Engine::World::CurrentService<Engine::UiSystem>();
  return ui ? ui->Pointers().PrimaryPressWidget() : nullptr;
}

}  // namespace Platform::EventSystem

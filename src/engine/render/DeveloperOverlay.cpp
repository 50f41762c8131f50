/*
 * Shows a Dear ImGui panel, toggled by F3, with recent frame times, a line of render statistics
 * and a tree of the world's objects. Update records the frame's numbers and handles the key, Take
 * gathers mouse events between frames, and Draw hands both to ImGui and renders the panel. ImGui
 * is set up the first time the panel is shown. After that its context lives until the overlay is
 * destroyed, which needs the GL context still current.
 */
#include "engine/render/DeveloperOverlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/window/Devices.h"
#include "engine/window/Window.h"

namespace Engine {

namespace {

using Platform::FieldInfo;
using Platform::FieldKind;

// The field's kind alone decides how its memory is read, so each cast must match the type
// registered for that kind. A property has no address to read and shows a placeholder instead.
std::string ValueText(const FieldInfo& f, Component& c) {
  const void* at = f.IsProperty() ? nullptr : f.address(&c);
  if (!at) return "(property)";
  switch (f.type->kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(at) ? "true" : "false";
    case FieldKind::Int: return std::to_string(*static_cast<const int*>(at));
    case FieldKind::Float: return std::to_string(*static_cast<const float*>(at));
    case FieldKind::String: return "\"" + *static_cast<const std::string*>(at) + "\"";
    case FieldKind::Enum: {
      // Enums are read as ints; a value without a name shows as "?".
      const std::string* name = f.type->enumInfo->NameOf(*static_cast<const int*>(at));
      return name ? *name : "?";
    }
    case FieldKind::Vector3: {
      auto v = *static_cast<const Platform::Vector3*>(at);
      return Platform::Concat(v.x, ", ", v.y, ", ", v.z);
    }
    case FieldKind::Color: {
      auto v = *static_cast<const Platform::Color*>(at);
      return Platform::Concat(v.r, ", ", v.g, ", ", v.b, ", ", v.a);
    }
    case FieldKind::List: return Platform::Concat(f.type->list.size(at), " items");
    default: return "";
  }
}

void ObjectTree(Transform& t) {
  GameObject& o = t.gameObject();
  // The object's address serves as the ID, so siblings with the same name open and close
  // separately.
  ImGui::PushID(&o);
  bool open = ImGui::TreeNode(o.Name().empty() ? "(unnamed)" : o.Name().c_str());
  if (!o.ActiveInHierarchy()) ImGui::SameLine(), ImGui::TextDisabled("inactive");
  if (open) {
    for (const auto& c : o.Components()) {
      // A closed node must not be popped, hence the continue. The component's address tells two of
      // the same type apart, and the "%s" keeps a percent sign in a name from being taken as a
      // format.
      if (!ImGui::TreeNode(c.get(), "%s", c->Type().name.c_str())) continue;
      for (const FieldInfo& f : c->Type().fields) ImGui::Text("%s: %s", f.name.c_str(), ValueText(f, *c).c_str());
      ImGui::TreePop();
    }
    // Children are visited only under an open node, so closed branches cost nothing.
    for (Transform* child : t.Children()) ObjectTree(*child);
    ImGui::TreePop();
  }
  ImGui::PopID();
}

}  // namespace

// Undoes Start in reverse: the backend keeps its data in the ImGui context, so it has to go first.
DeveloperOverlay::~DeveloperOverlay() {
  if (!started_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

bool DeveloperOverlay::Start(Window& window) {
  if (started_) return true;
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the working folder
  // The shader version must suit the context: GLSL ES for a GLES window, desktop GLSL otherwise.
  ImGui_ImplOpenGL3_Init(window.IsGles() ? "#version 300 es" : "#version 330 core");
  started_ = true;
  return true;
}

void DeveloperOverlay::Update(World& world, Window& window, float unscaledDt, const FrameStats& stats) {
  // A ring: `next_` keeps counting and the remainder picks the slot, so the newest time replaces
  // the oldest.
  frameMs_[next_++ % frameMs_.size()] = unscaledDt * 1000;
  lastDt_ = unscaledDt;
  stats_ = stats;
  // Start runs only when the panel is about to appear, and the panel becomes visible only if it
  // succeeds. Draw therefore tests `visible_` alone.
  if (world.Service<InputState>()->KeyDown(Platform::KeyCode::F3)) visible_ = !visible_ && Start(window);
}

// The panel is worked with the mouse only (trees open and close, the panel moves and
// resizes), so the mouse is all it is fed.
bool DeveloperOverlay::Take(const SDL_Event& event) {
  if (!started_ || !visible_) return false;
  ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      io.MousePos = {float(event.motion.x), float(event.motion.y)};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = Devices::MouseButtonOf(event.button.button);
      // A button without a number here changes nothing, but the event can still be claimed by the
      // panel.
      if (button < 0) break;
      io.MousePos = {float(event.button.x), float(event.button.y)};
      held_[size_t(button)] = event.type == SDL_MOUSEBUTTONDOWN;
      // A click that comes and goes between two frames still counts as a click.
      pressed_[size_t(button)] = pressed_[size_t(button)] || held_[size_t(button)];
      break;
    }
    case SDL_MOUSEWHEEL:
      // Added up, since several wheel events may arrive before one frame; ImGui clears the sum
      // when the frame ends.
      io.MouseWheel += float(event.wheel.y);
      io.MouseWheelH += float(event.wheel.x);
      break;
    default:
      return false;
  }
  // ImGui works this out in NewFrame, so the answer reflects the last drawn frame. True means the
  // panel wants the mouse.
  return io.WantCaptureMouse;
}

std::string DeveloperOverlay::StatsLine(const FrameStats& s) {
  char cpu[32];
  std::snprintf(cpu, sizeof cpu, "%.2f", s.cpuMs);
  // Rounds to the nearest MiB: 1,572,864 bytes is 1.5 and reads 2, while 400,000 bytes reads 0.
  auto mib = [](size_t bytes) { return Platform::Concat(std::lround(double(bytes) / (1 << 20)), " MiB"); };
  std::string dropped = s.mipLevelsDropped ? Platform::Concat(" (top ", s.mipLevelsDropped, " mip levels dropped)") : "";
  return Platform::Concat("draw calls ", s.drawCalls, "   triangles ", s.triangles, "   GL calls ", s.glCalls, "   visible ", s.visibleObjects,
                          "   lights ", s.lights, " (", s.mostLightsInCluster, " in the fullest cluster)   occluders ",
                          s.occluders, "   shadow maps ", s.shadowMaps, " (", s.shadowRedraws, " drawn)   particles ",
                          s.particles, "   textures ", mib(s.textureBytes), " of ", mib(s.textureBudget), dropped,
                          "   targets ", mib(s.targetBytes),
                          "   shadows ", mib(s.shadowBytes), "   cpu ", cpu, " ms");
}

void DeveloperOverlay::Draw(World& world) {
  if (!visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // ImGui needs a time step above zero, so a frame of no length counts as 0.0001 s.
  io.DeltaTime = std::max(lastDt_, 1e-4f);
  // After a press and release between two draws, `held_` is false but `pressed_` is true: the
  // button is down for this frame and, with `pressed_` cleared, up in the next. ImGui sees a full
  // click.
  for (size_t b = 0; b < held_.size(); ++b) io.MouseDown[b] = held_[b] || pressed_[b];
  pressed_ = {};
  io.DisplaySize = {float(world.Service<InputState>()->screenWidth), float(world.Service<InputState>()->screenHeight)};
  io.DisplayFramebufferScale = {1, 1};
  ImGui::NewFrame();
  statsLine_ = StatsLine(stats_);
  // Wide enough for the stats line where the screen allows, never wider or taller than the
  // screen: on a narrow one the line wraps instead of being cut off.
  const ImGuiStyle& style = ImGui::GetStyle();
  // Measured after NewFrame, which sets the current font. Room for a scrollbar is included so that
  // a long tree does not make the line wrap.
  float margin = 8, wanted = ImGui::CalcTextSize(statsLine_.c_str()).x + style.WindowPadding.x * 2 + style.ScrollbarSize;
  ImVec2 room{std::max(io.DisplaySize.x - 2 * margin, 1.0f), std::max(io.DisplaySize.y - 2 * margin, 1.0f)};
  ImGui::SetNextWindowPos({margin, margin}, ImGuiCond_FirstUseEver);
  // Applies only when the panel first appears, so later resizing by hand is kept. On a screen 800
  // wide the room is 784, and a line wanting 1500 gets 784.
  ImGui::SetNextWindowSize({std::min(std::max(360.0f, wanted), room.x), std::min(420.0f, room.y)}, ImGuiCond_FirstUseEver);
  // Set every frame, so the panel also shrinks with the screen. The minimum is capped too: at 100
  // wide the room is 84, and a minimum of 120 would exceed it.
  ImGui::SetNextWindowSizeConstraints({std::min(120.0f, room.x), std::min(80.0f, room.y)}, room);
  ImGui::Begin("Developer (F3)");
  // Update has already moved `next_` on, so the newest time is one slot back; adding the size
  // first keeps the unsigned subtraction from wrapping at zero.
  float last = frameMs_[(next_ + frameMs_.size() - 1) % frameMs_.size()];
  // The plot starts at the oldest slot, so time runs left to right, on a fixed scale of 0 to 50
  // ms.
  ImGui::PlotLines("frame ms", frameMs_.data(), int(frameMs_.size()), int(next_ % frameMs_.size()),
                   Platform::Concat(last, " ms").c_str(), 0, 50, {0, 60});
  ImGui::TextWrapped("%s", statsLine_.c_str());
  // These describe the last item submitted, so they must directly follow the stats text.
  ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
  ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  // True when the text lies inside both the panel and the screen; the half pixel allows for
  // rounding at the right edge.
  statsWhole_ = lo.x >= at.x && hi.x <= at.x + size.x - style.WindowPadding.x + 0.5f && hi.y <= at.y + size.y &&
                hi.x <= io.DisplaySize.x && hi.y <= io.DisplaySize.y;
  if (ImGui::CollapsingHeader("Objects", ImGuiTreeNodeFlags_DefaultOpen))
    for (Transform* root : world.RootTransforms()) ObjectTree(*root);
  // ImGui requires End after every Begin, even when the panel is collapsed.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Engine

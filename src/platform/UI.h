// The user interface: a screen-space canvas scaled to a reference resolution, rectangles
// anchored to their parents, images, texts, buttons, sliders, toggles and dropdowns, and
// pointer events for the mouse and for every finger at once.
//
// Coordinates: on an overlay canvas a widget's transform position is its place on the
// screen in pixels, origin at the bottom left, y up. Anchored positions and sizes are in
// canvas units (pixels divided by the canvas scale factor).
//
// Change handlers (a slider's, a toggle's, a dropdown's onValueChanged) run whenever the
// value changes, by the player or by code, and never when it is set to what it already
// is; so the order of setting a value and attaching a handler decides what is notified.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Scene.h"

namespace Platform {

// ---- assets -----------------------------------------------------------------------------

// A picture for images: a PNG file, or a ".sprite" file naming one of the built-in shapes
// and icons. Pixels are RGBA, rows from the bottom up.
class Sprite : public Asset {
 public:
  static constexpr const char* AssetKind = "Sprite";
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  // Edges in pixels (left, bottom, right, top) that a Sliced image keeps unstretched.
  Vector4 border;
};

// A TrueType font file; texts rasterise it at the sizes they need.
class Font : public Asset {
 public:
  static constexpr const char* AssetKind = "Font";
  std::vector<uint8_t> data;
};

// ---- canvas and rectangles -------------------------------------------------------------

// The root of a screen overlay. Its children are laid out in a space of
// referenceResolution scaled to the screen: matchWidthOrHeight 0 follows the screen's
// width, 1 its height, values between blend the two. Canvases draw in hierarchy order,
// over the 3D view, and the later one takes the pointer first.
//
// Level authors set: referenceResolution, matchWidthOrHeight.
class Canvas : public Behaviour {
 public:
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0;

  // Screen pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  // The canvas's size in canvas units.
  Vector2 Size() const;

  static void Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution).Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  }
};

// The size of the rectangle an object spans, and its pivot.
struct RectFrame {
  Vector2 size;
  Vector2 pivot{0.5f, 0.5f};
};

// The rectangle of a widget, placed relative to its parent's rectangle. Anchors are
// fractions of the parent's rectangle; when both anchors coincide the rectangle has the
// size sizeDelta, otherwise it stretches between them and sizeDelta is added to that span.
// The anchored position is the pivot's offset from the anchor point. An object under a
// canvas without a RectTransform covers its parent's rectangle.
//
// Level authors set: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta.
// Moving the object's transform moves the rectangle: anchoredPosition follows.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // The rectangle in its own units, relative to the pivot (x, y its lower left corner).
  Rect GetRect() const;
  // The four corners in world space (screen pixels on an overlay canvas): lower left,
  // upper left, upper right, lower right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // Where a screen point meets the plane of this rectangle, seen by `camera` (none on an
  // overlay canvas); false if the ray runs parallel to the plane.
  bool ScreenPointToWorldPointInRectangle(Vector2 screenPoint, const Camera* camera, Vector3& world) const;
  // Whether a screen point falls inside the rectangle.
  bool Contains(Vector2 screenPoint, const Camera* camera = nullptr) const;

  // Places the transform after the anchors, size or parent's rectangle changed.
  void Apply();
  // The same, with the parent's frame already known (the layout pass walks top down).
  void Apply(const RectFrame& parent);
  // The size and pivot of this rectangle inside a parent's frame.
  RectFrame FrameIn(const RectFrame& parent) const;
  void Awake() override;

  static void Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
  }

 private:
  void Sync() const;
  mutable Vector2 anchoredPosition_;
  mutable uint32_t appliedVersion_ = 0;
  bool placed_ = false;  // Awake has placed the transform, so its moves are the game's
};

// The frame an object spans: its own RectTransform's, a canvas's, or for a plain object
// its parent's.
RectFrame FrameOf(const Transform& transform);

// ---- pointer events ------------------------------------------------------------------------

struct PointerEventData {
  int pointerId = -1;         // -1 the mouse, else the finger
  Vector2 position;           // screen pixels
  Vector2 delta;              // movement since the previous event of this pointer
  Vector2 pressPosition;      // where the press began
  Handle<Camera> pressEventCamera;           // none on an overlay canvas
  Handle<GameObject> pointerPress;           // the object that took the press
  bool dragging = false;
};

namespace EventSystem {
// The widget (the object with the pointer handler) that took the press of the primary
// pointer, the one that also reads as mouse button 0, from the press through the frame of
// its release; nullptr when the press fell on no widget that answers the pointer.
GameObject* PrimaryPressWidget();
}  // namespace EventSystem

// A behaviour implements these to hear the pointer on its object's widgets (or on those
// of its children that have no handler of their own).
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };

// ---- graphics ----------------------------------------------------------------------------

struct UIVertex {
  Vector2 position;  // in the rectangle's units, relative to its pivot
  Vector2 uv;
  Color color;
};

// The triangles a graphic draws: three vertex indices each.
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() { vertices.clear(), indices.clear(); }
  void AddQuad(Rect r, Rect uv, Color color);
};

// Something drawn on a canvas. It takes the pointer when raycastTarget is set, even where
// it draws nothing: a graphic whose OnPopulateMesh leaves the mesh empty is an invisible
// touch area.
//
// Level authors set: color, raycastTarget.
class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Set by buttons and other widgets on their target graphic; multiplies color.
  Color tint = Color::White();

  RectTransform* Rect() const { return GetComponent<RectTransform>(); }
  // Builds what this graphic draws; the default is its rectangle in its colour.
  virtual void OnPopulateMesh(UIMesh& mesh);

  static void Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }
};

// A graphic that draws nothing and still takes the pointer: the touch area of an
// on-screen control.
//
// Level authors set: raycastTarget.
class EmptyGraphic : public Graphic {
 public:
  void OnPopulateMesh(UIMesh& mesh) override { mesh.Clear(); }
  static void Reflect(TypeBuilder<EmptyGraphic>& t) { t.Base<Graphic>(); }
};

// Sliced keeps the sprite's borders at their size and stretches only its middle, so a
// rounded panel stays round at any size.
enum class ImageType { Simple, Filled, Sliced };
const EnumInfo& Describe(ImageType);
// Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };
const EnumInfo& Describe(FillMethod);

// A picture (or a plain coloured rectangle without a sprite). A Filled image shows only
// fillAmount of itself, which always lies within 0..1; a Sliced one stretches its sprite
// between the sprite's borders (one sprite pixel is one canvas unit).
//
// Level authors set: sprite, color, type, fillMethod, fillAmount, raycastTarget.
class Image : public Graphic {
 public:
  AssetRef<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0 : Mathf::Clamp01(amount); }
  void OnPopulateMesh(UIMesh& mesh) override;

  static void Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
  }

 private:
  float fillAmount_ = 1;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
const EnumInfo& Describe(TextAnchor);

// A line or a block of text in a TrueType font (DejaVu Sans when none is set), placed in
// its rectangle by alignment; with wrap set, long lines break between words to fit the
// width.
//
// Level authors set: text, font, fontSize, color, alignment, wrap, raycastTarget.
class Text : public Graphic {
 public:
  std::string text;
  AssetRef<Font> font;
  int fontSize = 24;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;

  void OnPopulateMesh(UIMesh& mesh) override;

  static void Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap);
  }
};

// ---- widgets -----------------------------------------------------------------------------

// The common part of the widgets the player presses: it tints its target graphic while
// pressed or focused, and ignores the pointer while not interactable. A kind derived from it
// calls Selectable::Awake from its own Awake.
//
// A controller's d-pad walks the shown widgets (engine/ui/FocusNavigator.h): the focused one
// is tinted with focusedColor, its select button Submits it, and left and right Adjust it
// where it has a value to change.
//
// Level authors set: interactable, targetGraphic, normalColor, pressedColor.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr Color kFocusedColor{1, 0.8f, 0.35f, 1};
  bool interactable = true;
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnEnable() override { Tint(normalColor); }
  void Awake() override { live_ = true; }
  void SetFocused(bool focused) { Tint(focused ? kFocusedColor : normalColor); }
  // What the select button does to the focused widget: a click, for those that take one.
  virtual void Submit() {}
  // Left (-1) or right (+1) on the focused widget; false if it has nothing to change, so the
  // focus moves instead.
  virtual bool Adjust(int step) { return false; }

  static void Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor);
  }

 protected:
  void Tint(Color c);
  // Change handlers run only once the widget is live, not while a level sets its fields;
  // values set before then are kept as written and checked at creation, whatever the
  // order in which the level sets the range or the options.
  bool Live() const { return live_; }
  void Notify(const EventHook& hook, const Argument& value) const {
    if (live_) hook.Invoke(value);
  }

 private:
  bool live_ = false;
};

// A push button: onClick runs when a press is released over the same button.
//
// Level authors set: onClick (an event hook) and the Selectable fields.
class Button : public Selectable, public IPointerClickHandler {
 public:
  EventHook onClick;
  void OnPointerClick(PointerEventData& e) override;
  void Submit() override {
    if (interactable) onClick.Invoke();
  }

  static void Reflect(TypeBuilder<Button>& t) { t.Base<Selectable>().Field("onClick", &Button::onClick); }
};

// A value between minValue and maxValue, set by dragging along the slider from left to
// right. fillRect (stretched from the left up to the value) and handleRect (placed at the
// value) show it. onValueChanged passes the new value.
//
// Level authors set: minValue, maxValue, wholeNumbers, value, fillRect, handleRect,
// onValueChanged and the Selectable fields. Hooks may call: SetValue.
class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  EventHook onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value);
  float NormalizedValue() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Awake() override;
  // A tenth of the range a step, or one for whole numbers.
  bool Adjust(int step) override;

  static void Reflect(TypeBuilder<Slider>& t) {
    t.Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Property("value", &Slider::Value, &Slider::SetValue)
        .Method("SetValue", &Slider::SetValue);
  }

 private:
  float Clamped(float value) const;
  void SetFromPointer(const PointerEventData& e);
  void UpdateVisuals();
  float value_ = 0;
};

// A switch that a click turns on or off. graphic (a check mark) is shown while on.
// onValueChanged passes the new state.
//
// Level authors set: isOn, graphic, onValueChanged and the Selectable fields.
// Hooks may call: SetIsOn.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Handle<Graphic> graphic;
  EventHook onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void OnPointerClick(PointerEventData& e) override;
  void Submit() override {
    if (interactable) SetIsOn(!isOn_);
  }
  void Awake() override {
    Selectable::Awake();
    ShowState();
  }

  static void Reflect(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>()
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
        .Method("SetIsOn", &Toggle::SetIsOn);
  }

 private:
  void ShowState();
  bool isOn_ = true;
};

// A choice among text options. captionText shows the chosen option; a click opens a list
// of all options under the dropdown, and choosing one sets value and closes it.
// onValueChanged passes the new index. A value is clamped to the options; while there are
// none, setting it does nothing and clearing the options keeps it.
//
// Level authors set: options, value, captionText, itemHeight, onValueChanged and the
// Selectable fields. Hooks may call: SetValue, Show, Hide.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<std::string> options;
  Handle<Text> captionText;
  float itemHeight = 40;
  EventHook onValueChanged;

  int Value() const { return value_; }
  void SetValue(int value);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Shows the current option's text in captionText.
  void RefreshShownValue();
  void Show();
  void Hide();
  bool IsExpanded() const { return bool(list_); }

  void OnPointerClick(PointerEventData& e) override;
  void Awake() override;
  void OnDisable() override { Hide(); }
  // The option before or after, without opening the list.
  bool Adjust(int step) override;

  static void Reflect(TypeBuilder<Dropdown>& t) {
    t.Base<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Property("value", &Dropdown::Value, &Dropdown::SetValue)
        .Method("SetValue", &Dropdown::SetValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
  }

 private:
  friend class DropdownItem;
  void Choose(int index);
  int value_ = 0;
  Handle<GameObject> list_;
};

// Hooks on the press and the release of a pointer over its object's widgets: for
// controls that act while held (the ultraviolet burst of the flashlight button).
//
// Level authors set: onPointerDown, onPointerUp (event hooks).
class EventTrigger : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  EventHook onPointerDown;
  EventHook onPointerUp;
  void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }

  static void Reflect(TypeBuilder<EventTrigger>& t) {
    t.Field("onPointerDown", &EventTrigger::onPointerDown).Field("onPointerUp", &EventTrigger::onPointerUp);
  }
};

// One row of an open dropdown list; made by the dropdown, not by levels.
class DropdownItem : public Behaviour, public IPointerClickHandler {
 public:
  Handle<Dropdown> owner;
  int index = 0;
  void OnPointerClick(PointerEventData& e) override;
  static void Reflect(TypeBuilder<DropdownItem>& t) { t.Field("index", &DropdownItem::index); }
};

}  // namespace Platform

/*
 * Runs a dropdown: a caption with the current option, and a list built anew each time it opens. A
 * click toggles the list, a chosen row closes it and sets the value, and Adjust steps the value
 * without opening anything. Changes on a live dropdown go through SetValue, which clamps,
 * refreshes the caption and then notifies. list_ refers to the blocker, the parent of the list, so
 * Hide has one object to destroy.
 */
#include "platform/UI.h"

namespace Platform {

namespace {

constexpr Color kListColor{0.10f, 0.10f, 0.12f, 0.96f};
constexpr Color kItemColor{0.17f, 0.17f, 0.20f, 1};
constexpr Color kChosenColor{0.32f, 0.30f, 0.36f, 1};
constexpr float kTextInset = 12;

RectTransform& AddRect(GameObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta) {
  auto& r = o.AddComponent<RectTransform>();
  r.anchorMin = anchorMin, r.anchorMax = anchorMax, r.pivot = pivot, r.sizeDelta = sizeDelta;
  r.Apply();
  return r;
}

Image& AddImage(GameObject& o, Color c) {
  auto& image = o.AddComponent<Image>();
  image.color = c;
  return image;
}

}  // namespace

void Dropdown::Awake() {
  Selectable::Awake();
  // Brings a value stored before the dropdown went live into range, without notifying: 7 with
  // three options becomes 2.
  if (!options.empty()) value_ = std::clamp(value_, 0, int(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int value) {
  // Not live yet: the value is kept unclamped, and Awake clamps it against the options present
  // then.
  if (!Live()) {
    value_ = value;
    return;
  }
  if (options.empty()) return;
  int v = std::clamp(value, 0, int(options.size()) - 1);
  // Compared after clamping, so stepping past the last option raises no event.
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  Notify(onValueChanged, Argument::Of(v));
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  options.insert(options.end(), texts.begin(), texts.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // An index outside the options shows an empty caption, as after ClearOptions, which leaves
  // value_ alone.
  if (captionText) captionText->text = value_ >= 0 && value_ < int(options.size()) ? options[size_t(value_)] : "";
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!interactable) return;
  if (IsExpanded()) Hide();
  else Show();
}

// The list goes on top of everything on the canvas, over a full-canvas blocker that
// closes it when the player presses anywhere else.
void Dropdown::Show() {
  auto* canvas = GetComponentInParent<Canvas>();
  auto* own = GetComponent<RectTransform>();
  if (IsExpanded() || options.empty() || !canvas || !own) return;
  GameObject& blocker = GameObject::Create("Dropdown Blocker", &canvas->transform());
  AddRect(blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  AddImage(blocker, Color::Clear());
  // The listener holds a handle and tests it, since the dropdown may be gone by the time of the
  // click.
  Handle<Dropdown> self(this);
  blocker.AddComponent<Button>().onClick.AddListener([self](const Argument&) {
    if (self) self->Hide();
  });
  list_ = &blocker;

  GameObject& list = GameObject::Create("Dropdown List", &blocker.transform());
  float height = itemHeight * float(options.size());
  Vector3 corners[4];
  own->GetWorldCorners(corners);
  // Below the dropdown, unless the list would run off the bottom of the screen.
  bool below = corners[0].y - height * canvas->ScaleFactor() >= 0;
  // Pivot y 1 hangs the list from the dropdown's bottom edge, and 0 stands it on the top edge.
  auto& listRect = AddRect(list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, below ? 1.0f : 0.0f}, {own->GetRect().width, height});
  list.transform().SetPosition(below ? (corners[0] + corners[3]) * 0.5f : (corners[1] + corners[2]) * 0.5f);
  listRect.Apply();
  AddImage(list, kListColor);
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject& item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i], &list.transform());
    auto& itemRect = AddRect(item, {0, 1}, {1, 1}, {0.5f, 1}, {0, itemHeight});
    // Rows are anchored to the list's top: with a height of 30, row 2 starts at -60.
    itemRect.SetAnchoredPosition({0, -itemHeight * float(i)});
    AddImage(item, int(i) == value_ ? kChosenColor : kItemColor);
    auto& row = item.AddComponent<DropdownItem>();
    row.owner = self, row.index = int(i);

    GameObject& label = GameObject::Create("Item Label", &item.transform());
    // The negative width leaves kTextInset free on both sides of the label.
    AddRect(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * kTextInset, 0});
    auto& text = label.AddComponent<Text>();
    text.text = options[i];
    text.alignment = TextAnchor::MiddleLeft;
    text.raycastTarget = false;
    if (captionText) text.font = captionText->font, text.fontSize = captionText->fontSize, text.color = captionText->color;
  }
}

void Dropdown::Hide() {
  if (list_) Destroy(*list_);
  list_ = nullptr;
}

void Dropdown::Choose(int index) {
  // Closing comes first, so picking the current option still closes the list although SetValue
  // then returns early.
  Hide();
  SetValue(index);
}

// Returns true even at either end of the options, so that a caller such as FocusNavigator does not
// move the focus away.
bool Dropdown::Adjust(int step) {
  if (!interactable) return false;
  SetValue(value_ + step);
  return true;
}

}  // namespace Platform

"""Builders for the screens of the game's levels: rectangles, texts, buttons, and the
settings panel that the main menu and the pause menu both carry.

Each builder returns one object of the level format (a dict); ids are given by the caller
so that the screens of one level can point at each other.
"""

INK = [0.86, 0.82, 0.76, 1]  # bone-white text
DIM = [0.55, 0.52, 0.50, 1]
PANEL = [0.03, 0.03, 0.04, 0.86]
BUTTON = [0.16, 0.13, 0.13, 0.92]
BLOOD = [0.45, 0.06, 0.05, 1]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=None):
    """A RectTransform: anchored at one point, or stretched between two (stretch=(min, max))."""
    lo, hi = stretch if stretch else (anchor, anchor)
    return {"kind": "RectTransform", "fields": {"anchorMin": list(lo), "anchorMax": list(hi), "pivot": list(pivot),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def full_screen():
    return rect(stretch=((0, 0), (1, 1)), size=(0, 0))


def label(id_, name, value, pos=(0, 0), size=(600, 80), font_size=36, anchor=(0.5, 0.5), color=INK,
          align="MiddleCenter"):
    o = {"name": name, "components": [
        rect(anchor, pos, size),
        {"kind": "Text", "fields": {"text": value, "fontSize": font_size, "alignment": align, "color": list(color),
                                    "raycastTarget": False}}]}
    if id_:
        o["id"] = id_
    return o


def image(id_, name, pos, size, color, sprite="roundedRect", anchor=(0.5, 0.5), extra=None, **fields):
    f = {"sprite": f"ui/sprites/{sprite}.sprite", "color": list(color)}
    f.update(fields)
    o = {"name": name, "components": [rect(anchor, pos, size), {"kind": "Image", "fields": f}]}
    if sprite == "roundedRect":
        f["type"] = "Sliced"
    if id_:
        o["id"] = id_
    if extra:
        o["components"].extend(extra)
    return o


def panel(id_, name, children, active=False, color=PANEL):
    """A screen over the whole canvas, taking every press so nothing beneath reacts."""
    o = {"id": id_, "name": name, "components": [
        full_screen(), {"kind": "Image", "fields": {"color": list(color)}}], "children": children}
    if not active:
        o["active"] = False
    return o


def button(id_, name, caption, pos, calls, size=(420, 96), active=True, font_size=40):
    """A push button; calls are (target id, kind, method) run on a click."""
    o = image(id_, name, pos, size, BUTTON, extra=[{"kind": "Button", "fields": {
        "normalColor": [1, 1, 1, 1], "pressedColor": [0.6, 0.45, 0.45, 1],
        "onClick": [{"target": t, "kind": k, "method": m} for t, k, m in calls]}}])
    o["children"] = [label(None, "Caption", caption, size=size, font_size=font_size)]
    if not active:
        o["active"] = False
    return o


def dropdown(id_, name, pos, size=(460, 72)):
    caption = f"{id_}Caption"
    o = image(id_, name, pos, size, BUTTON, extra=[{"kind": "Dropdown", "fields": {
        "captionText": caption, "itemHeight": 64}}])
    o["children"] = [label(caption, "Label", "", size=(size[0] - 40, size[1]), font_size=32, align="MiddleLeft")]
    return o


def slider(id_, name, pos, low, high, value, size=(460, 24)):
    """A horizontal slider: a dark bar, its blood-red fill and a bone-white handle."""
    o = image(id_, name, pos, size, [0.1, 0.09, 0.09, 1], sprite="bar",
              extra=[{"kind": "Slider", "fields": {"minValue": low, "maxValue": high, "value": value,
                                                   "fillRect": f"{id_}Fill", "handleRect": f"{id_}Handle"}}])
    o["children"] = [
        {"id": f"{id_}Fill", "name": "Fill", "components": [
            full_screen(), {"kind": "Image", "fields": {"sprite": "ui/sprites/bar.sprite", "color": BLOOD,
                                                        "raycastTarget": False}}]},
        {"id": f"{id_}Handle", "name": "Handle", "components": [
            rect(size=(44, 44)), {"kind": "Image", "fields": {"sprite": "ui/sprites/circle.sprite",
                                                              "color": INK, "raycastTarget": False}}]}]
    return o


VOLUMES = ["Effects", "Ambience", "Voice", "Music"]  # the mix's groups, in the game's order


def settings_panel(prefix, name, close_calls, difficulties=("Easy", "Normal", "Hard")):
    """The settings panel: on the left the quality and difficulty dropdowns, the look
    sensitivity slider and the sound switch; on the right a volume slider per group of the
    mix and the headphones mode; a SettingsScript driving them, and a close button.

    Returns the panel (inactive, so that its settings are shown the first time it opens)."""
    p = prefix

    def row_label(caption, x, i):
        return label(None, f"{caption} label", caption, pos=(x, 200 - 120 * i), size=(420, 72), font_size=34,
                     align="MiddleLeft", color=DIM)

    rows = [row_label(c, -710, i) for i, c in enumerate(["Quality", "Difficulty", "Look sensitivity", "Sound"])]
    rows += [row_label(c, 250, i) for i, c in enumerate([f"{v} volume" for v in VOLUMES] + ["Headphones"])]
    toggle = image(f"{p}Sound", "Toggle_SoundFX", (-500, -160), (64, 64), BUTTON,
                   extra=[{"kind": "Toggle", "fields": {"graphic": f"{p}SoundMark"}}])
    toggle["children"] = [{"id": f"{p}SoundMark", "name": "Checkmark", "components": [
        rect(size=(40, 40)), {"kind": "Image", "fields": {"sprite": "ui/sprites/circle.sprite", "color": BLOOD,
                                                          "raycastTarget": False}}]}]
    volumes = [slider(f"{p}Volume{v}", f"Slider_{v}", (670, 200 - 120 * i), 0, 1, 1) for i, v in enumerate(VOLUMES)]
    body = [label(None, "Title", "Settings", pos=(0, 340), size=(800, 100), font_size=64),
            *rows,
            dropdown(f"{p}Quality", "DropDown_Quality", (-300, 200)),
            dropdown(f"{p}Difficulty", "DropDown_Difficulty", (-300, 80)),
            slider(f"{p}Sensitivity", "Slider_Mouse", (-300, -40), 0.2, 3, 1), toggle,
            *volumes,
            dropdown(f"{p}Headphones", "DropDown_Headphones", (670, -280)),
            button(f"{p}Close", "Button_Close", "Back", (0, -420), close_calls)]
    o = panel(f"{p}Panel", name, body)
    o["components"].append({"kind": "SettingsScript", "fields": {
        "Difficulties": list(difficulties), "Slider_Mouse": f"{p}Sensitivity",
        "DropDown_Difficulty": f"{p}Difficulty", "DropDown_Quality": f"{p}Quality",
        "Toggle_SoundFX": f"{p}Sound", "Sliders_Volume": [f"{p}Volume{v}" for v in VOLUMES],
        "DropDown_Headphones": f"{p}Headphones"}})
    return o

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


def _call(target, kind, method, *argument):
    c = {"target": target, "kind": kind, "method": method}
    if argument:
        c["argument"] = argument[0]
    return c


def button(id_, name, caption, pos, calls, size=(420, 96), active=True, font_size=40):
    """A push button; calls are (target id, kind, method[, argument]) run on a click."""
    o = image(id_, name, pos, size, BUTTON, extra=[{"kind": "Button", "fields": {
        "normalColor": [1, 1, 1, 1], "pressedColor": [0.6, 0.45, 0.45, 1],
        "onClick": [_call(*c) for c in calls]}}])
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
INVERTED = ["Mouse", "Touch", "Controller"]  # the devices whose look can be inverted, in the game's order
COMFORT_SLIDERS = [("FieldOfView", "Field of view", 60, 100, 65), ("HeadBob", "Head bob", 0, 1, 1),
                   ("CameraShake", "Camera shake", 0, 1, 1)]  # the game's order


def _row_label(caption, x, i):
    return label(None, f"{caption} label", caption, pos=(x, 200 - 120 * i), size=(420, 72), font_size=34,
                 align="MiddleLeft", color=DIM)


def toggle(id_, name, pos):
    """A square switch whose round mark shows while it is on."""
    o = image(id_, name, pos, (64, 64), BUTTON, extra=[{"kind": "Toggle", "fields": {"graphic": f"{id_}Mark"}}])
    o["children"] = [{"id": f"{id_}Mark", "name": "Checkmark", "components": [
        rect(size=(40, 40)), {"kind": "Image", "fields": {"sprite": "ui/sprites/circle.sprite", "color": BLOOD,
                                                          "raycastTarget": False}}]}]
    return o


def _page(id_, name, children):
    return {"id": id_, "name": name, "components": [full_screen()], "children": children}


def _general_page(p):
    """The quality and difficulty dropdowns, the look sensitivity slider and the sound switch
    on the left; a volume slider per group of the mix and the headphones mode on the right."""
    rows = [_row_label(c, -710, i) for i, c in enumerate(["Quality", "Difficulty", "Look sensitivity", "Sound"])]
    rows += [_row_label(c, 250, i) for i, c in enumerate([f"{v} volume" for v in VOLUMES] + ["Headphones"])]
    volumes = [slider(f"{p}Volume{v}", f"Slider_{v}", (670, 200 - 120 * i), 0, 1, 1) for i, v in enumerate(VOLUMES)]
    return _page(f"{p}General", "Page_General", [
        *rows,
        dropdown(f"{p}Quality", "DropDown_Quality", (-300, 200)),
        dropdown(f"{p}Difficulty", "DropDown_Difficulty", (-300, 80)),
        slider(f"{p}Sensitivity", "Slider_Mouse", (-300, -40), 0.2, 3, 1),
        toggle(f"{p}Sound", "Toggle_SoundFX", (-500, -160)),
        *volumes,
        dropdown(f"{p}Headphones", "DropDown_Headphones", (670, -280))])


def _comfort_page(p):
    """Inverting the look of each device on the left, with the field of view and the head
    bob; the camera shake, the text size and the subtitles on the right."""
    rows = [_row_label(f"Invert look: {d.lower()}", -710, i) for i, d in enumerate(INVERTED)]
    rows += [_row_label(caption, -710, 3 + i) for i, (_, caption, *_) in enumerate(COMFORT_SLIDERS[:2])]
    rows += [_row_label(c, 250, i) for i, c in enumerate(["Camera shake", "Text size", "Subtitles"])]
    places = [(-300, -160), (-300, -280), (670, 200)]
    sliders = [slider(f"{p}{key}", f"Slider_{key}", place, low, high, value)
               for (key, _, low, high, value), place in zip(COMFORT_SLIDERS, places)]
    return _page(f"{p}Comfort", "Page_Comfort", [
        *rows,
        *[toggle(f"{p}Invert{d}", f"Toggle_Invert{d}", (-250, 200 - 120 * i)) for i, d in enumerate(INVERTED)],
        *sliders,
        dropdown(f"{p}TextSize", "DropDown_TextSize", (670, 80)),
        toggle(f"{p}Subtitles", "Toggle_Subtitles", (460, -40))])


def settings_panel(prefix, name, close_calls, difficulties=("Easy", "Normal", "Hard")):
    """The settings panel: two pages (general, comfort) chosen by the buttons beside the
    close button, and a SettingsScript driving them.

    Returns the panel (inactive, so that its settings are shown the first time it opens)."""
    p = prefix
    tabs = [button(f"{p}Show{page}", f"Button_{page}", page, (x, -420), [(f"{p}Panel", "SettingsScript", "ShowPage", i)])
            for i, (page, x) in enumerate([("General", -480), ("Comfort", 480)])]
    body = [label(None, "Title", "Settings", pos=(0, 340), size=(800, 100), font_size=64),
            _general_page(p), _comfort_page(p), *tabs,
            button(f"{p}Close", "Button_Close", "Back", (0, -420), close_calls)]
    o = panel(f"{p}Panel", name, body)
    o["components"].append({"kind": "SettingsScript", "fields": {
        "Difficulties": list(difficulties), "Slider_Mouse": f"{p}Sensitivity",
        "DropDown_Difficulty": f"{p}Difficulty", "DropDown_Quality": f"{p}Quality",
        "Toggle_SoundFX": f"{p}Sound", "Sliders_Volume": [f"{p}Volume{v}" for v in VOLUMES],
        "DropDown_Headphones": f"{p}Headphones",
        "Toggles_Comfort": [f"{p}Invert{d}" for d in INVERTED] + [f"{p}Subtitles"],
        "Sliders_Comfort": [f"{p}{key}" for key, *_ in COMFORT_SLIDERS],
        "DropDown_TextSize": f"{p}TextSize", "Pages": [f"{p}General", f"{p}Comfort"]}})
    return o

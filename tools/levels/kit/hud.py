"""The screens of a gameplay level: the HUD canvas (one layout for both control schemes) and
the canvas drawn over it (the countdown, the in-game settings, the time-up and win screens).

The HUD lays out on a 1920 x 1080 reference matched by height, so a 2400 x 1080 phone gets
2400 units of width and a desktop window 1920. The game manager hides the on-screen
controls on the desktop scheme. Hierarchy order is drawing order: later widgets are on top
and take the pointer first. Buttons call the GameCanvas on the object with id "hud"."""
from .widgets import BLOOD, DIM, INK, button, full_screen, image, label, panel, rect, settings_panel

ICON = [0.9, 0.87, 0.8, 0.85]
DISC = [0.04, 0.04, 0.05, 0.45]
PRESSED = [0.6, 0.45, 0.45, 1]
REFERENCE = {"kind": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}}


def hud_call(method):
    return [("hud", "GameCanvas", method)]


def _on_click(calls):
    return [{"target": t, "kind": k, "method": m} for t, k, m in calls]


def touch_button(id_, name, sprite, anchor, pos, size=160, calls=(), active=True, icon_id=None,
                 pressed_color=PRESSED, extra=()):
    """A round on-screen button: a dark disc that takes the finger, its icon on top.
    Without a pressed_color the button keeps the default tint."""
    o = {"id": id_, "name": name, "components": [
        rect(anchor, pos, (size, size)),
        {"kind": "Image", "fields": {"sprite": "ui/sprites/circle.sprite", "color": DISC}}],
        "children": [{"name": "Icon", "components": [
            rect(size=(size * 0.62, size * 0.62)),
            {"kind": "Image", "fields": {"sprite": f"ui/sprites/{sprite}.sprite", "color": ICON,
                                         "raycastTarget": False}}]}]}
    if icon_id:
        o["children"][0]["id"] = icon_id
    if calls:
        fields = {"onClick": _on_click(calls)}
        if pressed_color:
            fields = {"pressedColor": pressed_color, **fields}
        o["components"].append({"kind": "Button", "fields": fields})
    o["components"].extend(extra)
    if not active:
        o["active"] = False
    return o


def overlay(id_, name, color, active=False, components=()):
    """A full-screen tint that never takes the pointer."""
    o = {"id": id_, "name": name, "components": [
        full_screen(), {"kind": "Image", "fields": {"color": list(color), "raycastTarget": False}},
        *components]}
    if not active:
        o["active"] = False
    return o


def _bar(id_, name, size, color, fill=1):
    """A filled bar stretched inside its frame."""
    return {"id": id_, "name": name, "components": [
        rect(stretch=((0, 0), (1, 1)), size=size),
        {"kind": "Image", "fields": {"sprite": "ui/sprites/bar.sprite", "type": "Filled", "fillAmount": fill,
                                     "color": color, "raycastTarget": False}}]}


def _backing(anchor, pos, size, alpha, pivot=(0.5, 0.5)):
    return [rect(anchor, pos, size, pivot=pivot),
            {"kind": "Image", "fields": {"sprite": "ui/sprites/roundedRect.sprite", "type": "Sliced",
                                         "color": [0, 0, 0, alpha], "raycastTarget": False}}]


def _stick_part(id_, name, sprite, size, alpha):
    return {"id": id_, "name": name, "components": [
        rect((0, 0), (300, 290), (size, size)),
        {"kind": "Image", "fields": {"sprite": f"ui/sprites/{sprite}.sprite", "color": [1, 1, 1, alpha],
                                     "raycastTarget": False}}]}


def _game_ui():
    motor = lambda method: [("player", "FirstPersonController", method)]
    flashlight_burst = {"kind": "EventTrigger", "fields": {
        "onPointerDown": _on_click(hud_call("FlashLight_BlueEffect_Down")),
        "onPointerUp": _on_click(hud_call("FlashLight_BlueEffect_Up"))}}
    return [
        # The stick first, so that every button drawn later sits on top of it.
        {"id": "joystick", "name": "Controller_Joystick", "components": [
            rect(stretch=((0, 0), (0.42, 0.8)), size=(0, 0)), {"kind": "EmptyGraphic"},
            {"kind": "SimpleJoystick", "fields": {"JoystickBase": "joyBase", "Stick": "joyStick",
                                                  "MovementRange": 90}}],
         "children": [_outline("joystickOutline"), _stick_part("joyBase", "Base", "ring", 280, 0.35),
                      _stick_part("joyStick", "Stick", "circle", 130, 0.45)]},
        {"id": "crosshair", "name": "Crosshair", "components": [
            rect(size=(22, 22)),
            {"kind": "Image", "fields": {"sprite": "ui/sprites/ring.sprite", "color": [1, 1, 1, 0.7],
                                         "raycastTarget": False}}]},
        {"id": "health", "name": "Panel_Health", "active": False,
         "components": _backing((0, 1), (40, -40), (250, 96), 0.4, pivot=(0, 1)),
         "children": [label(None, "Label", "HEALTH", pos=(-58, 0), size=(120, 40), font_size=22, color=DIM),
                      label("healthText", "Text_Health", "100", pos=(55, 0), size=(130, 80), font_size=52,
                            color=[0.85, 0.25, 0.2, 0.95])]},
        {"name": "Stamina frame", "components": [
            rect((0.5, 0), (0, 40), (420, 16)),
            {"kind": "Image", "fields": {"sprite": "ui/sprites/bar.sprite", "color": [0, 0, 0, 0.45],
                                         "raycastTarget": False}}],
         "children": [_bar("stamina", "Slider_Stamina", (-4, -4), [0.75, 0.7, 0.55, 0.8])]},
        # The thumb's corner: jump above crouch, sprint beside it, the weapon and the light
        # appear next to them when the player has one.
        touch_button("jump", "Button_Jump", "jump", (1, 0), (-150, 360), calls=motor("Jump")),
        touch_button("crouch", "Button_Crouch", "crouch", (1, 0), (-150, 170), calls=motor("Crouch")),
        touch_button("sprint", "Button_Sprint", "sprint", (1, 0), (-340, 170), calls=motor("Sprint")),
        # Fires or swings; the flashlight button switches the light on and then holds the
        # ultraviolet burst.
        touch_button("hit", "Button_Hit", "hand", (1, 0), (-340, 360), 180, calls=hud_call("Click_Hit"),
                     active=False, icon_id="fireOrHit", pressed_color=None),
        touch_button("flashlight", "Button_Flashlight", "flashlight", (1, 0), (-530, 170),
                     calls=hud_call("FlashLight_Click"), active=False, pressed_color=None, extra=[flashlight_burst]),
        touch_button("pause", "Button_Pause", "pause", (1, 1), (-90, -90), 110, calls=hud_call("Click_Pause"),
                     active=False),
        touch_button("inventory", "Button_Inventory", "inventory", (1, 1), (-230, -90), 110,
                     calls=hud_call("Click_Inventory"), pressed_color=None),
        # The rounds in the magazine and in all, in the top right corner facing the health,
        # under the pause and inventory buttons of the touch scheme.
        {"id": "ammo", "name": "Panel_Ammo", "active": False,
         "components": _backing((1, 1), (-40, -170), (250, 96), 0.4, pivot=(1, 1)),
         "children": [label(None, "Label", "AMMO", pos=(-62, 0), size=(110, 40), font_size=22, color=DIM),
                      label("ammoText", "Text_Ammo", "7/7", pos=(50, 0), size=(140, 80), font_size=44)]},
        # The burst's gauge, under the health.
        {"id": "blueIndicator", "name": "Indicator_BlueLight", "active": False,
         "components": [rect((0, 1), (40, -150), (250, 22), pivot=(0, 1))],
         "children": [
             {"name": "Gauge frame", "components": [
                 rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                 {"kind": "Image", "fields": {"sprite": "ui/sprites/bar.sprite", "color": [0, 0, 0, 0.5],
                                              "raycastTarget": False}}]},
             _bar("blueGauge", "Image_BlueLight", (-4, -4), [0.35, 0.45, 1.0, 0.85])]},
    ]


def _text(id_, name, value, anchor, pos, size, font_size):
    return {"id": id_, "name": name, "components": [
        rect(anchor, pos, size),
        {"kind": "Text", "fields": {"text": value, "fontSize": font_size, "alignment": "MiddleCenter",
                                    "color": [0.85, 0.82, 0.78, 0.9], "raycastTarget": False}}]}


def _inventory_button(id_, name, caption, anchor, pos, method, size=(220, 90)):
    return {"id": id_, "name": name, "components": [
        rect(anchor, pos, size),
        {"kind": "Image", "fields": {"sprite": "ui/sprites/roundedRect.sprite", "type": "Sliced",
                                     "color": [0.12, 0.1, 0.09, 0.8]}},
        {"kind": "Button", "fields": {"onClick": _on_click(hud_call(method))}}],
        "children": [_text(f"{id_}Label", f"{name} label", caption, (0.5, 0.5), (0, 0), size, 34)]}


def _inventory_panel():
    """For both schemes: Use and Drop, Left and Right (whose A and D labels the game manager
    hides under touch controls) and the name of the item facing the player. It shows while
    the game HUD is hidden, so it is not under it."""
    bottom = (0.5, 0)
    return {
        "id": "inventoryPanel", "name": "Panel_Inventory", "active": False,
        "components": [{"kind": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                            "sizeDelta": [0, 0]}}],
        "children": [
            _text("itemName", "Text_Current_Object_Name", "", bottom, (0, 330), (900, 70), 44),
            _inventory_button("inventoryLeftButton", "Button_Inventory_Left", "<", bottom, (-330, 220),
                              "Click_Inventory_Left", (130, 110)),
            _inventory_button("inventoryRightButton", "Button_Inventory_Right", ">", bottom, (330, 220),
                              "Click_Inventory_Right", (130, 110)),
            _inventory_button("inventoryUse", "Button_Inventory_Use", "USE", bottom, (-130, 110),
                              "Click_Inventory_UseIt"),
            _inventory_button("inventoryDrop", "Button_Inventory_Drop", "DROP", bottom, (130, 110),
                              "Click_Inventory_Drop"),
            _text("inventoryLeft", "Button_Inventory_Left_Text", "A", bottom, (-330, 140), (60, 50), 28),
            _text("inventoryRight", "Button_Inventory_Right_Text", "D", bottom, (330, 140), (60, 50), 28),
            _inventory_button("inventoryClose", "Button_Inventory_Close", "X", (1, 1), (-230, -90),
                              "Click_Inventory", (110, 110))]}


def _escape_bar():
    """Shown while a demon holds the player: tapping fast fills the bar."""
    return {"id": "escape", "name": "Panel_ClickToEscape", "active": False, "components": [
        rect((0.5, 0.5), (0, -220), (700, 130))],
        "children": [
            label(None, "Line", "BREAK FREE! TAP FAST", pos=(0, 30), size=(700, 60), font_size=44, color=INK),
            image(None, "Bar frame", (0, -35), (620, 30), [0, 0, 0, 0.6], sprite="bar", raycastTarget=False),
            {"id": "escapeBar", "name": "Image_ClickToEscape", "components": [
                rect((0.5, 0.5), (0, -35), (612, 22)),
                {"kind": "Image", "fields": {"sprite": "ui/sprites/bar.sprite", "type": "Filled", "fillAmount": 0,
                                             "color": [0.85, 0.3, 0.15, 0.95], "raycastTarget": False}}]}]}


def _paper(text_id, text_name):
    """A sheet of paper and the text written on it."""
    return [image(None, "Paper", (0, 40), (980, 780), [0.82, 0.77, 0.66, 1], raycastTarget=False),
            {"id": text_id, "name": text_name, "components": [
                rect((0.5, 0.5), (0, 90), (860, 600)),
                {"kind": "Text", "fields": {"text": "", "fontSize": 36, "alignment": "UpperLeft",
                                            "color": [0.12, 0.09, 0.08, 1], "raycastTarget": False}}]}]


def _note_reader():
    # Its close button's caption reads "CLOSE (E)" on the desktop.
    close = button("noteCloseButton", "Button_Close_Note", "CLOSE", (0, -300), hud_call("Hide_Note"), (400, 96))
    close["children"][0]["id"] = "noteCloseCaption"
    return panel("note", "Panel_Note", [*_paper("noteText", "Panel_Note_Text"), close], color=[0, 0, 0, 0.7])


NOTE_ROWS = 8


def notes_call(method, *argument):
    return [("hud", "NotesRead", method, *argument)]


def _notes_read():
    """The pause menu's list of the notes read, a page of rows, and the sheet one is read on."""
    rows = [button(f"notesRow{i}", f"Button_Note_{i}", "", (0, 290 - 88 * i), notes_call("ReadNote", i),
                   size=(900, 76), font_size=34) for i in range(NOTE_ROWS)]
    sheet = panel("notesSheet", "Panel_Sheet", [
        *_paper("notesSheetText", "Text_Sheet"),
        button(None, "Button_Back", "Back", (0, -300), notes_call("BackToList"), (400, 96))], color=[0, 0, 0, 0.7])
    return panel("notesPanel", "Panel_Notes", [
        label(None, "Title", "Notes read", pos=(0, 410), size=(800, 100), font_size=64),
        label("notesEmpty", "Text_Empty", "Nothing read yet.", pos=(0, 200), size=(900, 70), font_size=40, color=DIM),
        *rows,
        button("notesEarlier", "Button_Earlier", "Earlier", (-520, -450), notes_call("Earlier")),
        button(None, "Button_Close", "Back", (0, -450), notes_call("Close")),
        button("notesLater", "Button_Later", "Later", (520, -450), notes_call("Later")),
        sheet])


NOTES_READ = {"kind": "NotesRead", "fields": {
    "Panel_Notes": "notesPanel", "Panel_Pause": "pausePanel", "Rows": [f"notesRow{i}" for i in range(NOTE_ROWS)],
    "Text_Empty": "notesEmpty", "Button_Earlier": "notesEarlier", "Button_Later": "notesLater",
    "Panel_Sheet": "notesSheet", "Text_Sheet": "notesSheetText"}}


def _look_pad():
    """The right of the screen turns the view. It lies under the in-game HUD rather than in
    it, so that a player hiding, with that HUD put away, still looks around."""
    return {"id": "touchpad", "name": "Controller_Touchpad", "components": [
        rect(stretch=((0.42, 0), (1, 1)), size=(0, 0)), {"kind": "EmptyGraphic"}, {"kind": "Touchpad"}],
        "children": [_outline("touchpadOutline")]}


def _outline(id_):
    """The faint fill the layout editor shows over a touch area that is otherwise invisible."""
    return {"id": id_, "name": "Outline", "active": False, "components": [
        full_screen(), {"kind": "Image", "fields": {"sprite": "ui/sprites/roundedRect.sprite", "type": "Sliced",
                                                    "color": [1, 1, 1, 0.12], "raycastTarget": False}}]}


def layout_call(method):
    return [("hud", "TouchLayout", method)]


# The controls the layout editor moves, the look area first: a press over a button and the
# area picks the button.
LAYOUT_CONTROLS = ["touchpad", "joystick", "jump", "crouch", "sprint", "hit", "flashlight", "pause", "inventory"]
TOUCH_LAYOUT = {"kind": "TouchLayout", "fields": {
    "Controls": LAYOUT_CONTROLS, "Outlines": ["joystickOutline", "touchpadOutline"], "Panel_Editor": "layoutEditor",
    "Panel_Pause": "pausePanel", "Panel_GameUI": "gameUI", "Button_Open": "layoutButton",
    "Text_Picked": "layoutPicked"}}


def _layout_editor():
    """Over the touch controls: a press picks one and a drag moves it; the row of buttons
    at the top resizes it and changes its opacity, resets all, or is done."""
    tools = [("Smaller", "Smaller"), ("Larger", "Bigger"), ("Fainter", "LessOpaque"), ("Bolder", "MoreOpaque"),
             ("Reset", "Reset"), ("Done", "Done")]
    row = [button(None, f"Button_{caption}", caption, (-750 + 300 * i, 330), layout_call(method), (280, 90))
           for i, (caption, method) in enumerate(tools)]
    editor = panel("layoutEditor", "Panel_TouchLayout", [
        label("layoutPicked", "Text_Picked", "", pos=(0, 440), size=(1400, 70), font_size=40), *row],
        color=[0, 0, 0, 0.15])
    editor["components"].append({"kind": "LayoutDragArea", "fields": {"layout": "hud"}})
    return editor


def _hud_children():
    return [
        _look_pad(),
        {"id": "gameUI", "name": "Panel_GameUI", "components": [full_screen()], "children": _game_ui()},
        # The touch scheme's way out of a hiding place, shown only while the player hides.
        button("hideOut", "Button_HideOut", "COME OUT", (0, -380), hud_call("Click_Button_HideOut"), (380, 110),
               active=False),
        _inventory_panel(),
        overlay("caughtBlood", "Image_CaughtBlood", [0.45, 0.0, 0.0, 0.38]),
        _escape_bar(),
        overlay("blood", "Image_Sprite_Blood", [0.6, 0.02, 0.02, 0],
                components=[{"kind": "Animation", "fields": {"clips": ["clips/BloodEffect.json"]}}]),
        overlay("healing", "image_Healing", [0.25, 0.85, 0.4, 0.22]),
        # Messages come after the tints, so a hint stays readable through the blood. They
        # stand under the countdown: the middle of the view is where the player aims, its
        # bottom where crawlers come from, and the corners are the touch scheme's.
        {"id": "warning", "name": "Panel_WarningPanel", "active": False,
         "components": _backing((0.5, 1), (0, -150), (1000, 84), 0.6),
         "children": [label(None, "Message", "", size=(960, 84), font_size=36)]},
        {"id": "subtitle", "name": "Panel_Subtitle", "active": False,
         "components": _backing((0.5, 0), (0, 90), (1200, 120), 0.6, pivot=(0.5, 0)),
         "children": [label("subtitleText", "Text_Subtitle", "", size=(1160, 110), font_size=34)]},
        overlay("blink", "image_Blinking", [0, 0, 0, 0], active=True,
                components=[{"kind": "Animation", "fields": {"clip": "clips/Blink.json"}}]),
        _note_reader(),
        panel("pausePanel", "Panel_Pause", [
            label(None, "Title", "Paused", pos=(0, 330), size=(800, 120), font_size=84),
            button("continue", "Button_Continue", "Continue", (0, 190), hud_call("Click_Continue")),
            button("settingsButton", "Button_Settings", "Settings", (0, 70), hud_call("Click_Settings")),
            button("notesButton", "Button_Notes", "Notes read", (0, -50), notes_call("Open")),
            button("restartButton", "Button_Restart", "Restart", (0, -170), hud_call("Click_Restart")),
            button("menuButton", "Button_Menu", "Main menu", (0, -290), hud_call("Click_BacktoMenu")),
            button("layoutButton", "Button_TouchLayout", "Controls layout", (0, -410), layout_call("Open"),
                   active=False)]),
        _layout_editor(),
        _notes_read(),
        panel("gameOver", "Panel_GameOver", [
            label(None, "Title", "You died", pos=(0, 200), size=(1200, 160), font_size=120, color=BLOOD),
            label(None, "Line", "The house keeps you.", pos=(0, 90), size=(1200, 60), font_size=40, color=DIM),
            button("gameOverRestart", "Button_Restart", "Restart", (0, -60), hud_call("Click_Restart")),
            button("gameOverMenu", "Button_Menu", "Main menu", (0, -180), hud_call("Click_BacktoMenu"))],
            color=[0.08, 0.0, 0.0, 0.88]),
    ]


def hud(first_hint=None):
    """The HUD canvas (id "hud") with its GameCanvas; the settings panel it opens is on the
    screens canvas. `first_hint`: (desktop text, touch text) told when the level starts."""
    hints = {"Hint_AtStart": first_hint[0], "Hint_AtStart_Touch": first_hint[1]} if first_hint else {}
    return {"id": "hud", "name": "HUD", "layer": "UI", "components": [REFERENCE, {"kind": "GameCanvas", "fields": {
        **hints,
        "Panel_GameUI": "gameUI", "Button_HideOut": "hideOut", "Crosshair": "crosshair", "Panel_Health": "health", "Text_Health": "healthText",
        "Slider_Stamina": "stamina", "Controller_Joystick": "joystick", "Controller_Touchpad": "touchpad",
        "Button_Jump": "jump", "Button_Crouch": "crouch", "Button_Sprint": "sprint", "Button_Hit": "hit",
        "Button_FireOrHit": "fireOrHit", "Pistol_Fire": "ui/sprites/pistol.sprite",
        "BaseballStick_Hit": "ui/sprites/bat.sprite", "Button_Flashlight": "flashlight",
        "Button_Pause": "pause", "Button_Inventory": "inventory", "Panel_Inventory": "inventoryPanel",
        "Button_Inventory_Left_Text": "inventoryLeft", "Button_Inventory_Right_Text": "inventoryRight",
        "Panel_Ammo": "ammo", "Text_Ammo": "ammoText", "Panel_WarningPanel": "warning",
        "Image_CaughtBlood": "caughtBlood", "Panel_ClickToEscape": "escape", "Image_ClickToEscape": "escapeBar",
        "Image_Sprite_Blood": "blood", "image_Healing": "healing", "image_Blinking": "blink",
        "Panel_Note": "note", "Panel_Note_Text": "noteText", "Button_Close_Note_Text": "noteCloseCaption",
        "Panel_Pause": "pausePanel", "Panel_Settings": "hudSettingsPanel", "Panel_Notes": "notesPanel",
        "Panel_GameOver": "gameOver",
        "layerMaskForInteract": ["Default", "Push"],
        "Button_Inventory_Use": "inventoryUse", "Button_Inventory_Drop": "inventoryDrop",
        "Text_Current_Object_Name": "itemName",
        "Indicator_BlueLight": "blueIndicator", "Image_BlueLight": "blueGauge",
        "BlueLightcolor": [0.45, 0.55, 1.0, 0.8]}}, NOTES_READ, TOUCH_LAYOUT,
        {"kind": "Subtitles", "fields": {"table": "subtitles.json", "Panel_Subtitle": "subtitle",
                                         "Text_Subtitle": "subtitleText"}}],
        "children": _hud_children()}


def _end_screen(id_, name, title, line, colour):
    """A screen over the game with a way back to the menu and a way to try again; it frees
    the desktop cursor so that its buttons can be clicked."""
    screen = panel(id_, name, [
        label(None, "Title", title, pos=(0, 140), size=(1400, 140), font_size=110, color=colour),
        label(None, "Line", line, pos=(0, 30), size=(1500, 60), font_size=40),
        button(None, "Button_Restart", "Try again", (-240, -150), hud_call("Click_Restart")),
        button(None, "Button_Menu", "Main menu", (240, -150), hud_call("Click_BacktoMenu"))],
        color=[0, 0, 0, 0.9])
    screen["components"].append({"kind": "ShowCursorOnEnable"})
    return screen


def screens(seconds, time_up, win):
    """The canvas over the HUD: the countdown of `seconds` at the top, the settings panel the
    pause menu opens, the screen shown when time runs out and the win screen (id "winScreen",
    for kit.managers.way_out); `time_up` and `win` are (title, line)."""
    minutes = f"{seconds // 60:02d}:{seconds % 60:02d}"
    return {"id": "screens", "name": "Screens", "layer": "UI", "components": [
        REFERENCE,
        {"kind": "Timer", "fields": {"timerText": "timerText", "gameOverUI": "timeUpScreen",
                                     "timeRemaining": seconds}}],
        "children": [
            label("timerText", "Text_Timer", minutes, pos=(0, -50), size=(300, 70), font_size=44,
                  anchor=(0.5, 1), color=[0.8, 0.75, 0.7, 0.85]),
            settings_panel("hudSettings", "Panel_Settings", hud_call("Click_Close_Settings")),
            _end_screen("timeUpScreen", "Panel_TimeUp", *time_up, BLOOD),
            _end_screen("winScreen", "Panel_Win", *win, INK)]}

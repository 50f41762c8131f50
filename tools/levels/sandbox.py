#!/usr/bin/env python3
"""Writes levels/sandbox.json into the content folder named on the command line (the build
runs it): the first playable house floor.

The house is laid out here in code (walls, rooms, stairs, lights) because a floor plan
reads better as a list of rooms than as three hundred lines of JSON.
"""
import json
import math
import pathlib
import sys

WALL_HEIGHT = 5.0  # the rooms have a ceiling at 3 m; the stair hall is open to 5 m
CEILING = 3.0
THICK = 0.2
DOOR = 1.6  # doorway width: room for the 0.8 m capsule without scraping
# Doorways are 2.5 m high: the 2 m capsule lifts by its step offset when it meets a ledge.
objects = []


def by_id(id_):
    """An object of the level by id, at the root or below."""
    stack = list(objects)
    while stack:
        o = stack.pop()
        if o.get("id") == id_:
            return o
        stack.extend(o.get("children", []))
    raise KeyError(id_)


def by_name(name):
    """A root object of the level by name."""
    return next(o for o in objects if o.get("name") == name)


def block(name, centre, size, material="plaster", layer=None, rotation=None):
    o = {"template": "prefabs/block.json", "name": name, "position": list(centre), "scale": list(size),
         "overrides": {"MeshRenderer": {"materials": [f"materials/{material}.material.json"]}}}
    if layer:
        o["layer"] = layer
    if rotation:
        o["rotation"] = list(rotation)
    objects.append(o)


def wall_x(name, x, z0, z1, doors=(), material="plaster"):
    """A wall along z at x, from z0 to z1, cut by doorways centred at `doors`."""
    cuts = sorted(doors)
    start = z0
    for i, d in enumerate(cuts + [None]):
        end = z1 if d is None else d - DOOR / 2
        if end - start > 0.01:
            block(f"{name} {i}", (x, WALL_HEIGHT / 2, (start + end) / 2), (THICK, WALL_HEIGHT, end - start), material)
        if d is not None:
            block(f"{name} lintel {i}", (x, 3.75, d), (THICK, 2.5, DOOR), material)
            start = d + DOOR / 2


def wall_z(name, z, x0, x1, doors=(), material="plaster"):
    cuts = sorted(doors)
    start = x0
    for i, d in enumerate(cuts + [None]):
        end = x1 if d is None else d - DOOR / 2
        if end - start > 0.01:
            block(f"{name} {i}", ((start + end) / 2, WALL_HEIGHT / 2, z), (end - start, WALL_HEIGHT, THICK), material)
        if d is not None:
            block(f"{name} lintel {i}", (d, 3.75, z), (DOOR, 2.5, THICK), material)
            start = d + DOOR / 2


def light(name, position, color, intensity, range_, kind="Point", rotation=None, spot=60, shadows=False):
    o = {"name": name, "position": list(position),
         "components": [{"kind": "Light", "fields": {"type": kind, "color": list(color), "intensity": intensity,
                                                     "range": range_, "spotAngle": spot, "shadows": shadows}}]}
    if rotation:
        o["rotation"] = list(rotation)
    objects.append(o)


def lamp(name, position, color, intensity, range_):
    """A hanging shade that glows, with the light just below it."""
    x, y, z = position
    objects.append({"name": f"{name} shade", "position": [x, y + 0.15, z], "scale": [0.35, 0.2, 0.35],
                    "components": [{"kind": "MeshFilter", "fields": {"primitive": "Cylinder"}},
                                   {"kind": "MeshRenderer",
                                    "fields": {"materials": ["materials/lampshade.material.json"]}}]})
    light(name, (x, y - 0.1, z), color, intensity, range_, shadows=True)  # cube shadows at High


# ---- the house: 20 x 16 m, a corridor down the middle, two rooms either side ----
objects.append({"name": "Lighting", "components": [{"kind": "RenderSettings", "fields": {
    "ambientColor": [0.09, 0.09, 0.12], "ambientIntensity": 1, "fog": True, "fogMode": "ExponentialSquared",
    "fogColor": "#07070b", "fogDensity": 0.05, "exposure": 1.4}}]})

# Floors, ceilings and outer walls are cut per room: each piece is lit by its own room's lamps,
# and each room has its own surfaces (damp wallpaper west, cracked plaster in the kitchen,
# bare stone in the stair hall).
ROOMS = {"Parlour": (-5.75, -4), "North west room": (-5.75, 4), "Kitchen": (5.75, -4), "Stair hall": (5.75, 4)}
for room, (x, z) in ROOMS.items():
    block(f"Floor {room.lower()}", (x, -0.1, z), (8.5, 0.2, 8), "floorboards")
    top = WALL_HEIGHT if room == "Stair hall" else CEILING
    block(f"Ceiling {room.lower()}", (x, top + 0.1, z), (8.5, 0.2, 8), "ceiling")
block("Floor corridor", (0, -0.1, 0), (3, 0.2, 16), "floorboards")
block("Ceiling corridor", (0, CEILING + 0.1, 0), (3, 0.2, 16), "ceiling")
wall_x("West wall south", -10, -8, 0, material="wallpaper")
wall_x("West wall north", -10, 0, 8, material="wallpaper")
wall_x("East wall south", 10, -8, 0)
wall_x("East wall north", 10, 0, 8, material="stone")
wall_z("South wall west", -8, -10, -1.5, material="wallpaper")
wall_z("South wall corridor", -8, -1.5, 1.5, material="wallpaper")
wall_z("South wall east", -8, 1.5, 10)
wall_z("North wall west", 8, -10, -1.5, material="wallpaper")
wall_z("North wall corridor", 8, -1.5, 1.5, material="wallpaper")
wall_z("North wall east", 8, 1.5, 10, material="stone")
wall_x("Corridor west", -1.5, -8, 8, doors=(-4, 4), material="wallpaper")
wall_x("Corridor east", 1.5, -8, 8, doors=(-4, 4), material="wallpaper")
wall_z("Parlour wall", 0, -10, -1.5, material="wallpaper")
wall_z("Kitchen wall", 0, 1.5, 10)

# Stair hall (north east): ten steps up east to a landing, a ramp back down south.
for i in range(10):
    h = 0.2 * (i + 1)
    block(f"Step {i + 1}", (3.0 + 0.45 * i + 0.225, h / 2, 6.5), (0.45, h, 1.6), "stone")
block("Landing", (8.75, 1.9, 6.5), (2.5, 0.2, 3.0), "floorboards")
block("Landing post", (9.0, 0.9, 6.5), (0.3, 1.8, 0.3), "stone")
# From the landing's edge (z = 5, 2 m up) down to the floor at z = 1.2: about 28 degrees.
block("Ramp", (9.0, 0.91, 3.15), (1.6, 0.2, 4.3), "stone", rotation=(-27.8, 0, 0))

# Loose crates in the parlour (south west), on the push layer.
for i, (x, z) in enumerate([(-6, -5), (-5.2, -5.3), (-6.4, -3.8), (-4.5, -2.5)]):
    objects.append({"template": "prefabs/crate.json", "name": f"Crate {i + 1}", "position": [x, 0.3, z],
                    "scale": [0.6, 0.6, 0.6]})

# Light is scarce: two lamps, a dim corridor bulb, a torch-like spot on the stairs.
lamp("Parlour lamp", (-5.5, 2.5, -4.5), (1.0, 0.78, 0.5), 2.6, 8)
lamp("Kitchen lamp", (5.5, 2.5, -4.0), (1.0, 0.86, 0.68), 2.5, 7)
light("Corridor bulb", (0, 2.7, -3), (1.0, 0.7, 0.45), 1.6, 7)
light("Corridor far bulb", (0, 2.7, 5), (1.0, 0.6, 0.4), 0.9, 5)
light("Stair spot", (4.0, 4.6, 4.5), (0.9, 0.8, 0.7), 3.0, 9, kind="Spot", rotation=(60, 90, 0), spot=55,
      shadows=True)

# Save points: the corridor's middle, and the landing.
for sid, index, pos, size in [("save1", 1, (0, 1, 0), (2.8, 2, 1)), ("save2", 2, (8.75, 3, 6.5), (2, 2, 2))]:
    objects.append({"id": sid, "name": f"Save point {index}", "position": list(pos), "components": [
        {"kind": "BoxCollider", "fields": {"isTrigger": True, "size": list(size)}},
        {"kind": "SaverScript", "fields": {"SavingIndex": index}}]})

objects.append({"name": "GameManager", "components": [{"kind": "GravemoorGameManager", "fields": {
    "controllerType": "PcAndConsole", "gameType": "DieWhenYourHealthIsRunOut", "canJump": True, "canCrouch": True,
    "canSprint": True,
    "showHealthBar": True, "SavingAreas": ["save1", "save2"]}}]})

# ---- the player ----
objects.append({
    "id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0, -7],
    "components": [
        {"kind": "CharacterController", "fields": {"height": 2, "radius": 0.4, "center": [0, 1, 0],
                                                   "stepOffset": 0.3, "slopeLimit": 45}},
        {"kind": "FirstPersonController", "fields": {"GroundLayers": ["Default", "Push"], "Camera": "camera",
                                                     "FPSHandParent": "handsModel"}},
        {"kind": "BasicRigidBodyPush", "fields": {"canPush": True, "pushLayers": ["Push"]}},
        {"kind": "HeroPlayerScript", "fields": {"firstPersonController": "player", "characterController": "player",
                                                "MainCamera": "camera", "FPSHands": "hands"}}],
    "children": [
        {"id": "eyes", "name": "Eyes", "position": [0, 1.65, 0]},
        {"name": "PlayerSphere", "tag": "Player", "layer": "Player", "position": [0, 1, 0],
         "components": [{"kind": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.5}}]}]})

objects.append({
    "id": "camera", "name": "PlayerCamera", "tag": "MainCamera", "position": [0, 1.65, -7],
    "components": [
        {"kind": "Camera", "fields": {"fieldOfView": 65, "nearClipPlane": 0.05, "farClipPlane": 60,
                                      "clearColor": "#040406"}},
        {"kind": "CameraLook", "fields": {"viewTarget": "eyes"}},
        {"kind": "AudioListener"}],
    "children": [
        {"id": "aim", "name": "Aim", "position": [0, 0, 6]},
        {"id": "handPoint", "name": "HandPoint", "position": [0.22, -0.28, 0.35]}]})

objects.append({
    "id": "hands", "name": "FPSHands", "position": [0.22, 1.37, -6.65],
    "components": [{"kind": "FPSHandRotator", "fields": {"target": "aim", "positionTarget": "handPoint"}}],
    "children": [{
        "id": "handsModel", "name": "Arm",
        "components": [{"kind": "Animation", "fields": {"clips": ["clips/WalkingHandAnimation.json"]}}],
        "children": [{"name": "Forearm", "position": [0, 0, 0.05], "scale": [0.07, 0.07, 0.32],
                      "components": [{"kind": "MeshFilter", "fields": {"primitive": "Cube"}},
                                     {"kind": "MeshRenderer",
                                      "fields": {"materials": ["materials/skin.material.json"]}}]}]}]})

# ---- the sound board ----
def sound(name):
    return f"sounds/{name}.wav"


objects.append({
    "name": "AudioManager",
    "components": [
        {"kind": "AudioSource", "fields": {"playOnAwake": False}},
        {"kind": "AudioManager", "fields": {
            "audioSourceWalk": "footsteps",
            "Door_Wooden_Open": [sound("door_open_1"), sound("door_open_2")],
            "Door_Close": [sound("door_close_1"), sound("door_close_2")],
            "PlayerShock": [sound("shock_1"), sound("shock_2")],
            "Door_TryOpen": sound("door_try"), "Door_UnLock": sound("door_unlock"),
            "Item_Grab": sound("item_grab"), "Flashlight": sound("flashlight"),
            "Audio_Breathing": sound("breathing"), "Audio_TreasureOpen": sound("treasure_open"),
            "Audio_BaseBallHit": sound("baseball_hit"), "Note_Reading": sound("note_reading"),
            "Item_Close": sound("item_close"), "Audio_Jump": sound("jump"),
            "Audio_PadlockTry": sound("padlock_try"), "Audio_Cabinet_Open": sound("cabinet_open"),
            "Audio_Drawer_Open": sound("drawer_open"),
            "Audio_DemonKilling": [sound("demon_attack_1"), sound("demon_attack_2")],
            "Audio_Hide": sound("hide"), "Audio_WoodBreakable": [sound("wood_break_1"), sound("wood_break_2")],
            "Audio_Reload": sound("reload"), "Audio_PistolFire": sound("pistol_fire"),
            "Audio_Healing": sound("healing"), "Audio_PistolEmpty": sound("pistol_empty"),
            "Audio_StaminaBreathing": sound("stamina_breathing"),
            "Audio_GoLeftRightButton": sound("inventory_turn"), "Audio_Inventory_Select": sound("inventory_select"),
            "Audio_PressAndHoldMaintainDone": sound("repair_done"), "Audio_Landing": sound("landing"),
            "audioSourceVoice": "voice"}}],
    "children": [
        {"id": "footsteps", "name": "Footsteps", "components": [
            {"kind": "AudioSource", "fields": {"clip": sound("footstep"), "playOnAwake": False, "volume": 0.8}}]},
        {"id": "voice", "name": "Voice", "components": [
            {"kind": "AudioSource", "fields": {"playOnAwake": False, "group": "Voice"}}]}]})


# ---- how the house sounds: each room's reverb, the ambience layered in it, the music ----
def reverb_zone(name, centre, size, preset):
    objects.append({"name": f"{name} sound", "position": list(centre), "components": [
        {"kind": "ReverbZone", "fields": {"preset": preset, "size": list(size), "blendDistance": 0.75}}]})


def ambience(name, clip, position, volume, spatial_blend=1.0, max_distance=12):
    objects.append({"name": name, "position": list(position), "components": [
        {"kind": "AudioSource", "fields": {"clip": sound(clip), "loop": True, "volume": volume, "group": "Ambience",
                                           "spatialBlend": spatial_blend, "minDistance": 1,
                                           "maxDistance": max_distance}}]})


ROOM_SOUNDS = {"Parlour": "CarpetedRoom", "North west room": "CarpetedRoom", "Kitchen": "TiledKitchen",
               "Stair hall": "StairHall"}
for room, (x, z) in ROOMS.items():
    height = WALL_HEIGHT if room == "Stair hall" else CEILING
    reverb_zone(room, (x, height / 2, z), (8.5, height, 8), ROOM_SOUNDS[room])
reverb_zone("Corridor", (0, CEILING / 2, 0), (3, CEILING, 16), "WoodenHall")
# Loose boards: the corridor, the nursery and the landing creak underfoot now and then.
for name, centre, size in [("Corridor", (0, 0, 0), (3, 0.6, 16)), ("Nursery", (-5.75, 0, 4), (8.5, 0.6, 8)),
                           ("Landing", (8.75, 2.0, 6.5), (2.5, 0.6, 3))]:
    objects.append({"name": f"{name} loose boards", "position": list(centre), "components": [
        {"kind": "CreakingFloor", "fields": {"size": list(size), "chance": 0.25,
                                             "creaks": [sound(f"floor_creak_{i}") for i in (1, 2, 3)]}}]})
ambience("Wind at the nursery window", "ambience_wind", (-9.7, 1.8, 4), 0.6)
ambience("Wind at the parlour window", "ambience_wind", (-9.7, 1.8, -4), 0.45)
ambience("Rain on the roof", "ambience_rain", (5.75, 4.8, 4), 0.5, spatial_blend=0.5, max_distance=20)
ambience("Parlour clock", "ambience_clock", (-9.5, 1.6, -7.5), 0.7, max_distance=10)
ambience("House settling", "ambience_settling", (0, 2.8, 2), 0.8, spatial_blend=0.6, max_distance=20)


def music(id_, clip, volume, play_on_awake, group="Music"):
    return {"id": id_, "name": id_.capitalize(), "components": [
        {"kind": "AudioSource", "fields": {"clip": sound(clip), "loop": True, "volume": volume,
                                           "playOnAwake": play_on_awake, "group": group}}]}


objects.append({"name": "Music", "components": [
    {"kind": "MusicDirector", "fields": {"drone": "drone", "chase": "chase", "heartbeat": "heartbeat"}}],
    "children": [music("drone", "music_drone", 0.6, True), music("chase", "music_chase", 0.8, False),
                 music("heartbeat", "heartbeat", 0.7, False, group="Effects")]})

# ---- the HUD: one layout for both schemes, on a 1920 x 1080 reference matched by height,
# so a 2400 x 1080 phone gets 2400 units of width and a desktop window 1920. The game
# manager hides the on-screen controls on the desktop scheme. Hierarchy order is drawing
# order: later widgets are on top and take the pointer first.
from widgets import BLOOD, BUTTON, DIM, INK, button as hud_button, full_screen, image as hud_image
from widgets import label as hud_label, panel as hud_panel, rect as hud_rect

ICON = [0.9, 0.87, 0.8, 0.85]
DISC = [0.04, 0.04, 0.05, 0.45]


def touch_button(id_, name, sprite, anchor, pos, size=160, calls=(), active=True, icon_id=None):
    """A round on-screen button: a dark disc that takes the finger, its icon on top."""
    o = {"id": id_, "name": name, "components": [
        hud_rect(anchor, pos, (size, size)),
        {"kind": "Image", "fields": {"sprite": "ui/sprites/circle.sprite", "color": DISC}}],
        "children": [{"name": "Icon", "components": [
            hud_rect(size=(size * 0.62, size * 0.62)),
            {"kind": "Image", "fields": {"sprite": f"ui/sprites/{sprite}.sprite", "color": ICON,
                                         "raycastTarget": False}}]}]}
    if icon_id:
        o["children"][0]["id"] = icon_id
    if calls:
        o["components"].append({"kind": "Button", "fields": {"pressedColor": [0.6, 0.45, 0.45, 1], "onClick": [
            {"target": t, "kind": k, "method": m} for t, k, m in calls]}})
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


def hud_call(method):
    return [("hud", "GameCanvas", method)]


# Plain builders that later sections lay their panels out with.
def rect(anchor, pivot, pos, size):
    return {"kind": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
                                                "anchoredPosition": pos, "sizeDelta": size}}


def text(id_, name, value, anchor, pos, size, font_size=32, align="MiddleCenter", active=True):
    o = {"id": id_, "name": name, "components": [
        rect(anchor, [0.5, 0.5], list(pos), list(size)),
        {"kind": "Text", "fields": {"text": value, "fontSize": font_size, "alignment": align,
                                    "color": [0.85, 0.82, 0.78, 0.9], "raycastTarget": False}}]}
    if not active:
        o["active"] = False
    return o


motor = lambda method: [("player", "FirstPersonController", method)]
game_ui = [
    # The touch areas first, so that every button drawn later sits on top of them.
    {"id": "joystick", "name": "Controller_Joystick", "components": [
        hud_rect(stretch=((0, 0), (0.42, 0.8)), size=(0, 0)), {"kind": "EmptyGraphic"},
        {"kind": "SimpleJoystick", "fields": {"JoystickBase": "joyBase", "Stick": "joyStick", "MovementRange": 90}}],
     "children": [
         {"id": "joyBase", "name": "Base", "components": [
             hud_rect((0, 0), (300, 290), (280, 280)),
             {"kind": "Image", "fields": {"sprite": "ui/sprites/ring.sprite", "color": [1, 1, 1, 0.35],
                                          "raycastTarget": False}}]},
         {"id": "joyStick", "name": "Stick", "components": [
             hud_rect((0, 0), (300, 290), (130, 130)),
             {"kind": "Image", "fields": {"sprite": "ui/sprites/circle.sprite", "color": [1, 1, 1, 0.45],
                                          "raycastTarget": False}}]}]},
    {"id": "touchpad", "name": "Controller_Touchpad", "components": [
        hud_rect(stretch=((0.42, 0), (1, 1)), size=(0, 0)), {"kind": "EmptyGraphic"}, {"kind": "Touchpad"}]},
    {"id": "crosshair", "name": "Crosshair", "components": [
        hud_rect(size=(22, 22)),
        {"kind": "Image", "fields": {"sprite": "ui/sprites/ring.sprite", "color": [1, 1, 1, 0.7],
                                     "raycastTarget": False}}]},
    {"id": "health", "name": "Panel_Health", "active": False, "components": [
        hud_rect((0, 1), (40, -40), (250, 96), pivot=(0, 1)),
        {"kind": "Image", "fields": {"sprite": "ui/sprites/roundedRect.sprite", "type": "Sliced",
                                     "color": [0, 0, 0, 0.4], "raycastTarget": False}}],
     "children": [hud_label(None, "Label", "HEALTH", pos=(-58, 0), size=(120, 40), font_size=22, color=DIM),
                  hud_label("healthText", "Text_Health", "100", pos=(55, 0), size=(130, 80), font_size=52,
                            color=[0.85, 0.25, 0.2, 0.95])]},
    {"name": "Stamina frame", "components": [
        hud_rect((0.5, 0), (0, 40), (420, 16)),
        {"kind": "Image", "fields": {"sprite": "ui/sprites/bar.sprite", "color": [0, 0, 0, 0.45],
                                     "raycastTarget": False}}],
     "children": [{"id": "stamina", "name": "Slider_Stamina", "components": [
         hud_rect(stretch=((0, 0), (1, 1)), size=(-4, -4)),
         {"kind": "Image", "fields": {"sprite": "ui/sprites/bar.sprite", "type": "Filled", "fillAmount": 1,
                                      "color": [0.75, 0.7, 0.55, 0.8], "raycastTarget": False}}]}]},
    # The thumb's corner: jump above crouch, sprint beside it, the weapon and the light
    # appear next to them when the player has one.
    touch_button("jump", "Button_Jump", "jump", (1, 0), (-150, 360), calls=motor("Jump")),
    touch_button("crouch", "Button_Crouch", "crouch", (1, 0), (-150, 170), calls=motor("Crouch")),
    touch_button("sprint", "Button_Sprint", "sprint", (1, 0), (-340, 170), calls=motor("Sprint")),
    touch_button("hit", "Button_Hit", "hand", (1, 0), (-340, 360), 180, active=False, icon_id="fireOrHit"),
    touch_button("flashlight", "Button_Flashlight", "flashlight", (1, 0), (-530, 170), active=False),
    touch_button("pause", "Button_Pause", "pause", (1, 1), (-90, -90), 110, calls=hud_call("Click_Pause"),
                 active=False),
    touch_button("inventory", "Button_Inventory", "inventory", (1, 1), (-230, -90), 110),
    {"id": "ammo", "name": "Panel_Ammo", "active": False, "components": [
        hud_rect((1, 0), (-340, 500), (200, 64)),
        {"kind": "Image", "fields": {"sprite": "ui/sprites/roundedRect.sprite", "type": "Sliced",
                                     "color": [0, 0, 0, 0.4], "raycastTarget": False}}],
     "children": [hud_label("ammoText", "Text_Ammo", "7/7", size=(200, 64), font_size=40)]},
]

# The view's death: when health runs out the HUD plays the camera's default clip, a slow
# narrowing of the view, before the game-over screen.
by_id("camera")["components"].append(
    {"kind": "Animation", "fields": {"clip": "clips/DeathView.json"}})

# The note reader's close button; its caption reads "CLOSE (E)" on the desktop.
note_close = hud_button("noteCloseButton", "Button_Close_Note", "CLOSE", (0, -300), hud_call("Hide_Note"), (400, 96))
note_close["children"][0]["id"] = "noteCloseCaption"

hud_children = [
    {"id": "gameUI", "name": "Panel_GameUI", "components": [full_screen()], "children": game_ui},
    # The inventory shows while the game HUD is hidden, so it is not under it.
    {"id": "inventoryPanel", "name": "Panel_Inventory", "active": False, "components": [full_screen()],
     "children": [hud_label("inventoryLeft", "Button_Inventory_Left_Text", "A", (-300, 120), (60, 60),
                            anchor=(0.5, 0)),
                  hud_label("inventoryRight", "Button_Inventory_Right_Text", "D", (300, 120), (60, 60),
                            anchor=(0.5, 0))]},
    overlay("caughtBlood", "Image_CaughtBlood", [0.45, 0.0, 0.0, 0.38]),
    {"id": "escape", "name": "Panel_ClickToEscape", "active": False, "components": [
        hud_rect((0.5, 0.5), (0, -220), (700, 130))],
     "children": [
         hud_label(None, "Line", "BREAK FREE! TAP FAST", pos=(0, 30), size=(700, 60), font_size=44, color=INK),
         hud_image(None, "Bar frame", (0, -35), (620, 30), [0, 0, 0, 0.6], sprite="bar", raycastTarget=False),
         {"id": "escapeBar", "name": "Image_ClickToEscape", "components": [
             hud_rect((0.5, 0.5), (0, -35), (612, 22)),
             {"kind": "Image", "fields": {"sprite": "ui/sprites/bar.sprite", "type": "Filled", "fillAmount": 0,
                                          "color": [0.85, 0.3, 0.15, 0.95], "raycastTarget": False}}]}]},
    overlay("blood", "Image_Sprite_Blood", [0.6, 0.02, 0.02, 0],
            components=[{"kind": "Animation", "fields": {"clips": ["clips/BloodEffect.json"]}}]),
    overlay("healing", "image_Healing", [0.25, 0.85, 0.4, 0.22]),
    # Messages come after the tints, so a hint stays readable through the blood.
    {"id": "warning", "name": "Panel_WarningPanel", "active": False, "components": [
        hud_rect((0.5, 0), (0, 230), (1000, 92)),
        {"kind": "Image", "fields": {"sprite": "ui/sprites/roundedRect.sprite", "type": "Sliced",
                                     "color": [0, 0, 0, 0.6], "raycastTarget": False}}],
     "children": [hud_label(None, "Message", "", size=(960, 92), font_size=36)]},
    overlay("blink", "image_Blinking", [0, 0, 0, 0], active=True,
            components=[{"kind": "Animation", "fields": {"clip": "clips/Blink.json"}}]),
    hud_panel("note", "Panel_Note", [
        hud_image(None, "Paper", (0, 40), (980, 780), [0.82, 0.77, 0.66, 1], raycastTarget=False),
        {"id": "noteText", "name": "Panel_Note_Text", "components": [
            hud_rect((0.5, 0.5), (0, 90), (860, 600)),
            {"kind": "Text", "fields": {"text": "", "fontSize": 36, "alignment": "UpperLeft",
                                        "color": [0.12, 0.09, 0.08, 1], "raycastTarget": False}}]},
        note_close],
        color=[0, 0, 0, 0.7]),
    hud_panel("pausePanel", "Panel_Pause", [
        hud_label(None, "Title", "Paused", pos=(0, 300), size=(800, 120), font_size=84),
        hud_button("continue", "Button_Continue", "Continue", (0, 130), hud_call("Click_Continue")),
        hud_button("settingsButton", "Button_Settings", "Settings", (0, 10), hud_call("Click_Settings")),
        hud_button("restartButton", "Button_Restart", "Restart", (0, -110), hud_call("Click_Restart")),
        hud_button("menuButton", "Button_Menu", "Main menu", (0, -230), hud_call("Click_BacktoMenu"))]),
    hud_panel("gameOver", "Panel_GameOver", [
        hud_label(None, "Title", "You died", pos=(0, 200), size=(1200, 160), font_size=120, color=BLOOD),
        hud_label(None, "Line", "The house keeps you.", pos=(0, 90), size=(1200, 60), font_size=40, color=DIM),
        hud_button("gameOverRestart", "Button_Restart", "Restart", (0, -60), hud_call("Click_Restart")),
        hud_button("gameOverMenu", "Button_Menu", "Main menu", (0, -180), hud_call("Click_BacktoMenu"))],
        color=[0.08, 0.0, 0.0, 0.88]),
]

objects.append({
    "id": "hud", "name": "HUD", "layer": "UI",
    "components": [
        {"kind": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}},
        {"kind": "GameCanvas", "fields": {
            "Panel_GameUI": "gameUI", "Crosshair": "crosshair", "Panel_Health": "health", "Text_Health": "healthText",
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
            "Panel_Pause": "pausePanel", "Panel_Settings": "hudSettingsPanel", "Panel_GameOver": "gameOver",
            "layerMaskForInteract": ["Default", "Push"]}}],
    "children": hud_children})

# ---- items and the inventory: keys, medical kits, planks, a repair, a ladder and its place ----
def piece(name, primitive, material, position, scale, rotation=None):
    o = {"name": name, "position": list(position), "scale": list(scale), "components": [
        {"kind": "MeshFilter", "fields": {"primitive": primitive}},
        {"kind": "MeshRenderer", "fields": {"materials": [f"materials/{material}.material.json"]}}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def item(name, kind, verb, position, pieces, reach=1.0, solid=(0.3, 0.1, 0.3), body=None, extra=(), fields=None,
         rotation=None):
    """An interactable: its pieces as children, a trigger sphere of `reach`, a solid box."""
    comps = [{"kind": "SphereCollider", "fields": {"isTrigger": True, "radius": reach}}]
    if solid:
        comps.append({"kind": "BoxCollider", "fields": {"size": list(solid)}})
    if body is not None:
        comps.append({"kind": "Rigidbody", "fields": body})
    comps += list(extra)
    # Usable things pulse until used: a faint, sickly glow, so the house stays dark.
    comps.append({"kind": "BlinkEffect", "fields": {"startColor": [0.1, 0.22, 0.08, 1]}})
    f = {"itemType": kind, "interactionType": verb, "Name": name}
    f.update(fields or {})
    comps.append({"kind": "ItemScript", "fields": f})
    o = {"name": name, "position": list(position), "components": comps, "children": pieces}
    if rotation:
        o["rotation"] = list(rotation)
    objects.append(o)
    return o


def mesh(name, model_name, position, scale=(1, 1, 1), rotation=None):
    """A piece drawn with one of the generated prop models."""
    o = {"name": name, "position": list(position), "scale": list(scale), "components": [
        {"kind": "MeshFilter", "fields": {"mesh": f"models/{model_name}.gltf"}}, {"kind": "MeshRenderer"}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def key(name, key_id, position):
    item(name, "Key", "Grab", position, [mesh("Key model", "key", (0, 0, 0), (1.5, 1.5, 1.5))],
         solid=(0.06, 0.02, 0.15), body={"mass": 0.1}, extra=[{"kind": "KeyScript", "fields": {"KeyID": key_id}}])


def medkit(name, position):
    """A medical kit whose middle is at `position` (the model stands on its feet)."""
    item(name, "MedKit", "Grab", position, [mesh("Kit model", "medkit", (0, -0.105, 0))],
         solid=(0.26, 0.21, 0.1), body={"mass": 0.6})


# Two keys (the parlour's in its boarded closet, the north room's in its far corner) and two kits.
key("Brass key", 1, (-9.3, 0.05, -0.5))
key("Iron key", 2, (-8.8, 0.05, 7.2))
medkit("Medical kit", (7.5, 0.105, -7.2))
medkit("Medical kit", (-3, 0.105, 6.8))

# A closet in the parlour's north west corner, boarded up: two planks to knock down before
# the brass key inside can be reached.
block("Closet side", (-8.45, 1.25, -0.7), (0.15, 2.5, 1.4), "wallpaper")
block("Closet lintel", (-9.2, 2.75, -1.33), (1.4, 0.5, 0.12), "wallpaper")
for i, h in enumerate([0.75, 1.5]):
    item(f"Plank {i + 1}", "WoodToBreak", "KnockDown", (-9.2, h, -1.4), [
        piece("Board", "Cube", "dark_wood", (0, 0, 0), (1.55, 0.2, 0.06))],
         reach=1.2, solid=(1.55, 0.2, 0.06), body={"isKinematic": True, "useGravity": False, "mass": 3},
         rotation=(0, 0, 7 - 14 * i))

# A fuse box on the kitchen wall, repaired by holding the button for three seconds: the
# generator behind the wall starts to hum.
item("Fuse box", "ItemToMaintain", "PressAndHold", (9.75, 1.5, -1.5), [
    piece("Box", "Cube", "rusted_metal", (0, 0, 0), (0.12, 0.5, 0.36)),
    {"name": "Repair canvas", "components": [{"kind": "Canvas"}], "children": [
        {"id": "repairFill", "name": "Repair progress", "active": False, "components": [
            {"kind": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                 "anchoredPosition": [0, -160], "sizeDelta": [120, 120]}},
            {"kind": "Image", "fields": {"sprite": "ui/sprites/ring.sprite", "type": "Filled",
                                         "fillMethod": "Radial360", "color": [0.85, 0.75, 0.45, 0.9],
                                         "raycastTarget": False}}]}]}],
     reach=1.3, solid=(0.12, 0.5, 0.36),
     extra=[{"kind": "ItemToMaintainScript", "fields": {"durationForMaintain": 3}}],
     fields={"imageToFill": "repairFill", "eventToInvokeWhenInteract": [
         {"target": "generator", "kind": "AudioSource", "method": "Play"}]})
objects.append({"id": "generator", "name": "Generator hum", "position": [9.5, 1, -2], "components": [
    {"kind": "AudioSource", "fields": {"clip": sound("ambient_hum"), "loop": True, "playOnAwake": False,
                                       "volume": 0.6}}]})

# A ladder lying in the north room, and its place against the stair hall's south wall.
item("Ladder", "Ladder", "Carry", (-5, 0.035, 3.5), [mesh("Ladder model", "ladder", (0, -1.3, 0))],
     reach=1.6, solid=(0.51, 2.6, 0.07), extra=[{"kind": "LadderScript"}], rotation=(90, 30, 0))
item("Ladder place", "LadderPuttingArea", "Put", (5, 1.3, 0.4), [
    piece("Marks", "Cube", "dark_wood", (0, -1.29, 0.1), (0.6, 0.01, 0.3))], reach=1.4, solid=None,
     rotation=(-12, 0, 0))

# The inventory's turntable hangs in front of the camera; slot i faces the player when the
# turntable has turned by i x 45 degrees. Stored items shrink to a fifteenth, so the
# turntable sits just beyond the camera's near plane, where they look their own size.
SLOT_RADIUS = 0.04
by_id("camera").setdefault("children", []).extend([
    {"id": "slotContainer", "name": "SlotContainer", "active": False, "position": [0, -0.002, 0.1],
     "children": [{"id": f"slot{i}", "name": f"Slot {i + 1}",
                   "position": [round(SLOT_RADIUS * math.sin(math.radians(45 * i)), 4), 0,
                                round(-SLOT_RADIUS * math.cos(math.radians(45 * i)), 4)]} for i in range(8)]},
    {"id": "ladderPoint", "name": "LadderPoint", "position": [0.3, -0.45, 0.9], "rotation": [75, 0, 15],
     "scale": [0.4, 0.4, 0.4]}])
objects.append({"name": "Inventory", "components": [{"kind": "InventoryManager", "fields": {
    "Slots": [f"slot{i}" for i in range(8)], "SlotContainer": "slotContainer"}}]})
by_id("player")["components"][-1]["fields"]["LadderPointInCamera"] = "ladderPoint"


def button(id_, name, label, anchor, pos, method, size=(220, 90), label_id=None):
    return {"id": id_, "name": name, "components": [
        rect(anchor, [0.5, 0.5], list(pos), list(size)),
        {"kind": "Image", "fields": {"sprite": "ui/sprites/roundedRect.sprite", "type": "Sliced",
                                     "color": [0.12, 0.1, 0.09, 0.8]}},
        {"kind": "Button", "fields": {"onClick": [{"target": "hud", "kind": "GameCanvas", "method": method}]}}],
        "children": [text(label_id or f"{id_}Label", f"{name} label", label, [0.5, 0.5], (0, 0), size, 34)]}


# The inventory panel, for both schemes: Use and Drop, Left and Right (whose A and D labels
# the game manager hides under touch controls) and the name of the item facing the player.
inventory_panel = {
    "id": "inventoryPanel", "name": "Panel_Inventory", "active": False,
    "components": [{"kind": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                        "sizeDelta": [0, 0]}}],
    "children": [
        text("itemName", "Text_Current_Object_Name", "", [0.5, 0], (0, 330), (900, 70), 44),
        button("inventoryLeftButton", "Button_Inventory_Left", "<", [0.5, 0], (-330, 220), "Click_Inventory_Left",
               (130, 110)),
        button("inventoryRightButton", "Button_Inventory_Right", ">", [0.5, 0], (330, 220), "Click_Inventory_Right",
               (130, 110)),
        button("inventoryUse", "Button_Inventory_Use", "USE", [0.5, 0], (-130, 110), "Click_Inventory_UseIt"),
        button("inventoryDrop", "Button_Inventory_Drop", "DROP", [0.5, 0], (130, 110), "Click_Inventory_Drop"),
        text("inventoryLeft", "Button_Inventory_Left_Text", "A", [0.5, 0], (-330, 140), (60, 50), 28),
        text("inventoryRight", "Button_Inventory_Right_Text", "D", [0.5, 0], (330, 140), (60, 50), 28),
        button("inventoryClose", "Button_Inventory_Close", "X", [1, 1], (-230, -90), "Click_Inventory", (110, 110))]}
hud = by_name("HUD")
hud.setdefault("id", "hud")
hud["children"] = [inventory_panel if c.get("id") == "inventoryPanel" else c for c in hud["children"]]
hud["components"][1]["fields"].update({
    "Panel_Inventory": "inventoryPanel", "Button_Inventory_Use": "inventoryUse",
    "Button_Inventory_Drop": "inventoryDrop", "Text_Current_Object_Name": "itemName",
    "Button_Inventory_Left_Text": "inventoryLeft", "Button_Inventory_Right_Text": "inventoryRight"})
inventory_button = by_id("inventory")
if not any(c["kind"] == "Button" for c in inventory_button["components"]):
    inventory_button["components"].append({"kind": "Button", "fields": {"onClick": [
        {"target": "hud", "kind": "GameCanvas", "method": "Click_Inventory"}]}})

# ---- demons and the unsteady light ----
# Demons come from the spawner every 12 s, two at most, crawling or walking; they patrol the
# four marker points. Tests switch the spawner off where they walk a route of their own.
demon_points = {"demonPointNW": (-6, 0, 5), "demonPointKitchen": (6, 0, -5), "demonPointStairs": (4.5, 0, 2.5),
                "demonPointNorth": (0, 0, 6.5)}
for pid, pos in demon_points.items():
    objects.append({"id": pid, "name": f"Demon point {pid[len('demonPoint'):]}", "position": list(pos)})
objects.append({"name": "EnemySpawner", "components": [{"kind": "EnemySpawnerScript", "fields": {
    "Points_Demon": list(demon_points), "DemonPrefab": "prefabs/demon.json", "MaxDemonCountAlive": 2,
    "EnemyBornPeriod": 12, "EnemyTypeToSpawn": "Random"}}]})

# A killing demon is put in the player's face, just below the eyes.
for o in objects:
    if o.get("id") == "camera":
        o["children"].append({"id": "demonComingPoint", "name": "DemonComingPoint", "position": [0, -1.72, 1.05]})
    if o.get("id") == "player":
        for c in o["components"]:
            if c["kind"] == "HeroPlayerScript":
                c["fields"]["DemonComingPoint"] = "demonComingPoint"


def flickering_lamp(name, position, color, intensity, range_):
    """A hanging shade whose bulb drops out in bursts."""
    x, y, z = position
    key = name.lower().replace(" ", "_")
    objects.append({"id": f"{key}_shade", "name": f"{name} shade", "position": [x, y + 0.15, z],
                    "scale": [0.3, 0.18, 0.3],
                    "components": [{"kind": "MeshFilter", "fields": {"primitive": "Cylinder"}},
                                   {"kind": "MeshRenderer",
                                    "fields": {"materials": ["materials/lampshade.material.json"]}}]})
    objects.append({"id": key, "name": name, "position": [x, y - 0.1, z], "components": [
        {"kind": "Light", "fields": {"type": "Point", "color": list(color), "intensity": intensity, "range": range_}},
        {"kind": "LightFlicker", "fields": {"light": key, "meshRenderer": f"{key}_shade"}}]})


flickering_lamp("North west lamp", (-6, 2.6, 4.5), (0.95, 0.75, 0.55), 2.0, 7)
flickering_lamp("Stair hall lamp", (6.5, 2.8, 2.0), (0.9, 0.7, 0.5), 1.6, 6)

# Candles on the parlour mantel and a failing kitchen bulb flicker when horror comes near;
# the bulb is past saving and flickers all the time.
block("Mantel", (-9.75, 1.15, -5.35), (0.3, 0.1, 1.6), "stone")
block("Kitchen table", (3.4, 0.4, -7.2), (1.4, 0.8, 0.9), "crate")
for i, z in enumerate((-5.8, -4.9)):
    x = -9.7
    objects.append({"name": f"Candle {i + 1}", "position": [x, 1.32, z], "scale": [0.05, 0.12, 0.05],
                    "components": [{"kind": "MeshFilter", "fields": {"primitive": "Cylinder"}},
                                   {"kind": "MeshRenderer", "fields": {"materials": ["materials/lampshade.material.json"]}}]})
    objects.append({"name": f"Candle {i + 1} flame", "position": [x, 1.5, z], "rotation": [-90, 0, 0],
                    "components": [
                        {"kind": "Light", "fields": {"color": [1, 0.6, 0.3], "intensity": 0.7, "range": 3}},
                        {"kind": "ParticleSystem", "fields": {"rateOverTime": 14, "startLifetime": 0.35, "startSpeed": 0.15,
                                                              "startSize": 0.05, "endSize": 0.01, "shapeAngle": 8,
                                                              "startColor": [1, 0.7, 0.3, 0.9], "endColor": [1, 0.2, 0, 0]}},
                        {"kind": "FlickableObject"}]})
objects.append({"name": "Kitchen failing bulb", "position": [7.5, 2.7, -6.5], "components": [
    {"kind": "Light", "fields": {"color": [0.8, 0.9, 1.0], "intensity": 1.2, "range": 5}},
    {"kind": "FlickableObject", "fields": {"FlickIt": True}}]})

# Things worth picking up pulse green until they are used.
for name, pos, size in [("Letter on the parlour floor", (-3.2, 0.01, -6.8), (0.22, 0.01, 0.3)),
                        ("Tin box on the kitchen table", (3.2, 0.875, -7.3), (0.25, 0.15, 0.18))]:
    objects.append({"name": name, "position": list(pos), "scale": list(size), "components": [
        {"kind": "MeshFilter", "fields": {"primitive": "Cube"}},
        {"kind": "MeshRenderer", "fields": {"materials": ["materials/crate.material.json"]}},
        {"kind": "BlinkEffect"}]})

# ---- the time limit, the way out and the in-game settings panel ----
# They sit on a canvas of their own, drawn over the HUD: the countdown line at the top, the
# settings panel the pause menu opens, the screen shown when time runs out, and the win
# screen of the way out (the cellar door in the kitchen's far corner).
from widgets import BLOOD as SCREEN_RED, INK as SCREEN_INK, button as screen_button, label as screen_label
from widgets import panel as screen_panel, settings_panel

hud_object = by_name("HUD")
hud_object.setdefault("id", "hud")
hud_fields = next(c for c in hud_object["components"] if c["kind"] == "GameCanvas")["fields"]
hud_fields["Panel_Settings"] = "hudSettingsPanel"


def end_screen(id_, name, title, line, colour):
    """A screen over the game with a way back to the menu and a way to try again; it frees
    the desktop cursor so that its buttons can be clicked."""
    screen = screen_panel(id_, name, [
        screen_label(None, "Title", title, pos=(0, 140), size=(1400, 140), font_size=110, color=colour),
        screen_label(None, "Line", line, pos=(0, 30), size=(1500, 60), font_size=40),
        screen_button(None, "Button_Restart", "Try again", (-240, -150), [(hud_object["id"], "GameCanvas", "Click_Restart")]),
        screen_button(None, "Button_Menu", "Main menu", (240, -150), [(hud_object["id"], "GameCanvas", "Click_BacktoMenu")])],
        color=[0, 0, 0, 0.9])
    screen["components"].append({"kind": "ShowCursorOnEnable"})
    return screen


block("Cellar door", (9.85, 1.1, -6.6), (0.12, 2.2, 1.2), "crate")
block("Cellar door frame top", (9.85, 2.3, -6.6), (0.2, 0.2, 1.5), "stone")
light("Cellar glow", (9.3, 2.4, -6.6), (0.45, 0.85, 0.55), 1.1, 3.5)
objects.append({"id": "wayOut", "name": "Way out", "position": [9.2, 1, -6.6], "components": [
    {"kind": "BoxCollider", "fields": {"isTrigger": True, "size": [1.0, 2, 1.2]}},
    {"kind": "YouWin", "fields": {"winUI": "winScreen", "player": "player"}}]})

objects.append({"id": "screens", "name": "Screens", "layer": "UI", "components": [
    {"kind": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}},
    {"kind": "Timer", "fields": {"timerText": "timerText", "gameOverUI": "timeUpScreen", "timeRemaining": 1800}}],
    "children": [
        screen_label("timerText", "Text_Timer", "30:00", pos=(0, -50), size=(300, 70), font_size=44,
                     anchor=(0.5, 1), color=[0.8, 0.75, 0.7, 0.85]),
        settings_panel("hudSettings", "Panel_Settings", [(hud_object["id"], "GameCanvas", "Click_Close_Settings")]),
        end_screen("timeUpScreen", "Panel_TimeUp", "The night is over", "You did not find the way out in time.",
                   SCREEN_RED),
        end_screen("winScreen", "Panel_Win", "You escaped", "The cellar door closes behind you. The house will wait.",
                   SCREEN_INK)]})

# ---- the storm, the nursery's horror and its three scares ----
# Lightning flashes through the windows of the outer walls while thunder rolls. The north
# west room is the nursery: a figure stands in its far corner (the source of horror), so the
# player's breath and the rattle of loose things swell on the way in, and its toys, frames
# and bottles shake. Three scares wait: a chair that slides across the corridor's end, books
# that fall from the nursery's shelf, and jars on its table that burst apart.
def prop(name, centre, size, material, shakable=False, extra=None, id_=None):
    o = {"name": name, "position": list(centre), "scale": list(size), "components": [
        {"kind": "MeshFilter", "fields": {"primitive": "Cube"}},
        {"kind": "MeshRenderer", "fields": {"materials": [f"materials/{material}.material.json"]}},
        {"kind": "BoxCollider"}]}
    if shakable:
        o["components"].append({"kind": "ShakableObject"})
    if extra:
        o["components"].extend(extra)
    if id_:
        o["id"] = id_
    objects.append(o)
    return o


for name, centre, size in [("Window parlour", (-9.88, 1.7, -4.5), (0.05, 1.3, 1.0)),
                           ("Window nursery", (-9.88, 1.7, 4.5), (0.05, 1.3, 1.0)),
                           ("Window kitchen", (6.5, 1.7, -7.88), (1.0, 1.3, 0.05)),
                           ("Window stair hall", (6.5, 3.6, 7.88), (1.0, 1.3, 0.05))]:
    block(name, centre, size, "window_glass")
    w, h, d = size
    facing_x = w < d  # a pane in a wall along z
    block(f"{name} bar", centre, (0.07, 0.06, d + 0.04) if facing_x else (w + 0.04, 0.06, 0.07), "dark_wood")
    block(f"{name} post", centre, (0.07, h + 0.04, 0.06) if facing_x else (0.06, h + 0.04, 0.07), "dark_wood")
objects.append({"id": "lightning", "name": "Lightning", "rotation": [35, 60, 0], "components": [
    {"kind": "Light", "enabled": False, "fields": {"type": "Directional", "color": [0.7, 0.78, 1.0], "intensity": 1.8}},
    {"kind": "AudioSource", "fields": {"playOnAwake": False, "volume": 1, "group": "Ambience"}},
    {"kind": "ThunderManager", "fields": {
        "audioSource": "lightning", "anonymousWaitTime": 0.04, "maxWaitTime": 0.16,
        "thunderSounds": [sound("thunder"), sound("thunder_near"), sound("thunder_far")],
        "rollSound": sound("thunder_roll")}}]})

# The figure in the nursery, and what it sets rattling.
objects.append({"name": "The figure", "position": [-8.6, 0, 7.0], "rotation": [0, 125, 0],
                "components": [{"kind": "HorrorItem"}], "children": [
    {"name": "Body", "position": [0, 0.95, 0], "scale": [0.42, 1.9, 0.22], "components": [
        {"kind": "MeshFilter", "fields": {"primitive": "Cube"}},
        {"kind": "MeshRenderer", "fields": {"materials": ["materials/soot.material.json"]}}]},
    {"name": "Head", "position": [0.05, 2.02, 0.04], "rotation": [0, 0, 14], "scale": [0.26, 0.3, 0.24],
     "components": [{"kind": "MeshFilter", "fields": {"primitive": "Sphere"}},
                    {"kind": "MeshRenderer", "fields": {"materials": ["materials/soot.material.json"]}}]},
    *[{"name": f"Eye {side}", "position": [0.05 + 0.055 * side, 2.06, 0.165], "scale": [0.05, 0.028, 0.02],
       "components": [{"kind": "MeshFilter", "fields": {"primitive": "Sphere"}},
                      {"kind": "MeshRenderer", "fields": {"materials": ["materials/glowing_eyes.material.json"]}}]}
      for side in (-1, 1)]]})
# The night light by the cot gutters when the figure's dread reaches the player; its small
# trigger sphere is how the detector finds it.
objects.append({"name": "Nursery night light", "position": [-8.0, 0.4, 6.2], "components": [
    {"kind": "Light", "fields": {"color": [0.9, 0.35, 0.25], "intensity": 0.9, "range": 5}},
    {"kind": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.15}},
    {"kind": "FlickableObject"}]})
def model(name, position, mesh, box, rotation=(0, 0, 0), shakable=False, id_=None, extra=None):
    """A generated prop standing at `position` (its feet), with a box collider `box` (size)."""
    o = {"name": name, "position": list(position), "rotation": list(rotation), "components": [
        {"kind": "MeshFilter", "fields": {"mesh": f"models/{mesh}.gltf"}}, {"kind": "MeshRenderer"},
        {"kind": "BoxCollider", "fields": {"size": list(box), "center": [0, box[1] / 2, 0]}}]}
    if shakable:
        o["components"].append({"kind": "ShakableObject"})
    o["components"].extend(extra or [])
    if id_:
        o["id"] = id_
    objects.append(o)
    return o


model("Cot", (-6.2, 0, 6.9), "bed", (1.1, 0.8, 1.5), rotation=(0, 90, 0), shakable=True)
model("Nursery chair", (-7.1, 0, 4.9), "chair", (0.45, 0.95, 0.45), rotation=(0, 200, 0), shakable=True)
prop("Rocking horse", (-4.2, 0.4, 6.6), (0.9, 0.8, 0.3), "dark_wood", shakable=True)
prop("Toy box", (-3.2, 0.3, 1.0), (0.8, 0.6, 0.5), "crate", shakable=True)
prop("Frame 1", (-9.86, 1.9, 2.4), (0.04, 0.5, 0.4), "brass", shakable=True)
prop("Frame 2", (-5.5, 1.8, 7.86), (0.6, 0.45, 0.04), "brass", shakable=True)
for i in range(4):
    prop(f"Bottle {i + 1}", (-2.2, 1.0, 7.5 - 0.25 * i), (0.08, 0.24, 0.08), "window_glass", shakable=True)
prop("Bottle shelf", (-2.2, 0.85, 7.1), (0.3, 0.06, 1.2), "dark_wood")
player = by_id("player")
player["components"].append({"kind": "HorrorDetector", "fields": {
    "audioSourceBreathing": "dreadBreath", "audioSourceShakingObjects": "dreadRattle",
    "PlayerRange": 14, "PlayerRangeForShake": 6}})
player["children"] += [
    {"id": "dreadBreath", "name": "Dread breathing", "components": [
        {"kind": "AudioSource", "fields": {"clip": sound("breathing"), "loop": True, "volume": 0}}]},
    {"id": "dreadRattle", "name": "Dread rattle", "components": [
        {"kind": "AudioSource", "fields": {"clip": sound("rattle_loop"), "loop": True, "volume": 0}}]}]


def entrance(name, centre, size, fields):
    objects.append({"name": name, "position": list(centre), "components": [
        {"kind": "BoxCollider", "fields": {"isTrigger": True, "size": list(size)}},
        {"kind": "EntranceScript", "fields": fields}]})


# 1: at the corridor's far end a chair slides out across it.
objects.append({"name": "Chair spot", "position": [0.8, 0, 7.2], "children": [
    {"id": "slidingChair", "name": "Sliding chair", "components": [
        {"kind": "Animation", "fields": {"clips": ["clips/MoveObject_Chair.json"]}}], "children": [
        {"name": "Chair", "components": [{"kind": "MeshFilter", "fields": {"mesh": "models/chair.gltf"}},
                                         {"kind": "MeshRenderer"}]}]}]})
entrance("Scare: the chair", (0, 1, 6.0), (2.8, 2, 0.6), {
    "type": "Animation", "objectsToAct": ["slidingChair"], "Audio_SoundEffect": sound("scare_scrape"),
    "hasPlayerShock": True})

# 2: the nursery's top shelf lets go of its books as the player comes in.
# A narrow shelf: the books stand out over its edge, held only until the scare lets them go.
prop("Nursery shelf", (-9.82, 2.1, 2.9), (0.16, 0.05, 1.4), "dark_wood")
books = []
for i in range(5):
    books.append(f"book{i}")
    prop(f"Book {i + 1}", (-9.6, 2.28, 2.35 + 0.27 * i), (0.24, 0.3, 0.07), "fabric" if i % 2 else "paper",
         extra=[{"kind": "Rigidbody", "fields": {"isKinematic": True, "mass": 0.4}}], id_=f"book{i}")
entrance("Scare: the books", (-2.6, 1, 4.0), (0.6, 2, 1.6), {
    "type": "ObjectFall", "objectsToAct": books, "Audio_SoundEffect": sound("scare_crash")})

# 3: close to the figure, the jars on the table burst apart (not every time).
model("Nursery table", (-7.8, 0, 3.2), "table", (1.2, 0.76, 0.7))
jars = []
for i, (dx, dz) in enumerate([(-0.3, -0.15), (0.0, 0.1), (0.25, -0.1), (0.35, 0.18)]):
    jars.append(f"jar{i}")
    prop(f"Jar {i + 1}", (-7.8 + dx, 0.87, 3.2 + dz), (0.12, 0.2, 0.12), "window_glass",
         extra=[{"kind": "Rigidbody", "fields": {"isKinematic": True, "mass": 0.3}}], id_=f"jar{i}")
entrance("Scare: the jars", (-6.6, 1, 4.6), (1.2, 2, 2.0), {
    "type": "Explosion", "objectsToAct": jars, "Audio_SoundEffect": sound("scare_burst"), "hasPlayerShock": True,
    "Possibility": 2, "Range": 3, "ExplosionPower": 160})

# ---- the look: lamps on cords, wall lamps, door frames, furniture and the hands ----
# The generated models (tools/props) replace the stand-in shapes; static furniture keeps
# clear of the doorways, the route up the stairs and the demons' patrol points.
def ceiling_at(x, z):
    return WALL_HEIGHT if x > 1.5 and z > 0 else CEILING


LAMP_DROP = 0.6  # from a hanging lamp's origin (on its cord) down to its bulb


def cord(name, x, top, bottom, z):
    objects.append({"name": name, "position": [x, (top + bottom) / 2, z], "scale": [0.008, (top - bottom) / 2, 0.008],
                    "components": [{"kind": "MeshFilter", "fields": {"primitive": "Cylinder"}},
                                   {"kind": "MeshRenderer", "fields": {"materials": ["materials/cord.material.json"],
                                                                       "castShadows": False}}]})


def hang(shade, light_obj):
    """Turns a stand-in shade into the hanging lamp model with its bulb at the light, on a
    cord that reaches up to the ceiling."""
    x, _, z = light_obj["position"]
    top = ceiling_at(x, z)
    bulb = min(light_obj["position"][1], top - LAMP_DROP - 0.05)
    light_obj["position"][1] = bulb
    origin = bulb + LAMP_DROP
    shade["position"] = [x, origin, z]
    shade.pop("scale", None)
    shade["components"] = [{"kind": "MeshFilter", "fields": {"mesh": "models/lamp_hanging.gltf"}},
                           {"kind": "MeshRenderer", "fields": {"castShadows": False}}]
    if top - origin > 0.02:
        cord(f"{shade['name']} cord", x, top, origin, z)


for o in list(objects):
    comps = o.get("components", [])
    if o.get("name", "").endswith(" shade") and any(c["kind"] == "MeshFilter" and c.get("fields", {}).get("primitive") == "Cylinder" for c in comps):
        hang(o, by_name(o["name"][:-len(" shade")]))

# The corridor's bare bulbs get lamps too; the kitchen's failing bulb hangs bare on its cord.
for name in ("Corridor bulb", "Corridor far bulb"):
    bulb = by_name(name)
    objects.append({"name": f"{name} shade", "components": []})
    hang(objects[-1], bulb)
failing = by_name("Kitchen failing bulb")
failing["position"][1] = 2.35
objects.append({"name": "Kitchen failing bulb glass", "position": [failing["position"][0], 2.42, failing["position"][2]],
                "scale": [0.07, 0.09, 0.07], "components": [
                    {"kind": "MeshFilter", "fields": {"primitive": "Sphere"}},
                    {"kind": "MeshRenderer", "fields": {"materials": ["materials/bulb_cold.material.json"],
                                                        "castShadows": False}}]})
cord("Kitchen failing bulb cord", failing["position"][0], CEILING, 2.46, failing["position"][2])


def furniture(template, name, position, yaw=0, **extra):
    o = {"template": f"prefabs/props/{template}.json", "name": name, "position": list(position)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    o.update(extra)
    objects.append(o)
    return o


# Wall lamps light the stair hall and the landing: dim, but every step can be seen.
for name, pos, yaw, intensity in [("Stair wall lamp", (4.6, 3.1, 7.9), 0, 1.8),
                                  ("Landing wall lamp", (9.9, 3.7, 6.3), 90, 1.6),
                                  ("Ramp wall lamp", (7.4, 2.3, 0.1), 180, 1.4),
                                  ("Parlour wall lamp", (-9.9, 1.9, -2.2), -90, 0.9)]:
    furniture("lamp_wall", name, pos, yaw, childOverrides={"Light": {"Light": {"intensity": intensity}}})

# Door frames in every doorway, their leaves open.
for x in (-1.5, 1.5):
    for z in (-4, 4):
        name = f"Doorway {'west' if x < 0 else 'east'} {'south' if z < 0 else 'north'}"
        # The leaves stand wide open into the rooms, back toward the wall beside the opening:
        # the template's own objects, with the leaves turned.
        door = json.loads((pathlib.Path(__file__).resolve().parents[2] / "content/prefabs/props/door_double.json")
                          .read_text())["objects"][0]
        door.update({"name": name, "position": [x, 0, z], "rotation": [0, 90 if x < 0 else -90, 0]})
        for leaf in door["children"]:
            leaf["rotation"] = [0, 115 if leaf["name"] == "LeafLeft" else -110, 0]
        objects.append(door)

# A few pieces of furniture in each room.
furniture("wardrobe", "Parlour wardrobe", (-8.2, 0, -7.58), 180)
furniture("table", "Parlour table", (-3.8, 0, -0.85))
furniture("chair", "Parlour chair 1", (-3.5, 0, -1.65), 170)
furniture("chair", "Parlour chair 2", (-4.75, 0, -0.9), -85)
furniture("chair", "Corridor chair", (1.12, 0, -7.3), 90)
furniture("drawers", "Bedroom drawers", (-4.6, 0, 7.65))
furniture("chest", "Bedroom chest", (-9.62, 0, 2.6), 90)
furniture("cabinet", "Kitchen cabinet 1", (4.2, 0, -0.33))
furniture("cabinet", "Kitchen cabinet 2", (5.05, 0, -0.33))
furniture("chair", "Kitchen chair", (3.3, 0, -6.35))
furniture("box", "Kitchen box 1", (9.45, 0, -0.45), 8)
furniture("box", "Kitchen box 2", (9.4, 0.4, -0.5), -14)
furniture("box", "Stair hall box", (3.6, 0, 0.45), 20)
furniture("ladder", "Stair hall ladder", (6.3, 0, 0.68), 0, rotation=[-12, 0, 0])
furniture("chest", "Landing chest", (9.63, 2.0, 7.5), -90)

# The hands: an empty right hand in view, and the hands holding each thing, shown by the game.
hands = by_id("hands")
arm = hands["children"][0]
# Held a little higher than the stand-in forearm was, so the hand shows in the lower right.
hand_point = (0.2, -0.19, 0.42)
camera = by_id("camera")
next(c for c in camera["children"] if c.get("id") == "handPoint")["position"] = list(hand_point)
hands["position"] = [camera["position"][0] + hand_point[0], camera["position"][1] + hand_point[1],
                     camera["position"][2] + hand_point[2]]
arm["children"] = [{"template": "prefabs/hands/hand_empty.json", "id": "handEmpty", "name": "Hand_Empty"}] + [
    {"template": f"prefabs/hands/hand_{pose}.json", "id": ref, "name": name, "active": False}
    for pose, ref, name in [("flashlight", "handFlashLight", "Hand_FlashLight"), ("pistol", "handPistol", "Hand_Pistol"),
                            ("bat", "handBaseball", "Hand_Baseball"), ("key", "handKey", "Hand_Key")]]
for c in by_name("Player")["components"]:
    if c["kind"] == "HeroPlayerScript":
        c["fields"].update({"Hand_FlashLight": "handFlashLight", "Hand_Pistol": "handPistol",
                            "Hand_Baseball": "handBaseball", "Hand_Key": "handKey"})

# ---- doors, furniture that opens, hiding places and the Harrows' notes ----
# The house's doors and furniture the player acts on, placed from prefabs/usable/. Doors
# within 4 m of each other open together (a double door's leaves find each other that
# way), so only one doorway on each side of the corridor has a door: the parlour's double
# door and the stair hall's single door, both authored open so the walks through them stay
# clear; the pantry's locked door stands off every route, behind the kitchen's east wall.
# Keys: 3 (the pantry) lies in the kitchen cabinet; 4 (the nursery's top drawer) in the
# padlocked chest in the pantry.
def usable(template, name, position, yaw=0, id_=None, overrides=None, child_overrides=None):
    o = {"template": f"prefabs/usable/{template}.json", "name": name, "position": list(position)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if id_:
        o["id"] = id_
    if overrides:
        o["overrides"] = overrides
    if child_overrides:
        o["childOverrides"] = child_overrides
    objects.append(o)
    return o


def drop(*names):
    objects[:] = [o for o in objects if o.get("name") not in names]


# Furniture that now opens, carries or hides replaces its static stand-ins.
drop("Doorway west south", "Doorway east north", "Kitchen cabinet 1", "Bedroom drawers", "Landing chest",
     "Kitchen box 1", "Kitchen box 2", "East wall south 0")

def open_door(template, name, position, yaw, leaves):
    """A door authored open: the template's objects copied in, each leaf at the end of its
    opening clip and its DoorScript told so (closing plays the clip backwards)."""
    door = json.loads((pathlib.Path(__file__).resolve().parents[2] / f"content/prefabs/usable/{template}.json")
                      .read_text())["objects"][0]
    door.update({"name": name, "position": list(position), "rotation": [0, yaw, 0]})
    for path, angle in leaves.items():
        owner, leaf = door, None
        for part in path.split("/"):
            leaf = next(c for c in owner["children"] if c["name"] == part)
            owner, parent = leaf, owner
        leaf["rotation"] = [0, angle, 0]
        next(c for c in parent["components"] if c["kind"] == "DoorScript")["fields"]["isOpened"] = True
    objects.append(door)
    return door


# The parlour's double door, open into the parlour.
open_door("door_double", "Parlour door", (-1.5, 0, -4), -90, {"LeafLeft/Leaf": -100, "LeafRight/Leaf": 100})

# The stair hall's single door in a doorway narrowed by two posts, open into the corridor,
# hinged on its south side so the leaf lies clear of the walk up the stairs.
open_door("door_single", "Stair hall door", (1.5, 0, 4), -90, {"Leaf": -100})
for dz in (-0.67, 0.67):
    block(f"Stair hall door post {'south' if dz < 0 else 'north'}", (1.5, 1.25, 4 + dz), (THICK, 2.5, 0.26), "wallpaper")
block("Stair hall door head", (1.5, 2.375, 4), (THICK, 0.25, 1.6), "wallpaper")

# The pantry: a small room behind the kitchen's east wall, its door locked (key 3).
PANTRY_Z = -3.8
wall_x("East wall south", 10, -8, PANTRY_Z - 0.5)
wall_x("East wall south pantry", 10, PANTRY_Z + 0.5, 0)
block("Pantry door head", (10, 3.6, PANTRY_Z), (THICK, 2.8, 1.0))
block("Floor pantry", (11.2, -0.1, PANTRY_Z), (2.2, 0.2, 2.6), "floorboards")
block("Ceiling pantry", (11.2, CEILING + 0.1, PANTRY_Z), (2.2, 0.2, 2.6), "ceiling")
block("Pantry wall east", (12.2, 1.5, PANTRY_Z), (THICK, 3.0, 2.6), "stone")
block("Pantry wall south", (11.1, 1.5, PANTRY_Z - 1.2), (2.2, 3.0, THICK), "stone")
block("Pantry wall north", (11.1, 1.5, PANTRY_Z + 1.2), (2.2, 3.0, THICK), "stone")
usable("door_single", "Pantry door", (10, 0, PANTRY_Z), 90,
       overrides={"DoorScript": {"isLocked": True, "giveLockMessage": True, "KeyID_ToOpen": 3}})
light("Pantry candle", (11.6, 1.2, PANTRY_Z + 0.6), (1.0, 0.55, 0.3), 0.8, 3)

# Keys in furniture: 3 in the kitchen cabinet, 4 in the pantry's padlocked chest.
def hidden_key(name, key_id, position):
    item(name, "Key", "Grab", position, [mesh("Key model", "key", (0, 0, 0), (1.5, 1.5, 1.5))],
         reach=0.8, solid=(0.06, 0.02, 0.15), body={"mass": 0.1, "isKinematic": True},
         extra=[{"kind": "KeyScript", "fields": {"KeyID": key_id}}])
    objects[-1]["id"] = name.lower().replace(" ", "_")
    return objects[-1]["id"]


pantry_key = hidden_key("Pantry key", 3, (4.2, 0.12, -0.4))
usable("cabinet", "Kitchen cabinet 1", (4.2, 0, -0.33),
       child_overrides={"Hinge": {"CabinetScript": {"itemInCabinet": pantry_key}}})
drawer_key = hidden_key("Small key", 4, (11.6, 0.2, PANTRY_Z - 0.3))
usable("chest_padlock", "Pantry chest", (11.6, 0, PANTRY_Z - 0.3), 90, id_="pantryChest",
       overrides={"ChestScript": {"itemInChest": drawer_key}})

# The nursery's drawers: the top one locked (key 4) with Agnes's last letter, the middle
# one with a medical kit.
medkit("Drawer medical kit", (-4.6, 0.45, 7.45))
objects[-1]["id"] = "drawerKit"
objects[-1]["components"][0]["fields"]["radius"] = 0.7
usable("drawers", "Bedroom drawers", (-4.6, 0, 7.65), 0,
       child_overrides={"Drawer1": {"DrawerScript": {"isLocked": True, "KeyID_ToOpen": 4}},
                        "Drawer2": {"DrawerScript": {"itemInDrawer": "drawerKit"}}})

# Hiding places: a daybed in the parlour, the chest on the landing.
usable("bed_hide", "Parlour daybed", (-6.3, 0, -7.25), 90)
usable("chest_hide", "Landing chest", (9.63, 2.0, 7.5), 90)

# Boxes to carry in the kitchen.
usable("box", "Kitchen box 1", (9.45, 0, -0.45), 8)
usable("box", "Kitchen box 2", (9.4, 0.41, -0.5), -14)

# The Harrows' notes, along the way the player goes.
NOTES = [
    ("Letter on the corridor chair", (1.12, 0.47, -7.3), 20,
     "To whoever has the keys after us,\n\nThis was the Harrow house. Edmund, Agnes and little Lily. "
     "We came for the quiet and the cheap rent. Nobody told us why the last family left in the night.\n\n"
     "If you hear scratching under the kitchen floor, do not go down. Leave by daylight, or not at all.\n\n- E. H."),
    ("Diary on the parlour table", (-3.8, 0.77, -0.85), 75,
     "Agnes's diary, 12 November.\n\nLily has stopped crying at night. She says the tall man in the nursery "
     "hums to her. Edmund says it is the pipes.\n\nI have locked the pantry, where he keeps the cellar things. "
     "The pantry key is in the kitchen cabinet, under the plates, so the child cannot reach it."),
    ("Page in the pantry", (11.4, 0.02, PANTRY_Z + 0.5), -40,
     "Edmund's hand:\n\nIt came up through the cellar on the night Lily went quiet. It does not like the light. "
     "It does not look under beds, or into chests. Hide, and hold your breath.\n\n"
     "Agnes's letter is in the nursery drawer, the top one. The small key is in the chest: the lock only gives "
     "when the needle passes the notch."),
]
for i, (name, pos, yaw, body) in enumerate(NOTES):
    usable("note", name, pos, yaw, id_=f"note{i + 1}", overrides={"NoteScript": {"noteText": body},
                                                                   "ItemScript": {"Name": name}})

# The note reader, the prompt line and the hide-out button, where the HUD has none yet.
hud_canvas = next(c for c in by_name("HUD")["components"] if c["kind"] == "GameCanvas")["fields"]
if "Panel_Note" not in hud_canvas:
    by_name("HUD")["children"] += [
        {"id": "warningPanel", "name": "Panel_WarningPanel", "active": False,
         "components": [rect([0.5, 0], [0.5, 0.5], [0, 230], [1100, 80])],
         "children": [text("warningText", "Text_Warning", "", [0.5, 0.5], (0, 0), (1100, 80), 38)]},
        {"id": "notePanel", "name": "Panel_Note", "active": False, "components": [
            {"kind": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                 "sizeDelta": [1000, 860]}},
            {"kind": "Image", "fields": {"sprite": "ui/sprites/roundedRect.sprite", "type": "Sliced",
                                         "color": [0.78, 0.72, 0.6, 0.96]}}],
         "children": [
             {"id": "noteText", "name": "Panel_Note_Text", "components": [
                 rect([0.5, 0.5], [0.5, 0.5], [0, 40], [880, 700]),
                 {"kind": "Text", "fields": {"text": "", "fontSize": 34, "alignment": "UpperLeft",
                                             "color": [0.12, 0.09, 0.07, 1]}}]},
             button("noteClose", "Button_Close_Note", "CLOSE", [0.5, 0], (0, 70), "Hide_Note", (300, 80),
                    label_id="noteCloseText")]},
        dict(button("hideOut", "Button_HideOut", "LEAVE", [1, 0], (-200, 520), "Click_Button_HideOut", (260, 90)),
             active=False)]
    hud_canvas.update({"Panel_WarningPanel": "warningPanel", "Panel_Note": "notePanel", "Panel_Note_Text": "noteText",
                       "Button_Close_Note_Text": "noteCloseText", "Button_HideOut": "hideOut"})

# ---- the flashlight, the pistol and the bat ----
# The flashlight waits on the corridor floor a few steps ahead of the start; its beam is a
# warm spot under the camera, off until F (or the touch button) and blue during the burst.
# The pistol lies in the kitchen, a second one on the landing; ammunition boxes in the
# parlour and the north room; the bat leans in the parlour. Demons come from the spawner.
camera_object = by_id("camera")
camera_object["children"].append({
    "id": "flashlightBeam", "name": "Flashlight beam", "position": [0.2, -0.17, 0.58],
    "components": [
        {"kind": "Light", "enabled": False, "fields": {"type": "Spot", "color": [1.0, 0.92, 0.78, 1], "intensity": 3,
                                                       "range": 14, "spotAngle": 52, "shadows": True}},
        {"kind": "AudioSource", "fields": {"clip": sound("uv_hum"), "loop": True, "playOnAwake": False,
                                           "volume": 0.45}},
        {"kind": "FlashLightScript", "enabled": False, "fields": {
            "audioSource": "flashlightBeam", "aimPoint": "flashlightBeam", "layerMask": ["Default", "Enemy"]}}]})
for c in by_id("player")["components"]:
    if c["kind"] == "HeroPlayerScript":
        c["fields"]["FlashLight"] = "flashlightBeam"

# The weapons in hand: each hand model sits under a holder that plays the weapon's clips; the
# pistol's muzzle carries the flash (a burst of sparks and a light the clip dims at once).
hand_holders = {
    "handPistol": ("Hand_Pistol", "hand_pistol", ["clips/PistolFiring.json", "clips/PistolReloading.json"]),
    "handBaseball": ("Hand_Baseball", "hand_bat", ["clips/BatHitting.json"])}
arm_children = by_id("hands")["children"][0]["children"]
for i, child in enumerate(arm_children):
    if child.get("id") in hand_holders:
        name, pose, clips = hand_holders[child["id"]]
        holder = {"id": child["id"], "name": name, "active": False,
                  "components": [{"kind": "Animation", "fields": {"clips": clips}}],
                  "children": [{"template": f"prefabs/hands/{pose}.json", "name": "Model"}]}
        if child["id"] == "handPistol":
            holder["children"].append({"id": "muzzle", "name": "Muzzle", "position": [0, 0.056, 0.16], "components": [
                {"kind": "Light", "fields": {"type": "Point", "color": [1.0, 0.7, 0.35, 1], "intensity": 0,
                                             "range": 6}},
                {"kind": "ParticleSystem", "fields": {
                    "playOnAwake": False, "looping": False, "duration": 0.08, "rateOverTime": 0,
                    "bursts": [{"time": 0, "count": 14}], "startLifetime": 0.07, "startSpeed": 2.5,
                    "startSize": 0.05, "endSize": 0.015, "startColor": [1.0, 0.85, 0.45, 1],
                    "endColor": [1.0, 0.35, 0.1, 0], "shapeAngle": 18, "maxParticles": 40}}]})
        arm_children[i] = holder

objects.append({"name": "Weapons", "components": [
    {"kind": "PistolScript", "enabled": False, "fields": {"AmmoTotal": 7, "AmmoInMag": 7, "fireParticle": "muzzle"}},
    {"kind": "BaseballScript", "enabled": False}]})

item("Flashlight", "Flashlight", "Grab", (0.55, 0.03, -5.4),
     [mesh("Flashlight model", "flashlight", (0, 0, 0), rotation=(0, 70, 90))], reach=1.1, solid=None)
item("Pistol", "Pistol", "Grab", (4.2, 0.03, -6.6), [mesh("Pistol model", "pistol", (0, 0, 0), rotation=(0, -35, 90))],
     solid=(0.2, 0.05, 0.2), body={"mass": 0.9})
item("Pistol", "Pistol", "Grab", (8.4, 2.03, 7.3), [mesh("Pistol model", "pistol", (0, 0, 0), rotation=(0, 120, 90))],
     solid=(0.2, 0.05, 0.2), body={"mass": 0.9})
item("Baseball bat", "BaseBallStick", "Grab", (-2.3, 0.04, -1.2),
     [mesh("Bat model", "baseball_bat", (0, 0, 0), rotation=(0, 20, 90))], reach=1.2, solid=(0.9, 0.07, 0.07),
     body={"mass": 1.0}, rotation=(0, 20, 0))


def ammo_box(name, position, count, yaw):
    """A small carton of rounds: a dark box with a brass band."""
    item(name, "PistolAmmo", "Grab", position, [
        piece("Carton", "Cube", "crate", (0, 0, 0), (0.16, 0.08, 0.11)),
        piece("Band", "Cube", "brass", (0, 0.041, 0), (0.165, 0.005, 0.04))],
         solid=(0.16, 0.08, 0.11), body={"mass": 0.3}, rotation=(0, yaw, 0),
         extra=[{"kind": "PistolAmmoScript", "fields": {"AmmoCount": count}}])


ammo_box("Pistol rounds", (-3.2, 0.04, -7.2), 7, 25)
ammo_box("Pistol rounds", (-8.6, 0.04, 1.4), 14, -40)

# The HUD's part: the fire or hit button fires or swings, the flashlight button switches the
# light on and then holds the ultraviolet burst; the burst's gauge sits under the health.
hud_obj = by_name("HUD")
hud_call_of = lambda method: {"target": "hud", "kind": "GameCanvas", "method": method}
for button_id, actions in [
        ("hit", [("Button", {"onClick": [hud_call_of("Click_Hit")]})]),
        ("flashlight", [("Button", {"onClick": [hud_call_of("FlashLight_Click")]}),
                        ("EventTrigger", {"onPointerDown": [hud_call_of("FlashLight_BlueEffect_Down")],
                                          "onPointerUp": [hud_call_of("FlashLight_BlueEffect_Up")]})])]:
    widget = by_id(button_id)
    widget["active"] = False
    widget["components"] = [c for c in widget["components"] if c["kind"] not in ("Button", "EventTrigger")]
    widget["components"] += [{"kind": kind, "fields": fields} for kind, fields in actions]
by_id("gameUI")["children"].append(
    {"id": "blueIndicator", "name": "Indicator_BlueLight", "active": False,
     "components": [hud_rect((0, 1), (40, -150), (250, 22), pivot=(0, 1))],
     "children": [
         {"name": "Gauge frame", "components": [
             hud_rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
             {"kind": "Image", "fields": {"sprite": "ui/sprites/bar.sprite", "color": [0, 0, 0, 0.5],
                                          "raycastTarget": False}}]},
         {"id": "blueGauge", "name": "Image_BlueLight", "components": [
             hud_rect(stretch=((0, 0), (1, 1)), size=(-4, -4)),
             {"kind": "Image", "fields": {"sprite": "ui/sprites/bar.sprite", "type": "Filled", "fillAmount": 1,
                                          "color": [0.35, 0.45, 1.0, 0.85], "raycastTarget": False}}]}]})
hud_obj["components"][1]["fields"].update({
    "Indicator_BlueLight": "blueIndicator", "Image_BlueLight": "blueGauge", "BlueLightcolor": [0.45, 0.55, 1.0, 0.8]})

# ---- the empty hand: in view only while the player holds nothing ----
# The held-item hands take the empty hand's place instead of showing beside it.
by_id("player")["components"].append({"kind": "EmptyHandScript", "fields": {"Hand_Empty": "handEmpty"}})

# ---- the key chain, playable end to end ----
# Key 3 (kitchen cabinet) opens the pantry; key 4 (the pantry's padlocked chest) the
# nursery's top drawer. Every item the player stands in reach of takes E, the first one
# wins: the ladder place's reach is moved off the stair hall's south wall, where it reached
# through into the kitchen and took the E meant for the cabinet.
next(c for c in by_name("Ladder place")["components"] if c["kind"] == "SphereCollider")["fields"]["center"] = [0, 0, 0.5]
# The pantry goes 1.8 m deeper, so that its chest and its page each stand out of the
# other's reach and out of the door's volume (1.1 m into the room): in the small room the
# open door took the E meant for the chest and closed.
PANTRY_EAST = 14.0
for name in ("Floor pantry", "Ceiling pantry", "Pantry wall south", "Pantry wall north"):
    piece_ = by_name(name)
    piece_["position"][0] = (10 + PANTRY_EAST) / 2
    piece_["scale"][0] = PANTRY_EAST - 10
by_name("Pantry wall east")["position"][0] = PANTRY_EAST
for name, (x, z) in [("Pantry chest", (13.3, PANTRY_Z - 0.5)), ("Small key", (13.3, PANTRY_Z - 0.5)),
                     ("Page in the pantry", (11.9, PANTRY_Z + 0.85))]:
    by_name(name)["position"][0], by_name(name)["position"][2] = x, z
# The nursery's drawers: their volumes are nested, and of the drawers in reach the top one
# takes E. So the top drawer answers only up close (where its prompt is the one shown, being
# entered last), the middle one from a step back, the empty bottom one not at all; the
# rocking horse moves out of the way to the wall beside them. In the top drawer lies Agnes's
# letter, which the page in the pantry speaks of: it comes before the drawers in the level,
# so that once the drawer is open E reads it rather than shutting the drawer.
by_name("Rocking horse")["position"] = [-3.5, 0.4, 7.55]
drawers = by_name("Bedroom drawers")
for drawer, radius in [("Drawer1", 0.2), ("Drawer3", 0.4)]:
    drawers["childOverrides"].setdefault(drawer, {})["SphereCollider"] = {"radius": radius}
usable("note", "Agnes's letter", (-4.6, 0.7, 7.5), 10, id_="agnesLetter", overrides={
    "NoteScript": {"noteText":
        "My last letter. Agnes.\n\nEdmund went down to the cellar with the lamp and did not come up. Lily sleeps in "
        "her cot and will not wake, and the tall man stands in the corner and hums to her.\n\nIf you have found this, "
        "you have come far enough. The way out is the cellar door in the kitchen. Keep the light on, and do not stop "
        "for anything that calls you by name.\n\n- A. H."},
    "ItemScript": {"Name": "Agnes's letter"}})
objects.insert(objects.index(drawers), objects.pop())
drawers["childOverrides"]["Drawer1"]["DrawerScript"]["itemInDrawer"] = "agnesLetter"

out = pathlib.Path(sys.argv[1]) / "levels" / "sandbox.json"
out.parent.mkdir(parents=True, exist_ok=True)
out.write_text(json.dumps({"objects": objects}, indent=1) + "\n")
print(f"wrote {out} ({len(objects)} root objects)")

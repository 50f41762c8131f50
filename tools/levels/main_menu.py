#!/usr/bin/env python3
"""Writes levels/Scene_MainMenu.json into the content folder named on the command line (the
build runs it): the main menu over a graveyard at night.

Behind the menu the camera drifts slowly between the gravestones of a fog-bound yard,
under a cold moon, while a lantern gutters by the gate and Gravemoor House stands black on
the rise beyond, two of its windows lit. In front: the title, Play,
Settings and Exit; the settings panel; and the loading screen with its percentage bar and
the start button.
"""
import json
import pathlib
import random
import sys

from kit.widgets import BLOOD, DIM, INK, button, full_screen, image, label, panel, rect, settings_panel

GAMEPLAY_LEVEL = "house"
random.seed(7)  # the same yard on every run
objects = []


def block(name, centre, size, material="stone", rotation=(0, 0, 0)):
    objects.append({"template": "prefabs/block.json", "name": name, "position": list(centre),
                    "rotation": list(rotation), "scale": list(size),
                    "overrides": {"MeshRenderer": {"materials": [f"materials/{material}.material.json"]}}})


objects.append({"name": "Night", "components": [{"kind": "RenderSettings", "fields": {
    "ambientColor": [0.05, 0.06, 0.09], "ambientIntensity": 1, "fog": True, "fogMode": "ExponentialSquared",
    "fogColor": "#10131c", "fogDensity": 0.032, "exposure": 1.4}}]})


def model(name, mesh, position, yaw=0, lean=(0, 0)):
    """A generated model (tools/props) standing at `position`: every copy of one model is
    drawn at once."""
    objects.append({"name": name, "position": list(position), "rotation": [lean[0], yaw, lean[1]], "components": [
        {"kind": "MeshFilter", "fields": {"mesh": f"models/{mesh}.gltf"}}, {"kind": "MeshRenderer"}]})


# ---- the yard: earth and dead grass, rows of graves sunk and leaning, a railing in front ----
block("Ground", (0, -0.1, 20), (90, 0.2, 90), "earth")
for row in range(6):
    for col in range(-4, 5):
        if random.random() < 0.25:
            continue  # gaps: fallen or never raised
        x = col * 2.4 + random.uniform(-0.3, 0.3)
        z = 4 + row * 3.2 + random.uniform(-0.4, 0.4)
        lean = (random.uniform(-8, 8), random.uniform(-6, 6))
        kind = "stone_cross" if random.random() < 0.3 else "headstone"
        model(f"Grave {row}-{col}", kind, (x, -0.04, z), random.uniform(-12, 12), lean)
        if random.random() < 0.5:
            block(f"Grave mound {row}-{col}", (x, 0.02, z - 1.0), (0.9, 0.2, 1.7), "earth", (0, random.uniform(-8, 8), 0))
# A mausoleum at the back, its door ajar on a green glow.
block("Mausoleum", (1.5, 2.0, 28), (6, 4, 4))
block("Mausoleum roof", (1.5, 4.3, 28), (6.8, 0.5, 4.8))
block("Mausoleum door", (1.5, 1.3, 25.95), (1.4, 2.6, 0.1), "crate")
# The railing round the yard, leaning here and there, a length missing.
for i in range(10):
    for side, x in ((-1, -11.5), (1, 12.5)):
        if (i, side) != (6, -1):
            model(f"Railing {side} {i}", "railing", (x, 0, 1.5 + i * 2.4), -90, (0, random.uniform(-4, 4)))
for i in range(-4, 5):
    model(f"Railing back {i}", "railing", (i * 2.4 + 0.5, 0, 24.5 + abs(i) * 0.2), 0, (0, random.uniform(-4, 4)))

# ---- Gravemoor House on the rise beyond, black against the sky, two windows lit ----
HOUSE = (15, 0, 38)


def house_block(name, offset, size, material="soot", rotation=(0, 0, 0)):
    x, y, z = HOUSE
    block(name, (x + offset[0], y + offset[1], z + offset[2]), size, material, rotation)


block("Rise", (HOUSE[0], -1.2, HOUSE[2]), (40, 3, 18), "earth", (-4, 0, 0))
house_block("House", (0, 3.4, 0), (14, 7, 8))
house_block("House wing", (-9, 2.4, 1), (5, 5, 6))
for side in (-1, 1):
    house_block(f"Roof {side}", (0, 8.1, side * 2.0), (14.6, 0.3, 5.4), rotation=(side * -38, 0, 0))
    house_block(f"Wing roof {side}", (-9, 5.7, 1 + side * 1.55), (5.4, 0.3, 4.0), rotation=(side * -40, 0, 0))
house_block("Chimney", (4.5, 9.4, 0.5), (0.9, 3, 0.9))
house_block("Tower", (5.2, 6, -2), (3, 12, 3))
house_block("Tower roof", (5.2, 12.6, -2), (2.2, 1.8, 2.2), rotation=(0, 45, 0))
for name, offset in (("Lit window", (-2.5, 4.8, -4.02)), ("Nursery window", (5.2, 8.4, -3.52))):
    house_block(name, offset, (0.9, 1.3, 0.05), "lit_window")

# Mist: large slow puffs spreading low over the graves, all drawn at once.
for i, z in enumerate((5, 11, 17)):
    objects.append({"name": f"Mist {i + 1}", "position": [(i - 1) * 3.0, 0.2, z], "rotation": [-90, 0, 0],
                    "components": [{"kind": "ParticleSystem", "fields": {
                        "rateOverTime": 1.5, "bursts": [{"time": 0, "count": 12}], "duration": 14,
                        "startLifetime": 14, "startSpeed": 0.4, "startSize": 4, "endSize": 7, "shapeAngle": 86,
                        "gravity": 0.03, "maxParticles": 40, "startColor": [0.05, 0.055, 0.07, 0.3],
                        "endColor": [0.05, 0.055, 0.07, 0]}}]})

objects.append({"name": "Moon", "rotation": [28, 200, 0], "components": [
    {"kind": "Light", "fields": {"type": "Directional", "color": [0.55, 0.62, 0.85], "intensity": 0.35}}]})
# The lantern by the gate gutters on a loop; the light inside the mausoleum door breathes.
objects.append({"name": "Gate lantern", "position": [-3.4, 1.5, 7.2], "components": [
    {"kind": "MeshFilter", "fields": {"primitive": "Cube"}},
    {"kind": "MeshRenderer", "fields": {"materials": ["materials/lampshade.material.json"]}},
    {"kind": "Animation", "fields": {"clip": "clips/MenuLanternGutter.json", "playAutomatically": True}}],
    "scale": [0.18, 0.26, 0.18],
    "children": [{"name": "Flame", "position": [0, -1.5, 0], "components": [
        {"kind": "Light", "fields": {"color": [1.0, 0.62, 0.3], "intensity": 2.2, "range": 9}}]}]})
block("Lantern post", (-3.4, 0.7, 7.2), (0.1, 1.4, 0.1), "ceiling")
objects.append({"name": "Crypt glow", "position": [1.5, 1.2, 25.4], "components": [
    {"kind": "Light", "fields": {"color": [0.5, 0.9, 0.6], "intensity": 1.2, "range": 6}}]})

# The camera drifts through the yard on a slow loop.
objects.append({"name": "Camera rig", "position": [0, 0, 0], "components": [
    {"kind": "Animation", "fields": {"clip": "clips/MenuCameraDrift.json", "playAutomatically": True}}],
    "children": [{"name": "MenuCamera", "tag": "MainCamera", "position": [0, 1.6, 1.8], "components": [
        {"kind": "Camera", "fields": {"fieldOfView": 55, "nearClipPlane": 0.05, "farClipPlane": 60,
                                      "clearColor": "#10131c"}},
        {"kind": "AudioListener"}]}]})
objects.append({"name": "Wind", "components": [
    {"kind": "AudioSource", "fields": {"clip": "sounds/ambient_hum.wav", "loop": True, "volume": 0.5}}]})

# ---- the screens ----
menu = {"id": "menu", "name": "Panel_MainMenu", "components": [full_screen()], "children": [
    label(None, "Title", "GRAVEMOOR", pos=(0, 300), size=(1400, 200), font_size=150, color=INK),
    label(None, "Subtitle", "do not stay out after dark", pos=(0, 190), size=(1000, 60), font_size=36, color=DIM),
    button("play", "Button_Play", "Play", (0, 20), [("canvas", "MainMenuCanvas", "Click_PlayGame")]),
    button("settings", "Button_Settings", "Settings", (0, -100), [("canvas", "MainMenuCanvas", "Click_Settings")]),
    button("exit", "Button_Exit", "Exit", (0, -220), [("canvas", "MainMenuCanvas", "Click_Exit")])]}

bar = {"name": "Progress bar", "components": [rect(pos=(0, -120), size=(900, 36))], "children": [
    image(None, "Track", (0, 0), (900, 36), [0.08, 0.07, 0.07, 1], sprite="bar", raycastTarget=False),
    image("progressImage", "image_Progress", (0, 0), (900, 36), BLOOD, sprite="bar", raycastTarget=False,
          type="Filled", fillMethod="Horizontal", fillAmount=0),
    label("progressText", "text_Progress", "%0", pos=(0, 70), size=(300, 70), font_size=44)]}
loading = panel("loading", "Panel_Loading", [
    label(None, "Loading", "The house is waiting...", pos=(0, 80), size=(1200, 90), font_size=56),
    bar,
    button("start", "ButtonStart", "Start", (0, -160), [("canvas", "MainMenuCanvas", "Click_Start")],
           active=False)], color=[0.01, 0.01, 0.015, 0.97])

settings = settings_panel("menuSettings", "Panel_Settings", [("canvas", "MainMenuCanvas", "Click_Close_Settings")])

objects.append({"id": "canvas", "name": "MenuCanvas", "layer": "UI", "components": [
    {"kind": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}},
    {"kind": "MainMenuCanvas", "fields": {
        "SceneName_GamePlay": GAMEPLAY_LEVEL, "Panel_MainMenu": "menu", "Panel_Settings": "menuSettingsPanel",
        "image_Progress": "progressImage", "Panel_Loading": "loading", "text_Progress": "progressText",
        "ButtonStart": "start"}}],
    "children": [menu, settings, loading]})

out = pathlib.Path(sys.argv[1]) / "levels" / "Scene_MainMenu.json"
out.parent.mkdir(parents=True, exist_ok=True)
out.write_text(json.dumps({"objects": objects}, indent=1) + "\n")
print(f"wrote {out} ({len(objects)} root objects)")

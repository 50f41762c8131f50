#!/usr/bin/env python3
"""Writes levels/house.json into the content folder named on the command line (the build
runs it): Gravemoor House, the level the main menu's Play starts. Two storeys, a cellar and
a walled back garden at night; x runs east, z north, the ground floor stands at y = 0.

    ground floor (20 x 16 m)                upstairs (y = 3.2, over the north half)
    +----------+----+----------+--+         +----------+----+----------+
    | stair    |    | kitchen  |pa|         | gallery  |up- | nursery  |
    | hall     |hall|          |nt|         | (void    |per |          |
    +----------+    +----------+ry|         |  below)  |hall|          |
    | parlour  |    | study  [c]|           +----------+----+----------+
    +----------+----+----------+
    garden behind the kitchen (north), the cellar under it, reached down the kitchen's stair

The route, and what closes each step until the one before it is done:
  1. the hall: the flashlight on the hall table; taking it swings the parlour door open;
  2. the parlour: the study key in the drawers;
  3. the study (locked, key 1): the note on the desk tells the padlock's mark, and reading it
     lets the closet door fall open;
  4. the closet: the padlocked chest holds the pantry key;
  5. the pantry (locked, key 2): the ladder;
  6. the stair hall: its upper flight has fallen; the ladder put up from the half landing
     reaches the gallery, and upstairs the pistol, the nursery's figure and the fuse box;
  7. the fuse box, repaired by holding, brings the cellar's lights on and lets go of the
     cellar door's latch;
  8. the cellar: the boards across its back room, knocked down; the gate key in the cabinet;
  9. the garden gate (locked, key 3) and the way out beyond it.
Each section below is one room in that order: its shell, its light and sound, its
furniture, what lies there. Things to use keep their volumes clear of each other's (a door's
volume reaches 1.1 m either side of its leaf); doors stand more than 4 m apart, since
leaves nearer than that swing together as a double door's do.
"""
import math
import sys

from kit.atmosphere import figure, scare, sliding_chair, storm
from kit.furniture import crate, furniture, model, note, shape, usable
from kit.hud import hud, screens
from kit.items import ammo_box, bat, flashlight, hum, key, ladder, ladder_place, medkit, pistol, plank, repair
from kit.level import Level, sound
from kit.lights import candle, failing_bulb, flickering_lamp, hanging_lamp, light, night_light, wall_lamp
from kit.managers import air, ambience, demon_spawner, game_manager, music, reverb_zone, save_point, sound_board, way_out
from kit.player import inventory, player_rig, weapons
from kit.shell import THICK, block, door_frame, wall_x, wall_z, window

STOREY = 3.2  # upstairs floor; each ground-floor room's ceiling slab lies between 3.0 and 3.2
ROOM = 3.0  # floor to ceiling
UP = STOREY + ROOM  # the upstairs ceiling
CELLAR = -3.0

# Keys: what each opens. 90 to 93 fit no key: those doors open by hooks (or never).
STUDY_KEY, PANTRY_KEY, GATE_KEY = 1, 2, 3
FRONT_DOOR_BARRED, CLOSET_LATCH, CELLAR_LATCH, PARLOUR_STUCK = 90, 91, 92, 93

level = Level()
add = level.add


def slab(name, x0, x1, z0, z1, top, material_name="ceiling"):
    """A floor or ceiling slab, 0.2 m thick, its upper face at `top`."""
    return block(name, ((x0 + x1) / 2, top - 0.1, (z0 + z1) / 2), (x1 - x0, 0.2, z1 - z0), material_name)


def locked(template, name, position, yaw, key_id, id_=None, message=True):
    """A door of prefabs/usable/ locked to `key_id`."""
    fields = {"isLocked": True, "giveLockMessage": message, "KeyID_ToOpen": key_id}
    return usable(template, name, position, yaw, id_=id_, overrides={"DoorScript": fields, "ItemScript": {"Name": name}})


def narrowed(name, at, along_z, base=0.0, material_name="plaster"):
    """Posts and a head that narrow a 1.6 m doorway at `at` (x, z) to a single door's frame."""
    x, z = at
    post = (THICK, 2.5, 0.26) if along_z else (0.26, 2.5, THICK)
    head = (THICK, 0.25, 1.6) if along_z else (1.6, 0.25, THICK)
    parts = []
    for side, d in (("a", -0.67), ("b", 0.67)):
        centre = (x, base + 1.25, z + d) if along_z else (x + d, base + 1.25, z)
        parts.append(block(f"{name} post {side}", centre, post, material_name))
    return parts + [block(f"{name} head", (x, base + 2.375, z), head, material_name)]


def calls(*targets):
    """Hook calls: (target id, kind, method[, argument])."""
    out = []
    for t in targets:
        c = {"target": t[0], "kind": t[1], "method": t[2]}
        if len(t) > 3:
            c["argument"] = t[3]
        out.append(c)
    return out


def hooked(o, *targets):
    """`o` (an item, built or placed from a template) with its ItemScript's hook set to `targets`."""
    if "template" in o:
        o.setdefault("overrides", {}).setdefault("ItemScript", {})["eventToInvokeWhenInteract"] = calls(*targets)
        return o
    for c in o["components"]:
        if c["kind"] == "ItemScript":
            c["fields"]["eventToInvokeWhenInteract"] = calls(*targets)
    return o


# ---- the house as a whole: the night air, the storm, the player and the rules ----
add(air(ambient=(0.035, 0.035, 0.05), fog_colour="#040407", fog_density=0.06, exposure=1.5))
add(ambience("House settling", "ambience_settling", (0, 2.8, 0), 0.7, spatial_blend=0.6, max_distance=22))
add(player_rig(start=(0, 0, -5.8)), inventory(), weapons(ammo=6))
# What a newcomer needs before anything else: how to walk, look and use things.
add(hud(first_hint=("W A S D to walk, the mouse to look, {Interact} to use what glows",
                    "The stick walks, a drag on the right looks, a tap uses what glows")))
add(screens(1800, time_up=("Dawn", "The night is over, and the house has kept you."),
            win=("You escaped", "The gate groans shut behind you. Gravemoor House will wait for the next one.")))
add(game_manager(save_points=["save1", "save2", "save3"]))
add(sound_board())
add(music())
add(storm())

# ---- the entrance hall: the front door has shut and will not open; the flashlight on the
# hall table; the first letter; a chair slides out at its far end ----
add(slab("Floor hall", -2, 2, -8, 8, 0, "floorboards"))
add(slab("Ceiling hall", -2, 2, -8, 8, STOREY, "floorboards"))
add(reverb_zone("Hall", (0, ROOM / 2, 0), (4, ROOM, 16), "WoodenHall"))
add(wall_z("Front wall", -8, -2, 2, doors=(0,), material_name="wallpaper", height=STOREY))
add(narrowed("Front door", (0, -8), False, material_name="wallpaper"))
add(locked("door_single", "Front door", (0, 0, -8), 0, FRONT_DOOR_BARRED))
add(wall_z("Hall end wall", 8, -2, 2, material_name="wallpaper", height=STOREY))
add(wall_x("Hall west wall south", -2, -8, 0, doors=(-4,), material_name="wallpaper", height=STOREY))
add(narrowed("Parlour doorway", (-2, -4), True, material_name="wallpaper"))
add(wall_x("Hall west wall north", -2, 0, 8, doors=(4,), material_name="wallpaper", height=STOREY))
add(door_frame("Stair hall doorway", (-2, 0, 4), 90))
add(wall_x("Hall east wall south", 2, -8, 0, doors=(-2.5,), material_name="wallpaper", height=STOREY))
add(narrowed("Study doorway", (2, -2.5), True, material_name="wallpaper"))
add(wall_x("Hall east wall north", 2, 0, 8, doors=(4,), material_name="wallpaper", height=STOREY))
add(door_frame("Kitchen doorway", (2, 0, 4), -90))
add(hanging_lamp("Hall lamp", (0, 2.35, -4.6), (1.0, 0.66, 0.4), 1.3, 6, ROOM))
add(flickering_lamp("Hall far lamp", (0, 2.35, 3.5), (0.9, 0.6, 0.42), 0.9, 5, ROOM))
add(furniture("table", "Hall table", (1.4, 0, -4.9), 90))
add(flashlight((1.4, 0.8, -4.9)))
add(furniture("chair", "Hall chair", (-1.5, 0, -5.8), 90))
add(note("Letter on the hall chair", (-1.5, 0.47, -5.8), 20, "letterHall",
         "To whoever comes after us,\n\nThe front door shuts by itself after dark, and nothing opens it again until "
         "morning. The only other way out is the garden gate, and Edmund keeps its key on him.\n\n"
         "The lamps die one by one. Take the torch from the hall table and keep it lit.\n\n- A. H."))
add(save_point("save1", 1, (0, 1, -1), (3.8, 2, 1)))
add(sliding_chair((0.8, 0, 6.9)))
add(scare("Scare: the chair", (0, 1, 5.7), (3.8, 2, 0.6), {
    "type": "Animation", "objectsToAct": ["slidingChair"], "Audio_SoundEffect": sound("scare_scrape"),
    "hasPlayerShock": True}))

# ---- the parlour (south west): its door sticks until the torch is taken, then swings open
# by itself; the study key in the top drawer; a daybed to hide under; guttering candles ----
add(slab("Floor parlour", -10, -2, -8, 0, 0, "floorboards"))
add(slab("Ceiling parlour", -10, -2, -8, 0, STOREY))
add(reverb_zone("Parlour", (-6, ROOM / 2, -4), (8, ROOM, 8), "CarpetedRoom"))
add(wall_x("Parlour west wall", -10, -8, 0, material_name="wallpaper", height=STOREY))
add(wall_z("Parlour south wall", -8, -10, -2, material_name="wallpaper", height=STOREY))
add(wall_z("Parlour north wall", 0, -10, -2, material_name="wallpaper", height=UP))
add(window("Parlour window", (-9.88, 1.7, -5.2), (0.05, 1.3, 1.0)))
add(ambience("Wind at the parlour window", "ambience_wind", (-9.7, 1.8, -5.2), 0.45))
add(ambience("Parlour clock", "ambience_clock", (-9.5, 1.6, -1), 0.7, max_distance=10))
add(locked("door_single", "Parlour door", (-2, 0, -4), -90, PARLOUR_STUCK, id_="parlourDoor", message=False))
add(hanging_lamp("Parlour lamp", (-6, 2.35, -4.4), (1.0, 0.7, 0.42), 1.5, 6, ROOM))
add(wall_lamp("Parlour wall lamp", (-9.9, 1.9, -2.4), -90, 0.6))
add(block("Mantel", (-9.75, 1.15, -6.8), (0.3, 0.1, 1.4), "stone"))
add([candle(f"Candle {i + 1}", (-9.7, 1.32, z)) for i, z in enumerate((-7.2, -6.4))])
add(usable("drawers", "Parlour drawers", (-6, 0, -7.6), 180, child_overrides={
    "Drawer1": {"DrawerScript": {"itemInDrawer": "study_key"}},
    "Drawer2": {"SphereCollider": {"radius": 0.2}},
    "Drawer3": {"SphereCollider": {"radius": 0.2}}}))
add(key("Study key", STUDY_KEY, (-6, 0.7, -7.5), in_furniture=True))
add(usable("bed_hide", "Parlour daybed", (-8.9, 0, -3.4)))
add([crate(f"Crate {i + 1}", p) for i, p in enumerate([(-4.2, 0.3, -6.8), (-3.6, 0.3, -7.3), (-7.6, 0.3, -1.0)])])
add(furniture("wardrobe", "Parlour wardrobe", (-3.4, 0, -0.45), 0))
add(furniture("table", "Parlour table", (-5.6, 0, -1.4)))
add(furniture("chair", "Parlour chair", (-5.6, 0, -2.2), 170))
add(note("Diary on the parlour table", (-5.6, 0.77, -1.4), 75, "diary",
         "Agnes's diary, 12 November.\n\nEdmund locks himself in the study every night now. He keeps its key in the "
         "top drawer here, as if I did not know.\n\nLily says the tall man upstairs hums to her. Edmund says it is "
         "the pipes."))
add(ammo_box((-8.8, 0.04, -6.6), 6, 25))

# ---- the study (south east, key 1): the note on the desk tells the padlock's mark; reading
# it, the closet behind lets go of its latch and swings open on the padlocked chest ----
add(slab("Floor study", 2, 10, -8, 0, 0, "floorboards"))
add(slab("Ceiling study", 2, 10, -8, 0, STOREY))
add(reverb_zone("Study", (6, ROOM / 2, -4), (8, ROOM, 8), "CarpetedRoom"))
add(wall_x("Study east wall", 10, -8, 0, height=STOREY))
add(wall_z("Study south wall", -8, 2, 10, height=STOREY))
add(wall_z("Study north wall", 0, 2, 10, height=STOREY))
add(window("Study window", (5, 1.7, -7.88), (1.0, 1.3, 0.05)))
add(locked("door_single", "Study door", (2, 0, -2.5), -90, STUDY_KEY))
add(furniture("table", "Study desk", (5.6, 0, -1.2)))
add(furniture("chair", "Study chair", (5.6, 0, -2.0), 180))
add(light("Desk lamp", (5.2, 1.05, -1.1), (0.55, 0.9, 0.55), 0.9, 4, shadows=True))
add(shape("Desk lamp shade", (5.2, 0.95, -1.1), (0.22, 0.12, 0.22), "brass"))
add(hooked(note("Note on the study desk", (5.9, 0.77, -1.2), -15, "padlockNote",
                "Edmund's hand, on the back of a bill:\n\nThe chest's padlock is a fool's lock. Hold, and watch "
                "the needle swing; let go the moment it passes the red notch, not before.\n\nI have put the pantry "
                "key in the chest, and the chest in the closet, and the closet is latched. The thing in the cellar "
                "cannot turn a key."), ("closetDoor", "DoorScript", "UnlockAndOpen")))
add([shape(f"Bookcase {i + 1}", (9.8, 1.1, -1.6 - 1.1 * i), (0.35, 2.2, 1.0), "dark_wood") for i in range(2)])
add(ammo_box((3.0, 0.04, -7.3), 6, -30))
# The closet in the south east corner, behind its latched door.
add(wall_z("Closet wall", -5, 7, 10, doors=(8.5,), height=STOREY))
add(wall_x("Closet side wall", 7, -8, -5, height=STOREY))
add(narrowed("Closet doorway", (8.5, -5), False))
add(locked("door_single", "Closet door", (8.5, 0, -5), 0, CLOSET_LATCH, id_="closetDoor", message=False))
add(light("Closet candle", (7.4, 1.0, -7.6), (1.0, 0.5, 0.25), 0.6, 2.5))
add(usable("chest_padlock", "Padlocked chest", (8.5, 0, -7.55), 180, id_="padlockedChest",
           overrides={"ChestScript": {"itemInChest": "pantry_key"}}))
add(key("Pantry key", PANTRY_KEY, (8.5, 0.45, -7.3), in_furniture=True))

# ---- the kitchen (north east): the pantry door (key 2), the cellar door on its latch, the
# back door to the garden; boxes to stand on for the kit on the dresser; jars that burst ----
add(slab("Floor kitchen", 2, 10, 0, 8, 0, "floorboards"))
add(slab("Ceiling kitchen", 2, 10, 0, 8, STOREY, "floorboards"))
add(reverb_zone("Kitchen", (6, ROOM / 2, 4), (8, ROOM, 8), "TiledKitchen"))
add(wall_x("Kitchen east wall", 10, 0, 8, doors=(4,), height=STOREY))
add(narrowed("Pantry doorway", (10, 4), True))
add(wall_z("Kitchen north wall", 8, 2, 10, doors=(3.5, 9), height=STOREY))
add(narrowed("Cellar doorway", (9, 8), False))
add(window("Kitchen window", (6.5, 1.7, 7.88), (1.0, 1.3, 0.05)))
add(usable("door_double", "Back door", (3.5, 0, 8), 0))
add(locked("door_single", "Cellar door", (9, 0, 8), 0, CELLAR_LATCH, id_="cellarDoor"))
add(locked("door_single", "Pantry door", (10, 0, 4), 90, PANTRY_KEY))
# Near the west wall, which no other light of the kitchen reaches (at Low the desk lamp next
# door lights it through the wall, at High its shadow stops that).
add(failing_bulb("Kitchen bulb", (4.6, 2.35, 2.5), (0.75, 0.88, 1.0), 1.0, 5.5, ROOM))
add(hanging_lamp("Kitchen table lamp", (5.5, 2.2, 5.2), (0.85, 0.95, 0.8), 0.9, 4.5, ROOM, shadows=False))
add(usable("cabinet", "Kitchen cabinet", (4.5, 0, 0.33), 180,
           child_overrides={"Hinge": {"CabinetScript": {"itemInCabinet": "kitchenRounds"}}}))
ammo = ammo_box((4.5, 0.12, 0.4), 6, 0)
ammo.update({"id": "kitchenRounds"})
ammo["components"] = [c if c["kind"] != "Rigidbody" else {"kind": "Rigidbody", "fields": {"mass": 0.3, "isKinematic": True}}
                      for c in ammo["components"]]
add(ammo)
add(furniture("cabinet", "Kitchen cabinet 2", (3.65, 0, 0.33), 180))
add(usable("box", "Kitchen box 1", (6.6, 0, 2.6), 8))
add(usable("box", "Kitchen box 2", (8.5, 0, 1.9), -14))
add(shape("Dresser", (9.6, 1.3, 1.0), (0.6, 2.6, 0.9), "dark_wood"))
add(medkit("Medical kit on the dresser", (9.55, 2.71, 1.0)))
add(model("Kitchen table", (5.5, 0, 5.2), "table", (1.2, 0.76, 0.7)))
jars = [shape(f"Jar {i + 1}", (5.5 + dx, 0.87, 5.2 + dz), (0.12, 0.2, 0.12), "window_glass",
              extra=[{"kind": "Rigidbody", "fields": {"isKinematic": True, "mass": 0.3}}], id_=f"jar{i}")
        for i, (dx, dz) in enumerate([(-0.3, -0.15), (0.0, 0.1), (0.25, -0.1), (0.4, 0.18)])]
# What a scare throws about lies on the floor where the player walks: on the Item layer the
# player and the demons pass through it instead of sticking on a jar in a doorway.
for thrown in jars:
    thrown["layer"] = "Item"
add(jars)
add(scare("Scare: the jars", (5.5, 1, 3.6), (2.4, 2, 0.8), {
    "type": "Explosion", "objectsToAct": [j["id"] for j in jars], "Audio_SoundEffect": sound("scare_burst"),
    "hasPlayerShock": True, "Range": 3, "ExplosionPower": 160}))

# ---- the pantry (east of the kitchen, key 2): the ladder lying along its floor ----
add(slab("Floor pantry", 10, 14, 2.2, 5.8, 0, "stone"))
add(slab("Ceiling pantry", 10, 14, 2.2, 5.8, STOREY))
add(wall_x("Pantry east wall", 14, 2.2, 5.8, material_name="stone", height=STOREY))
add(wall_z("Pantry south wall", 2.2, 10, 14, material_name="stone", height=STOREY))
add(wall_z("Pantry north wall", 5.8, 10, 14, material_name="stone", height=STOREY))
add(light("Pantry candle", (13.5, 1.1, 5.4), (1.0, 0.52, 0.26), 0.8, 3.5))
add(ladder((13.2, 0.04, 4.0), rotation=(90, 0, 0)))
add(shape("Pantry shelf", (11.3, 0.85, 5.62), (1.2, 0.05, 0.3), "dark_wood"))
add(note("Page in the pantry", (11.3, 0.89, 5.62), 5, "pantryPage",
         "Edmund's hand:\n\nThe stair fell in the night Lily went quiet. The ladder reaches the gallery from the half "
         "landing.\n\nThe fuses are upstairs, in the passage. Without them the cellar stays dark, and its door stays "
         "latched: I wired it so, to keep it down there."))

# ---- the stair hall (north west, open to the roof): six steps to the half landing, the
# upper flight fallen; the ladder's place leans it from the landing to the gallery ----
add(slab("Floor stair hall", -10, -2, 0, 8, 0, "stone"))
add(slab("Roof stair hall", -10, -2, 0, 8, UP + 0.2))
add(reverb_zone("Stair hall", (-6, UP / 2, 4), (8, UP, 8), "StairHall"))
add(ambience("Rain on the roof", "ambience_rain", (-6, 5.5, 4), 0.5, spatial_blend=0.5, max_distance=20))
add(wall_x("Stair hall west wall", -10, 0, 8, material_name="stone", height=UP + 0.2))
add(wall_z("Stair hall north wall", 8, -10, -2, material_name="stone", height=UP + 0.2))
add(window("Stair hall window", (-6, 4.6, 7.88), (1.0, 1.4, 0.05)))
for i in range(6):
    h = 0.2 * (i + 1)
    add(block(f"Step {i + 1}", (-3.4 - 0.45 * i - 0.225, h / 2, 1.1), (0.45, h, 1.6), "stone"))
add(block("Half landing", (-8.0, 0.6, 2.55), (3.8, 1.2, 4.9), "stone"))
add([block(f"Fallen step {i + 1}", (-8.5 + 0.7 * i, 0.15 + 0.05 * i, 6.6 - 0.3 * i), (0.9, 0.3, 0.5), "stone",
           rotation=(8 * i, 25 * i, 12 - 9 * i)) for i in range(4)])
add(slab("Gallery", -10, -2, 5.5, 8, STOREY, "floorboards"))
add(shape("Gallery beam", (-6, STOREY - 0.3, 5.55), (8, 0.4, 0.1), "dark_wood"))
# The ladder stands from the half landing up to the gallery's edge, scaled to 3.6 m and
# leaning 35 degrees from the floor: a slope the player walks up (steeper than 45 degrees
# the motor would not climb).
LADDER_TILT, LADDER_SCALE = 55, 1.4
half = 1.3 * LADDER_SCALE
top = (5.75, STOREY - 0.03)
centre = (top[0] - half * math.sin(math.radians(LADDER_TILT)), top[1] - half * math.cos(math.radians(LADDER_TILT)))
place = ladder_place((-8, round(centre[1], 3), round(centre[0], 3)), LADDER_TILT)
place["scale"] = [LADDER_SCALE] * 3
add(place)
add(wall_lamp("Half landing lamp", (-9.9, 2.8, 2.0), -90, 0.9))
add(light("Moonlight through the stair window", (-6, 4.8, 7.3), (0.55, 0.62, 0.95), 1.6, 8, kind="Spot",
          rotation=(50, 180, 0), spot=60, shadows=True))

# ---- upstairs: the gallery and the upper passage (save point, a chest to hide in, the fuse
# box), then the nursery ----
add(reverb_zone("Gallery", (-6, STOREY + ROOM / 2, 6.75), (8, ROOM, 2.5), "WoodenHall"))
add(save_point("save2", 2, (-6, STOREY + 1, 6.75), (2, 2, 2.4)))
add(usable("chest_hide", "Gallery chest", (-9.63, STOREY, 7.2), -90))
add(slab("Ceiling upper passage", -2, 2, 0, 8, UP + 0.2))
add(reverb_zone("Upper passage", (0, STOREY + ROOM / 2, 4), (4, ROOM, 8), "WoodenHall"))
add(wall_x("Upper passage west wall", -2, 0, 8, doors=(6.75,), material_name="wallpaper", height=ROOM, base=STOREY))
add(wall_z("Upper passage south wall", 0, -2, 2, material_name="wallpaper", height=ROOM, base=STOREY))
add(wall_z("Upper passage north wall", 8, -2, 2, material_name="wallpaper", height=ROOM, base=STOREY))
add(wall_x("Nursery west wall", 2, 0, 8, doors=(4,), material_name="wallpaper", height=ROOM, base=STOREY))
add(narrowed("Nursery doorway", (2, 4), True, base=STOREY, material_name="wallpaper"))
add(usable("door_single", "Nursery door", (2, STOREY, 4), -90))
add(failing_bulb("Upper passage bulb", (0, STOREY + 2.35, 2.2), (0.8, 0.85, 1.0), 0.9, 5, UP))
add(hum("generator", "Generator hum", (9, CELLAR + 1, 16), "ambient_hum", 0.6))
# What the mended fuses do; a start at the cellar's save point does it again, since the
# fuse box is out of reach from there until the ladder has been fetched once more.
POWER_ON = [("cellarDoor", "DoorScript", "UnlockAndOpen"), ("cellarLights", "Animation", "Play"),
            ("generator", "AudioSource", "Play"), ("spawner", "EnemySpawnerScript", "SetMaxDemonCountAlive", 2)]
add(repair("Fuse box", (1.85, STOREY + 1.5, 7.0), 3, on_done=POWER_ON[:3]))
level.objects[-1]["components"][-1]["fields"]["eventToInvokeWhenInteract"] += calls(POWER_ON[3])

add(slab("Ceiling nursery", 2, 10, 0, 8, UP + 0.2))
add(reverb_zone("Nursery", (6, STOREY + ROOM / 2, 4), (8, ROOM, 8), "CarpetedRoom"))
add(wall_x("Nursery east wall", 10, 0, 8, material_name="wallpaper", height=ROOM, base=STOREY))
add(wall_z("Nursery south wall", 0, 2, 10, material_name="wallpaper", height=ROOM, base=STOREY))
add(wall_z("Nursery north wall", 8, 2, 10, material_name="wallpaper", height=ROOM, base=STOREY))
add(window("Nursery window", (9.88, STOREY + 1.7, 5), (0.05, 1.3, 1.0)))
add(ambience("Wind at the nursery window", "ambience_wind", (9.7, STOREY + 1.8, 5), 0.6))
add(flickering_lamp("Nursery lamp", (6, STOREY + 2.35, 4), (0.95, 0.72, 0.52), 1.4, 6, UP))
add(figure((9.0, STOREY, 7.2), 225))
add(night_light("Nursery night light", (8.2, STOREY + 0.4, 6.4), (0.9, 0.3, 0.22), 0.9, 5))
add(model("Cot", (6.6, STOREY, 7.0), "bed", (1.1, 0.8, 1.5), rotation=(0, 90, 0), shakable=True))
add(model("Nursery chair", (8.4, STOREY, 3.0), "chair", (0.45, 0.95, 0.45), rotation=(0, 200, 0), shakable=True))
add(shape("Toy box", (3.2, STOREY + 0.3, 7.3), (0.8, 0.6, 0.5), "crate", shakable=True))
add(shape("Frame 1", (9.86, STOREY + 1.9, 2.4), (0.04, 0.5, 0.4), "brass", shakable=True))
add(shape("Frame 2", (5.0, STOREY + 1.8, 7.86), (0.6, 0.45, 0.04), "brass", shakable=True))
add(shape("Rocking horse", (4.3, STOREY + 0.4, 7.5), (0.9, 0.8, 0.3), "dark_wood", shakable=True))
add(model("Nursery table", (5.6, STOREY, 0.6), "table", (1.2, 0.76, 0.7)))
add(pistol((5.3, STOREY + 0.79, 0.6), -35))
nursery_rounds = ammo_box((7.3, STOREY + 0.04, 1.3), 12, 40)  # its reach clear of the kit on the dresser below
nursery_rounds["name"] = "Nursery rounds"
add(nursery_rounds)
add(medkit("Nursery medical kit", (3.0, STOREY + 0.105, 1.0)))
add(note("Agnes's last letter", (6.4, STOREY + 0.02, 5.4), 30, "agnesLetter",
         "My last letter. Agnes.\n\nEdmund went down to the cellar with the lamp and did not come up. He had the gate "
         "key on him. He boarded the back room so that it could not follow him out.\n\nLily sleeps in her cot and "
         "will not wake, and the tall man stands in the corner and hums to her.\n\nThe fuses are in the passage. Mend "
         "them and the cellar door lets go. Go down, break the boards, find his key, and leave by the garden gate."))
add(shape("Nursery shelf", (9.82, STOREY + 2.1, 5.6), (0.16, 0.05, 1.4), "dark_wood"))
books = [shape(f"Book {i + 1}", (9.6, STOREY + 2.28, 5.05 + 0.27 * i), (0.24, 0.3, 0.07), "fabric" if i % 2 else "paper",
               extra=[{"kind": "Rigidbody", "fields": {"isKinematic": True, "mass": 0.4}}], id_=f"book{i}")
         for i in range(5)]
for thrown in books:
    thrown["layer"] = "Item"
add(books)
add(scare("Scare: the books", (3.6, STOREY + 1, 4.0), (0.8, 2, 1.6), {
    "type": "ObjectFall", "objectsToAct": [b["id"] for b in books], "Audio_SoundEffect": sound("scare_crash"),
    "hasPlayerShock": True}))

# ---- the cellar (down the kitchen's stair, dark until the fuses are mended): the boarded
# back room, the gate key in its cabinet, the bat ----
# Fourteen steps of 0.2 m from the kitchen's floor, each a block standing on the cellar's.
add([block(f"Cellar step {k + 1}", (9, (CELLAR - 0.2 * (k + 1)) / 2, 8.1 + 0.33 * k + 0.165),
           (1.6, -CELLAR - 0.2 * (k + 1), 0.33), "stone") for k in range(14)])
add(wall_x("Cellar stair west wall", 8.1, 8, 13, material_name="stone", height=STOREY - CELLAR, base=CELLAR))
add(wall_x("Cellar stair east wall", 9.9, 8, 13, material_name="stone", height=STOREY - CELLAR, base=CELLAR))
add(slab("Cellar stair roof", 8.0, 10.0, 8, 13, STOREY + 0.2))
add(slab("Floor cellar", 6, 13, 13, 19, CELLAR, "stone"))
add(slab("Ceiling cellar", 6, 13, 13, 19, 0, "stone"))
add(reverb_zone("Cellar", (9.5, CELLAR + 1.4, 16), (7, 2.8, 6), "StoneCellar"))
add(wall_z("Cellar south wall", 13, 6, 13, doors=(9,), material_name="stone", height=-CELLAR, base=CELLAR))
add(wall_x("Cellar west wall", 6, 13, 19, material_name="stone", height=-CELLAR, base=CELLAR))
add(wall_x("Cellar east wall", 13, 13, 19, material_name="stone", height=-CELLAR, base=CELLAR))
add(wall_z("Cellar north wall", 19, 6, 13, doors=(9.5,), material_name="stone", height=-CELLAR, base=CELLAR))
cellar_lights = {"id": "cellarLights", "name": "Cellar lights", "components": [
    {"kind": "Animation", "fields": {"clip": "clips/CellarLightsOn.json"}}], "children": [
    {"name": "Bulb 1", "position": [7.5, -0.6, 15.0], "components": [
        {"kind": "Light", "fields": {"color": [1.0, 0.78, 0.5], "intensity": 0, "range": 6, "shadows": True}}]},
    {"name": "Bulb 2", "position": [11.5, -0.6, 17.5], "components": [
        {"kind": "Light", "fields": {"color": [0.9, 0.8, 0.6], "intensity": 0, "range": 5}}]}]}
add(cellar_lights)
add(save_point("save3", 3, (9, CELLAR + 1, 13.9), (1.6, 2, 1.0), on_start=POWER_ON))
add(medkit("Cellar medical kit", (6.5, CELLAR + 0.105, 18.4)))
cellar_rounds = ammo_box((12.4, CELLAR + 0.04, 13.6), 6, 70)
cellar_rounds["name"] = "Cellar rounds"
add(cellar_rounds)
add([crate(f"Cellar crate {i + 1}", p) for i, p in enumerate([(12.2, CELLAR + 0.3, 18.2), (11.5, CELLAR + 0.3, 18.5)])])
# The boards 0.6 m apart, each answering in a slab 0.46 m high that reaches 1.8 m into the
# cellar: slabs tilted 4 degrees with their boards still clear of each other.
add([plank(f"Plank {i + 1}", (9.5, CELLAR + h, 19.0), 4 - 4 * i, slab=((1.55, 0.46, 1.8), (0, 0, -0.9)))
     for i, h in enumerate([0.45, 1.05, 1.65])])
add(slab("Floor back room", 7, 12, 19, 23, CELLAR, "stone"))
add(slab("Ceiling back room", 7, 12, 19, 23, 0, "stone"))
add(wall_x("Back room west wall", 7, 19, 23, material_name="stone", height=-CELLAR, base=CELLAR))
add(wall_x("Back room east wall", 12, 19, 23, material_name="stone", height=-CELLAR, base=CELLAR))
add(wall_z("Back room north wall", 23, 7, 12, material_name="stone", height=-CELLAR, base=CELLAR))
add(light("Back room candle", (7.4, CELLAR + 1.0, 22.6), (1.0, 0.45, 0.2), 0.7, 3.5))
add(usable("cabinet", "Back room cabinet", (9.5, CELLAR, 22.67), 0,
           child_overrides={"Hinge": {"CabinetScript": {"itemInCabinet": "gate_key"}}}))
add(hooked(key("Gate key", GATE_KEY, (9.5, CELLAR + 0.45, 22.45), in_furniture=True),
           ("spawner", "EnemySpawnerScript", "SetEnemyBornPeriod", 15)))
add(bat((11.4, CELLAR + 0.04, 21.0), 20))
add(note("Edmund's last page", (7.6, CELLAR + 0.02, 20.2), -60, "edmundPage",
         "It followed me down. I have boarded myself in with it on the other side.\n\nThe gate key is in the "
         "cabinet. Whoever reads this: take it, go up, out through the kitchen's back door, and do not look back at "
         "the nursery window."))

# ---- the garden (behind the kitchen, walled): graves, rain, and the locked gate ----
add(slab("Garden ground", -10, 6.8, 8, 20, 0, "soot"))
add(slab("Lane", -2, 2, 20, 26, 0, "stone"))
add(reverb_zone("Garden", (-1.6, 2, 14), (16.8, 4, 12), "OutdoorsNight"))
add(ambience("Rain in the garden", "ambience_rain", (-2, 2.5, 14), 0.6, spatial_blend=0.7, max_distance=18))
add(wall_x("Garden west wall", -10, 8, 20, material_name="stone", height=2.6))
add(wall_x("Garden east wall", 6.8, 8, 20, material_name="stone", height=2.6))
add(wall_z("Garden north wall", 20, -10, 6.8, doors=(0,), material_name="stone", height=2.6))
add(wall_x("Lane west wall", -2, 20, 26, material_name="stone", height=2.6))
add(wall_x("Lane east wall", 2, 20, 26, material_name="stone", height=2.6))
add(wall_z("Lane end", 26, -2, 2, material_name="stone", height=2.6))
add(usable("door_double", "Garden gate", (0, 0, 20), 0, child_overrides={
    side: {"DoorScript": {"isLocked": True, "giveLockMessage": True, "KeyID_ToOpen": GATE_KEY},
           "ItemScript": {"Name": "Garden gate"}} for side in ("LeafLeft", "LeafRight")}))
add([block(f"Gravestone {i + 1}", p, (0.7, h, 0.15), "stone", rotation=r) for i, (p, h, r) in enumerate([
    ((-7, 0.5, 14), 1.0, (4, 10, -6)), ((-5.5, 0.4, 15.5), 0.8, (-6, -8, 3)), ((-8, 0.55, 17), 1.1, (0, 20, 8))])])
add(light("Gate lantern", (1.3, 2.3, 19.6), (1.0, 0.6, 0.3), 1.6, 7, shadows=True))
add(light("Back door light", (3.5, 2.7, 8.5), (0.7, 0.75, 0.95), 0.8, 5))
add(way_out((0, 1, 23), (3.6, 2, 2)))

# ---- demons: the house wakes when the torch is taken, and not before a minute has passed
# since the level started; one at a time at first, two once the fuses are mended, and
# quicker once the gate key is taken ----
spawner_objects = demon_spawner({"Hall": (0, 0, 1.5), "Parlour": (-6, 0, -4.5), "Study": (5, 0, -5),
                                 "Kitchen": (6.5, 0, 6.2), "Stairs": (-4.5, 0, 5), "Garden": (-3, 0, 14),
                                 "Cellar": (7.5, CELLAR, 15.5)}, every=40, at_most=1)
spawner = spawner_objects[-1]
spawner["id"] = "spawner"
spawner["components"][0]["fields"].update({"canSpawn": False, "FirstDemonAfter": 30})
add(spawner_objects)
flash = next(o for o in level.objects if o.get("name") == "Flashlight")
hooked(flash, ("spawner", "EnemySpawnerScript", "StartSpawning"), ("parlourDoor", "DoorScript", "UnlockAndOpen"))

level.write(sys.argv[1], "house")

#!/usr/bin/env python3
"""Writes levels/sandbox.json into the content folder named on the command line (the build
runs it): the sandbox house, one floor of the Harrows' house, 20 x 16 m.

A corridor runs south to north down the middle, two rooms either side of it: the parlour
(south west) and the nursery (north west), the kitchen (south east) with the pantry behind
its east wall, and the stair hall (north east) up to the landing. The player starts at the
corridor's south end; the way out is the cellar door in the kitchen. The rooms follow in
the order the player walks them, each with its walls, light, furniture and what lies there.
Floors, ceilings and outer walls are cut per room, so each piece is lit by its own room's
lamps and each room has its own surfaces (damp wallpaper west, cracked plaster in the
kitchen, bare stone in the stair hall). Static furniture keeps clear of the doorways, the
route up the stairs and the demons' patrol points.
"""
import sys

from kit.atmosphere import figure, scare, sliding_chair, storm
from kit.furniture import crate, furniture, model, note, open_door, shape, usable
from kit.hud import hud, screens
from kit.items import ammo_box, bat, flashlight, glinting, hum, key, ladder, ladder_place, medkit, pistol, plank, repair, \
    with_reach
from kit.level import Level, sound
from kit.lights import candle, failing_bulb, flickering_lamp, hanging_lamp, light, night_light, wall_lamp
from kit.managers import (air, ambience, demon_spawner, game_manager, loose_boards, music, reverb_zone, save_point,
                          sound_board, way_out)
from kit.player import inventory, player_rig, weapons
from kit.shell import CEILING, THICK, WALL_HEIGHT, block, door_frame, floor_and_ceiling, wall_x, wall_z, window

# The pantry behind the kitchen's east wall: its door's place along the wall, and how far
# east it reaches, deep enough that its chest and its page each stand out of the other's
# reach and out of the open door's volume (1.1 m into the room).
PANTRY_Z = -3.8
PANTRY_EAST = 14.0
PANTRY_X = (10 + PANTRY_EAST) / 2

level = Level()
add = level.add

# ---- the house ----
add(air(ambient=(0.09, 0.09, 0.12), fog_colour="#07070b", fog_density=0.05, exposure=1.4))
add(ambience("House settling", "ambience_settling", (0, 2.8, 2), 0.8, spatial_blend=0.6, max_distance=20))

# ---- the player, the screens over the game, the rules ----
add(player_rig(start=(0, 0, -7)), inventory(), weapons())
add(hud())
add(screens(1800, time_up=("The night is over", "You did not find the way out in time."),
            win=("You escaped", "The cellar door closes behind you. The house will wait.")))
add(game_manager(save_points=["save1", "save2"]))
add(sound_board())
add(music())

# ---- the corridor: the start, the flashlight a few steps ahead, the first save point ----
add(floor_and_ceiling("corridor", 0, 0, 3, 16))
add(reverb_zone("Corridor", (0, CEILING / 2, 0), (3, CEILING, 16), "WoodenHall"))
add(loose_boards("Corridor", (0, 0, 0), (3, 0.6, 16)))
add(wall_z("South wall corridor", -8, -1.5, 1.5, material_name="wallpaper"))
add(wall_z("North wall corridor", 8, -1.5, 1.5, material_name="wallpaper"))
add(wall_x("Corridor west", -1.5, -8, 8, doors=(-4, 4), material_name="wallpaper"))
add(wall_x("Corridor east", 1.5, -8, 8, doors=(-4, 4), material_name="wallpaper"))
# Its four doorways: the parlour's double door and the stair hall's door, with frames in
# the other two. Doors within 4 m of each other open together (a double door's leaves find
# each other that way), so only one doorway on each side has a door; both are authored open
# so the walks through them stay clear. The stair hall's stands in a doorway narrowed by two
# posts, open into the corridor, hinged on its south side so the leaf lies clear of the
# walk up the stairs.
add(open_door("door_double", "Parlour door", (-1.5, 0, -4), -90, {"LeafLeft/Leaf": -100, "LeafRight/Leaf": 100}))
add(open_door("door_single", "Stair hall door", (1.5, 0, 4), -90, {"Leaf": -100}))
add([block(f"Stair hall door post {side}", (1.5, 1.25, 4 + dz), (THICK, 2.5, 0.26), "wallpaper")
     for side, dz in (("south", -0.67), ("north", 0.67))])
add(block("Stair hall door head", (1.5, 2.375, 4), (THICK, 0.25, 1.6), "wallpaper"))
add(door_frame("Doorway east south", (1.5, 0, -4), -90))
add(door_frame("Doorway west north", (-1.5, 0, 4), 90))
add(hanging_lamp("Corridor bulb", (0, 2.35, -3), (1.0, 0.7, 0.45), 1.6, 7, CEILING, shadows=False))
add(hanging_lamp("Corridor far bulb", (0, 2.35, 5), (1.0, 0.6, 0.4), 0.9, 5, CEILING, shadows=False))
add(furniture("chair", "Corridor chair", (1.12, 0, -7.3), 90))
add(note("Letter on the corridor chair", (1.12, 0.47, -7.3), 20, "note1",
         "To whoever has the keys after us,\n\nThis was the Harrow house. Edmund, Agnes and little Lily. "
         "We came for the quiet and the cheap rent. Nobody told us why the last family left in the night.\n\n"
         "If you hear scratching under the kitchen floor, do not go down. Leave by daylight, or not at all.\n\n"
         "- E. H."))
add(with_reach(flashlight((0.55, 0.03, -5.4)), 0.9))  # clear of the parlour door
add(save_point("save1", 1, (0, 1, 0), (2.8, 2, 1)))

# ---- the parlour (south west): through its open double door; shove the crates, knock the
# boards off the closet for the brass key, read the diary, take the bat ----
add(floor_and_ceiling("parlour", -5.75, -4, 8.5, 8))
add(reverb_zone("Parlour", (-5.75, CEILING / 2, -4), (8.5, CEILING, 8), "CarpetedRoom"))
add(wall_x("West wall south", -10, -8, 0, material_name="wallpaper"))
add(wall_z("South wall west", -8, -10, -1.5, material_name="wallpaper"))
add(wall_z("Parlour wall", 0, -10, -1.5, material_name="wallpaper"))
add(window("Window parlour", (-9.88, 1.7, -4.5), (0.05, 1.3, 1.0)))
add(ambience("Wind at the parlour window", "ambience_wind", (-9.7, 1.8, -4), 0.45))
add(ambience("Parlour clock", "ambience_clock", (-9.5, 1.6, -7.5), 0.7, max_distance=10))
add(hanging_lamp("Parlour lamp", (-5.5, 2.35, -4.5), (1.0, 0.78, 0.5), 2.6, 8, CEILING))
add(wall_lamp("Parlour wall lamp", (-9.9, 1.9, -2.2), -90, 0.9))
add([crate(f"Crate {i + 1}", (x, 0.3, z)) for i, (x, z) in enumerate([(-6, -5), (-5.2, -5.3), (-6.4, -3.8),
                                                                      (-4.5, -2.5)])])
# Candles on the mantel, guttering when horror comes near.
add(block("Mantel", (-9.75, 1.15, -5.35), (0.3, 0.1, 1.6), "stone"))
add([candle(f"Candle {i + 1}", (-9.7, 1.32, z)) for i, z in enumerate((-5.8, -4.9))])
# A closet in the north west corner, boarded up: two planks to knock down before the brass
# key inside can be reached.
add(block("Closet side", (-8.45, 1.25, -0.7), (0.15, 2.5, 1.4), "wallpaper"))
add(block("Closet lintel", (-9.2, 2.75, -1.33), (1.4, 0.5, 0.12), "wallpaper"))
add(with_reach(key("Brass key", 1, (-9.3, 0.05, -0.5)), 0.8))
# Each board answers in a slab of its own in front of the closet, the one looked at knocked.
add([plank(f"Plank {i + 1}", (-9.2, h, -1.4), 7 - 14 * i, slab=((1.55, 0.5, 1.6), (0, 0, -0.8)))
     for i, h in enumerate([0.75, 1.5])])
add(furniture("wardrobe", "Parlour wardrobe", (-8.2, 0, -7.58), 180))
add(usable("bed_hide", "Parlour daybed", (-6.3, 0, -7.25), 90))
add(furniture("table", "Parlour table", (-3.8, 0, -0.85)))
add(furniture("chair", "Parlour chair 1", (-3.5, 0, -1.65), 170))
add(furniture("chair", "Parlour chair 2", (-4.75, 0, -0.9), -85))
add(note("Diary on the parlour table", (-3.8, 0.77, -0.85), 75, "note2",
         "Agnes's diary, 12 November.\n\nLily has stopped crying at night. She says the tall man in the nursery "
         "hums to her. Edmund says it is the pipes.\n\nI have locked the pantry, where he keeps the cellar things. "
         "The pantry key is in the kitchen cabinet, under the plates, so the child cannot reach it."))
add(glinting("Letter on the parlour floor", (-3.2, 0.01, -6.8), (0.22, 0.01, 0.3)))
add(with_reach(bat((-2.1, 0.04, -1.3), 20), 0.9))  # clear of the diary on the table
add(ammo_box((-3.2, 0.04, -7.2), 7, 25))

# ---- the kitchen (south east): the pistol, the fuse box to repair, the pantry key in the
# cabinet, boxes to carry, and in its far corner the cellar door, the way out ----
add(floor_and_ceiling("kitchen", 5.75, -4, 8.5, 8))
add(reverb_zone("Kitchen", (5.75, CEILING / 2, -4), (8.5, CEILING, 8), "TiledKitchen"))
add(wall_z("South wall east", -8, 1.5, 10))
add(wall_z("Kitchen wall", 0, 1.5, 10))
add(window("Window kitchen", (6.5, 1.7, -7.88), (1.0, 1.3, 0.05)))
add(hanging_lamp("Kitchen lamp", (5.5, 2.35, -4.0), (1.0, 0.86, 0.68), 2.5, 7, CEILING))
add(failing_bulb("Kitchen failing bulb", (7.5, 2.35, -6.5), (0.8, 0.9, 1.0), 1.2, 5, CEILING))
add(block("Kitchen table", (3.4, 0.4, -7.2), (1.4, 0.8, 0.9), "crate"))
add(glinting("Tin box on the kitchen table", (3.2, 0.875, -7.3), (0.25, 0.15, 0.18)))
add(furniture("chair", "Kitchen chair", (3.3, 0, -6.35)))
add(medkit("Medical kit", (7.5, 0.105, -7.2)))
add(pistol((4.2, 0.03, -6.6), -35))
# Repaired by holding the button for three seconds: the generator behind the wall hums.
add(with_reach(repair("Fuse box", (9.75, 1.5, -1.5), 3, on_done=[("generator", "AudioSource", "Play")]), 1.0))
add(hum("generator", "Generator hum", (9.5, 1, -2), "ambient_hum", 0.6))
# The east wall, cut by the pantry's locked door (key 3).
add(wall_x("East wall south", 10, -8, PANTRY_Z - 0.5))
add(wall_x("East wall south pantry", 10, PANTRY_Z + 0.5, 0))
add(block("Pantry door head", (10, 3.6, PANTRY_Z), (THICK, 2.8, 1.0)))
add(usable("door_single", "Pantry door", (10, 0, PANTRY_Z), 90,
           overrides={"DoorScript": {"isLocked": True, "giveLockMessage": True, "KeyID_ToOpen": 3}}))
add(usable("cabinet", "Kitchen cabinet 1", (4.2, 0, -0.33),
           child_overrides={"Hinge": {"CabinetScript": {"itemInCabinet": "pantry_key"}}}))
add(key("Pantry key", 3, (4.2, 0.12, -0.4), in_furniture=True))
add(furniture("cabinet", "Kitchen cabinet 2", (5.05, 0, -0.33)))
# The boxes stand apart, each out of the other's reach and the fuse box's.
add(usable("box", "Kitchen box 1", (8.6, 0, -0.45), 8))
add(usable("box", "Kitchen box 2", (6.7, 0, -0.5), -14))
add(block("Cellar door", (9.85, 1.1, -6.6), (0.12, 2.2, 1.2), "crate"))
add(block("Cellar door frame top", (9.85, 2.3, -6.6), (0.2, 0.2, 1.5), "stone"))
add(light("Cellar glow", (9.3, 2.4, -6.6), (0.45, 0.85, 0.55), 1.1, 3.5))
add(way_out((9.2, 1, -6.6), (1.0, 2, 1.2)))

# ---- the pantry, through the kitchen's locked door (key 3): the small key in the
# padlocked chest, and Edmund's page ----
add(floor_and_ceiling("pantry", PANTRY_X, PANTRY_Z, PANTRY_EAST - 10, 2.6))
add(block("Pantry wall east", (PANTRY_EAST, 1.5, PANTRY_Z), (THICK, 3.0, 2.6), "stone"))
add(block("Pantry wall south", (PANTRY_X, 1.5, PANTRY_Z - 1.2), (PANTRY_EAST - 10, 3.0, THICK), "stone"))
add(block("Pantry wall north", (PANTRY_X, 1.5, PANTRY_Z + 1.2), (PANTRY_EAST - 10, 3.0, THICK), "stone"))
add(light("Pantry candle", (11.6, 1.2, PANTRY_Z + 0.6), (1.0, 0.55, 0.3), 0.8, 3))
add(usable("chest_padlock", "Pantry chest", (13.3, 0, PANTRY_Z - 0.5), 90, id_="pantryChest",
           overrides={"ChestScript": {"itemInChest": "small_key"}}))
add(key("Small key", 4, (13.3, 0.2, PANTRY_Z - 0.5), in_furniture=True))
add(with_reach(note("Page in the pantry", (12.0, 0.02, PANTRY_Z + 0.85), -40, "note3",
         "Edmund's hand:\n\nIt came up through the cellar on the night Lily went quiet. It does not like the light. "
         "It does not look under beds, or into chests. Hide, and hold your breath.\n\n"
         "Agnes's letter is in the nursery drawer, the top one. The small key is in the chest: the lock only gives "
         "when the needle passes the notch."), 0.6))  # clear of the door and the chest

# ---- the nursery (north west): the figure in the far corner is the source of horror, so
# the player's breath and the rattle of loose things swell on the way in, and its toys,
# frames and bottles shake; books fall and jars burst. The iron key, the ladder, and in
# the top drawer (key 4) Agnes's last letter ----
add(floor_and_ceiling("north west room", -5.75, 4, 8.5, 8))
add(reverb_zone("North west room", (-5.75, CEILING / 2, 4), (8.5, CEILING, 8), "CarpetedRoom"))
add(loose_boards("Nursery", (-5.75, 0, 4), (8.5, 0.6, 8)))
add(wall_x("West wall north", -10, 0, 8, material_name="wallpaper"))
add(wall_z("North wall west", 8, -10, -1.5, material_name="wallpaper"))
add(window("Window nursery", (-9.88, 1.7, 4.5), (0.05, 1.3, 1.0)))
add(ambience("Wind at the nursery window", "ambience_wind", (-9.7, 1.8, 4), 0.6))
add(flickering_lamp("North west lamp", (-6, 2.35, 4.5), (0.95, 0.75, 0.55), 2.0, 7, CEILING))
add(figure((-8.6, 0, 7.0), 125))
add(night_light("Nursery night light", (-8.0, 0.4, 6.2), (0.9, 0.35, 0.25), 0.9, 5))
add(model("Cot", (-6.2, 0, 6.9), "bed", (1.1, 0.8, 1.5), rotation=(0, 90, 0), shakable=True))
add(model("Nursery chair", (-7.1, 0, 4.9), "chair", (0.45, 0.95, 0.45), rotation=(0, 200, 0), shakable=True))
add(shape("Toy box", (-3.2, 0.3, 1.0), (0.8, 0.6, 0.5), "crate", shakable=True))
add(shape("Frame 1", (-9.86, 1.9, 2.4), (0.04, 0.5, 0.4), "brass", shakable=True))
add(shape("Frame 2", (-5.5, 1.8, 7.86), (0.6, 0.45, 0.04), "brass", shakable=True))
add([shape(f"Bottle {i + 1}", (-2.2, 1.0, 7.5 - 0.25 * i), (0.08, 0.24, 0.08), "window_glass", shakable=True)
     for i in range(4)])
add(shape("Bottle shelf", (-2.2, 0.85, 7.1), (0.3, 0.06, 1.2), "dark_wood"))
add(key("Iron key", 2, (-8.8, 0.05, 7.2)))
add(medkit("Medical kit", (-2.5, 0.105, 6.8)))
add(ladder((-5, 0.035, 3.5), rotation=(90, 30, 0)))
add(ammo_box((-8.6, 0.04, 1.4), 14, -40))
add(furniture("chest", "Bedroom chest", (-9.62, 0, 2.6), 90))
# The drawers' volumes are nested: the top drawer answers up close, the middle one from a
# step back, the empty bottom one not at all; the rocking horse stands out of the way by the
# wall beside them.
add(usable("drawers", "Bedroom drawers", (-4.6, 0, 7.65), 0, child_overrides={
    "Drawer1": {"DrawerScript": {"isLocked": True, "KeyID_ToOpen": 4, "itemInDrawer": "agnesLetter"},
                "SphereCollider": {"radius": 0.2}},
    "Drawer2": {"DrawerScript": {"itemInDrawer": "drawerKit"}},
    "Drawer3": {"SphereCollider": {"radius": 0.4}}}))
add(medkit("Drawer medical kit", (-4.6, 0.45, 7.45), reach=0.7, id_="drawerKit"))
add(note("Agnes's letter", (-4.6, 0.7, 7.5), 10, "agnesLetter",
         "My last letter. Agnes.\n\nEdmund went down to the cellar with the lamp and did not come up. Lily sleeps in "
         "her cot and will not wake, and the tall man stands in the corner and hums to her.\n\nIf you have found this, "
         "you have come far enough. The way out is the cellar door in the kitchen. Keep the light on, and do not stop "
         "for anything that calls you by name.\n\n- A. H."))
add(shape("Rocking horse", (-3.5, 0.4, 7.55), (0.9, 0.8, 0.3), "dark_wood", shakable=True))
# The top shelf lets go of its books as the player comes in: a narrow shelf, the books
# standing out over its edge, held only until the scare lets them go.
add(shape("Nursery shelf", (-9.82, 2.1, 2.9), (0.16, 0.05, 1.4), "dark_wood"))
books = [shape(f"Book {i + 1}", (-9.6, 2.28, 2.35 + 0.27 * i), (0.24, 0.3, 0.07), "fabric" if i % 2 else "paper",
               extra=[{"kind": "Rigidbody", "fields": {"isKinematic": True, "mass": 0.4}}], id_=f"book{i}")
         for i in range(5)]
add(books)
add(scare("Scare: the books", (-2.6, 1, 4.0), (0.6, 2, 1.6), {
    "type": "ObjectFall", "objectsToAct": [b["id"] for b in books], "Audio_SoundEffect": sound("scare_crash")}))
# Close to the figure, the jars on the table burst apart (not every time).
add(model("Nursery table", (-7.8, 0, 3.2), "table", (1.2, 0.76, 0.7)))
jars = [shape(f"Jar {i + 1}", (-7.8 + dx, 0.87, 3.2 + dz), (0.12, 0.2, 0.12), "window_glass",
              extra=[{"kind": "Rigidbody", "fields": {"isKinematic": True, "mass": 0.3}}], id_=f"jar{i}")
        for i, (dx, dz) in enumerate([(-0.3, -0.15), (0.0, 0.1), (0.25, -0.1), (0.35, 0.18)])]
add(jars)
add(scare("Scare: the jars", (-6.6, 1, 4.6), (1.2, 2, 2.0), {
    "type": "Explosion", "objectsToAct": [j["id"] for j in jars], "Audio_SoundEffect": sound("scare_burst"),
    "hasPlayerShock": True, "Possibility": 2, "Range": 3, "ExplosionPower": 160}))

# ---- the stair hall's doorway: something whispers behind the player ----
add(scare("Scare: the whisper", (2.6, 1, 4.0), (0.6, 2, 1.6), {
    "type": "Animation", "Audio_SoundEffect": sound("whisper_3")}))

# ---- the corridor's far end: a chair slides out across it ----
add(sliding_chair((0.8, 0, 7.2)))
add(scare("Scare: the chair", (0, 1, 6.0), (2.8, 2, 0.6), {
    "type": "Animation", "objectsToAct": ["slidingChair"], "Audio_SoundEffect": sound("scare_scrape"),
    "hasPlayerShock": True}))

# ---- the stair hall (north east), open to 5 m: ten steps up east to the landing and the
# second save point, a ramp back down south; the ladder's place against its south wall ----
add(floor_and_ceiling("stair hall", 5.75, 4, 8.5, 8, ceiling=WALL_HEIGHT))
add(reverb_zone("Stair hall", (5.75, WALL_HEIGHT / 2, 4), (8.5, WALL_HEIGHT, 8), "StairHall"))
add(ambience("Rain on the roof", "ambience_rain", (5.75, 4.8, 4), 0.5, spatial_blend=0.5, max_distance=20))
add(wall_x("East wall north", 10, 0, 8, material_name="stone"))
add(wall_z("North wall east", 8, 1.5, 10, material_name="stone"))
add(window("Window stair hall", (6.5, 3.6, 7.88), (1.0, 1.3, 0.05)))
for i in range(10):
    h = 0.2 * (i + 1)
    add(block(f"Step {i + 1}", (3.0 + 0.45 * i + 0.225, h / 2, 6.5), (0.45, h, 1.6), "stone"))
add(block("Landing", (8.75, 1.9, 6.5), (2.5, 0.2, 3.0), "floorboards"))
add(loose_boards("Landing", (8.75, 2.0, 6.5), (2.5, 0.6, 3.0)))
add(block("Landing post", (9.0, 0.9, 6.5), (0.3, 1.8, 0.3), "stone"))
# From the landing's edge (z = 5, 2 m up) down to the floor at z = 1.2: about 28 degrees.
add(block("Ramp", (9.0, 0.91, 3.15), (1.6, 0.2, 4.3), "stone", rotation=(-27.8, 0, 0)))
# Dim, but every step can be seen.
add(light("Stair spot", (4.0, 4.6, 4.5), (0.9, 0.8, 0.7), 3.0, 9, kind="Spot", rotation=(60, 90, 0), spot=55,
          shadows=True))
add(flickering_lamp("Stair hall lamp", (6.5, 2.7, 2.0), (0.9, 0.7, 0.5), 1.6, 6, WALL_HEIGHT))
add(wall_lamp("Stair wall lamp", (4.6, 3.1, 7.9), 0, 1.8))
add(wall_lamp("Landing wall lamp", (9.9, 3.7, 6.3), 90, 1.6))
add(wall_lamp("Ramp wall lamp", (7.4, 2.3, 0.1), 180, 1.4))
add(save_point("save2", 2, (8.75, 3, 6.5), (2, 2, 2)))
add(usable("chest_hide", "Landing chest", (9.63, 2.0, 7.5), 90))
add(pistol((7.4, 2.03, 6.9), 120))
# Its volume is moved off the south wall, through which it reached into the kitchen.
add(with_reach(ladder_place((5, 1.3, 0.4), -12), 1.3, centre=(0, 0, 0.9)))
add(furniture("box", "Stair hall box", (3.6, 0, 0.45), 20))
add(furniture("ladder", "Stair hall ladder", (6.3, 0, 0.68), 0, rotation=[-12, 0, 0]))

# ---- demons: from twelve seconds in, two at most, patrolling the four marker points.
# Tests switch the spawner off where they walk a route of their own ----
add(demon_spawner({"NW": (-6, 0, 5), "Kitchen": (6, 0, -5), "Stairs": (4.5, 0, 2.5), "North": (0, 0, 6.5)}))

# ---- the storm outside: lightning flashes through the rooms' windows ----
add(storm())

level.write(sys.argv[1], "sandbox")

"""The house's shell: blocks of one material, walls cut by doorways, floor and ceiling slabs,
windows and open door frames. Each builder returns root objects for `Level.add`."""
from .level import material, template_objects

WALL_HEIGHT = 5.0  # one height serves a room with a ceiling at 3 m and a hall open to 5 m
CEILING = 3.0
THICK = 0.2
DOOR = 1.6  # doorway width: room for the 0.8 m capsule without scraping
# Doorways are 2.5 m high: the 2 m capsule lifts by its step offset when it meets a ledge.
DOOR_TOP = 2.5


def block(name, centre, size, material_name="plaster", layer=None, rotation=None):
    o = {"template": "prefabs/block.json", "name": name, "position": list(centre), "scale": list(size),
         "overrides": {"MeshRenderer": {"materials": [material(material_name)]}}}
    if layer:
        o["layer"] = layer
    if rotation:
        o["rotation"] = list(rotation)
    return o


def _wall(name, length_axis, at, a0, a1, doors, material_name, height, base):
    """Blocks of a wall along `length_axis` ("x" or "z"), standing on `base`, cut by doorways
    centred at `doors`."""
    def piece(label, middle, y, length, tall):
        centre = (middle, y, at) if length_axis == "x" else (at, y, middle)
        size = (length, tall, THICK) if length_axis == "x" else (THICK, tall, length)
        return block(label, centre, size, material_name)

    blocks, start = [], a0
    for i, d in enumerate(sorted(doors) + [None]):
        end = a1 if d is None else d - DOOR / 2
        if end - start > 0.01:
            blocks.append(piece(f"{name} {i}", (start + end) / 2, base + height / 2, end - start, height))
        if d is not None:
            blocks.append(piece(f"{name} lintel {i}", d, base + (DOOR_TOP + height) / 2, DOOR, height - DOOR_TOP))
            start = d + DOOR / 2
    return blocks


def wall_x(name, x, z0, z1, doors=(), material_name="plaster", height=WALL_HEIGHT, base=0):
    """A wall along z at x, from z0 to z1."""
    return _wall(name, "z", x, z0, z1, doors, material_name, height, base)


def wall_z(name, z, x0, x1, doors=(), material_name="plaster", height=WALL_HEIGHT, base=0):
    """A wall along x at z, from x0 to x1."""
    return _wall(name, "x", z, x0, x1, doors, material_name, height, base)


def floor_and_ceiling(room, centre_x, centre_z, width, depth, ceiling=CEILING, floor="floorboards", base=0,
                      ceiling_material="ceiling"):
    """The floor slab under a room standing on `base` and the slab over it, `ceiling` higher."""
    return [block(f"Floor {room}", (centre_x, base - 0.1, centre_z), (width, 0.2, depth), floor),
            block(f"Ceiling {room}", (centre_x, base + ceiling + 0.1, centre_z), (width, 0.2, depth),
                  ceiling_material)]


def window(name, centre, size):
    """A pane of glass in an outer wall, crossed by a bar and a post; lightning shows through."""
    w, h, d = size
    in_wall_along_z = w < d
    bar = (0.07, 0.06, d + 0.04) if in_wall_along_z else (w + 0.04, 0.06, 0.07)
    post = (0.07, h + 0.04, 0.06) if in_wall_along_z else (0.06, h + 0.04, 0.07)
    return [block(name, centre, size, "window_glass"), block(f"{name} bar", centre, bar, "dark_wood"),
            block(f"{name} post", centre, post, "dark_wood")]


def door_frame(name, position, yaw):
    """A doorway's frame with its leaves standing wide open, back toward the wall beside the
    opening: the double door prop's own objects, with the leaves turned."""
    door = template_objects("prefabs/props/door_double.json")[0]
    door.update({"name": name, "position": list(position), "rotation": [0, yaw, 0]})
    for leaf in door["children"]:
        leaf["rotation"] = [0, 115 if leaf["name"] == "LeafLeft" else -110, 0]
    return door

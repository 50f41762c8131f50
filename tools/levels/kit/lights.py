"""Light for a dark house: bare lights, lamps hanging on cords, bulbs that flicker, wall
lamps, candles. Each builder returns root objects for `Level.add`."""
from .furniture import furniture
from .level import material

LAMP_DROP = 0.6  # from a hanging lamp's origin (on its cord) down to its bulb


def light(name, position, color, intensity, range_, kind="Point", rotation=None, spot=60, shadows=False):
    o = {"name": name, "position": list(position),
         "components": [{"kind": "Light", "fields": {"type": kind, "color": list(color), "intensity": intensity,
                                                     "range": range_, "spotAngle": spot, "shadows": shadows}}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def cord(name, x, top, bottom, z):
    return {"name": name, "position": [x, (top + bottom) / 2, z], "scale": [0.008, (top - bottom) / 2, 0.008],
            "components": [{"kind": "MeshFilter", "fields": {"primitive": "Cylinder"}},
                           {"kind": "MeshRenderer", "fields": {"materials": [material("cord")],
                                                               "castShadows": False}}]}


def _shade_on_cord(shade_name, bulb, ceiling, id_=None):
    """The hanging lamp model above a bulb, and the cord up to the ceiling if it shows."""
    x, y, z = bulb
    origin = y + LAMP_DROP
    shade = {"name": shade_name, "position": [x, origin, z], "components": [
        {"kind": "MeshFilter", "fields": {"mesh": "models/lamp_hanging.gltf"}},
        {"kind": "MeshRenderer", "fields": {"castShadows": False}}]}
    if id_:
        shade = {"id": id_, **shade}
    return [shade] + ([cord(f"{shade_name} cord", x, ceiling, origin, z)] if ceiling - origin > 0.02 else [])


def hanging_lamp(name, bulb, color, intensity, range_, ceiling, shadows=True):
    """A lamp on a cord from the ceiling, its light at `bulb` (cube shadows at High)."""
    shade, *rest = _shade_on_cord(f"{name} shade", bulb, ceiling)
    return [shade, light(name, bulb, color, intensity, range_, shadows=shadows), *rest]


def flickering_lamp(name, bulb, color, intensity, range_, ceiling):
    """A hanging lamp whose bulb drops out in bursts."""
    key = name.lower().replace(" ", "_")
    shade, *rest = _shade_on_cord(f"{name} shade", bulb, ceiling, id_=f"{key}_shade")
    bulb_light = {"id": key, "name": name, "position": list(bulb), "components": [
        {"kind": "Light", "fields": {"type": "Point", "color": list(color), "intensity": intensity, "range": range_}},
        {"kind": "LightFlicker", "fields": {"light": key, "meshRenderer": f"{key}_shade"}}]}
    return [shade, bulb_light, *rest]


def failing_bulb(name, bulb, color, intensity, range_, ceiling):
    """A bare bulb on its cord, past saving: it flickers all the time."""
    x, y, z = bulb
    return [{"name": name, "position": list(bulb), "components": [
        {"kind": "Light", "fields": {"color": list(color), "intensity": intensity, "range": range_}},
        {"kind": "FlickableObject", "fields": {"FlickIt": True}}]},
        {"name": f"{name} glass", "position": [x, y + 0.07, z], "scale": [0.07, 0.09, 0.07], "components": [
            {"kind": "MeshFilter", "fields": {"primitive": "Sphere"}},
            {"kind": "MeshRenderer", "fields": {"materials": [material("bulb_cold")], "castShadows": False}}]},
        cord(f"{name} cord", x, ceiling, y + 0.11, z)]


def wall_lamp(name, position, yaw, intensity):
    return furniture("lamp_wall", name, position, yaw, childOverrides={"Light": {"Light": {"intensity": intensity}}})


def candle(name, position):
    """A candle whose small flame gutters when horror comes near."""
    x, y, z = position
    return [{"name": name, "position": [x, y, z], "scale": [0.05, 0.12, 0.05],
             "components": [{"kind": "MeshFilter", "fields": {"primitive": "Cylinder"}},
                            {"kind": "MeshRenderer", "fields": {"materials": [material("lampshade")]}}]},
            {"name": f"{name} flame", "position": [x, y + 0.18, z], "rotation": [-90, 0, 0], "components": [
                {"kind": "Light", "fields": {"color": [1, 0.6, 0.3], "intensity": 0.7, "range": 3}},
                {"kind": "ParticleSystem", "fields": {"rateOverTime": 14, "startLifetime": 0.35, "startSpeed": 0.15,
                                                      "startSize": 0.05, "endSize": 0.01, "shapeAngle": 8,
                                                      "startColor": [1, 0.7, 0.3, 0.9], "endColor": [1, 0.2, 0, 0]}},
                {"kind": "FlickableObject"}]}]


def night_light(name, position, color, intensity, range_):
    """A low light that gutters when dread reaches the player; its small trigger sphere is
    how the horror detector finds it."""
    return {"name": name, "position": list(position), "components": [
        {"kind": "Light", "fields": {"color": list(color), "intensity": intensity, "range": range_}},
        {"kind": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.15}},
        {"kind": "FlickableObject"}]}

"""Dread: the storm, the figure that is the source of horror, and the scares that wait in a
volume for the player. Each builder returns root objects for `Level.add`."""
from .level import material, sound


def storm(rotation=(35, 60, 0)):
    """Lightning that flashes through the windows while thunder rolls."""
    return {"id": "lightning", "name": "Lightning", "rotation": list(rotation), "components": [
        {"kind": "Light", "enabled": False, "fields": {"type": "Directional", "color": [0.7, 0.78, 1.0],
                                                       "intensity": 1.8}},
        {"kind": "AudioSource", "fields": {"playOnAwake": False, "volume": 1, "group": "Ambience"}},
        {"kind": "ThunderManager", "fields": {
            "audioSource": "lightning", "anonymousWaitTime": 0.04, "maxWaitTime": 0.16,
            "thunderSounds": [sound("thunder"), sound("thunder_near"), sound("thunder_far")],
            "rollSound": sound("thunder_roll")}}]}


def figure(position, yaw):
    """A tall, sooty figure with glowing eyes: the closer the player comes, the harder they
    breathe and the more the shakable things around rattle."""
    def part(name, primitive, position_, scale, material_name, rotation=None):
        o = {"name": name, "position": list(position_)}
        if rotation:
            o["rotation"] = list(rotation)
        o.update({"scale": list(scale), "components": [
            {"kind": "MeshFilter", "fields": {"primitive": primitive}},
            {"kind": "MeshRenderer", "fields": {"materials": [material(material_name)]}}]})
        return o

    return {"name": "The figure", "position": list(position), "rotation": [0, yaw, 0],
            "components": [{"kind": "HorrorItem"}], "children": [
                part("Body", "Cube", (0, 0.95, 0), (0.42, 1.9, 0.22), "soot"),
                part("Head", "Sphere", (0.05, 2.02, 0.04), (0.26, 0.3, 0.24), "soot", rotation=(0, 0, 14)),
                *[part(f"Eye {side}", "Sphere", (0.05 + 0.055 * side, 2.06, 0.165), (0.05, 0.028, 0.02),
                       "glowing_eyes") for side in (-1, 1)]]}


def scare(name, centre, size, fields):
    """A volume whose EntranceScript acts on its objects when the player walks in."""
    return {"name": name, "position": list(centre), "components": [
        {"kind": "BoxCollider", "fields": {"isTrigger": True, "size": list(size)}},
        {"kind": "EntranceScript", "fields": fields}]}


def sliding_chair(spot, id_="slidingChair"):
    """A chair that slides out across the way when its scare plays the chair clip."""
    return {"name": "Chair spot", "position": list(spot), "children": [
        {"id": id_, "name": "Sliding chair", "components": [
            {"kind": "Animation", "fields": {"clips": ["clips/MoveObject_Chair.json"]}}], "children": [
            {"name": "Chair", "components": [{"kind": "MeshFilter", "fields": {"mesh": "models/chair.gltf"}},
                                             {"kind": "MeshRenderer"}]}]}]}

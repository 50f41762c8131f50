"""Dread: the storm, the figure that is the source of horror, and the scares that wait in a
volume for the player. Each builder returns root objects for `Level.add`."""
from .level import sound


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
    """A tall man in a long coat, his head hung to one side under a crooked hat, his arms too
    long and his eyes glowing (models/figure.gltf): the closer the player comes, the harder
    they breathe and the more the shakable things around rattle."""
    return {"name": "The figure", "position": list(position), "rotation": [0, yaw, 0],
            "components": [{"kind": "HorrorItem"}], "children": [
                # The model faces -Z, as props do; the figure's yaw is the way its face looks.
                {"name": "Body", "rotation": [0, 180, 0], "components": [
                    {"kind": "MeshFilter", "fields": {"mesh": "models/figure.gltf"}}, {"kind": "MeshRenderer"}]}]}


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

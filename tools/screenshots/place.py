#!/usr/bin/env python3
"""Writes a copy of a level with its player put somewhere else, for a picture from there:

    place.py LEVEL OUT X Y Z YAW PITCH [--hold HAND] [--still]

X Y Z are the player's feet, YAW and PITCH the view in degrees (pitch down is positive).
--hold shows that hand object (Hand_Baseball, Hand_Pistol, Hand_FlashLight, Hand_Key) in
place of the empty one; --still stops the lamps' flicker and the storm, so that pictures
taken one after another compare."""
import argparse
import json

EYE = 1.65
HANDS = ("Hand_Empty", "Hand_FlashLight", "Hand_Pistol", "Hand_Baseball", "Hand_Key")
RESTLESS = ("FlickableObject", "LightFlicker", "ThunderManager")


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def main():
    a = argparse.ArgumentParser()
    a.add_argument("level")
    a.add_argument("out")
    a.add_argument("place", nargs=5, type=float)
    a.add_argument("--hold")
    a.add_argument("--still", action="store_true")
    args = a.parse_args()
    x, y, z, yaw, pitch = args.place
    with open(args.level) as f:
        level = json.load(f)
    by_id = {o.get("id"): o for o in level["objects"]}
    by_id["player"].update(position=[x, y, z], rotation=[0, yaw, 0])
    by_id["camera"].update(position=[x, y + EYE, z], rotation=[pitch, yaw, 0])
    by_id["hands"]["position"] = [x, y + EYE - 0.19, z]
    for o in walk(level["objects"]):
        if args.hold and o.get("name") in HANDS:
            o["active"] = o["name"] == args.hold
        if args.still and "components" in o:
            o["components"] = [c for c in o["components"] if c["kind"] not in RESTLESS]
    with open(args.out, "w") as f:
        json.dump(level, f)


main()

#!/usr/bin/env python3
"""Writes the demon into the content folder named on the command line (the build runs it):
its template (prefabs/demon.json), the clips of its two bodies (clips/demon_*.json) and their
animator controllers (controllers/).

The demon is a gaunt, long-limbed creature of rigid parts: a hunched torso, a horned skull
with glowing eyes and a glowing maw, arms ending in three claws, digitigrade legs. One rig
serves both bodies: the walking clips hold it upright and hunched, the crawling clips lay
it on all fours. Poses are joint rotations (Euler degrees, relative to the parent); a clip
is a list of timed poses laid over its body's resting pose.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(sys.argv[1])
SKIN, HORN, EYES, MAW = (f"materials/demon_{m}.material.json" for m in ("skin", "horn", "eyes", "maw"))


# ---- the body ---------------------------------------------------------------------------
def part(name, primitive, position, scale, material=SKIN, rotation=None):
    o = {"name": name, "position": list(position), "scale": list(scale),
         "components": [{"kind": "MeshFilter", "fields": {"primitive": primitive}},
                        {"kind": "MeshRenderer", "fields": {"materials": [material]}}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def joint(name, position, children):
    return {"name": name, "position": list(position), "children": children}


def limb(length, width):
    """A capsule hanging down from its joint, `length` long."""
    return part("Bone", "Capsule", (0, -length / 2, 0), (width, length / 2, width))


def arm(side):
    s = -1 if side == "L" else 1
    claws = [part(f"Claw {i}", "Capsule", (0.028 * (i - 1), -0.09, 0.02), (0.022, 0.075, 0.022), HORN,
                  rotation=(-18, 0, s * 8 * (i - 1))) for i in range(3)]
    hand = joint("Hand", (0, -0.41, 0), [part("Palm", "Sphere", (0, -0.02, 0), (0.08, 0.06, 0.06))] + claws)
    elbow = joint("Elbow", (0, -0.4, 0), [limb(0.41, 0.065), hand])
    return joint(f"Shoulder {side}", (s * 0.2, 0.56, 0), [limb(0.4, 0.08), elbow])


def leg(side):
    s = -1 if side == "L" else 1
    foot = part("Foot", "Cube", (0, -0.46, 0.07), (0.08, 0.04, 0.2))
    knee = joint("Knee", (0, -0.45, 0), [limb(0.46, 0.075), foot])
    return joint(f"Hip {side}", (s * 0.11, 0, 0), [limb(0.45, 0.1), knee])


def head():
    eyes = [part(f"Eye {s}", "Sphere", (x, 0.03, 0.112), (0.05, 0.035, 0.03), EYES) for s, x in (("L", -0.055), ("R", 0.055))]
    horns = [part(f"Horn {s}", "Capsule", (x * 0.08, 0.15, -0.03), (0.032, 0.1, 0.032), HORN, rotation=(-35, 0, -x * 28))
             for s, x in (("L", -1), ("R", 1))]
    jaw = joint("Jaw", (0, -0.07, 0.04), [part("Jawbone", "Cube", (0, -0.03, 0.05), (0.15, 0.04, 0.15)),
                                          part("Maw", "Cube", (0, 0.0, 0.06), (0.11, 0.02, 0.1), MAW),
                                          *[part(f"Fang {i}", "Capsule", (0.04 * (i - 0.5) * 2, 0.02, 0.11),
                                                 (0.012, 0.025, 0.012), HORN) for i in range(2)]])
    glow = {"name": "Eye glow", "position": [0, 0.03, 0.2],
            "components": [{"kind": "Light", "fields": {"type": "Point", "color": [1, 0.25, 0.08],
                                                        "intensity": 0.8, "range": 2.2}}]}
    skull = part("Skull", "Sphere", (0, 0.02, 0.02), (0.22, 0.26, 0.25))
    brow = part("Brow", "Cube", (0, 0.07, 0.1), (0.2, 0.035, 0.06), rotation=(12, 0, 0))
    return joint("Head", (0, 0.12, 0.05), [skull, brow, *eyes, *horns, jaw, glow])


def flames(name, position):
    return {"name": name, "position": list(position), "rotation": [-90, 0, 0], "components": [
        {"kind": "ParticleSystem", "fields": {
            "playOnAwake": False, "looping": True, "duration": 1, "rateOverTime": 45, "startLifetime": 0.55,
            "startSpeed": 0.7, "startSize": 0.2, "endSize": 0.04, "startColor": [1, 0.62, 0.18, 0.9],
            "endColor": [0.7, 0.08, 0.0, 0], "shapeAngle": 40, "gravity": -1.2, "maxParticles": 120}}]}


spine = joint("Spine", (0, 0, 0), [
    part("Torso", "Capsule", (0, 0.33, 0), (0.34, 0.3, 0.24)),
    part("Ribs", "Capsule", (0, 0.4, 0.05), (0.3, 0.18, 0.2), rotation=(8, 0, 0)),
    part("Pelvis", "Sphere", (0, 0.02, 0), (0.28, 0.16, 0.2)),
    *[part(f"Spur {i}", "Capsule", (0, 0.18 + 0.13 * i, -0.11), (0.025, 0.05, 0.025), HORN, rotation=(-50, 0, 0))
      for i in range(4)],
    joint("Neck", (0, 0.62, 0.02), [part("Throat", "Capsule", (0, 0.06, 0), (0.08, 0.07, 0.08)), head(),
                                    flames("Flames head", (0, 0.25, 0))]),
    arm("L"), arm("R"),
    flames("Flames chest", (0, 0.35, 0.12)), flames("Flames back", (0, 0.3, -0.12))])
body = joint("Body", (0, 0.95, 0), [spine, leg("L"), leg("R")])

voice = {"id": "voice", "name": "Voice", "position": [0, 1, 0], "components": [
    {"kind": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 1, "minDistance": 2, "maxDistance": 25,
                                       "rolloff": "Linear"}}]}
roar = {"id": "roar", "name": "Roar", "position": [0, 1, 0], "components": [
    {"kind": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 1, "minDistance": 3, "maxDistance": 35,
                                       "rolloff": "Linear", "volume": 0.9}}]}

sounds = lambda stem, n: [f"sounds/demon_{stem}_{i + 1}.wav" for i in range(n)]  # noqa: E731
demon = {"id": "demon", "name": "Demon", "tag": "Enemy", "layer": "Enemy", "components": [
    {"kind": "NavMeshAgent", "fields": {"speed": 2.4, "angularSpeed": 240, "acceleration": 8, "stoppingDistance": 0.6}},
    {"kind": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "mass": 60}},
    {"kind": "CapsuleCollider", "fields": {"radius": 0.35, "height": 1.5, "direction": 2, "center": [0, 0.45, 0.1]}},
    {"kind": "Animator", "fields": {"controller": "controllers/demon_crawling.json"}},
    {"kind": "DemonScript", "fields": {
        "crawlingAnimatorController": "controllers/demon_crawling.json",
        "walkingAnimatorController": "controllers/demon_walking.json",
        "agent": "demon", "animator": "demon", "audioSource": "voice", "audioSourceRoar": "roar",
        "burningParticles": ["flamesChest", "flamesBack", "flamesHead"],
        "Audio_Pains": sounds("pain", 2), "Audio_Dies": sounds("die", 2), "Audio_Hits": sounds("hit", 2),
        "audios_Roars": ["sounds/demon_roar.wav", "sounds/demon_roar_2.wav"]}}],
    "children": [body, voice, roar]}


def tag_ids(o):
    """Gives the flame emitters the ids the script's list names."""
    ids = {"Flames chest": "flamesChest", "Flames back": "flamesBack", "Flames head": "flamesHead"}
    if o["name"] in ids:
        o["id"] = ids[o["name"]]
    for c in o.get("children", []):
        tag_ids(c)


tag_ids(demon)

# ---- poses and clips ----------------------------------------------------------------------
SL, SR = "Body/Spine/Shoulder L", "Body/Spine/Shoulder R"
EL, ER, HL, HR = SL + "/Elbow", SR + "/Elbow", SL + "/Elbow/Hand", SR + "/Elbow/Hand"
PL, PR, KL, KR = "Body/Hip L", "Body/Hip R", "Body/Hip L/Knee", "Body/Hip R/Knee"
SPINE, NECK, HEAD, JAW = "Body/Spine", "Body/Spine/Neck", "Body/Spine/Neck/Head", "Body/Spine/Neck/Head/Jaw"
JOINTS = [SPINE, NECK, HEAD, JAW, SL, EL, HL, SR, ER, HR, PL, KL, PR, KR]

REST = {
    "walking": {"pos": (0, 0.95, 0), "Body": (0, 0, 0), SPINE: (25, 0, 0), NECK: (-15, 0, 0), HEAD: (-12, 0, 0),
                JAW: (6, 0, 0), SL: (-38, 0, -9), EL: (-22, 0, 0), HL: (-10, 0, 0), SR: (-38, 0, 9), ER: (-22, 0, 0),
                HR: (-10, 0, 0), PL: (-6, 0, -3), KL: (12, 0, 0), PR: (-6, 0, 3), KR: (12, 0, 0)},
    "crawling": {"pos": (0, 0.6, 0), "Body": (80, 0, 0), SPINE: (5, 0, 0), NECK: (-55, 0, 0), HEAD: (-28, 0, 0),
                 JAW: (8, 0, 0), SL: (-120, 0, -14), EL: (65, 0, 0), HL: (-30, 0, 0), SR: (-120, 0, 14),
                 ER: (65, 0, 0), HR: (-30, 0, 0), PL: (-125, 0, -8), KL: (105, 0, 0), PR: (-125, 0, 8),
                 KR: (105, 0, 0)},
}


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def clip(name, length, keys, body):
    """keys: [(time, {joint: offset from rest, "pos": offset})]; every joint gets a curve."""
    rest = REST[body]
    curves = []
    for j in ["Body"] + JOINTS:
        ks = [{"time": t, "value": list(add(rest[j], pose.get(j, (0, 0, 0)))), "interpolation": "smooth"}
              for t, pose in keys]
        curves.append({"path": j, "property": "localRotation", "keys": ks})
    curves.append({"path": "Body", "property": "localPosition",
                   "keys": [{"time": t, "value": list(add(rest["pos"], pose.get("pos", (0, 0, 0)))),
                             "interpolation": "smooth"} for t, pose in keys]})
    for c in curves:
        c["keys"][-1].pop("interpolation")
    return {"name": name, "length": length, "curves": curves}


def cycle(length, a, b):
    """A two-beat loop: pose a, its mirror b, and back."""
    return [(0, a), (length / 2, b), (length, a)]


def stride(hip, knee, arm, bob, twist, lean=0):
    a = {PL: (-hip, 0, 0), KL: (knee * 0.3, 0, 0), PR: (hip, 0, 0), KR: (knee, 0, 0),
         SL: (arm, 0, 0), SR: (-arm, 0, 0), SPINE: (lean, twist, 0), "pos": (0, 0, 0)}
    b = {PL: (hip, 0, 0), KL: (knee, 0, 0), PR: (-hip, 0, 0), KR: (knee * 0.3, 0, 0),
         SL: (-arm, 0, 0), SR: (arm, 0, 0), SPINE: (lean, -twist, 0), "pos": (0, 0, 0)}
    mid = lambda p: {**p, "pos": (0, bob, 0)}  # noqa: E731
    return [(0, a), (0.25, mid(a)), (0.5, b), (0.75, mid(b)), (1, a)]


def scaled(keys, length):
    return [(t * length, p) for t, p in keys]


def crawl(reach, bob, twist):
    a = {SL: (-reach, 0, 0), PR: (-reach, 0, 0), SR: (reach, 0, 0), PL: (reach, 0, 0),
         EL: (reach * 0.5, 0, 0), ER: (-reach * 0.3, 0, 0), SPINE: (0, twist, 0), "pos": (0, 0, 0)}
    b = {SL: (reach, 0, 0), PR: (reach, 0, 0), SR: (-reach, 0, 0), PL: (-reach, 0, 0),
         EL: (-reach * 0.3, 0, 0), ER: (reach * 0.5, 0, 0), SPINE: (0, -twist, 0), "pos": (0, 0, 0)}
    mid = lambda p: {**p, "pos": (0, bob, 0)}  # noqa: E731
    return [(0, a), (0.25, mid(a)), (0.5, b), (0.75, mid(b)), (1, a)]


clips = {
    "walking": {
        "idle": clip("Demon_walking_idle", 2.4, [
            (0, {}), (0.8, {SPINE: (4, 0, 0), HEAD: (0, -18, 6), JAW: (8, 0, 0), SL: (3, 0, -3)}),
            (1.6, {SPINE: (2, 0, 0), HEAD: (4, 16, -4), SR: (4, 0, 3)}), (2.4, {})], "walking"),
        "walk": clip("Demon_walking_walk", 1.0, scaled(stride(24, 38, 18, 0.03, 5), 1.0), "walking"),
        "run": clip("Demon_walking_run", 0.6, scaled(stride(38, 70, 36, 0.05, 8, lean=14), 0.6), "walking"),
        "melee": clip("Demon_walking_melee", 0.8, [
            (0, {}), (0.3, {SR: (-120, 0, 12), ER: (-40, 0, 0), SPINE: (-12, -15, 0), HEAD: (-8, 0, 0), JAW: (25, 0, 0)}),
            (0.45, {SR: (30, 0, -25), ER: (10, 0, 0), SPINE: (18, 20, 0), JAW: (30, 0, 0)}), (0.8, {})], "walking"),
        "attack": clip("Demon_walking_attack", 1.0, [
            (0, {SL: (-60, 0, 10), SR: (-60, 0, -10), JAW: (34, 0, 0), HEAD: (-10, -8, 0)}),
            (0.5, {SL: (-70, 0, 14), SR: (-70, 0, -14), JAW: (24, 0, 0), HEAD: (-14, 8, 0), SPINE: (6, 0, 0)}),
            (1.0, {SL: (-60, 0, 10), SR: (-60, 0, -10), JAW: (34, 0, 0), HEAD: (-10, -8, 0)})], "walking"),
        "hit": clip("Demon_walking_hit", 0.5, [
            (0, {SPINE: (-15, 0, 0), HEAD: (-25, 0, 10), SL: (-20, 0, -25), SR: (-20, 0, 25), JAW: (20, 0, 0)}),
            (0.25, {SPINE: (-8, 6, 0), HEAD: (-15, 0, -6), SL: (-30, 0, -15), SR: (-30, 0, 15), JAW: (12, 0, 0)}),
            (0.5, {SPINE: (-15, 0, 0), HEAD: (-25, 0, 10), SL: (-20, 0, -25), SR: (-20, 0, 25), JAW: (20, 0, 0)})],
            "walking"),
        "burning": clip("Demon_walking_burning", 0.8, [
            (0, {SL: (-140, 0, -20), EL: (-60, 0, 0), SR: (-120, 0, 25), ER: (-70, 0, 0), SPINE: (-20, 22, 0),
                 HEAD: (-30, 0, 15), JAW: (35, 0, 0)}),
            (0.4, {SL: (-115, 0, -30), EL: (-75, 0, 0), SR: (-145, 0, 15), ER: (-50, 0, 0), SPINE: (-12, -22, 0),
                   HEAD: (-20, 0, -15), JAW: (28, 0, 0), "pos": (0, -0.05, 0)}),
            (0.8, {SL: (-140, 0, -20), EL: (-60, 0, 0), SR: (-120, 0, 25), ER: (-70, 0, 0), SPINE: (-20, 22, 0),
                   HEAD: (-30, 0, 15), JAW: (35, 0, 0)})], "walking"),
        "die": clip("Demon_walking_die", 1.4, [
            (0, {}), (0.4, {SPINE: (-20, 0, 0), HEAD: (-30, 0, 0), JAW: (30, 0, 0), KL: (40, 0, 0), KR: (30, 0, 0),
                            "pos": (0, -0.25, 0)}),
            (1.4, {"Body": (-84, 0, 0), SPINE: (-30, 0, 0), HEAD: (-20, 30, 0), JAW: (32, 0, 0), SL: (-120, 0, -40),
                   SR: (-100, 0, 50), PL: (-20, 0, -10), PR: (10, 0, 15), KL: (30, 0, 0), "pos": (0, -0.8, -0.3)})],
            "walking"),
    },
    "crawling": {
        "idle": clip("Demon_crawling_idle", 2.0, [
            (0, {}), (0.7, {NECK: (-6, -20, 0), HEAD: (0, -10, 8), JAW: (10, 0, 0), "pos": (0, -0.03, 0)}),
            (1.4, {NECK: (4, 18, 0), HEAD: (0, 12, -8), "pos": (0, 0.01, 0)}), (2.0, {})], "crawling"),
        "walk": clip("Demon_crawling_walk", 0.9, scaled(crawl(18, 0.04, 7), 0.9), "crawling"),
        "run": clip("Demon_crawling_run", 0.5, scaled(crawl(30, 0.07, 10), 0.5), "crawling"),
        "melee": clip("Demon_crawling_melee", 0.8, [
            (0, {}), (0.3, {"Body": (-30, 0, 0), SR: (-50, 0, 20), ER: (-60, 0, 0), NECK: (20, 0, 0), JAW: (30, 0, 0),
                            "pos": (0, 0.15, 0)}),
            (0.45, {"Body": (-10, 0, 0), SR: (50, 0, -20), ER: (-10, 0, 0), JAW: (34, 0, 0), "pos": (0, 0.05, 0)}),
            (0.8, {})], "crawling"),
        "attack": clip("Demon_crawling_attack", 1.0, [
            (0, {"Body": (-60, 0, 0), NECK: (40, 0, 0), SL: (30, 0, 12), SR: (30, 0, -12), JAW: (34, 0, 0),
                 "pos": (0, 0.55, 0)}),
            (0.5, {"Body": (-64, 0, 0), NECK: (44, 8, 0), SL: (20, 0, 16), SR: (20, 0, -16), JAW: (24, 0, 0),
                   "pos": (0, 0.57, 0)}),
            (1.0, {"Body": (-60, 0, 0), NECK: (40, 0, 0), SL: (30, 0, 12), SR: (30, 0, -12), JAW: (34, 0, 0),
                   "pos": (0, 0.55, 0)})], "crawling"),
        "hit": clip("Demon_crawling_hit", 0.5, [
            (0, {"Body": (-12, 0, 0), NECK: (-15, 0, 12), JAW: (24, 0, 0), "pos": (0, 0.06, 0)}),
            (0.25, {"Body": (-6, 0, 6), NECK: (-5, 0, -8), JAW: (14, 0, 0), "pos": (0, 0.03, 0)}),
            (0.5, {"Body": (-12, 0, 0), NECK: (-15, 0, 12), JAW: (24, 0, 0), "pos": (0, 0.06, 0)})], "crawling"),
        "burning": clip("Demon_crawling_burning", 0.7, [
            (0, {"Body": (-20, 0, 15), SPINE: (0, 25, 0), NECK: (20, 0, 0), JAW: (34, 0, 0), SL: (-40, 0, -20)}),
            (0.35, {"Body": (-25, 0, -15), SPINE: (0, -25, 0), NECK: (25, 0, 0), JAW: (26, 0, 0), SR: (-40, 0, 20),
                    "pos": (0, 0.05, 0)}),
            (0.7, {"Body": (-20, 0, 15), SPINE: (0, 25, 0), NECK: (20, 0, 0), JAW: (34, 0, 0), SL: (-40, 0, -20)})],
            "crawling"),
        "die": clip("Demon_crawling_die", 1.2, [
            (0, {}), (0.35, {"Body": (-20, 0, 0), NECK: (30, 0, 0), JAW: (30, 0, 0), "pos": (0, 0.1, 0)}),
            (1.2, {"Body": (10, 0, 75), NECK: (20, 0, 0), JAW: (34, 0, 0), SL: (40, 0, -30), SR: (30, 0, 40),
                   KL: (-40, 0, 0), "pos": (0, -0.35, 0)})], "crawling"),
    },
}


def controller(body):
    c = lambda k: f"clips/demon_{body}_{k}.json"  # noqa: E731
    back = [{"to": "Locomotion", "conditions": [{"parameter": "GetDamage", "is": False}], "duration": 0.25}]
    return {
        "parameters": [{"name": "locomotion", "type": "float"}, {"name": "Attack", "type": "trigger"},
                       {"name": "MeeleeAttack", "type": "trigger"}, {"name": "Die", "type": "trigger"},
                       {"name": "GetDamage", "type": "bool"}, {"name": "Burning", "type": "bool"}],
        "states": [
            {"name": "Locomotion", "loop": True,
             "blend": {"parameter": "locomotion", "motions": [{"clip": c("idle"), "threshold": 0},
                                                              {"clip": c("walk"), "threshold": 1.2},
                                                              {"clip": c("run"), "threshold": 3.2}]},
             "transitions": [
                 {"to": "MeleeAttack", "conditions": [{"parameter": "MeeleeAttack"}], "duration": 0.1},
                 {"to": "Burning", "conditions": [{"parameter": "GetDamage", "is": True},
                                                  {"parameter": "Burning", "is": True}], "duration": 0.15},
                 {"to": "Hit", "conditions": [{"parameter": "GetDamage", "is": True}], "duration": 0.1}]},
            {"name": "MeleeAttack", "clip": c("melee"),
             "transitions": [{"to": "Locomotion", "exitTime": 1, "duration": 0.2}]},
            {"name": "Hit", "clip": c("hit"), "loop": True, "transitions": back},
            {"name": "Burning", "clip": c("burning"), "loop": True, "transitions": back},
            {"name": "Attack", "clip": c("attack"), "loop": True},
            {"name": "Die", "clip": c("die")}],
        "anyState": [{"to": "Attack", "conditions": [{"parameter": "Attack"}], "duration": 0.1},
                     {"to": "Die", "conditions": [{"parameter": "Die"}], "duration": 0.1}]}


def write(rel, data):
    path = ROOT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


write("prefabs/demon.json", {"objects": [demon]})
for body, set_ in clips.items():
    for key, data in set_.items():
        write(f"clips/demon_{body}_{key}.json", data)
    write(f"controllers/demon_{body}.json", controller(body))
print(f"wrote the demon: prefabs/demon.json, {sum(len(s) for s in clips.values())} clips, 2 controllers")

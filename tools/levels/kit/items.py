"""Things the player takes or acts on with E: keys, medical kits, weapons and rounds, boards
to knock down, a repair, the ladder and its place. Each is one root object: an ItemScript,
a trigger sphere of its reach, a solid box, and its look as children. Things worth taking
pulse with a faint, sickly glow until used, so the house stays dark."""
from .level import material, sound

GLOW = [0.1, 0.22, 0.08, 1]


def piece(name, primitive, material_name, position, scale, rotation=None):
    """A child drawn as a primitive shape."""
    o = {"name": name, "position": list(position), "scale": list(scale), "components": [
        {"kind": "MeshFilter", "fields": {"primitive": primitive}},
        {"kind": "MeshRenderer", "fields": {"materials": [material(material_name)]}}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def mesh(name, model_name, position, scale=(1, 1, 1), rotation=None):
    """A child drawn with one of the generated prop models."""
    o = {"name": name, "position": list(position), "scale": list(scale), "components": [
        {"kind": "MeshFilter", "fields": {"mesh": f"models/{model_name}.gltf"}}, {"kind": "MeshRenderer"}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def item(name, kind, verb, position, pieces, reach=1.0, solid=(0.3, 0.1, 0.3), body=None, extra=(), fields=None,
         rotation=None, id_=None):
    comps = [{"kind": "SphereCollider", "fields": {"isTrigger": True, "radius": reach}}]
    if solid:
        comps.append({"kind": "BoxCollider", "fields": {"size": list(solid)}})
    if body is not None:
        comps.append({"kind": "Rigidbody", "fields": body})
    comps += list(extra)
    comps.append({"kind": "BlinkEffect", "fields": {"startColor": GLOW}})
    comps.append({"kind": "ItemScript", "fields": {"itemType": kind, "interactionType": verb, "Name": name,
                                                   **(fields or {})}})
    o = {"name": name, "position": list(position), "components": comps, "children": pieces}
    if rotation:
        o["rotation"] = list(rotation)
    if id_:
        o["id"] = id_
    return o


def key(name, key_id, position, in_furniture=False):
    """A key; one `in_furniture` is held still until taken, answers only close by, and has
    an id (from its name) for the furniture to name."""
    return item(name, "Key", "Grab", position, [mesh("Key model", "key", (0, 0, 0), (1.5, 1.5, 1.5))],
                reach=0.8 if in_furniture else 1.0, solid=(0.06, 0.02, 0.15),
                body={"mass": 0.1, "isKinematic": True} if in_furniture else {"mass": 0.1},
                extra=[{"kind": "KeyScript", "fields": {"KeyID": key_id}}],
                id_=name.lower().replace(" ", "_") if in_furniture else None)


def medkit(name, position, reach=1.0, id_=None):
    """A medical kit whose middle is at `position` (the model stands on its feet)."""
    return item(name, "MedKit", "Grab", position, [mesh("Kit model", "medkit", (0, -0.105, 0))], reach=reach,
                solid=(0.26, 0.21, 0.1), body={"mass": 0.6}, id_=id_)


def plank(name, position, tilt, slab=None):
    """A board nailed across an opening, to knock down. Boards one above the other each
    answer in a `slab` of their own, (size, centre) of a box in front of the board, so that
    their volumes stay apart and the one looked at is the one knocked."""
    o = item(name, "WoodToBreak", "KnockDown", position, [
        piece("Board", "Cube", "dark_wood", (0, 0, 0), (1.55, 0.2, 0.06))],
        reach=1.2, solid=(1.55, 0.2, 0.06), body={"isKinematic": True, "useGravity": False, "mass": 3},
        rotation=(0, 0, tilt))
    if slab:
        size, centre = slab
        o["components"][0] = {"kind": "BoxCollider", "fields": {"isTrigger": True, "size": list(size),
                                                                "center": list(centre)}}
    return o


def repair(name, position, seconds, on_done):
    """A box on the wall repaired by holding the button for `seconds`, its progress ring
    shown meanwhile; `on_done` are the calls (target id, kind, method) made once it works."""
    ring = {"id": "repairFill", "name": "Repair progress", "active": False, "components": [
        {"kind": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                             "anchoredPosition": [0, -160], "sizeDelta": [120, 120]}},
        {"kind": "Image", "fields": {"sprite": "ui/sprites/ring.sprite", "type": "Filled",
                                     "fillMethod": "Radial360", "color": [0.85, 0.75, 0.45, 0.9],
                                     "raycastTarget": False}}]}
    return item(name, "ItemToMaintain", "PressAndHold", position, [
        piece("Box", "Cube", "rusted_metal", (0, 0, 0), (0.12, 0.5, 0.36)),
        {"name": "Repair canvas", "components": [{"kind": "Canvas"}], "children": [ring]}],
        reach=1.3, solid=(0.12, 0.5, 0.36),
        extra=[{"kind": "ItemToMaintainScript", "fields": {"durationForMaintain": seconds}}],
        fields={"imageToFill": "repairFill", "eventToInvokeWhenInteract": [
            {"target": t, "kind": k, "method": m} for t, k, m in on_done]})


def hum(id_, name, position, clip, volume):
    """A loop that waits to be started (by a repair, say)."""
    return {"id": id_, "name": name, "position": list(position), "components": [
        {"kind": "AudioSource", "fields": {"clip": sound(clip), "loop": True, "playOnAwake": False,
                                           "volume": volume}}]}


def ladder(position, rotation):
    """The ladder lying where it is found, to carry to its place."""
    return item("Ladder", "Ladder", "Carry", position, [mesh("Ladder model", "ladder", (0, -1.3, 0))],
                reach=1.6, solid=(0.51, 2.6, 0.07), extra=[{"kind": "LadderScript"}], rotation=rotation)


def ladder_place(position, tilt, reach_centre=None):
    """Where the carried ladder is put up; `reach_centre` moves its volume off a wall it
    would reach through."""
    o = item("Ladder place", "LadderPuttingArea", "Put", position, [
        piece("Marks", "Cube", "dark_wood", (0, -1.29, 0.1), (0.6, 0.01, 0.3))], reach=1.4, solid=None,
        rotation=(tilt, 0, 0))
    if reach_centre:
        o["components"][0]["fields"]["center"] = list(reach_centre)
    return o


def flashlight(position):
    return item("Flashlight", "Flashlight", "Grab", position,
                [mesh("Flashlight model", "flashlight", (0, 0, 0), rotation=(0, 70, 90))], reach=1.1, solid=None)


def pistol(position, yaw):
    return item("Pistol", "Pistol", "Grab", position,
                [mesh("Pistol model", "pistol", (0, 0, 0), rotation=(0, yaw, 90))],
                solid=(0.2, 0.05, 0.2), body={"mass": 0.9})


def bat(position, yaw):
    return item("Baseball bat", "BaseBallStick", "Grab", position,
                [mesh("Bat model", "baseball_bat", (0, 0, 0), rotation=(0, yaw, 90))], reach=1.2,
                solid=(0.9, 0.07, 0.07), body={"mass": 1.0}, rotation=(0, yaw, 0))


def ammo_box(position, count, yaw):
    """A small carton of rounds: a dark box with a brass band."""
    return item("Pistol rounds", "PistolAmmo", "Grab", position, [
        piece("Carton", "Cube", "crate", (0, 0, 0), (0.16, 0.08, 0.11)),
        piece("Band", "Cube", "brass", (0, 0.041, 0), (0.165, 0.005, 0.04))],
        solid=(0.16, 0.08, 0.11), body={"mass": 0.3}, rotation=(0, yaw, 0),
        extra=[{"kind": "PistolAmmoScript", "fields": {"AmmoCount": count}}])


def glinting(name, position, size, material_name="crate"):
    """A box that pulses like a thing worth taking, drawn only."""
    return {"name": name, "position": list(position), "scale": list(size), "components": [
        {"kind": "MeshFilter", "fields": {"primitive": "Cube"}},
        {"kind": "MeshRenderer", "fields": {"materials": [material(material_name)]}},
        {"kind": "BlinkEffect"}]}


def with_reach(o, radius, centre=None):
    """`o` (an item, built or placed from a template) answering within `radius` of its middle
    (or of `centre`, in its own space), to keep its volume clear of a neighbour's."""
    fields = {"radius": radius, **({"center": list(centre)} if centre else {})}
    if "template" in o:
        o.setdefault("overrides", {}).setdefault("SphereCollider", {}).update(fields)
        return o
    next(c for c in o["components"] if c["kind"] == "SphereCollider")["fields"].update(fields)
    return o

"""Furniture: the committed templates of prefabs/props/ (drawn and solid) and prefabs/usable/
(doors, cabinets, drawers, chests, hiding places, boxes to carry, notes), generated models
with a box collider, and plain shapes. Each builder returns one root object."""
from .level import component, material, template_objects


def _placed(template, name, position, yaw, id_=None, **extra):
    o = {"template": template, "name": name, "position": list(position)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if id_:
        o["id"] = id_
    o.update({k: v for k, v in extra.items() if v})
    return o


def furniture(template, name, position, yaw=0, **extra):
    """A piece of prefabs/props/ that the player only walks around."""
    return _placed(f"prefabs/props/{template}.json", name, position, yaw, **extra)


def crate(name, position, size=0.6):
    """A loose crate on the push layer, for the player to shove."""
    return {"template": "prefabs/crate.json", "name": name, "position": list(position), "scale": [size] * 3}


def usable(template, name, position, yaw=0, id_=None, overrides=None, child_overrides=None):
    """A piece of prefabs/usable/ that the player acts on."""
    return _placed(f"prefabs/usable/{template}.json", name, position, yaw, id_=id_, overrides=overrides,
                   childOverrides=child_overrides)


def note(name, position, yaw, id_, text):
    return usable("note", name, position, yaw, id_=id_, overrides={"NoteScript": {"noteText": text},
                                                                    "ItemScript": {"Name": name}})


def open_door(template, name, position, yaw, leaves):
    """A door of prefabs/usable/ authored open: the template's objects copied in, each leaf
    (by its path of names) turned to the end of its opening clip and its DoorScript told so
    (closing plays the clip backwards)."""
    door = template_objects(f"prefabs/usable/{template}.json")[0]
    door.update({"name": name, "position": list(position), "rotation": [0, yaw, 0]})
    for path, angle in leaves.items():
        owner = parent = door
        for part in path.split("/"):
            parent, owner = owner, next(c for c in owner["children"] if c["name"] == part)
        owner["rotation"] = [0, angle, 0]
        component(parent, "DoorScript")["fields"]["isOpened"] = True
    return door


def model(name, position, mesh, box, rotation=(0, 0, 0), shakable=False):
    """A generated model standing at `position` (its feet), with a box collider `box` (size);
    a shakable one rattles when horror comes near."""
    o = {"name": name, "position": list(position), "rotation": list(rotation), "components": [
        {"kind": "MeshFilter", "fields": {"mesh": f"models/{mesh}.gltf"}}, {"kind": "MeshRenderer"},
        {"kind": "BoxCollider", "fields": {"size": list(box), "center": [0, box[1] / 2, 0]}}]}
    if shakable:
        o["components"].append({"kind": "ShakableObject"})
    return o


def shape(name, centre, size, material_name, shakable=False, extra=None, id_=None):
    """A solid box of one material: a shelf, a toy, a bottle, a book."""
    o = {"name": name, "position": list(centre), "scale": list(size), "components": [
        {"kind": "MeshFilter", "fields": {"primitive": "Cube"}},
        {"kind": "MeshRenderer", "fields": {"materials": [material(material_name)]}},
        {"kind": "BoxCollider"}]}
    if shakable:
        o["components"].append({"kind": "ShakableObject"})
    if extra:
        o["components"].extend(extra)
    if id_:
        o["id"] = id_
    return o

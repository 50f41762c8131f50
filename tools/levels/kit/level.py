"""A level under construction: its root objects in file order, found again by id or name,
and written into a content folder as the JSON the game loads."""
import json
import pathlib

CONTENT = pathlib.Path(__file__).resolve().parents[3] / "content"


def sound(name):
    return f"sounds/{name}.wav"


def material(name):
    return f"materials/{name}.material.json"


def template_objects(path):
    """The objects of a committed template (a content path), to copy into a level and change."""
    return json.loads((CONTENT / path).read_text())["objects"]


def component(o, kind):
    """The first component of `kind` on object `o`."""
    return next(c for c in o["components"] if c["kind"] == kind)


class Level:
    def __init__(self):
        self.objects = []

    def add(self, *objects):
        """Appends root objects, or lists of them (nested as the builders return them)."""
        for o in objects:
            if isinstance(o, list):
                self.add(*o)
            else:
                self.objects.append(o)

    def by_name(self, name):
        """A root object by name (the first of that name)."""
        return next(o for o in self.objects if o.get("name") == name)

    def write(self, content_dir, name):
        out = pathlib.Path(content_dir) / "levels" / f"{name}.json"
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(json.dumps({"objects": self.objects}, indent=1) + "\n")
        print(f"wrote {out} ({len(self.objects)} root objects)")

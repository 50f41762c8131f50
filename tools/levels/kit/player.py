"""The player: the capsule and its scripts, the camera with what hangs in front of it (the
inventory's turntable, the carried ladder, the flashlight's beam, the point a killing demon
is put at), the hands in view, the inventory and the weapons. The HUD (kit.hud) and the
game manager (kit.managers) refer to these ids: player, camera, hands."""
import math

from .level import sound

EYE_HEIGHT = 1.65
HAND_POINT = (0.2, -0.19, 0.42)  # from the camera: the hand shows in the lower right
SLOT_RADIUS = 0.04
SLOTS = 8


def _player(start, dread_range, dread_shake_range):
    return {
        "id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": list(start),
        "components": [
            {"kind": "CharacterController", "fields": {"height": 2, "radius": 0.4, "center": [0, 1, 0],
                                                       "stepOffset": 0.3, "slopeLimit": 45}},
            {"kind": "FirstPersonController", "fields": {"GroundLayers": ["Default", "Push"], "Camera": "camera",
                                                         "FPSHandParent": "handsModel"}},
            {"kind": "BasicRigidBodyPush", "fields": {"canPush": True, "pushLayers": ["Push"]}},
            {"kind": "HeroPlayerScript", "fields": {
                "firstPersonController": "player", "characterController": "player", "MainCamera": "camera",
                "FPSHands": "hands", "LadderPointInCamera": "ladderPoint", "DemonComingPoint": "demonComingPoint",
                "Hand_FlashLight": "handFlashLight", "Hand_Pistol": "handPistol", "Hand_Baseball": "handBaseball",
                "Hand_Key": "handKey", "FlashLight": "flashlightBeam"}},
            {"kind": "InteractionChooser"},
            {"kind": "HorrorDetector", "fields": {
                "audioSourceBreathing": "dreadBreath", "audioSourceShakingObjects": "dreadRattle",
                "PlayerRange": dread_range, "PlayerRangeForShake": dread_shake_range}},
            # The held-item hands take the empty hand's place instead of showing beside it.
            {"kind": "EmptyHandScript", "fields": {"Hand_Empty": "handEmpty"}}],
        "children": [
            {"id": "eyes", "name": "Eyes", "position": [0, EYE_HEIGHT, 0]},
            {"name": "PlayerSphere", "tag": "Player", "layer": "Player", "position": [0, 1, 0],
             "components": [{"kind": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.5}}]},
            {"id": "dreadBreath", "name": "Dread breathing", "components": [
                {"kind": "AudioSource", "fields": {"clip": sound("breathing"), "loop": True, "volume": 0}}]},
            {"id": "dreadRattle", "name": "Dread rattle", "components": [
                {"kind": "AudioSource", "fields": {"clip": sound("rattle_loop"), "loop": True, "volume": 0}}]}]}


def _turntable():
    """The inventory's turntable in front of the camera: slot i faces the player when it has
    turned by i x 45 degrees. Stored items shrink to a fifteenth, so it sits just beyond the
    camera's near plane, where they look their own size."""
    def slot(i):
        angle = math.radians(360 / SLOTS * i)
        return {"id": f"slot{i}", "name": f"Slot {i + 1}",
                "position": [round(SLOT_RADIUS * math.sin(angle), 4), 0, round(-SLOT_RADIUS * math.cos(angle), 4)]}

    return {"id": "slotContainer", "name": "SlotContainer", "active": False, "position": [0, -0.002, 0.1],
            "children": [slot(i) for i in range(SLOTS)]}


def _flashlight_beam():
    """A warm spot under the camera, off until the flashlight is taken and switched on, blue
    during the burst."""
    return {"id": "flashlightBeam", "name": "Flashlight beam", "position": [0.2, -0.17, 0.58], "components": [
        {"kind": "Light", "enabled": False, "fields": {"type": "Spot", "color": [1.0, 0.92, 0.78, 1], "intensity": 3,
                                                       "range": 14, "spotAngle": 52, "shadows": True}},
        {"kind": "AudioSource", "fields": {"clip": sound("uv_hum"), "loop": True, "playOnAwake": False,
                                           "volume": 0.45}},
        {"kind": "FlashLightScript", "enabled": False, "fields": {
            "audioSource": "flashlightBeam", "aimPoint": "flashlightBeam", "layerMask": ["Default", "Enemy"]}}]}


def _camera(start):
    x, y, z = start
    return {
        "id": "camera", "name": "PlayerCamera", "tag": "MainCamera", "position": [x, y + EYE_HEIGHT, z],
        "components": [
            {"kind": "Camera", "fields": {"fieldOfView": 65, "nearClipPlane": 0.05, "farClipPlane": 60,
                                          "clearColor": "#040406"}},
            {"kind": "CameraLook", "fields": {"viewTarget": "eyes"}},
            {"kind": "AudioListener"},
            # When health runs out the HUD plays this, a slow narrowing of the view, before
            # the game-over screen.
            {"kind": "Animation", "fields": {"clip": "clips/DeathView.json"}}],
        "children": [
            {"id": "aim", "name": "Aim", "position": [0, 0, 6]},
            {"id": "handPoint", "name": "HandPoint", "position": list(HAND_POINT)},
            _turntable(),
            {"id": "ladderPoint", "name": "LadderPoint", "position": [0.3, -0.45, 0.9], "rotation": [75, 0, 15],
             "scale": [0.4, 0.4, 0.4]},
            {"id": "demonComingPoint", "name": "DemonComingPoint", "position": [0, -1.72, 1.05]},  # in the face
            _flashlight_beam()]}


def _muzzle():
    """The pistol's flash: a burst of sparks and a light its firing clip dims at once."""
    return {"id": "muzzle", "name": "Muzzle", "position": [0, 0.056, 0.16], "components": [
        {"kind": "Light", "fields": {"type": "Point", "color": [1.0, 0.7, 0.35, 1], "intensity": 0, "range": 6}},
        {"kind": "ParticleSystem", "fields": {
            "playOnAwake": False, "looping": False, "duration": 0.08, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 14}], "startLifetime": 0.07, "startSpeed": 2.5,
            "startSize": 0.05, "endSize": 0.015, "startColor": [1.0, 0.85, 0.45, 1],
            "endColor": [1.0, 0.35, 0.1, 0], "shapeAngle": 18, "maxParticles": 40}}]}


def _hands(start):
    """The hands in view: the empty one, and the hands holding each thing, shown by the game.
    A weapon's hand sits under a holder that plays the weapon's clips."""
    def held(pose, id_, name):
        return {"template": f"prefabs/hands/hand_{pose}.json", "id": id_, "name": name, "active": False}

    def holder(pose, id_, name, clips, extra=()):
        return {"id": id_, "name": name, "active": False,
                "components": [{"kind": "Animation", "fields": {"clips": clips}}],
                "children": [{"template": f"prefabs/hands/{pose}.json", "name": "Model"}, *extra]}

    x, y, z = start
    return {
        "id": "hands", "name": "FPSHands",
        "position": [x + HAND_POINT[0], y + EYE_HEIGHT + HAND_POINT[1], z + HAND_POINT[2]],
        "components": [{"kind": "FPSHandRotator", "fields": {"target": "aim", "positionTarget": "handPoint"}}],
        "children": [{
            "id": "handsModel", "name": "Arm",
            # The default clip is the take-out: the arm dips out of view while the hand changes.
            "components": [{"kind": "Animation", "fields": {"clip": "clips/TakeOutHand.json",
                                                            "clips": ["clips/WalkingHandAnimation.json"]}}],
            "children": [
                {"template": "prefabs/hands/hand_empty.json", "id": "handEmpty", "name": "Hand_Empty"},
                held("flashlight", "handFlashLight", "Hand_FlashLight"),
                holder("hand_pistol", "handPistol", "Hand_Pistol",
                       ["clips/PistolFiring.json", "clips/PistolReloading.json"], [_muzzle()]),
                holder("hand_bat", "handBaseball", "Hand_Baseball", ["clips/BatHitting.json"]),
                held("key", "handKey", "Hand_Key")]}]}


def player_rig(start, dread_range=14, dread_shake_range=6):
    """The player standing at `start`, its camera and hands: three root objects."""
    return [_player(start, dread_range, dread_shake_range), _camera(start), _hands(start)]


def inventory():
    return {"name": "Inventory", "components": [{"kind": "InventoryManager", "fields": {
        "Slots": [f"slot{i}" for i in range(SLOTS)], "SlotContainer": "slotContainer"}}]}


def weapons(ammo=7):
    """The pistol's and the bat's scripts, woken when the player takes them."""
    return {"name": "Weapons", "components": [
        {"kind": "PistolScript", "enabled": False, "fields": {"AmmoTotal": ammo, "AmmoInMag": ammo,
                                                              "fireParticle": "muzzle"}},
        {"kind": "BaseballScript", "enabled": False}]}

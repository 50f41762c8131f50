"""What runs a gameplay level besides the player and its screens: the look of the air, the
game manager and its save points, the sound board, the demons' spawner and the way out.
Each builder returns root objects for `Level.add`."""
from .level import sound


def air(ambient, fog_colour, fog_density, exposure):
    """The level's ambient light and its fog."""
    return {"name": "Lighting", "components": [{"kind": "RenderSettings", "fields": {
        "ambientColor": list(ambient), "ambientIntensity": 1, "fog": True, "fogMode": "ExponentialSquared",
        "fogColor": fog_colour, "fogDensity": fog_density, "exposure": exposure}}]}


def save_point(id_, index, position, size, on_start=()):
    """A volume that, once walked through, is where the next start puts the player; a start
    there makes the calls `on_start` (target id, kind, method[, argument]): what the route
    had done by then that the player could not do again from here."""
    fields = {"SavingIndex": index}
    if on_start:
        fields["eventWhenStartedHere"] = [dict(zip(("target", "kind", "method", "argument"), c)) for c in on_start]
    return {"id": id_, "name": f"Save point {index}", "position": list(position), "components": [
        {"kind": "BoxCollider", "fields": {"isTrigger": True, "size": list(size)}},
        {"kind": "SaverScript", "fields": fields}]}


def game_manager(save_points):
    """The rules: the player dies when health runs out, may jump, crouch and sprint; the save
    points by id, in their order."""
    return {"name": "GameManager", "components": [{"kind": "GravemoorGameManager", "fields": {
        "controllerType": "PcAndConsole", "gameType": "DieWhenYourHealthIsRunOut", "canJump": True,
        "canCrouch": True, "canSprint": True, "showHealthBar": True, "SavingAreas": list(save_points)}}]}


def sound_board():
    """The AudioManager with every effect the game plays, and the footsteps' own source."""
    return {
        "name": "AudioManager",
        "components": [
            {"kind": "AudioSource", "fields": {"playOnAwake": False}},
            {"kind": "AudioManager", "fields": {
                "audioSourceWalk": "footsteps",
                "Door_Wooden_Open": [sound("door_open_1"), sound("door_open_2")],
                "Door_Close": [sound("door_close_1"), sound("door_close_2")],
                "PlayerShock": [sound("shock_1"), sound("shock_2")],
                "Door_TryOpen": sound("door_try"), "Door_UnLock": sound("door_unlock"),
                "Item_Grab": sound("item_grab"), "Flashlight": sound("flashlight"),
                "Audio_Breathing": sound("breathing"), "Audio_TreasureOpen": sound("treasure_open"),
                "Audio_BaseBallHit": sound("baseball_hit"), "Note_Reading": sound("note_reading"),
                "Item_Close": sound("item_close"), "Audio_Jump": sound("jump"),
                "Audio_PadlockTry": sound("padlock_try"), "Audio_Cabinet_Open": sound("cabinet_open"),
                "Audio_Drawer_Open": sound("drawer_open"),
                "Audio_DemonKilling": [sound("demon_attack_1"), sound("demon_attack_2")],
                "Audio_Hide": sound("hide"), "Audio_WoodBreakable": [sound("wood_break_1"), sound("wood_break_2")],
                "Audio_Reload": sound("reload"), "Audio_PistolFire": sound("pistol_fire"),
                "Audio_Healing": sound("healing"), "Audio_PistolEmpty": sound("pistol_empty"),
                "Audio_StaminaBreathing": sound("stamina_breathing"),
                "Audio_GoLeftRightButton": sound("inventory_turn"),
                "Audio_Inventory_Select": sound("inventory_select"),
                "Audio_PressAndHoldMaintainDone": sound("repair_done"), "Audio_Landing": sound("landing"),
                "audioSourceVoice": "voice"}}],
        "children": [
            {"id": "footsteps", "name": "Footsteps", "components": [
                {"kind": "AudioSource", "fields": {"clip": sound("footstep"), "playOnAwake": False, "volume": 0.8}}]},
            {"id": "voice", "name": "Voice", "components": [
                {"kind": "AudioSource", "fields": {"playOnAwake": False, "group": "Voice"}}]}]}


def music():
    """The drone that plays throughout, the chase music while a demon hunts the player and
    the heartbeat that quickens as it nears."""
    def track(id_, clip, volume, play_on_awake, group="Music"):
        return {"id": id_, "name": id_.capitalize(), "components": [
            {"kind": "AudioSource", "fields": {"clip": sound(clip), "loop": True, "volume": volume,
                                               "playOnAwake": play_on_awake, "group": group}}]}

    return {"name": "Music", "components": [
        {"kind": "MusicDirector", "fields": {"drone": "drone", "chase": "chase", "heartbeat": "heartbeat"}}],
        "children": [track("drone", "music_drone", 0.6, True), track("chase", "music_chase", 0.8, False),
                     track("heartbeat", "heartbeat", 0.7, False, group="Effects")]}


def reverb_zone(name, centre, size, preset):
    """How a room sounds (its reverb preset), blended over the last 0.75 m at its edges."""
    return {"name": f"{name} sound", "position": list(centre), "components": [
        {"kind": "ReverbZone", "fields": {"preset": preset, "size": list(size), "blendDistance": 0.75}}]}


def ambience(name, clip, position, volume, spatial_blend=1.0, max_distance=12):
    """A loop layered into the rooms around `position`: wind at a window, rain, a clock."""
    return {"name": name, "position": list(position), "components": [
        {"kind": "AudioSource", "fields": {"clip": sound(clip), "loop": True, "volume": volume, "group": "Ambience",
                                           "spatialBlend": spatial_blend, "minDistance": 1,
                                           "maxDistance": max_distance}}]}


def loose_boards(name, centre, size, chance=0.25):
    """Floorboards that creak now and then under the player's steps, in a box a little taller
    than the floor's top."""
    return {"name": f"{name} loose boards", "position": list(centre), "components": [
        {"kind": "CreakingFloor", "fields": {"size": list(size), "chance": chance,
                                             "creaks": [sound(f"floor_creak_{i}") for i in (1, 2, 3)]}}]}


def demon_spawner(points, every=12, at_most=2):
    """Demons from prefabs/demon.json, crawling or walking, every `every` seconds while fewer
    than `at_most` live; they patrol `points` (label: position), whose markers come first."""
    markers = [{"id": f"demonPoint{label}", "name": f"Demon point {label}", "position": list(position)}
               for label, position in points.items()]
    return markers + [{"name": "EnemySpawner", "components": [{"kind": "EnemySpawnerScript", "fields": {
        "Points_Demon": [m["id"] for m in markers], "DemonPrefab": "prefabs/demon.json", "MaxDemonCountAlive": at_most,
        "EnemyBornPeriod": every, "EnemyTypeToSpawn": "Random"}}]}]


def way_out(position, size):
    """The volume that wins the game: it shows the screens' win screen (kit.hud.screens)."""
    return {"id": "wayOut", "name": "Way out", "position": list(position), "components": [
        {"kind": "BoxCollider", "fields": {"isTrigger": True, "size": list(size)}},
        {"kind": "YouWin", "fields": {"winUI": "winScreen", "player": "player"}}]}

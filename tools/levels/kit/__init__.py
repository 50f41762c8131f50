"""The pieces a gameplay level is built from: `level` (the object list and writing it),
`shell` (walls, floors, windows), `lights`, `player` (the player, its camera and hands, the
inventory and weapons), `hud` (the HUD and the screens over it), `managers` (game manager,
save points, sound board, spawner, the way out), `items`, `furniture`, `atmosphere`
(storm, horror, scares) and `widgets` (the screens' rectangles, texts and buttons)."""

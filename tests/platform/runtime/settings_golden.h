// The "settings.ini" a first start writes: every setting with its default, its
// comment and range, in the order of the settings start-up.
#pragma once

// Holds the expected file as one raw string, so the backslash in "backdrops\backdrops.txt" and the
// quotes and brackets in the comments stand for themselves, and only the closing bracket, "ini"
// and quote end it. Every character counts in an exact comparison: the text starts at the first
// semicolon with no line break before it, and ends with one after the last setting. Spaces at line
// ends belong to it too: a comment without a bracketed range ends in a space, and an empty value
// such as "bench_save = " keeps the one after its equals sign. An editor that trims line ends
// would change the expected text.
static const char kSettingsFirstStart[] = R"ini(; Korvellan settings. The game rewrites this file; lines it does not know are kept.

[graphics]
; Terrain drawn with hardware vertex processing (on, off)
terrain_hw = on
; Buildings and objects drawn with hardware vertex processing (on, off)
objects_hw = on
; Water light effects (on, off)
caustics = on
; Particle effects (on, off)
particles = on
; Texture filtering (point, linear, anisotropic)
filtering = anisotropic
; Dithering (on, off)
dither = on
; Specular highlights (on, off)
specular = on
; View distance (35 to 3000)
view_distance = 180
; Pictures beyond the fog (backdrops\backdrops.txt in the game folder); off: the plain fog colour (on, off)
backdrop = on
; Off: the map's own ground beyond the fog end draws (fogged) in front of the pictures; on: the pictures hide it, as they hide the land outside the map (on, off)
backdrop_over_map = off
; Hills past the map's edge in the map's own textures; off: the original's flat ground (on, off)
outer_terrain = on
; Plants, coral, volcanoes and wrecks on the land past the map's edge (on, off)
outer_decor = on
; The ground is lit by the true angle of its slopes; off: the original's rougher shading (on, off)
terrain_shading = off
; The light pattern on the ground fades on steep faces and in deep water (on, off)
terrain_caustics = off
; Rock on slopes and darker silt in hollows, blended over the ground (on, off)
terrain_layers = off

[audio]
; Music volume in hundredths of a decibel (-10000 to 0)
music_volume = -1500
; Sound effects volume in hundredths of a decibel (-4800 to 0)
effects_volume = -200
; Sound effects (on, off)
effects = on
; Music (on, off)
music = on
; Never open the music track (on, off)
disable_music = off
; Skip the intro video (on, off)
disable_video = off
; Silence sound and music while the game window is in the background (on, off)
mute_in_background = on

[game]
; Camera lock (on, off)
camera_lock = off
; Minutes of play between autosaves (save_game/autosave_1.sav is the newest); 0 = off (0 to 120)
autosave_minutes = 10
; How many autosaves are kept: autosave_1.sav to autosave_N.sav (1 to 9)
autosave_slots = 3
; Hide the Custom Missions button and the build panels' Mods tabs. The mods still load, and a mission already started goes on (on, off)
hide_mod_menus = off
; Original: as shipped. Bug-fixed: loans, months, bonuses, terraforming and attacks corrected (original, fixed)
rules = original

[debug]
; Write timing.log (loads, slow frames, frame rate) (on, off)
timing_log = off
; Record graphics states in kor_pipelines.txt and prepare them again over the first frames of the next start (on, off)
pipeline_replay = on
; DXVK: use graphics pipeline libraries (slow to link on some drivers) (on, off)
pipeline_libraries = off
; Back buffer format: a8 lets DXVK link pipelines quickly, x8 is the original's (a8, x8)
backbuffer = a8
; Logic ticks a second for the effects that used to count frames; 0 = one per frame (0 to 1000)
tick_hz = 60
; Dynamic vertex buffers for the menu quads, particles, mouse pointer and text (performance test) (on, off)
dynamic_quads = off
; Benchmark: load this save from the main menu, hold its camera, measure, write bench_results.csv and quit; empty = off 
bench_save = 
; Benchmark: seconds measured (5 to 1800)
bench_seconds = 60
; Benchmark: seconds after the load before measuring (shader compiles, texture uploads) (0 to 600)
bench_warmup = 20
; Benchmark: the save's camera (saved), or 60 units further back along its line of sight (far) (saved, far)
bench_view = saved
; Benchmark: a name for the run in bench_results.csv 
bench_label = 
; DXVK overlay, for example fps or fps,compiler; empty = none 
dxvk_hud = 

[display]
; Exclusive full screen, a window, or a borderless window over the whole monitor (fullscreen, windowed, borderless)
mode = borderless
; Which monitor the game starts on, 1 = the primary (1 to 16)
monitor = 1
; The size the game draws at: desktop, or WIDTHxHEIGHT such as 1920x1080 
resolution = desktop
; Wait for the monitor before showing a frame (on, off)
vsync = off
; Frames a second: off, refresh (the monitor's rate) or a number (refresh, off, 1 to 1000)
fps_cap = 60
; Multisampling (off, 2x, 4x, 8x)
antialiasing = off
; Sharper textures at a slant; used when Texture Filtering is Anisotropic (off, 2x, 4x, 8x, 16x)
anisotropy = 16x
; Size of the game's text in percent. Text in a box grows no larger than its box (50 to 150)
text_scale = 100
; Text grows with the screen height, as the menus do (on, off)
text_follows_resolution = on
; original: objects drawn at 4:3 as shipped (stretched on a wide screen); screen: the screen's own shape (original, screen)
aspect = screen
; Vertical field of view in degrees; 43 is the original. A wide screen shows more at the sides (30 to 90)
fov = 43

[controls]
; The view pans when the mouse touches the edge of the screen (on: as the original) (on, off)
edge_scroll = on
; Speed of panning, turning, rising and sinking, in percent (100: as the original) (25 to 300)
camera_speed = 100
; Speed of zooming with the keys and the mouse wheel, in percent (100: as the original) (25 to 200)
zoom_speed = 100
; What the turn keys and the two arrow buttons by the map do. Orbit camera (the original): the camera circles the point it looks at, the way the key or arrow says. Turn view: the view itself turns that way, as when you turn your head (orbit, look)
turn_style = orbit
; Key: pan the view left. Click its box, then press the new key. Default: Left. 
key_pan_left = Left
; Key: pan the view right. Click its box, then press the new key. Default: Right. 
key_pan_right = Right
; Key: pan the view forward. Click its box, then press the new key. Default: Up. 
key_pan_forward = Up
; Key: pan the view back. Click its box, then press the new key. Default: Down. 
key_pan_back = Down
; Key: zoom in. Click its box, then press the new key. Default: End. 
key_zoom_in = End
; Key: zoom out. Click its box, then press the new key. Default: Home. 
key_zoom_out = Home
; Key: move the camera up. Click its box, then press the new key. Default: Insert. 
key_rise = Insert
; Key: move the camera down. Click its box, then press the new key. Default: Delete. 
key_sink = Delete
; Key: turn the view left. Click its box, then press the new key. Default: N. 
key_turn_left = N
; Key: turn the view right. Click its box, then press the new key. Default: M. 
key_turn_right = M
; Key: the raise terrain tool. Click its box, then press the new key. Default: F5. 
key_raise_terrain = F5
; Key: the lower terrain tool. Click its box, then press the new key. Default: F6. 
key_lower_terrain = F6
; Key: the treasure hunting tool. Click its box, then press the new key. Default: F7. 
key_treasure_hunt = F7
; Key: pick a road piece, then turn the piece. Click its box, then press the new key. Default: Return. 
key_road = Return
; Key: the demolish tool. Click its box, then press the new key. Default: D. 
key_demolish = D
; Key: while placing an air tube, place it one level higher. Click its box, then press the new key. Default: Page Up. 
key_tube_up = Page Up
; Key: while placing an air tube, place it one level lower. Click its box, then press the new key. Default: Page Down. 
key_tube_down = Page Down

[sandbox]
; Tiles a side: preset or 25 to 254. Animals and decor keep their number unless On larger maps is More with area 
map_size = preset
; Money at the start: preset or an amount 
funds = preset
; How many resource deposits the map gets: preset (normal), scarce to plentiful 
deposits = preset
; Random, or a number: the same seed and size give the same map. Plus and minus step it; click the box to type one 
seed = random
; The kind of water, which decides the animals and plants that live on the map: preset, or one of fourteen from polar sea to ship graveyard (in the file: a depth, 0 to 124) 
wildlife = preset
; The look of the sea floor: the preset's own, or that of another place. Point here to see it 
land = preset
; The moving light on the sea floor: preset or one of twelve patterns 
caustics = preset
; Texture of the water surface overhead: preset or a set 
surface = preset
; Fog colour of the water, as r g b: preset or a preset's colour 
fog = preset
; Shape of the sea floor: preset (the original hills) or one of twelve others. Click the picture to see them all 
terrain = preset
; How high the terrain rises, flat to extreme. Only for the new terrain shapes, not the original 
relief = preset
; Where gold, pearls and oil lie: preset (the original rule), or following the terrain: gold on slopes, pearls on level ground, oil at the shallowest and deepest ground 
deposit_layout = preset
; Only for the new terrain shapes: preset (a level border round the map), or the shape right to the edge with a shallow dip just outside it 
terrain_edge = preset
; Height of the sea surface in a new sandbox game, in world units (a terrain level is 1.6); 50 is the original. Higher leaves room for taller terrain and lets the camera rise with it. A saved game keeps its own (50 to 200)
sea_height = 50
; How many small fish: preset, off, or a percentage of the usual number 
fish = preset
; How many whales, orcas and dolphins: preset, off, or a percentage 
whales = preset
; How many sharks: preset, off, or a percentage of the usual number 
sharks = preset
; Rays, turtles, manatees, octopus, squid and more: preset, off, or a percentage 
sealife = preset
; How many free divers swim around: preset, off, or a percentage 
divers = preset
; Coral, high grass, kelp and seaweed on the sea floor: preset, off, or a percentage 
plants = preset
; Underwater volcanoes and sun light rays: preset, off, or a percentage 
seabed = preset
; Cannons, anchors, bells, plane, boat and ship ruins: preset, off, or a percentage 
wrecks = preset
; preset: the same number of animals and decor on any map size; more with area: as many per area as the preset 
density = preset

[environment]
; Distance at which the water starts to haze: preset (15) or 0 to 200 
fog_start = preset
; How far one sees before the fog is complete, in % of the preset's: 20 to 200 
visibility = preset
; preset (day and night pass), or always dawn, morning, noon, afternoon, dusk or night 
time_of_day = preset
; Speed of the day and night cycle in %: preset (100) or 0 (stopped) to 1000 
day_speed = preset
; Colour of the sunlight, as r g b: preset (white) or a tint 
sun_colour = preset
; Colour of the light from all sides: preset (white), water (the water colour) or a tint 
ambient_colour = preset
; Strength of the light from all sides in %: preset (100) or 0 to 400 
ambient_level = preset
; Size of the light pattern on the sea floor in %: preset (100) or 25 to 400 
caustic_size = preset
; Speed of the light pattern in %: preset (100) or 10 to 400 
caustic_speed = preset
)ini";

"""The opening film: its shots, each a caption, played over the gameplay
scene while the first house waits behind it; Skip ends it at once."""

from controller import label
from flow_ui import binding, button
from scene_lib import UI

# One shot every six seconds for the length of the opening cutscene.
CUTSCENE_SHOTS = [
    "A mother lost her daughter in these houses, years ago.",
    "Nobody who went looking for her came back.",
    "Tonight a dog waits at the first door.",
    "It knows the way. Follow it.",
    "Every house keeps a part of her story.",
    "Letters, a purse, a card, a photo.",
    "Each house locks itself behind you.",
    "Only the right key opens it again.",
    "Take too long, and they come out of the dark.",
    "Listen for the count-down.",
    "Burn what must burn. Bury what must rest.",
    "Five houses stand between you and the cemetery.",
    "The first one is waiting.",
]


def build(scene):
    held_back = [scene.find("/Canvas/Hud").path]
    cut_scene = scene.root("CutScene", layer=UI, position=[0, 0, 0])
    cut_scene.add("Canvas", sortOrder=10)
    cut_scene.add("Image", color=[0.0, 0.0, 0.0, 1.0])
    shots = []
    for i, text in enumerate(CUTSCENE_SHOTS, start=1):
        shot = cut_scene.child("Shot%d" % i, layer=UI, active=False)
        label(shot, "Caption", text)
        shots.append(shot.path)
    cut_scene.add("CutScene", CutScenes=shots)
    director = scene.root("CutSceneDirector")
    director.add("CutScenManager", GameData_all=held_back, CutScenData=cut_scene.path)
    button(cut_scene, "Skip", "Skip",
            binding(director.path, "CutScenManager", "Show_GameData"),
            binding(director.path, "CutScenManager", "Hide_CuteData"))

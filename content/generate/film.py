"""The opening film: shots of a picture and a caption, played over the
gameplay scene while the first house waits behind it; Skip ends it at once.

`add_film` builds any film of the same form from (caption, picture) pairs,
a picture being a name under content/pictures or None for a caption alone.
The pictures are drawn by film_pictures.py."""

from controller import label
from flow_ui import binding, button
from scene_lib import UI

FILL = ((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
# A band along the bottom of the frame, clear of the Skip button.
CAPTION_BAND = ((0, 0), (1, 0), (0.5, 0), (0, 40), (-700, 110))
CAPTION_SHADE = [0.0, 0.0, 0.0, 0.45]

# One shot every six seconds for the length of the opening cutscene.
CUTSCENE_SHOTS = [
    ("A mother lost her daughter in these houses, years ago.", "film_road"),
    ("Nobody who went looking for her came back.", "film_road"),
    ("Tonight a dog waits at the first door.", "film_dog"),
    ("It knows the way. Follow it.", "film_dog"),
    ("Every house keeps a part of her story.", "film_hall"),
    ("Letters, a purse, a card, a photo.", "film_photo"),
    ("Each house locks itself behind you.", "film_hall"),
    ("Only the right key opens it again.", "film_hall"),
    ("Take too long, and they come out of the dark.", "film_road"),
    ("Listen for the count-down.", "film_hall"),
    ("Burn what must burn. Bury what must rest.", "film_cemetery"),
    ("Five houses stand between you and the cemetery.", "film_cemetery"),
    ("The first one is waiting.", "film_dog"),
]


def _picture(parent, name, picture, active=True):
    o = parent.child(name, layer=UI, active=active)
    o.add("Image", sprite="pictures/" + picture if picture else "", color=[1.0, 1.0, 1.0, 1.0],
          raycastTarget=False)
    return o.rect(*FILL)


def add_film(scene, name, shots):
    """A full-screen film on a black ground: each shot's picture under its
    caption, each shot fading in over the one before. Returns its root."""
    film = scene.root(name, layer=UI, position=[0, 0, 0])
    film.add("Canvas", sortOrder=10)
    film.add("Image", color=[0.0, 0.0, 0.0, 1.0])
    outgoing = _picture(film, "Outgoing", None, active=False)
    paths = []
    for i, (text, picture) in enumerate(shots, start=1):
        shot = film.child("Shot%d" % i, layer=UI, active=False).rect(*FILL)
        shot.add("CanvasGroup", alpha=0.0, blocksRaycasts=False)
        if picture:
            _picture(shot, "Picture", picture)
        caption = label(shot, "Caption", text).rect(*CAPTION_BAND)
        caption.add("Image", color=CAPTION_SHADE, raycastTarget=False)
        paths.append(shot.path)
    film.add("CutScene", CutScenes=paths, Outgoing=outgoing.path)
    return film


def build(scene):
    held_back = [scene.find("/Canvas/Hud").path]
    cut_scene = add_film(scene, "CutScene", CUTSCENE_SHOTS)
    director = scene.root("CutSceneDirector")
    director.add("CutScenManager", GameData_all=held_back, CutScenData=cut_scene.path)
    button(cut_scene, "Skip", "Skip",
            binding(director.path, "CutScenManager", "Show_GameData"),
            binding(director.path, "CutScenManager", "Hide_CuteData"))

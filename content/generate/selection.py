"""The level and character selection scenes. Level selection shows a
button for each of the seven houses, pressable once the progress reaches
it; character selection shows the characters on a lit patch of ground with
their three ratings, pages through them and refuses the locked ones. Both
load their next scene behind a bar that follows the real load."""

import scene_lib
from front_ui import (BLOOD, BOTTOM, BOTTOM_RIGHT, CENTER, DIM_INK, INK, LEFT, RIGHT, TOP, TOP_LEFT, backdrop, bar,
                      binding, button, canvas, label, loading_screen, node, picture, rect, title)

HOUSES = [
    "The dog's door", "The short clock", "The burning letter", "The cage",
    "The girl's rest", "The photograph", "The cemetery",
]
WHISPER_BOY = "These are the houses she walked through."
WHISPER_GIRL = "Begin where the dog is waiting."

# The characters of the gameplay scene, in its order.
CHARACTERS = [
    {"Name": "Ethan", "Info": "", "Speed": 70, "Handling": 60, "Acceleration": 55, "LevelRequired": 1,
     "coat": [0.22, 0.26, 0.34, 1.0], "skin": [0.82, 0.66, 0.54, 1.0], "height": 1.0},
    {"Name": "Mara", "Info": "Reach the third house to go in as Mara.", "Speed": 60, "Handling": 85,
     "Acceleration": 75, "LevelRequired": 3,
     "coat": [0.42, 0.12, 0.12, 1.0], "skin": [0.78, 0.6, 0.5, 1.0], "height": 0.94},
]


def _back_button(ui, controller, component):
    return button(ui, "Back", "Back", [binding(controller, component, "BackBtn")], size=(260, 96), font=40,
                  anchor=TOP_LEFT, at=(60, -50), pivot=(0, 1))


def _dialogue(ui):
    strip = rect(node(ui, "Whispers"), anchor=BOTTOM, at=(0, 90), size=(1300, 90), pivot=(0.5, 0.5))
    boy = label(strip, "BoyDialogue", "Boy:  " + WHISPER_BOY, font=38, active=False)
    girl = label(strip, "GirlDialogue", "Girl:  " + WHISPER_GIRL, font=38, color=[0.86, 0.7, 0.72, 1],
                 active=False)
    strip.add("Dialogues_", BoyDialogue=boy.path, GirlDialogue=girl.path)


def build_levels():
    scene = scene_lib.Scene()
    controller = scene.root("LevelSelectionController")
    ui = canvas(scene)
    backdrop(ui, "pictures/loading_woods")
    title(ui, "Choose a house", font=90, anchor=TOP, at=(0, -110), size=(1400, 120), pivot=(0.5, 0.5))
    _back_button(ui, controller, "LevelSelection")
    grid = rect(node(ui, "Houses"), anchor=CENTER, at=(0, -10), size=(1640, 500))
    buttons, notes = [], []
    for i, name in enumerate(HOUSES):
        row, col = divmod(i, 4)
        per_row = 4 if row == 0 else 3
        x = (col - (per_row - 1) / 2) * 400
        b = button(grid, "Level%d" % (i + 1), "", [binding(controller, "LevelSelection", "PlayLevel", i + 1)],
                   size=(370, 220), anchor=CENTER, at=(x, 125 - row * 250))
        caption = b.find("Caption")
        caption.component("Text")["text"] = "House %d\n%s" % (i + 1, name)
        rect(caption, anchor=TOP, at=(0, -14), size=(350, 140), pivot=(0.5, 1))
        buttons.append(b.path)
        if i > 0:  # the first house is always open
            notes.append(label(b, "LockNote", "Escape house %d to open it" % i, font=30, color=INK,
                               anchor=BOTTOM, at=(0, 14), size=(350, 50), pivot=(0.5, 0)).path)
        else:
            notes.append(None)
    _dialogue(ui)
    screen = loading_screen(ui, "LoadingScreen", "pictures/loading_house")
    controller.add("LevelSelection", PreviousScene="MainMenu", NextScene="PlayerSelection", Locked=True,
                   PlayableLevels=len(HOUSES), LoadingScreen=screen.path,
                   FillBar=screen.find("FillBar").path, LevelButtons=buttons, LockNotes=notes)
    return scene


def _figure(scene, k, character):
    """A standing character: legs, coat, arms, head, hair, lit from the front."""
    root = scene.root("Character%d" % (k + 1), position=[0, 0, 0], active=k == 0)
    h = character["height"]

    def part(name, shape, size, at, color):
        o = root.child(name, position=[at[0], at[1] * h, at[2]])
        o.add("MeshRenderer", shape=shape, size=[size[0], size[1] * h, size[2]], material={"color": color})

    trousers = [0.1, 0.1, 0.12, 1.0]
    part("LegLeft", "Capsule", [0.16, 0.9, 0.16], [-0.11, 0.45, 0], trousers)
    part("LegRight", "Capsule", [0.16, 0.9, 0.16], [0.11, 0.45, 0], trousers)
    part("Coat", "Capsule", [0.48, 0.85, 0.3], [0, 1.25, 0], character["coat"])
    part("ArmLeft", "Capsule", [0.13, 0.72, 0.13], [-0.31, 1.2, 0], character["coat"])
    part("ArmRight", "Capsule", [0.13, 0.72, 0.13], [0.31, 1.2, 0], character["coat"])
    part("Head", "Sphere", [0.27, 0.3, 0.27], [0, 1.82, 0], character["skin"])
    part("Hair", "Sphere", [0.29, 0.2, 0.29], [0, 1.93, -0.02], [0.08, 0.06, 0.05, 1.0])
    return root


def _stage(scene):
    # Forward is +Z: the camera stands in front of the characters and turns round to face them.
    view = scene.root("Camera", position=[0, 1.3, 4.4], rotation=[4, 180, 0])
    view.add("Camera", fieldOfView=40, clearColor=[0.03, 0.03, 0.05, 1.0], ambientColor=[0.16, 0.15, 0.2, 1.0],
             fogColor=[0.05, 0.05, 0.08, 1.0], fogDensity=0.08)
    ground = scene.root("Ground", position=[0, -0.05, 0])
    ground.add("MeshRenderer", shape="Box", size=[14, 0.1, 14], material={"color": [0.13, 0.11, 0.09, 1.0]})
    lamp = scene.root("Lamp", position=[1.2, 3.2, 2.6])
    lamp.add("Light", type="Point", color=[1.0, 0.78, 0.55, 1.0], intensity=2.2, range=9.0)
    rim = scene.root("Moonlight", position=[-2.5, 3.0, -2.0])
    rim.add("Light", type="Point", color=[0.5, 0.55, 0.9, 1.0], intensity=1.2, range=8.0)
    woods = scene.root("Woods")
    for k, (x, z, h) in enumerate([(-3.2, -3.0, 4.5), (-1.6, -4.5, 5.5), (0.6, -5.5, 6.0), (2.4, -3.8, 5.0),
                                   (3.8, -2.6, 4.2), (-4.6, -1.2, 4.0), (4.9, -0.8, 3.6)]):
        tree = woods.child("Tree%d" % (k + 1), position=[x, h / 2, z])
        tree.add("MeshRenderer", shape="Capsule", size=[0.9, h, 0.9], material={"color": [0.04, 0.05, 0.05, 1.0]})


def _rating(panel_obj, name, caption, y):
    label(panel_obj, name + "Label", caption, font=34, align="MiddleLeft", anchor=TOP_LEFT, at=(40, y),
          size=(260, 50), pivot=(0, 0.5))
    picture(panel_obj, name + "Track", color=[0.1, 0.09, 0.1, 0.9], anchor=TOP_LEFT, at=(300, y), size=(300, 26),
            pivot=(0, 0.5))
    fill_bar = picture(panel_obj, name, color=[0.78, 0.16, 0.12, 1.0], anchor=TOP_LEFT, at=(300, y),
                       size=(300, 26), pivot=(0, 0.5))
    fill_bar.component("Image")["type"] = "Filled"
    return fill_bar


def build_players():
    scene = scene_lib.Scene()
    _stage(scene)
    figures = [_figure(scene, k, character) for k, character in enumerate(CHARACTERS)]
    controller = scene.root("PlayerSelectionController")
    ui = canvas(scene)
    title(ui, "Who goes in?", font=90, anchor=TOP, at=(0, -110), size=(1400, 120), pivot=(0.5, 0.5))
    _back_button(ui, controller, "PlayerSelection")

    stats = rect(node(ui, "Ratings"), anchor=LEFT, at=(110, -20), size=(650, 330), pivot=(0, 0.5))
    picture(stats, "Card", sprite="pictures/panel_card")
    bars = [_rating(stats, "Speed_Bar", "Speed", -70), _rating(stats, "Handling_Bar", "Calm", -150),
            _rating(stats, "Acceleration_Bar", "Stamina", -230)]
    info = label(ui, "InfoText", "", font=40, color=BLOOD, anchor=BOTTOM, at=(0, 250), size=(1300, 70),
                 pivot=(0.5, 0.5))

    on = lambda op: [binding(controller, "PlayerSelection", op)]  # noqa: E731
    prev_button = button(ui, "Previous", "<", on("Previous"), size=(130, 130), font=70, anchor=CENTER,
                         at=(-330, 0))
    next_button = button(ui, "Next", ">", on("Next"), size=(130, 130), font=70, anchor=CENTER, at=(330, 0))
    play = button(ui, "Play", "Play", on("PlayLevel"), size=(460, 130), font=60, anchor=BOTTOM_RIGHT,
                  at=(-110, 90), pivot=(1, 0))
    label(ui, "Hint", "Pick who follows the dog.", font=34, color=DIM_INK, anchor=BOTTOM, at=(0, 120),
          size=(1000, 60), pivot=(0.5, 0.5))
    screen = loading_screen(ui, "LoadingScreen", "pictures/loading_woods")

    players = []
    for figure, character in zip(figures, CHARACTERS):
        players.append({key: character[key] for key in ("Name", "Info", "Speed", "Handling", "Acceleration",
                                                       "LevelRequired")})
        players[-1]["PlayerObject"] = figure.path
    controller.add("PlayerSelection", PreviousScene="LevelSelection", NextScene="GamePlay", Players=players,
                   Selection_UI={"LoadingScreen": screen.path, "FillBar": screen.find("FillBar").path,
                                 "Speed_Bar": bars[0].path, "Handling_Bar": bars[1].path,
                                 "Acceleration_Bar": bars[2].path, "InfoText": info.path, "PlayBtn": play.path,
                                 "NextBtn": next_button.path, "PrevBtn": prev_button.path})
    return scene

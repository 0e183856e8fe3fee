"""The gameplay scene's flow: the message popup, the house-complete and
loading panels, pause menu, help screen and exit dialogue, the hint button
and panel, the count-down sound and music loops and the first house's
tutorial. Buttons call the controller's operations through
authored bindings."""

import closing_film
from controller import label, panel
from scene_lib import UI
from visuals import CORNERS

TUTORIAL_STEPS = [
    "Drag the left stick to walk. Walk up to the dog.",
    "Drag anywhere on the right of the screen to look around.",
    "Look at something you can take and press the hand button to pick it up.",
]

HELP_TEXT = (
    "Follow the dog from house to house.\n"
    "Search drawers and cabinets, take the clues and use what you find.\n"
    "Each house locks behind you: find the right key to open its lock.\n"
    "Tap the bulb for a hint about what to do next.\n"
    "When time runs out, they come for you.")

CREDITS_TEXT = (
    "Hushfall\n"
    "Made by the Hushfall team: design, code, houses, sounds and pictures.\n\n"
    "Built with Bullet, Recast/Detour, SDL2, OpenGL, Dear ImGui,\n"
    "nlohmann-json, OpenSSL and GLM.")


def _panel(parent, name, modal=False):
    o = panel(parent, name, modal)
    o.add("Image", color=[0.0, 0.0, 0.0, 0.8])
    return o


def binding(target, component, operation, argument=None):
    b = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


def button(parent, name, caption, *bindings):
    o = parent.child(name, layer=UI)
    o.add("Image", color=[0.2, 0.2, 0.2, 1.0])
    o.add("Button", onClick=list(bindings))
    label(o, "Caption", caption)
    return o


def _on_controller(operation):
    return binding("/GameController", "GameController", operation)


def slide_in_and_out(popup, rise):
    """A message popup's animation: in from `rise` above its place, a moment
    there, out again; a new message restarts it from the top. Hidden, it lies
    wholly above the screen: its last words stay on the label."""
    hidden = {"part": "", "position": [0, rise, 0]}
    shown = {"part": "", "position": [0, 0, 0]}
    popup.add("Animator",
              states=[{"name": "Hidden", "duration": 0.0, "poses": [hidden]},
                      {"name": "In", "duration": 0.4, "poses": [shown]},
                      {"name": "Hold", "duration": 3.0, "poses": [shown]},
                      {"name": "Out", "duration": 0.4, "poses": [hidden]}],
              transitions=[{"from": "", "to": "In", "trigger": "SendMessage"},
                           {"from": "In", "to": "Hold"},
                           {"from": "Hold", "to": "Out"}],
              defaultState="Hidden")


def _popup(canvas):
    popup = canvas.child("MessagePopup", layer=UI)
    popup.add("MessageSystem")
    popup.add("Text", text="")
    _, _, (_, rest), (_, height) = dict(CORNERS)["message"]
    slide_in_and_out(popup, height - rest + 40)
    return popup


def _house_panels(canvas):
    complete = _panel(canvas, "HouseCompletePanel", modal=True)
    label(complete, "Title", "House complete")
    # What the house brought, filled in as the panel shows.
    figures = {field: label(complete, name, "").path
               for field, name in (("CoinsText", "Coins"), ("TimeText", "TimeLeft"), ("CluesText", "Clues"))}
    complete.add("HouseSummary", **figures)
    button(complete, "Continue", "Continue", _on_controller("LoadingPanelTrue"))
    loading = _panel(canvas, "LoadingPanel", modal=True)
    label(loading, "Title", "Loading...")
    return complete, loading


def _pause(canvas, hud):
    button(hud, "PauseButton", "II", _on_controller("PauseGame"))
    pause = canvas.find("PauseMenu")
    label(pause, "Title", "Paused")
    button(pause, "Resume", "Resume", _on_controller("ResumeGame"))
    button(pause, "Retry", "Retry", _on_controller("RetryLevel"))
    button(pause, "Help", "Help", _on_controller("ShowHelpScreen"))
    button(pause, "Exit", "Main menu", _on_controller("ShowGameExit"))

    help_screen = canvas.find("HelpScreen")
    label(help_screen, "Text", HELP_TEXT)
    button(help_screen, "Back", "Back", _on_controller("HideHelpScreen"))

    exit_dialogue = canvas.find("GameExit")
    label(exit_dialogue, "Question", "Leave the house and go back to the main menu?")
    button(exit_dialogue, "Yes", "Yes", _on_controller("MainMenu"))
    button(exit_dialogue, "No", "No", _on_controller("HideGameExit"))

    failed = canvas.find("LevelFailed")
    button(failed, "Retry", "Retry", _on_controller("RetryLevel"))
    button(failed, "MainMenu", "Main menu", _on_controller("MainMenu"))


def _ending(scene, canvas):
    """The final panel (the next house after houses 5 and 6, the credits after
    the last), the closing film before it and the credits roll."""
    final = canvas.find("FinalComplete")
    title = label(final, "Title", "You made it through every house.\nThe night is quiet at last.")
    follow = button(final, "NextHouse", "Follow her", _on_controller("FollowHer"))
    credits_button = button(final, "Credits", "Credits", _on_controller("ShowCredits"))
    main_menu = button(final, "MainMenu", "Main menu", _on_controller("MainMenu"))
    # The way on and the credits are never offered together: one place for both.
    middle = (0.5, 0.5)
    title.rect(middle, middle, middle, (0, 150), (1400, 110))
    for way_on in (follow, credits_button):
        way_on.active = False
        way_on.rect(middle, middle, middle, (0, -10), (420, 100))
    main_menu.rect(middle, middle, middle, (0, -140), (420, 100))

    credits_roll = _panel(canvas, "CreditsRoll", modal=True)
    label(credits_roll, "Title", "Credits")
    label(credits_roll, "Text", CREDITS_TEXT)
    button(credits_roll, "MainMenu", "Main menu", _on_controller("MainMenu"))

    film, length = _closing_film(scene)
    return {"FinalText": title.path, "FollowHerButton": follow.path, "CreditsButton": credits_button.path,
            "CreditsRoll": credits_roll.path, "ClosingFilm": film.path, "ClosingFilmLength": length}


def _closing_film(scene):
    """Hidden until the cemetery's end; the taps are its own."""
    import film as films  # it builds its buttons with this module's
    shots = closing_film.shots()
    film = films.add_film(scene, "ClosingFilm", shots)
    film.active = False
    film.add("Modal")
    button(film, "Skip", "Skip", _on_controller("EndClosingFilm"))
    return film, len(shots) * closing_film.SHOT_SECONDS


def _hint(canvas, hud):
    hint_button = button(hud, "HintButton", "?", _on_controller("ShowHint"))
    hint = _panel(canvas, "HintPanel", modal=True)
    # Child 0: the level's line; child 1's child 0: the objective on screen.
    label(hint, "Title", "")
    body = hint.child("Body", layer=UI)
    label(body, "Objective", "")
    out, shown = {"part": "", "position": [-600, 0, 0]}, {"part": "", "position": [0, 0, 0]}
    hint.add("Animator",
             states=[{"name": "Out", "duration": 0.0, "poses": [out]},
                     {"name": "In", "duration": 0.5, "poses": [shown]}],
             transitions=[{"from": "", "to": "In", "trigger": "In"}],
             defaultState="Out")
    return hint_button, hint


def _sounds(scene):
    sfx = scene.find("/SFXController")
    loops = []
    for i in (1, 2):
        music = sfx.child("MusicLoop%d" % i)
        music.add("AudioSource", clip="music_drone_%d" % i, loop=True, volume=0.5)
        loops.append(music.path)
    countdown = sfx.child("CountDown", active=False)
    countdown.add("AudioSource", clip="countdown_beep", loop=True)
    return loops, countdown.path


TOP = (0.5, 1)
# Between the clock and the messages, clear of the top bar's buttons:
# the middle of the view, the stick and the HUD's buttons stay in sight.
TUTORIAL_BAND = dict(at=(0, -206), size=(1500, 80))
TUTORIAL_TEXT_WIDTH = 1280


def _band(panel, color):
    panel.component("Image")["color"] = color
    return panel.rect(TOP, TOP, TOP, TUTORIAL_BAND["at"], TUTORIAL_BAND["size"])


def _tutorial(scene):
    # Lives in the first house, so it only runs while that house is played.
    canvas = scene.find("/Level1").child("TutorialCanvas", layer=UI)
    canvas.add("Canvas", sortOrder=5)
    # A band near the top: the player sees the house and the stick while
    # learning to use them. The step's words on the left, its OK on the right.
    frame = _band(_panel(canvas, "MsgPanel"), [0.0, 0.0, 0.0, 0.55])
    height = TUTORIAL_BAND["size"][1]
    steps = []
    for k, text in enumerate(TUTORIAL_STEPS, start=1):
        step = _band(_panel(canvas, "Step%d" % k), [0.0, 0.0, 0.0, 0.0])
        label(step, "Text", text).rect((0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (TUTORIAL_TEXT_WIDTH, height))
        done = button(step, "Done", "OK", binding(canvas.path, "GameTutorial", "ShowInstruction", k))
        done.rect((1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (150, height - 24))
        steps.append(step.path)
    canvas.add("GameTutorial", Instruction=steps, MsgPanel=frame.path)


def build(scene):
    canvas = scene.find("/Canvas")
    controller = scene.find("/GameController").component("GameController")
    # The gameplay buttons wait behind the opening film (film.py).
    hud = canvas.child("Hud", layer=UI, active=False)

    popup = _popup(canvas)
    complete, loading = _house_panels(canvas)
    controller.update(_ending(scene, canvas))
    _pause(canvas, hud)
    hint_button, hint = _hint(canvas, hud)
    loops, countdown = _sounds(scene)
    _tutorial(scene)

    controller["messageSystem"] = popup.path
    controller["HouseCompletePanel"] = complete.path
    controller["LoadingPanel"] = loading.path
    controller["mainHintButton"] = hint_button.path
    controller["mainHint"] = hint.path
    controller["SFX_Elements"]["BGMusicLoops"] = loops
    controller["SFX_Elements"]["CountDown"] = countdown

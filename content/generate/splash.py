"""The splash scene: the night backdrop and the title, the privacy panel on
first start, and the timed loading bar that opens the main menu. The menu
shows the same privacy panel from its Privacy button (`privacy_choice`)."""

import scene_lib
from front_ui import (BOTTOM, CENTER, DIM_INK, TOP, backdrop, bar, binding, button, canvas, card, label, node,
                      panel, rect, show, title)

LOADING_TIME = 3.0

PRIVACY_TEXT = (
    "Hushfall keeps your progress and settings on this device only. To keep the game free it may show "
    "advertisements, whose providers can use an advertising identifier. You can read how in the privacy policy.")


def _privacy(ui, gate, name="Privacy"):
    privacy = panel(ui, name)
    card(privacy, (1200, 640))
    label(privacy, "Heading", "Before you go in", font=64, anchor=CENTER, at=(0, 220), size=(1100, 90))
    label(privacy, "Terms", PRIVACY_TEXT, font=36, color=DIM_INK, anchor=CENTER, at=(0, 60), size=(1060, 220))
    button(privacy, "Accept", "Accept", [binding(gate, "Splash", "Accept")], anchor=CENTER, at=(-260, -130))
    button(privacy, "NotNow", "Not now", [binding(gate, "Splash", "Cut")], anchor=CENTER, at=(260, -130))
    button(privacy, "PrivacyPolicy", "Privacy policy", [binding(gate, "Splash", "Privacy")], size=(420, 80),
           font=34, anchor=CENTER, at=(0, -250))
    return privacy


def _loading(ui):
    loading = rect(node(ui, "Loading", active=False), anchor=BOTTOM, at=(0, 150), size=(1200, 160),
                   pivot=(0.5, 0.5))
    slider = bar(loading, "Bar", anchor=CENTER, at=(0, -30), pivot=(0.5, 0.5))
    percent = label(loading, "Percent", "0%", font=40, anchor=CENTER, at=(0, 40), size=(400, 60))
    loading.add("loadingManager", LoadingTime=LOADING_TIME, loadingSlider=slider.path, NextScen="MainMenu",
                percentageText=percent.path)
    slider.component("Slider")["onValueChanged"] = [binding(loading, "loadingManager", "TextUpdate")]
    return loading


def privacy_choice(scene, button="/Canvas/Options/Privacy"):
    """The menu's Privacy button opens the privacy panel again, where the player
    changes the answer; the panel says what it is now."""
    gate = scene.root("PrivacyController")
    ui = scene.find("/Canvas")
    choice = _privacy(ui, gate, "PrivacyChoice")
    current = label(choice, "Current", "", font=34, color=DIM_INK, anchor=CENTER, at=(0, -55), size=(1060, 40))
    gate.add("Splash", privacy=choice.path, askAtStart=False, choiceText=current.path)
    scene.find(button).component("Button")["onClick"] = [show(choice)]
    return scene


def build():
    scene = scene_lib.Scene()
    gate = scene.root("SplashController")
    ui = canvas(scene)
    backdrop(ui, "pictures/backdrop_splash")
    title(ui, anchor=TOP, at=(0, -230), size=(1600, 200), pivot=(0.5, 0.5))
    label(ui, "Tagline", "Follow the dog. Find the way out.", font=46, color=DIM_INK, anchor=TOP, at=(0, -360),
          size=(1400, 70), pivot=(0.5, 0.5))
    loading = _loading(ui)
    privacy = _privacy(ui, gate)
    gate.add("Splash", privacy=privacy.path, loading=loading.path)
    return scene

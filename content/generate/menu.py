"""The main menu scene: Play and Resume, the mode chooser with its
description, the sound switch, help, the exit dialogue, the new-game and
wipe confirmations, the outreach buttons, a cross-promotion button and a
banner placement, and the fake loading cover that opens and leaves the menu.
Over the night backdrop a boy and a girl trade two lines, the girl shows at
the edge of the woods and the title's last words creep in."""

import json
import os

import ads_content
import scene_lib
from front_ui import (BANNER_STRIP, BLOOD, BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER, DIM_INK, INK, LEFT, RIGHT,
                      TOP, TOP_LEFT, backdrop, bar, binding, button, canvas, card, hide, label, lower, node, panel,
                      picture, rect, show, title)

MANIFEST = os.path.join(os.path.dirname(__file__), "..", "models", "manifest.json")
CREDITS_PER_PAGE = 11
LOADING_BACKGROUNDS = ["pictures/loading_house", "pictures/loading_woods", "pictures/loading_grave"]
COVER_TIME = 2.0
# The banner stands at the top: the dialogues sit that much lower.
PANEL_DROP = -70

HELP_TEXT = (
    "Follow the dog from house to house. Search drawers and cabinets, take the clues and use what you find.\n"
    "Each house locks behind you: find the right key to open its lock before its time runs out.\n"
    "Walk with the stick on the left (or W, A, S, D), drag on the right to look around, "
    "and tap the hand to pick things up.\n"
    "Practice has no enemies; in Normal and Hard the houses give you less time.")

BOY_LINE = "Did you hear that? Someone is inside the old house."
GIRL_LINE = "Don't go in. Nobody who went looking for her came back."


def _confirm(ui, name, question, yes, no_caption="No"):
    """A modal question with Yes and No; No only closes it."""
    p = panel(ui, name)
    card(p, (1100, 520))
    label(p, "Question", question, font=50, anchor=CENTER, at=(0, 90), size=(980, 220))
    button(p, "Yes", "Yes", yes, anchor=CENTER, at=(-240, -130))
    button(p, "No", no_caption, [hide(p)], anchor=CENTER, at=(240, -130))
    return lower(p, PANEL_DROP)


def _story(ui):
    """The menu's opening: the two lines, the girl and the title's last words."""
    story = rect(node(ui, "Story"), anchor=BOTTOM, at=(0, 175), size=(1150, 80), pivot=(0.5, 0.5))
    boy = label(story, "BoyDialogue", "Boy:  " + BOY_LINE, font=40, color=INK, active=False)
    girl = label(story, "GirlDialogue", "Girl:  " + GIRL_LINE, font=40, color=[0.86, 0.7, 0.72, 1], active=False)
    story.add("Talking", BoyDialogue=boy.path, GirlDialogue=girl.path)
    return story


def credit_lines():
    """A line for each imported model: what it is, who made it, its licence."""
    with open(MANIFEST, encoding="utf-8") as f:
        models = json.load(f)["models"]
    return ["%s, by %s (%s): %s" % (m["title"], m["creator"], m["catalogue"], m["licenceKind"])
            for _, m in sorted(models.items())]


def _credits(ui):
    """Every model the houses are furnished with, its creator and licence, a page at a time."""
    p = panel(ui, "CreditsScreen")
    card(p, (1500, 760))
    label(p, "Heading", "Credits", font=56, color=BLOOD, anchor=CENTER, at=(0, 305), size=(1300, 80))
    label(p, "Source", "Furniture and props: the Sweet Home 3D furniture libraries. CC-BY 3.0: "
          "creativecommons.org/licenses/by/3.0", font=26, color=DIM_INK, anchor=CENTER, at=(0, 250),
          size=(1380, 44))
    lines = credit_lines()
    pages = []
    for k in range(0, len(lines), CREDITS_PER_PAGE):
        page = label(p, "Page%d" % (len(pages) + 1), "\n".join(lines[k:k + CREDITS_PER_PAGE]), font=28,
                     align="UpperLeft", anchor=CENTER, at=(0, 10), size=(1380, 420), active=not pages)
        pages.append(page.path)
    number = label(p, "PageNumber", "", font=28, color=DIM_INK, anchor=CENTER, at=(0, -222), size=(200, 40))
    p.add("CreditsPages", pages=pages, PageNumber=number.path)
    on_pages = lambda op: [binding(p, "CreditsPages", op)]  # noqa: E731
    small = dict(size=(300, 96), font=36, anchor=CENTER)
    button(p, "Previous", "Previous", on_pages("PreviousPage"), at=(-450, -290), **small)
    button(p, "Next", "Next", on_pages("NextPage"), at=(450, -290), **small)
    button(p, "Back", "Back", [hide(p)], at=(0, -290), size=(260, 96), font=36, anchor=CENTER)
    return lower(p, PANEL_DROP)


def _main_column(ui, menu):
    column = rect(node(ui, "Main"), anchor=LEFT, at=(130, -70), size=(560, 620), pivot=(0, 0.5))
    on_menu = lambda op: [binding(menu, "MainMenu", op)]  # noqa: E731
    # Resume stands above Play, so that without it the column has no gap.
    resume = button(column, "Resume", "Resume", on_menu("ResumeGame"), size=(560, 110), anchor=TOP,
                    at=(0, 0), pivot=(0.5, 1), active=False)
    button(column, "Play", "Play", on_menu("PlayBtn"), size=(560, 140), font=64, anchor=TOP, at=(0, -140),
           pivot=(0.5, 1))
    return column, resume


def _mode_card(ui, menu):
    box = rect(node(ui, "Mode"), anchor=RIGHT, at=(-110, 60), size=(640, 520), pivot=(1, 0.5))
    picture(box, "Card", sprite="pictures/panel_card")
    label(box, "Heading", "Mode", font=56, color=BLOOD, anchor=TOP, at=(0, -50), size=(560, 80), pivot=(0.5, 0.5))
    chooser = node(box, "ModeDropdown")
    chooser.add("Image", sprite="pictures/button_face")
    chooser.add("Dropdown", options=[], onValueChanged=[binding(menu, "MainMenu", "Dropdown_IndexChanged")])
    rect(chooser, anchor=TOP, at=(0, -150), size=(480, 90), pivot=(0.5, 0.5))
    selected = label(box, "SelectName", "", font=36, anchor=TOP, at=(0, -245), size=(560, 60), pivot=(0.5, 0.5))
    detail = label(box, "ModeDetailText", "", font=32, color=DIM_INK, align="UpperCenter", anchor=TOP,
                   at=(0, -300), size=(540, 260), pivot=(0.5, 1))
    return chooser, selected, detail


def _bottom_row(ui, menu, reset_panel):
    row = rect(node(ui, "Options"), anchor=BOTTOM_LEFT, at=(130, 50), size=(1350, 90), pivot=(0, 0))
    on_menu = lambda op: [binding(menu, "MainMenu", op)]  # noqa: E731
    small = dict(size=(250, 84), font=30)
    mute = button(row, "SoundMute", "Sound: on", on_menu("SoundMuteFunction"), anchor=LEFT, at=(0, 0),
                  pivot=(0, 0.5), **small)
    play = button(row, "SoundPlay", "Sound: off", on_menu("SoundPlayFunction"), anchor=LEFT, at=(0, 0),
                  pivot=(0, 0.5), active=False, **small)
    for k, (name, caption, bindings) in enumerate([
            ("Rate", "Rate us", on_menu("ShowRateUs")),
            ("MoreFun", "More games", on_menu("MoreFunBtn")), ("Privacy", "Privacy", on_menu("Privacy_")),
            ("ResetProgress", "Reset progress", [show(reset_panel)])], start=1):
        button(row, name, caption, bindings, anchor=LEFT, at=(k * 270, 0), pivot=(0, 0.5), **small)
    return row, mute, play


def build():
    scene = scene_lib.Scene()
    controller = scene.root("MainMenuController")
    music = scene.root("MenuMusic", active=False)
    music.add("AudioSource", clip="music_drone_2", loop=True, playOnAwake=True, volume=0.6)

    ui = canvas(scene)
    back = backdrop(ui, "pictures/backdrop_menu")
    girl = picture(back, "Girl", sprite="pictures/girl_silhouette", active=False, anchor=BOTTOM_LEFT,
                   at=(735, 222), size=(46, 92), pivot=(0.5, 0))
    back.add("girlswalking", Girl=girl.path)
    back.add("SoundEnable", GameplaySound=music.path)
    # Below the banner's strip.
    heading = title(ui, font=120, anchor=TOP_LEFT, at=(130, -BANNER_STRIP - 10), size=(1000, 130), pivot=(0, 1),
                    align="MiddleLeft")
    tagline = label(ui, "AndText", "...and nobody came back.", font=40, color=DIM_INK, align="MiddleLeft",
                    anchor=TOP_LEFT, at=(140, -BANNER_STRIP - 145), size=(900, 56), pivot=(0, 1), active=False)
    heading.add("AndScript", AndText=tagline.path)
    banner = rect(node(ui, "BannerPlacement"), anchor=TOP, at=(0, -16), size=(728, 90), pivot=(0.5, 1))
    banner.add("ShowBanner", bannerAdType="BANNER", bannerAdPosition="TOP_CENTER")

    _story(ui)
    column, resume = _main_column(ui, controller)
    chooser, selected, detail = _mode_card(ui, controller)

    help_screen = panel(ui, "HelpScreen")
    card(help_screen, (1400, 760))
    label(help_screen, "Heading", "How to play", font=60, color=BLOOD, anchor=CENTER, at=(0, 290), size=(1200, 90))
    label(help_screen, "Text", HELP_TEXT, font=36, align="UpperLeft", anchor=CENTER, at=(0, 20), size=(1240, 420))
    button(help_screen, "Back", "Back", [hide(help_screen)], anchor=CENTER, at=(0, -290))
    lower(help_screen, PANEL_DROP)
    button(column, "Help", "Help", [show(help_screen)], size=(560, 110), anchor=TOP, at=(0, -310), pivot=(0.5, 1))
    # Credits and Exit share the last row.
    credits = _credits(ui)
    button(column, "Credits", "Credits", [show(credits)], size=(270, 110), anchor=TOP, at=(-145, -450),
           pivot=(0.5, 1))
    button(column, "Exit", "Exit", [binding(controller, "MainMenu", "OnClickExitBtn")], size=(270, 110),
           anchor=TOP, at=(145, -450), pivot=(0.5, 1))

    exit_dialogue = _confirm(ui, "ExitDialogue", "Leave Hushfall?", [binding(controller, "MainMenu", "Exit")])
    new_game = _confirm(ui, "NewGamePanel", "A game is in progress.\nStart again in the chosen mode?",
                        [binding(controller, "MainMenu", "ResetValue")])
    reset_panel = _confirm(ui, "ResetPanel", "Wipe all progress?\nEvery house will be locked again.",
                           [binding(controller, "MainMenu", "ResetSaveData")])
    reset_panel.find("Yes").component("Button")["onClick"].append(hide(reset_panel))
    row, mute, play = _bottom_row(ui, controller, reset_panel)

    promo = node(ui, "CrossPromotion")
    promo.add("Image", sprite="pictures/loading_woods")
    promo.add("Button", onClick=[])
    ads_content.cross_promotion(promo)
    # Above the picture, not on it: the picture is the other game's face.
    label(promo, "Caption", "More horror", font=30, anchor=TOP, at=(0, 8), size=(300, 44), pivot=(0.5, 0))
    rect(promo, anchor=BOTTOM_RIGHT, at=(-110, 50), size=(320, 180), pivot=(1, 0))

    loading = panel(ui, "LoadingPanel")
    label(loading, "Caption", "Loading...", font=54)
    cover = panel(ui, "FakeLoading", shade=False, active=True)
    cover_picture = backdrop(cover, LOADING_BACKGROUNDS[0])
    label(cover, "Caption", "Loading...", font=54, anchor=BOTTOM, at=(0, 190), size=(1100, 80), pivot=(0.5, 0.5))
    cover_bar = bar(cover, "FillBar", anchor=BOTTOM, at=(0, 100), pivot=(0.5, 0.5))
    cover.add("FakeLoadingScript", maxLoadingTime=COVER_TIME, bgImage=cover_picture.path,
              arrayOfBg=LOADING_BACKGROUNDS, loadingSlider=cover_bar.path)

    controller.add("MainMenu", SoundPlayButton=play.path, SoundMuteButton=mute.path, NextScene="LevelSelection",
                   HelpScreen=help_screen.path, ExitDialogue=exit_dialogue.path, NewGamePanel=new_game.path,
                   ResumeButton=resume.path, dropDown=chooser.path, SelectName=selected.path,
                   ModeDetailText=detail.path, loadingpanel=loading.path)
    return scene

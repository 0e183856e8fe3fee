"""What a desktop player has besides the phone's controls: the settings
panel (from the main menu and the pause menu), the keys and gamepad on the
gameplay HUD, d-pad focus in menus, captions for the sounds that carry
meaning, the music's mix group and the keys on the help screens."""

from front_ui import BLOOD, BOTTOM, CENTER, TOP, binding, button, card, label, lower, node, panel, rect, show

KEYS_TEXT = ("\nKeys: W, A, S, D walk; click the view to look with the mouse (Escape lets go); "
             "E uses or takes, Q drops, P or Escape pauses, H shows the hint, I opens the clues. "
             "A gamepad works too: sticks walk and look, A presses, Start pauses, B goes back.")

# Clip, caption; the first playing one is shown.
CAPTIONS = [
    ("door_slam", "[a door slams shut]"),
    ("scream", "[a scream]"),
    ("hurt_grunt_1", "[you are hurt]"),
    ("hurt_grunt_2", "[you are hurt]"),
    ("countdown_beep", "[the count-down beeps]"),
    ("breathing", "[heavy breathing nearby]"),
    ("spider_skitter", "[spiders skitter]"),
    ("insects", "[spiders skitter]"),
    ("heartbeat", "[your heart pounds]"),
]
# Bottom centre above the instruction line, clear of the stick (lower left) and the HUD's buttons (lower right).
CAPTION_PLACE = dict(anchor=BOTTOM, at=(0, 170), size=(820, 70), pivot=(0.5, 0))

SLIDERS = [  # field, caption, operation, range
    ("MasterVolume", "Master volume", "SetMasterVolume", (0.0, 1.0)),
    ("MusicVolume", "Music volume", "SetMusicVolume", (0.0, 1.0)),
    ("LookSensitivity", "Look sensitivity", "SetLookSensitivity", (0.25, 3.0)),
    ("RenderScale", "Render scale", "SetRenderScale", (0.25, 1.0)),
]
SWITCHES = [  # field, button name, operation
    ("InvertLookText", "InvertLook", "ToggleInvertLook"),
    ("FullScreenText", "FullScreen", "ToggleFullScreen"),
    ("CaptionsText", "Captions", "ToggleCaptions"),
    ("FullDetailText", "FullDetail", "ToggleFullDetail"),
]


def settings_panel(ui, drop):
    """The modal settings panel on a canvas; hidden until a Settings button shows it. Its contents
    move by `drop`, off the edge where the screen's banner stands."""
    p = panel(ui, "SettingsPanel")
    card(p, (1300, 800))
    label(p, "Heading", "Settings", font=60, color=BLOOD, anchor=CENTER, at=(0, 320), size=(1000, 90))
    on_panel = lambda op: [binding(p, "SettingsPanel", op)]  # noqa: E731
    fields = {}
    for k, (field, caption, operation, (low, high)) in enumerate(SLIDERS):
        y = 200 - k * 100
        label(p, field + "Label", caption, font=36, align="MiddleLeft", anchor=CENTER, at=(-330, y),
              size=(460, 70))
        slider = node(p, field)
        slider.add("Image", color=[0.3, 0.3, 0.3, 1])
        slider.add("Slider", minValue=low, maxValue=high, onValueChanged=on_panel(operation))
        rect(slider, anchor=CENTER, at=(230, y), size=(560, 44))
        fields[field] = slider.path
    for k, (field, name, operation) in enumerate(SWITCHES):
        b = button(p, name, name, on_panel(operation), size=(300, 90), font=28, anchor=CENTER,
                   at=(-465 + k * 310, -200))
        fields[field] = b.find("Caption").path
    button(p, "Back", "Back", on_panel("Close"), anchor=CENTER, at=(0, -315))
    p.add("SettingsPanel", **fields)
    return lower(p, drop)


def _music(obj):
    obj.component("AudioSource")["group"] = "music"


def build_menu(scene):
    ui = scene.find("/Canvas")
    settings = settings_panel(ui, drop=-70)  # the menu's banner is at the top
    column = ui.find("Main")
    # Help and Settings share the row Help had.
    help_rect = column.find("Help").component("RectTransform")
    help_rect["sizeDelta"] = [270, 110]
    help_rect["anchoredPosition"] = [-145, -310]
    button(column, "Settings", "Settings", [show(settings)], size=(270, 110), anchor=TOP, at=(145, -310),
           pivot=(0.5, 1))
    help_text = ui.find("HelpScreen").find("Text").component("Text")
    help_text["text"] += KEYS_TEXT
    scene.find("/MainMenuController").add("PadMenuFocus", FreeScreen=True)
    _music(scene.find("/MenuMusic"))


def build_menu_scene(scene):
    build_menu(scene)
    return scene


def _captions(canvas):
    strip = rect(node(canvas, "Captions"), **CAPTION_PLACE)
    text = label(strip, "Caption", "", font=36, active=False)
    text.add("Image", color=[0.0, 0.0, 0.0, 0.6])
    strip.add("Captions", Clips=[c for c, _ in CAPTIONS], Texts=[t for _, t in CAPTIONS], Label=text.path)


def _pause_column(pause):
    """The title and buttons of the pause menu in one column, clear of the banner below them."""
    rect(pause.find("Title"), anchor=CENTER, at=(0, 300), size=(1400, 67))
    buttons = [child for child in pause.children if child.name != "Title"]
    for k, b in enumerate(buttons):
        rect(b, anchor=CENTER, at=(0, 210 - k * 110), size=(420, 90))


def build_gameplay(scene):
    """After the HUD, the pause menu and the clues button are built, before the automatic layout."""
    import flow_ui
    canvas = scene.find("/Canvas")
    settings = settings_panel(canvas, drop=70)  # the pause menu's banner is at the bottom
    pause = canvas.find("PauseMenu")
    flow_ui.button(pause, "Settings", "Settings", show(settings))
    # Before the help button, so the menu reads Resume, Retry, Settings, Help, Main menu.
    pause.children.insert(pause.children.index(pause.find("Help")), pause.children.pop())
    _pause_column(pause)
    canvas.find("HelpScreen").find("Text").component("Text")["text"] += KEYS_TEXT
    hud = canvas.find("Hud")
    clues = next(o for o in scene.objects() if o.name == "InventoryButton")
    scene.find("/GameController").add(
        "DesktopControls", ActionButton=hud.path + "/ActionButton", PickButton=hud.path + "/PickButton",
        DropButton=hud.path + "/DropButton", PauseButton=hud.path + "/PauseButton",
        HintButton=hud.path + "/HintButton", CluesButton=clues.path, PauseMenu=pause.path,
        ResumeButton=pause.path + "/Resume")
    scene.find("/GameController").add("PadMenuFocus", FreeScreen=False)
    _captions(canvas)
    for i in (1, 2):
        _music(scene.find("/SFXController/MusicLoop%d" % i))

"""The gameplay controller: its level records, the panels and labels it
drives, the sound parent, the playable characters and their controls."""

import houses
from scene_lib import UI
from visuals import BACKDROP

PLAYERS = 2

# Coins by whole percentage of level time left; the same bands in every house.
REWARD_BANDS = [(1, 33, 10), (34, 66, 25), (67, 84, 40), (85, 94, 45), (95, 100, 50)]

# Level time limits as (minutes, seconds); a limit's seconds part is 10..60.
TIME_LIMITS = {2: (11, 60), 4: (14, 60)}
UNTIMED_LIMIT = (10, 60)

HOUSES = {
    1: {
        "initial": "Follow the dog into the house.",
        "main": "Get out of the first house",
        "objectives": [
            "Learn to move, look around and pick things up.",
            "Search the rooms for a part of the letter.",
            "Find a way to fill the water can.",
            "Find the purse.",
            "Find the right key and open the lock.",
        ],
    },
    2: {
        "initial": "Follow the dog into the next house. Be quick, time is short here.",
        "main": "Get out of the second house before time runs out",
        "objectives": [
            "Find the next part of the letter.",
            "Look for the ID card.",
            "Search the cabinet for the perfume.",
            "Find the right key and open the lock.",
        ],
    },
    3: {
        "initial": "Follow the dog. Something in this house wants the letter gone.",
        "main": "Burn the letter and get out",
        "objectives": [
            "Put the letter together.",
            "Switch on the heater and burn the letter in the dustbin.",
            "Find the right key and open the lock.",
        ],
    },
    4: {
        "initial": "Follow the dog into the house with the cage. Time is short here.",
        "main": "Free yourself from the dog's curse",
        "objectives": [
            "Lure the dog into the cage with the meat.",
            "Switch on the heater and burn the dog in the cage.",
            "Take the bone key.",
            "Open the tool box.",
            "Open the lock with the key from the tool box.",
        ],
    },
    5: {
        "initial": "Follow the dog. The girl's body is somewhere in this house.",
        "main": "Lay the girl to rest",
        "objectives": [
            "Find the girl's body.",
            "Purify the body in the coffin.",
            "Take the purified body.",
            "Find the right key and open the lock.",
        ],
    },
    6: {
        "initial": "Follow the dog. Look for her photo.",
        "main": "Find the photo and leave",
        "objectives": [
            "Find the photo.",
            "Find the right key and open the lock.",
        ],
    },
    7: {
        "initial": "Go to the cemetery and finish what you started.",
        "main": "Bury the girl",
        "objectives": [
            "Take the shovel.",
            "Take the purified body.",
            "Lay the body in the grave.",
            "Close the coffin lid.",
            "Take the photo.",
        ],
    },
}

GAME_OVER_REASONS = [
    ("pictures/gameover_time", "Time ran out.\nThe house kept you."),
    ("pictures/gameover_enemies", "You refused more time.\nThey found you in the dark."),
    # The game's whole budget spent: Retry gives back what the house took.
    ("pictures/gameover_time", "The night is over...\nRetry the house to win back its hours."),
]


def label(parent, name, text="", active=True):
    o = parent.child(name, layer=UI, active=active)
    o.add("Text", text=text)
    return o


def panel(parent, name, modal=False):
    """A hidden panel; a modal one takes every tap while it shows."""
    o = parent.child(name, layer=UI, active=False)
    if modal:
        o.add("Modal")
    return o


def _canvas(scene):
    canvas = scene.root("Canvas", layer=UI)
    canvas.add("Canvas")
    for name in ("LevelComplete", "BeforeLevelFailed", "FinalComplete"):
        panel(canvas, name, modal=True)
    # The failed panel's buttons come over the reason, which shows first and
    # carries the backdrop: both stay readable.
    panel(canvas, "LevelFailed", modal=True).add("Image", color=[0.0, 0.0, 0.0, 0.0])
    reason = panel(canvas, "ReasonObject", modal=True)
    reason.add("Image", color=BACKDROP)
    reason.child("GameOverLogo", layer=UI).add("Image")
    label(reason, "GameOverText")
    for name in ("GameExit", "PauseMenu", "HelpScreen", "LoadingScreen"):
        panel(canvas, name, modal=True)
    timer = panel(canvas, "Timer")
    label(timer, "Timer_txt", "00:00")
    label(canvas, "InstructionText")
    follow = canvas.child("FollowText", layer=UI)
    label(follow, "Label", HOUSES[1]["initial"])
    for i in range(PLAYERS):
        controls = canvas.child("Controls%d" % (i + 1), layer=UI)
        controls.add("CanvasGroup", alpha=0.0, interactable=False, blocksRaycasts=False)
    return canvas


def _players(scene):
    players = []
    for i in range(PLAYERS):
        player = scene.root("Player%d" % (i + 1), tag="Player", active=False,
                            position=houses.origin(1))
        camera = player.child("Camera", position=[0, 1.6, 0])
        camera.add("AudioListener")
        # The pivot stands at the feet, so a spawn point on the ground is where the player stands.
        player.add("CharacterController", center=[0, 1, 0], height=2.0, radius=0.4)
        player.add("FirstPersonController", cameraObject=camera.path)
        players.append(player)
    return players


def _level(house, players):
    info = HOUSES[house]
    level = houses.level_path(house)
    minutes, seconds = TIME_LIMITS.get(house, UNTIMED_LIMIT)
    return {
        "LevelObject": level,
        "PrimaryPlayer": {"PlayerIndex": 0},
        "EnableSecondarySpawns": False,
        "SecondaryPlayers": [],
        # Every character walks in through the entrance of the house it plays.
        "Items": [{"Item": p.path, "SpawnPoint": level + "/PlayerEntrance"} for p in players],
        "inititalInstruction": info["initial"],
        "MainLevelInstruction": info["main"],
        "Objectives": [
            {"FinishPoint": "%s/FinishPoints/FinishPoint%d" % (level, i + 1), "Instruction": text}
            for i, text in enumerate(info["objectives"])],
        "companionPoints": [level + "/CompanionPoints/" + name
                            for name, _ in houses.companion_points(house)],
        "isTimeBased": house in TIME_LIMITS,
        "Minutes": minutes,
        "Seconds": seconds,
        "GiveReward": house <= 5,
        "RewardLevels": [
            {"MinTime": lo, "MaxTime": hi, "RewardInfo": [{"RewardType": "Coins", "RewardAmount": coins}]}
            for lo, hi, coins in REWARD_BANDS],
    }


def build(scene):
    canvas = _canvas(scene)
    players = _players(scene)
    scene.root("SFXController")
    ui = canvas.path
    controller = scene.root("GameController")
    controller.add(
        "GameController",
        PreviousScene="MainMenu",
        Players=[{"PlayerObject": p.path, "PlayerControls": "%s/Controls%d" % (ui, i + 1)}
                 for i, p in enumerate(players)],
        Game_Elements={
            "LevelComplete": ui + "/LevelComplete",
            "BeforeLevelFailed": ui + "/BeforeLevelFailed",
            "FinalComplete": ui + "/FinalComplete",
            "LevelFailed": ui + "/LevelFailed",
            "ReasonObject": ui + "/ReasonObject",
            "GameOverLogo": ui + "/ReasonObject/GameOverLogo",
            "GameOverText": ui + "/ReasonObject/GameOverText",
            "GameExit": ui + "/GameExit",
            "PauseMenu": ui + "/PauseMenu",
            "HelpScreen": ui + "/HelpScreen",
            "LoadingScreen": ui + "/LoadingScreen",
            "Timer": ui + "/Timer",
            "Timer_txt": ui + "/Timer/Timer_txt",
            "InstructionText": ui + "/InstructionText",
        },
        SFX_Elements={"BGMusicLoops": [], "LevelCompleteSFX": "level_complete",
                      "LevelFailedSFX": "level_failed"},
        PlayableLevels=len(HOUSES),
        Levels=[_level(house, players) for house in range(1, 8)],
        ReasonBased=True,
        States=[{"Icon": icon, "Reason": reason} for icon, reason in GAME_OVER_REASONS],
        GameLooseDelay=3.0,
        FollowText=ui + "/FollowText",
        CompletePanelOf=ui + "/LevelComplete",
        resetData=False,
    )

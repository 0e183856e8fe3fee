"""The closing film, played once the girl rests in the cemetery: its shots as
(caption, seconds on screen), in playing order."""

SHOT_SECONDS = 6.0


def shots():
    return [(caption, SHOT_SECONDS) for caption in (
        "The earth settles over her grave.",
        "Her ghost stands a moment by the stone, the photo in her hands.",
        "Her mother's face and hers, together at last.",
        "Down the road, the houses go dark one by one.",
        "The dog lies down at the cemetery gate, its work done.",
        "The night lets go of the row of houses.",
    )]

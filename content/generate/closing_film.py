"""The closing film, played once the girl rests in the cemetery: its shots as
(caption, picture) pairs in playing order, as the opening film has them, a
picture being a name under content/pictures. One shot every six seconds."""

SHOT_SECONDS = 6.0


def shots():
    return [
        ("The earth settles over her grave.", "film_cemetery"),
        ("Her ghost stands a moment by the stone, the photo in her hands.", "film_photo"),
        ("Her mother's face and hers, together at last.", "film_photo"),
        ("Down the road, the houses go dark one by one.", "film_road"),
        ("The dog lies down at the cemetery gate, its work done.", "film_dog"),
        ("The night lets go of the row of houses.", "film_road"),
    ]

"""houses of the gameplay scene."""


def build(scene):
    pass

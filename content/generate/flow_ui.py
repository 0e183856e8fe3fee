"""flow_ui of the gameplay scene."""


def build(scene):
    pass

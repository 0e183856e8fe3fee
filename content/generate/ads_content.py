"""The advertising kit in a scene, the gameplay scene's ad placements and
the rewarded extra time on the before-level-failed panel.

`ad_kit(scene)` puts the kit's object into any scene: the first kit to wake
in a run serves every later scene and the copies there step aside, so every
scene carries one. Its slot identifiers are those of content/ads/fill_table.json.
"""

import flow_ui
import front_ui

BANNER_IDS = ["hushfall-banner-main"]
BANNER_1_IDS = ["hushfall-banner-second"]
MEDIUM_IDS = ["hushfall-medium-main"]
# The first one has no fill: the kit falls through to the second.
INTERSTITIAL_IDS = ["hushfall-interstitial-house", "hushfall-interstitial-backup"]
REWARDED_IDS = ["hushfall-rewarded-extratime"]


def ad_kit(scene):
    kit = scene.root("AdManager")
    kit.add("AdManager",
            Android_arrayOfBannerID=BANNER_IDS,
            Android_arrayOfBannerID_1=BANNER_1_IDS,
            Android_arrayOfMediumBannerID=MEDIUM_IDS,
            Android_arrayOfInterstitialID=INTERSTITIAL_IDS,
            Android_arrayOfRewardedVideoID=REWARDED_IDS)
    return kit


# Our other games, as the cross-promotion button shows them in turn.
PROMOTED = [("market://details?id=com.vendrelis.lanternline", "pictures/ads/lanternline_promo"),
            ("market://details?id=com.vendrelis.quietorchard", "pictures/ads/quiet_orchard_promo"),
            ("market://details?id=com.vendrelis.tideglass", "pictures/ads/tideglass_promo")]


def outreach(scene):
    """The links the player can be sent out by; the rate link is made from
    the package identifier when the provider wakes. A link that cannot be
    opened says so in the screen's message popup."""
    _message_popup(scene)
    provider = scene.root("InformationProvider")
    provider.add("InformationProvider", androidAppInfo={
        "companyName": "Vendrelis", "appName": "Hushfall", "bundleIdentifier": "com.vendrelis.hushfall",
        "moreFunLink": "https://vendrelis.example/games",
        "privacyPolicyLink": "https://vendrelis.example/hushfall/privacy"})
    return provider


def _message_popup(scene):
    """The screen's message popup, above the screen until a message comes."""
    ui = front_ui.canvas(scene, "MessageCanvas", sort=20)
    popup = front_ui.label(ui, "MessagePopup", "", font=40, anchor=front_ui.TOP, at=(0, -40), size=(1500, 90),
                           pivot=(0.5, 1))
    popup.add("MessageSystem")
    flow_ui.slide_in_and_out(popup, 200)
    return popup


def cross_promotion(button):
    """A picture button that shows our other games in turn and opens the one on display."""
    links, pictures = zip(*PROMOTED)
    button.add("Crosspromtion", GamesLinks=list(links), crosspromotionImages=list(pictures))
    button.component("Image")["sprite"] = pictures[0]
    button.component("Button")["onClick"] = [
        {"target": button.path, "component": "Crosspromtion", "operation": "addlink"}]


def rewarded(button):
    """Puts a button's reward behind a rewarded video: what its click did
    becomes what the earned reward does, and the click asks for the video."""
    clicks = button.component("Button")
    button.add("RewardedOffer", onRewardEarned=clicks.get("onClick", []))
    clicks["onClick"] = [{"target": button.path, "component": "RewardedOffer", "operation": "Offer"}]


def _extra_time(scene):
    failed = scene.find("/Canvas/BeforeLevelFailed")
    for o in failed.walk() if failed else []:
        if "ExtraTime" in o.name and o.component("Button") is not None and o.component("RewardedOffer") is None:
            rewarded(o)


def build(scene):
    ad_kit(scene)
    # A banner while the game is paused, an interstitial when a house is done.
    scene.find("/Canvas/PauseMenu").add("ShowBanner", bannerAdType="BANNER", bannerAdPosition="BOTTOM_CENTER")
    scene.find("/Canvas/HouseCompletePanel").add("ShowInterstitial")
    _extra_time(scene)

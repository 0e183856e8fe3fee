/*
 * Activates the hint object when the delayed call made in OnEnable arrives.
 */
#include "interaction/follow_dog_text.h"

#include "interaction/scene_refs.h"

void FollowDogText::follow() { interaction::SetActiveIfAssigned(*this, FollowText, "FollowText", true); }

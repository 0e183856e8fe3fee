/*
 * Registers the advertising and outreach components with the engine's registry, one call per type.
 * A component type added to this subsystem needs its own line in RegisterAdsComponents.
 */
#include "ads/ads_components.h"

#include "ads/ad_manager.h"
#include "ads/ad_placements.h"
#include "ads/outreach.h"
#include "engine/core/registry.h"

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    registry.Register<Vendrelis::AdManager>();
    registry.Register<Vendrelis::ShowBanner>();
    registry.Register<Vendrelis::ShowInterstitial>();
    registry.Register<Vendrelis::AdsCalling>();
    registry.Register<Vendrelis::OfferWall>();
    registry.Register<Vendrelis::RewardedOffer>();
    registry.Register<Vendrelis::InformationProvider>();
    registry.Register<Vendrelis::Crosspromtion>();
}

// Where a phone build plugs the vendor's advertising SDK in.
//
// A phone build defines HF_PHONE_ADS_SDK and adds a file that implements
// MakePhoneMobileAds(): an Sdk::MobileAds over the vendor's plugin, whose
// banner, interstitial and rewarded objects forward the vendor's callbacks
// through MainThreadEvents::Post (the vendor may call back on its own
// threads). The application identifier the vendor needs belongs to that
// build's configuration, not to the kit. Desktop builds and the tests use
// the local ad network.
#include "ads/ad_sdk.h"
#include "ads/local_ad_network.h"

namespace Vendrelis::Sdk {

#ifdef HF_PHONE_ADS_SDK
std::unique_ptr<MobileAds> MakePhoneMobileAds();
#endif

namespace {
std::function<std::unique_ptr<MobileAds>()> chosen;

std::unique_ptr<MobileAds> MakeDefault() {
#ifdef HF_PHONE_ADS_SDK
    return MakePhoneMobileAds();
#else
    return std::make_unique<LocalAdNetwork>();
#endif
}
}  // namespace

std::unique_ptr<MobileAds> MakeMobileAds() { return chosen ? chosen() : MakeDefault(); }
void SetMobileAdsFactory(std::function<std::unique_ptr<MobileAds>()> factory) { chosen = std::move(factory); }

}  // namespace Vendrelis::Sdk

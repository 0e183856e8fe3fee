#include "frontend/ad_requests.h"

// The advertising kit and the outreach links are not part of this build yet;
// until they are, the front end's requests go nowhere.
namespace frontend {

void RequestInterstitial() {}
void OpenRateUs() {}
void OpenMoreFun() {}
void OpenPrivacyPolicy() {}

}  // namespace frontend

// AdvertisingFront: what the session asks of advertising — show the full-screen adverts now, on a
// win and when the moves or time run out. The advertising manager implements it; with none
// installed there is simply no advert, and an advert that fails is no advert either.
#pragma once

namespace chipfall {

class AdvertisingFront {
public:
    virtual ~AdvertisingFront() = default;
    virtual void ShowAds() = 0;
};

}  // namespace chipfall

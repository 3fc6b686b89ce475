#pragma once
// Advert banners as the ad network shows them in play (standard 320 x 50 strips in the top
// corners, unless a test puts others), for layouts that must keep clear of them.
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/ui/ServiceWidgets.h"

namespace furrow::test {

class TopBanners : public EngineSystem, public ServiceWidgetSource {
  public:
    static ServiceWidgets::Strip Banner(ServiceWidgets::Anchor anchor, float width = 320,
                                        float height = 50) {
        ServiceWidgets::Strip s;
        s.anchor = anchor;
        s.width = width;
        s.height = height;
        return s;
    }
    std::vector<ServiceWidgets::Strip> strips = {Banner(ServiceWidgets::Anchor::TopLeft),
                                                 Banner(ServiceWidgets::Anchor::TopRight)};
    void AddWidgets(ServiceWidgets& out) override {
        out.strips.insert(out.strips.end(), strips.begin(), strips.end());
    }
};

}  // namespace furrow::test

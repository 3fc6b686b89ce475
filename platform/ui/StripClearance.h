#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// Keeps a UI object clear of the strips the services show now (advert banners), wherever they
/// are at the window's size: where its rectangle would meet one, the layout moves it down below
/// the strip, `gap` reference pixels further, its children with it. Strips come and go as
/// adverts load, so the object moves back up once a strip is gone.
class StripClearance : public Component {
  public:
    float gap = 8;
};

}  // namespace furrow

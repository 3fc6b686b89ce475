#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"
#include "platform/minimap/RoadGraph.h"

namespace furrow {

/// The route line on the minimap, from a start object (the vehicle) to a destination (the next
/// waypoint). With roads set it follows them: from the start to the road node nearest to it,
/// along the shortest road path, to the node nearest the destination, then to the destination;
/// without roads (or with no road between) it is a straight line.
class MinimapRoutes : public Component {
  public:
    Color routeColor = Color::Hex(0xF2C500);
    /// Line width in reference pixels.
    float routeWidth = 8;
    /// The start may drift this many metres before the shown route is worked out again.
    float recalculateDistance = 5;

    /// Null means no route.
    void SetStart(GameObject* start);
    void SetDestination(GameObject* destination);
    GameObject* start() const { return start_.get(); }
    GameObject* destination() const { return destination_.get(); }
    void SetRoads(RoadGraph roads) { roads_ = std::move(roads); }
    const RoadGraph& roads() const { return roads_; }

    /// Works out the route from where the start and destination are now and shows it; with no
    /// start or no destination there is no route and nothing is shown.
    void CalculateAndShow();
    void Hide();
    bool isShown() const { return shown_; }
    /// The route as points in world space (metres), start first; empty when there is none.
    const std::vector<Vec3>& route() const { return route_; }
    /// Length of the route in metres.
    float routeLength() const;

    void Update() override;

  private:
    void Calculate();
    ObjectRef start_, destination_;
    RoadGraph roads_;
    std::vector<Vec3> route_;
    bool shown_ = false;
    Vec3 calculatedFrom_{}, calculatedTo_{};
};

}  // namespace furrow

#include "platform/minimap/MinimapRoutes.h"

#include "platform/core/GameObject.h"

namespace furrow {

void MinimapRoutes::SetStart(GameObject* start) { start_ = ObjectRef(start); }

void MinimapRoutes::SetDestination(GameObject* destination) {
    destination_ = ObjectRef(destination);
}

void MinimapRoutes::Calculate() {
    route_.clear();
    GameObject* s = start_.get();
    GameObject* d = destination_.get();
    if (!s || !d) return;
    const Vec3 from = s->transform().position();
    const Vec3 to = d->transform().position();
    calculatedFrom_ = from;
    calculatedTo_ = to;
    route_.push_back(from);
    if (!roads_.empty()) {
        std::vector<int> path = roads_.ShortestPath(roads_.Nearest(from), roads_.Nearest(to));
        for (int i : path) route_.push_back(roads_.nodes[size_t(i)]);
    }
    route_.push_back(to);
}

void MinimapRoutes::CalculateAndShow() {
    Calculate();
    shown_ = !route_.empty();
}

void MinimapRoutes::Hide() {
    shown_ = false;
    route_.clear();
}

float MinimapRoutes::routeLength() const {
    float total = 0;
    for (size_t i = 1; i < route_.size(); ++i) total += Distance(route_[i - 1], route_[i]);
    return total;
}

void MinimapRoutes::Update() {
    if (!shown_) return;
    GameObject* s = start_.get();
    GameObject* d = destination_.get();
    if (!s || !d) {  // an end of the route went away with its object
        Hide();
        return;
    }
    // Keep the line attached to the moving vehicle; work the road path out again only when it
    // has drifted far enough for another road to be nearer.
    const Vec3 from = s->transform().position();
    if (Distance(from, calculatedFrom_) > recalculateDistance ||
        Distance(d->transform().position(), calculatedTo_) > recalculateDistance)
        Calculate();
    else if (!route_.empty())
        route_.front() = from;
}

}  // namespace furrow

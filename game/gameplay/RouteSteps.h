#pragma once
// Steps the route triggers share: confetti at a point, the reset point, aiming the arrow and the
// minimap route at the next point.

namespace furrow {

class GameController;
class GameObject;

namespace route {

/// Moves a random one of the controller's confetti effects to `point` and shows it.
void Confetti(GameController& gc, GameObject& point);
/// Shows the reset-position button and makes `point` the place it resets to.
void ResetPoint(GameController& gc, GameObject& point);
/// Points the direction arrow at `target` (the arrow itself may be hidden).
void AimAt(GameController& gc, GameObject* target);
/// Sets the minimap route's destination (null clears the route).
void RouteTo(GameController& gc, GameObject* target);

}  // namespace route
}  // namespace furrow

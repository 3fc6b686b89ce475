#pragma once
// Small steps the farming components share: freezing and releasing bodies, snapping an object to
// a pose, framing the follow camera.

namespace furrow {

class FollowCamera;
class GameController;
class GameObject;

namespace farm {

void Show(GameObject* object, bool shown);
/// Freezes all positions and rotations of the object's rigid body (if it has one).
void Freeze(GameObject& object);
/// Clears the constraints of the object's rigid body (if it has one).
void Release(GameObject& object);
/// Puts `object` at the world position and rotation of `pose` (nothing when `pose` is null).
void SnapTo(GameObject& object, const GameObject* pose);
/// The follow camera of the gameplay scene, or null.
FollowCamera* Camera(const GameController& gc);
/// Sets the follow camera's distance and height, metres.
void Frame(const GameController& gc, float distance, float height);
/// The tractor in use, or null when there is no controller or tractor.
GameObject* CurrentTractor();
/// Switches the vehicle controller of `vehicle` on or off (if it has one).
void SetDriving(GameObject& vehicle, bool on);

}  // namespace farm
}  // namespace furrow

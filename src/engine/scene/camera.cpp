/*
 * Lists the running cameras in the order they were enabled, and maps between world and screen from
 * a camera's node position and orthographicSize. Main picks from that list on each call, so
 * nothing is cached.
 */
#include "engine/scene/camera.h"

#include "engine/scene/screen.h"

namespace purlwick {
namespace {
std::vector<Camera*> enabled_cameras;
}

Camera* Camera::Main() {
  const auto found = std::find_if(enabled_cameras.rbegin(), enabled_cameras.rend(),
                                  [](const Camera* camera) { return camera->main; });
  return found == enabled_cameras.rend() ? nullptr : *found;
}

Affine Camera::WorldToScreen() const {
  // A screen 1000 pixels high with orthographicSize 5 gives 100 pixels a unit.
  const float pixelsPerUnit = Screen::Size().y / (2 * orthographicSize);
  return Affine::Trs(Screen::Size() / 2 - GetNode().Position() * pixelsPerUnit, 0,
                     {pixelsPerUnit, pixelsPerUnit});
}

Rect Camera::WorldRect() const {
  return Rect::FromCenter(GetNode().Position(), Vec2{Screen::Aspect(), 1} * (2 * orthographicSize));
}

void Camera::OnEnable() { enabled_cameras.push_back(this); }

void Camera::OnDisable() { std::erase(enabled_cameras, this); }

Affine WorldToScreen() {
  const Camera* camera = Camera::Main();
  return camera ? camera->WorldToScreen() : Affine{};
}

}  // namespace purlwick

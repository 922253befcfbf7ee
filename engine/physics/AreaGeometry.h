#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/PhysicsRecords.h"

namespace rpg {

// Where the area's object sits in its body's frame, from the local transforms along its chain
// alone, so that a body in motion does not make its areas look moved.
AreaPose PoseInBody(const AreaRecord& area);
bool SamePose(const AreaPose& a, const AreaPose& b);
// A fixture on the body for each of the shapes that has a size; the others are reported.
void CreateFixtures(AreaRecord& area, const std::vector<AreaShape>& shapes, b2Body& body);

}  // namespace rpg

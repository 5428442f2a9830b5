#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/query.h"

/// Questions about the enabled colliders. Every answer reflects all earlier writes.
///
/// A direction need not have unit length, and a distance may be infinite; with either at zero, a cast finds what it
/// overlaps. The forms that take a buffer replace its contents and return their count: hits nearest first, overlaps in
/// order of creation. Shapes that just touch count as overlapping.
namespace brambleton::Physics {

std::optional<CastHit> CastRay(Vec2 origin, Vec2 direction, float distance, QueryFilter filter = {});
int CastRay(Vec2 origin, Vec2 direction, float distance, QueryFilter filter, std::vector<CastHit>& hits);

/// Rays of one direction and length from several origins, each giving in `hits` what `CastRay` from it would give,
/// found together in one search of the ground that they cover.
void CastRays(std::span<const Vec2> origins, Vec2 direction, float distance, QueryFilter filter,
              std::span<std::optional<CastHit>> hits);

std::optional<CastHit> CastBox(const OrientedBox& box, Vec2 direction, float distance, QueryFilter filter = {});
int CastBox(const OrientedBox& box, Vec2 direction, float distance, QueryFilter filter, std::vector<CastHit>& hits);

/// Sweeps a collider, enabled or not, from where it is. It never hits itself or the rest of its body.
std::optional<CastHit> CastCollider(Collider& collider, Vec2 direction, float distance, QueryFilter filter = {});
int CastCollider(Collider& collider, Vec2 direction, float distance, QueryFilter filter, std::vector<CastHit>& hits);

int OverlapPoint(Vec2 point, QueryFilter filter, std::vector<Ref<Collider>>& found);
int OverlapCircle(Vec2 center, float radius, QueryFilter filter, std::vector<Ref<Collider>>& found);
int OverlapBox(const OrientedBox& box, QueryFilter filter, std::vector<Ref<Collider>>& found);

/// What a collider, enabled or not, overlaps, apart from itself. A solid one also finds what it rests against.
int OverlapCollider(Collider& collider, QueryFilter filter, std::vector<Ref<Collider>>& found);

/// Stops or resumes collisions and trigger reports between two colliders. It outlasts disabling; queries disregard it.
void IgnorePair(Collider& first, Collider& second, bool ignore = true);

/// Whether the matrix lets two layers collide and trigger one another.
bool LayersMeet(int first, int second);
LayerMask LayersMeeting(int layer);

Vec2 Gravity();

/// One solve with its contact reports. The frame calls this after the step hooks.
void Step();

}  // namespace brambleton::Physics

// A baked navigation mesh loaded into Detour, with the query every lookup on it goes through.
#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace Engine {

class NavMesh {
 public:
  // nullptr with `error` when the data is not a Detour tile of this build.
  static std::unique_ptr<NavMesh> Create(const std::vector<unsigned char>& tile, std::string& error);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  dtNavMesh& Detour() { return *mesh_; }
  // Non-const: the crowd's own query is const and cannot find path corners.
  dtNavMeshQuery& Query() { return *query_; }
  const dtQueryFilter& Filter() const { return filter_; }
  int PolygonCount() const;
  // The walkable surface as world-space triangles (three points each), for debug drawing.
  std::vector<Platform::Vector3> Triangles() const;

  // The closest point of the mesh within `halfExtents` of `position`; false if there is none.
  bool Nearest(Platform::Vector3 position, Platform::Vector3 halfExtents, dtPolyRef& polygon,
               Platform::Vector3& point) const;

 private:
  NavMesh() = default;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
};

}  // namespace Engine

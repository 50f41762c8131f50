# Every library the runtime is built on, gathered into one target that only gm_engine links.
find_package(PkgConfig REQUIRED)
find_package(SDL2 2.26 CONFIG REQUIRED)
find_package(OpenAL REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(TinyGLTF CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
# Not BULLET: that prefix clobbers Bullet's own BULLET_LIBRARIES.
pkg_check_modules(BULLETPC REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(Recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(Recast::${lib} PROPERTIES
    IMPORTED_LOCATION ${RECAST_${lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()

find_package(Threads REQUIRED)

add_library(gm_deps INTERFACE)
# SDL2 and OpenAL are opened at run time, when a window or a sound device is first needed
# (engine/SharedLibrary.h): only their headers are used at build time.
get_filename_component(OPENAL_HEADER_ROOT ${OPENAL_INCLUDE_DIR} DIRECTORY)
target_include_directories(gm_deps INTERFACE ${SDL2_INCLUDE_DIRS} ${OPENAL_HEADER_ROOT})
target_link_libraries(gm_deps INTERFACE
  glm::glm nlohmann_json::nlohmann_json TinyGLTF::TinyGLTF
  PkgConfig::EPOXY PkgConfig::EGL PkgConfig::BULLETPC PkgConfig::STB PkgConfig::VORBISFILE PkgConfig::IMGUI
  Recast::Recast Recast::Detour Recast::DetourCrowd Recast::DetourTileCache Recast::DebugUtils
  Threads::Threads ${CMAKE_DL_LIBS})
# The sources of Dear ImGui's GL backend, which the runtime compiles itself (shipped with the
# package's docs).
set(GRAVEMOOR_IMGUI_BACKEND_DIRS /usr/share/doc/libimgui-dev/examples/backends /usr/include/imgui/backends)

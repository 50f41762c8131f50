# The web build (emscripten): the runtime's libraries are those scripts/web-libs.sh built
# (GRAVEMOOR_WEB_LIBS, its folders), linked in statically; OpenAL is emscripten's own over Web
# Audio and GL is WebGL 2 through its GLES 3 headers. No threads: a page without cross-origin
# isolation cannot have them, so everything runs on the browser's main thread.

# C++20 headers its libc++ lacks, made from what it has.
include_directories(SYSTEM BEFORE ${CMAKE_SOURCE_DIR}/src/engine/web/compat)

# The level loader and the preferences catch what a bad file throws, so exceptions must be caught.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A coroutine hands over to the next with a tail call (WebAssembly's tail-call feature). Its
# clang reads them through the std names that compat/coroutine gives: no need to warn.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
set(GRAVEMOOR_WEB_LIBS "" CACHE STRING "The library folders that scripts/web-libs.sh printed")
if(NOT GRAVEMOOR_WEB_LIBS)
  message(FATAL_ERROR "GRAVEMOOR_WEB_LIBS is empty: configure the web build through `make web`")
endif()

set(web_include_dirs "")
set(web_lib_dirs "")
foreach(folder ${GRAVEMOOR_WEB_LIBS})
  list(APPEND web_include_dirs ${folder}/include)
  list(APPEND web_lib_dirs ${folder}/lib)
endforeach()

# The order is the link order: a library comes before those it calls.
set(web_libraries imgui tinygltf stb vorbisfile vorbis ogg DetourCrowd DetourTileCache Detour Recast DebugUtils
  BulletDynamics BulletCollision LinearMath SDL2)
add_library(gm_deps INTERFACE)
foreach(lib ${web_libraries})
  find_library(WEB_${lib}_LIBRARY ${lib} PATHS ${web_lib_dirs} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  target_link_libraries(gm_deps INTERFACE ${WEB_${lib}_LIBRARY})
endforeach()
find_path(WEB_SDL2_INCLUDE_DIR SDL.h PATHS ${web_include_dirs} PATH_SUFFIXES SDL2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(WEB_BULLET_INCLUDE_DIR btBulletDynamicsCommon.h PATHS ${web_include_dirs} PATH_SUFFIXES bullet
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(WEB_IMGUI_INCLUDE_DIR imgui.h PATHS ${web_include_dirs} PATH_SUFFIXES imgui NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
target_include_directories(gm_deps SYSTEM INTERFACE ${web_include_dirs} ${WEB_SDL2_INCLUDE_DIR} ${WEB_BULLET_INCLUDE_DIR}
  ${WEB_IMGUI_INCLUDE_DIR})
target_link_libraries(gm_deps INTERFACE openal)
# The sources of Dear ImGui's GL backend, which the runtime compiles itself.
set(GRAVEMOOR_IMGUI_BACKEND_DIRS ${WEB_IMGUI_INCLUDE_DIR}/backends)

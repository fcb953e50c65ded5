# The game's folders build one target each, and each target sees only its own headers and those of
# the layers below it, so that an include in the wrong direction fails to compile:
#   engine <- app <- {playarea, menus} <- runner
# Headers are included as "folder/name.h". A target does not get the source tree's top on its include
# path; it gets a folder of the build tree that holds nothing but a link named after its own folder.

# The include root that shows `folder` (a folder of the source tree) and nothing else.
function(veldmoor_layer_root folder out)
  set(_root ${CMAKE_BINARY_DIR}/layers/${folder})
  if(NOT EXISTS ${_root}/${folder})
    file(MAKE_DIRECTORY ${_root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${_root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${_root} PARENT_SCOPE)
endfunction()

# A game folder's library: its *.cpp, its own include root, and the layers below it (given after
# the folder's name) as everything else it may use.
function(veldmoor_layer target folder)
  veldmoor_layer_root(${folder} _root)
  add_library(${target} STATIC)
  veldmoor_glob_sources(${target} ${PROJECT_SOURCE_DIR}/${folder})
  target_include_directories(${target} PUBLIC ${_root})
  target_link_libraries(${target} PUBLIC ${ARGN})
  veldmoor_warnings(${target})
endfunction()

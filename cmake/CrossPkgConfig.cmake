# In a cross build pkg-config must see only the target's libraries: the build machine's .pc files
# would put its headers and libraries into the build. Only the folders of CMAKE_FIND_ROOT_PATH (the
# cross prefix, e.g. the WebAssembly libraries) are searched.
if(CMAKE_CROSSCOMPILING)
  set(_pc_dirs "")
  foreach(_root IN LISTS CMAKE_FIND_ROOT_PATH)
    list(APPEND _pc_dirs ${_root}/lib/pkgconfig ${_root}/share/pkgconfig)
  endforeach()
  string(REPLACE ";" ":" _pc_dirs "${_pc_dirs}")
  set(ENV{PKG_CONFIG_LIBDIR} "${_pc_dirs}")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  set(PKG_CONFIG_USE_CMAKE_PREFIX_PATH OFF)
endif()

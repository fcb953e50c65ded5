# Our own code builds with every common warning. They are errors only where asked for
# (VELDMOOR_WERROR, which the project's test script and CI turn on): a packager's build with
# another compiler or other flags must not fail on a warning nobody here has seen yet.
option(VELDMOOR_WERROR "Treat compiler warnings in our own code as errors" OFF)

function(veldmoor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wpedantic)
  if(VELDMOOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Adds the sources of a folder (by glob, so a new file needs no edit here) to a target.
function(veldmoor_glob_sources target dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  target_sources(${target} PRIVATE ${_sources})
endfunction()

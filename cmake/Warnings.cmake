# Our own code builds with every common warning as an error.
function(veldmoor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wpedantic -Werror)
endfunction()

# Adds the sources of a folder (by glob, so a new file needs no edit here) to a target.
function(veldmoor_glob_sources target dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  target_sources(${target} PRIVATE ${_sources})
endfunction()

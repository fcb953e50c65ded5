# The SHA-256 of every file of the asset pack, one "DIGEST  NAME" line each (the format of
# sha256sum), kept in tools/assetgen/pack.sha256 so that a change of art is a deliberate change of
# that file. The generator promises the same bytes from any compiler, flags and machine with the
# same two font files (those of the digest: bookworm's fonts-liberation 1.07).
#   cmake -DPACK=build/assets -DDIGEST=tools/assetgen/pack.sha256 -DMODE=check|write -P PackDigest.cmake
cmake_minimum_required(VERSION 3.22)

# The pack's files: those its manifest lists, and the manifest (a build folder may hold leftovers).
file(STRINGS "${PACK}/manifest.tsv" _lines)
list(REMOVE_AT _lines 0)
set(_names manifest.tsv)
foreach(_line IN LISTS _lines)
  string(REGEX REPLACE "\t.*" "" _name "${_line}")
  list(APPEND _names "${_name}")
endforeach()
list(SORT _names)
set(_actual "")
foreach(_name IN LISTS _names)
  file(SHA256 "${PACK}/${_name}" _hash)
  string(APPEND _actual "${_hash}  ${_name}\n")
endforeach()

if(MODE STREQUAL "write")
  file(WRITE "${DIGEST}" "${_actual}")
  list(LENGTH _names _count)
  message(STATUS "Wrote the digest of ${_count} files to ${DIGEST}")
  return()
endif()

if(NOT EXISTS "${DIGEST}")
  message(FATAL_ERROR "No digest ${DIGEST}; write it with: cmake --build <build folder> --target pack_digest")
endif()
file(READ "${DIGEST}" _expected)
if(_expected STREQUAL _actual)
  return()
endif()
# The pack copies the system's Liberation Sans and draws its captions with it, so the digest holds
# for the fonts it lists alone (those of one release's fonts-liberation). With other font files
# nothing can be compared: say so, and the test counts as skipped.
foreach(_font arial.ttf default.ttf)
  string(REGEX MATCH "[0-9a-f]+  ${_font}\n" _want_font "${_expected}")
  string(REGEX MATCH "[0-9a-f]+  ${_font}\n" _have_font "${_actual}")
  if(NOT _want_font STREQUAL _have_font)
    message(STATUS "pack digest skipped: the system's Liberation Sans (${_font} of the pack) is not the one "
      "${DIGEST} was written with, and the captions drawn with it differ")
    return()
  endif()
endforeach()
# Name what differs: changed, new and gone files.
string(REPLACE "\n" ";" _want "${_expected}")
string(REPLACE "\n" ";" _have "${_actual}")
set(_report "")
set(_differences 0)
foreach(_entry IN LISTS _have)
  if(_entry AND NOT _entry IN_LIST _want)
    string(REGEX REPLACE "^[0-9a-f]+  " "" _name "${_entry}")
    if(_expected MATCHES "  ${_name}(\n|$)")
      string(APPEND _report "  changed: ${_name}\n")
    else()
      string(APPEND _report "  new: ${_name}\n")
    endif()
    math(EXPR _differences "${_differences} + 1")
  endif()
endforeach()
foreach(_entry IN LISTS _want)
  string(REGEX REPLACE "^[0-9a-f]+  " "" _name "${_entry}")
  if(_entry AND NOT _actual MATCHES "  ${_name}(\n|$)")
    string(APPEND _report "  gone: ${_name}\n")
    math(EXPR _differences "${_differences} + 1")
  endif()
endforeach()
message(FATAL_ERROR "The asset pack in ${PACK} is not the one ${DIGEST} describes (${_differences} files):\n"
  "${_report}"
  "If the art was changed on purpose, write the new digest with\n"
  "  cmake --build <build folder> --target pack_digest\n"
  "and commit it. If not, the generator's output now depends on something it must not (the compiler, "
  "the flags, the machine, the order in which its jobs run).")

# The installed game (GNU layout, relocatable: the program finds its pack as ../share/veldmoor):
#   bin/veldmoor                                    the program
#   share/veldmoor/                                 the asset pack, as its manifest lists it
#   share/applications/, share/metainfo/            the desktop entry and AppStream metainfo
#   share/icons/hicolor/NxN/apps/                   the icon, drawn by the asset generator
#   share/man/man6/veldmoor.6                       the man page
#   share/doc/veldmoor/                             the game's licence and the fonts' licence
# `cpack -G DEB` in the build folder packs the same tree as a .deb.
set(VELDMOOR_APP_ID org.veldmoor.Veldmoor)
set(VELDMOOR_HOMEPAGE "https://veldmoor.example.org" CACHE STRING "The game's home page, named in its metainfo")
set(VELDMOOR_RELEASE_DATE "2026-12-23" CACHE STRING "The date of this version's release, named in its metainfo")
set(VELDMOOR_PACKAGE_MAINTAINER "Veldmoor developers <veldmoor@example.org>" CACHE STRING
    "The maintainer named in the .deb")
set(VELDMOOR_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/veldmoor)
set(VELDMOOR_ICON_SIZES 48 64 128 256)  # the generator draws icon_N.png at each

install(TARGETS veldmoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only the files the manifest lists (and the manifest): a build folder may hold leftovers of
# older packs.
install(CODE "
  set(_pack \"${VELDMOOR_ASSET_DIR}\")
  file(STRINGS \"\${_pack}/manifest.tsv\" _lines)
  list(REMOVE_AT _lines 0)
  set(_files \"\${_pack}/manifest.tsv\")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE \"\\t.*\" \"\" _name \"\${_line}\")
    list(APPEND _files \"\${_pack}/\${_name}\")
  endforeach()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/veldmoor\" TYPE FILE FILES \${_files})
")

foreach(_size IN LISTS VELDMOOR_ICON_SIZES)
  install(FILES ${VELDMOOR_ASSET_DIR}/icon_${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME ${VELDMOOR_APP_ID}.png)
endforeach()

configure_file(packaging/${VELDMOOR_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${VELDMOOR_APP_ID}.metainfo.xml @ONLY)
install(FILES packaging/${VELDMOOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${VELDMOOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/runner/veldmoor.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE DESTINATION ${VELDMOOR_DOCDIR})
install(FILES tools/assetgen/fonts/liberation-fonts.copyright tools/assetgen/fonts/GPL-2
        DESTINATION ${VELDMOOR_DOCDIR})

set(CPACK_PACKAGE_NAME veldmoor)
set(CPACK_PACKAGE_VENDOR "The Veldmoor developers")
set(CPACK_PACKAGE_CONTACT "${VELDMOOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hidden-object puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Veldmoor is a hidden-object puzzle game: fifty scenes in five locations, each hiding ten objects among look-alikes, to be found before the countdown ends.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELDMOOR_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from the libraries the program links (dpkg-shlibdeps)
include(CPack)

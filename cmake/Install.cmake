# The installed game (GNU layout, relocatable: the program finds its pack as ../share/veldmoor):
#   bin/veldmoor                                    the program
#   share/veldmoor/                                 the asset pack, as its manifest lists it
#   share/applications/, share/metainfo/            the desktop entry and AppStream metainfo
#   share/icons/hicolor/NxN/apps/                   the icon, drawn by the asset generator
#   share/man/man6/veldmoor.6                       the man page
#   share/doc/veldmoor/                             the game's licence and the fonts' licence
# Debian's packages (debian/) install the same tree with the program in games/, the pack in
# share/games/veldmoor (VELDMOOR_INSTALL_PACKDIR) and its fonts linked to fonts-liberation's.
# The game has no web home of its own yet: the metainfo names none (AppStream allows that), and lists
# its screenshots only where a publisher serves them. The screenshots target draws them.
set(VELDMOOR_HOMEPAGE "" CACHE STRING "The game's home page, named in its metainfo (none when empty)")
# A build folder configured by an earlier version keeps that version's placeholder address: drop it.
if(VELDMOOR_HOMEPAGE STREQUAL "https://veldmoor.example.org")
  set_property(CACHE VELDMOOR_HOMEPAGE PROPERTY VALUE "")
endif()
set(VELDMOOR_SCREENSHOT_URL "" CACHE STRING
    "Where the files of the screenshots target are served (https://...), named in the metainfo (none when empty)")
set(VELDMOOR_METAINFO_WEB "")
if(VELDMOOR_HOMEPAGE)
  string(APPEND VELDMOOR_METAINFO_WEB "  <url type=\"homepage\">${VELDMOOR_HOMEPAGE}</url>\n")
endif()
if(VELDMOOR_SCREENSHOT_URL)
  string(APPEND VELDMOOR_METAINFO_WEB "  <screenshots>
    <screenshot type=\"default\">
      <caption>Finding the objects hidden in a street at night</caption>
      <image>${VELDMOOR_SCREENSHOT_URL}/playing.png</image>
    </screenshot>
    <screenshot>
      <caption>The main menu</caption>
      <image>${VELDMOOR_SCREENSHOT_URL}/main-menu.png</image>
    </screenshot>
  </screenshots>\n")
endif()
# The screenshots, drawn by the program from packaging/screenshots.script (not part of the build).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots)
add_custom_target(screenshots
  COMMAND $<TARGET_FILE:veldmoor> --headless --script ${PROJECT_SOURCE_DIR}/packaging/screenshots.script
          --data ${CMAKE_BINARY_DIR}/screenshots/data --today 100 >${CMAKE_BINARY_DIR}/screenshots/run.log
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots
  DEPENDS veldmoor
  COMMENT "Drawing the metainfo's screenshots into ${CMAKE_BINARY_DIR}/screenshots")
set(VELDMOOR_RELEASE_DATE "2026-12-23" CACHE STRING "The date of this version's release, named in its metainfo")
set(VELDMOOR_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/veldmoor)
set(VELDMOOR_ICON_SIZES 48 64 128 256)  # the generator draws icon_N.png at each

install(TARGETS veldmoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The pack: cmake/InstallPack.cmake says how. With VELDMOOR_LINK_SYSTEM_FONTS its fonts are links
# to the files they were copied from, so that a distribution ships those fonts once.
set(_font_links "")
if(VELDMOOR_LINK_SYSTEM_FONTS)
  set(_font_links "arial.ttf=${VELDMOOR_FONT_REGULAR}" "default.ttf=${VELDMOOR_FONT_BOLD}")
endif()
install(CODE "set(VELDMOOR_PACK \"${VELDMOOR_ASSET_DIR}\")
set(VELDMOOR_PACK_DESTINATION \"${VELDMOOR_INSTALL_PACKDIR}\")
set(VELDMOOR_FONT_LINKS \"${_font_links}\")")
install(SCRIPT cmake/InstallPack.cmake)

foreach(_size IN LISTS VELDMOOR_ICON_SIZES)
  install(FILES ${VELDMOOR_ASSET_DIR}/icon_${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME ${VELDMOOR_APP_ID}.png)
endforeach()

configure_file(packaging/${VELDMOOR_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${VELDMOOR_APP_ID}.metainfo.xml @ONLY)
install(FILES packaging/${VELDMOOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${VELDMOOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/runner/veldmoor.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE DESTINATION ${VELDMOOR_DOCDIR})
if(NOT VELDMOOR_LINK_SYSTEM_FONTS)
  install(FILES tools/assetgen/fonts/liberation-fonts.copyright tools/assetgen/fonts/GPL-2
          DESTINATION ${VELDMOOR_DOCDIR})
endif()

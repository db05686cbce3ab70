# Installation: `cmake --install build --prefix PREFIX` puts the program into PREFIX/lib/vesper with the
# bridge beside it, as "-install" expects, and links PREFIX/bin/vesper to it; the desktop entry, the
# AppStream metainfo, the manual page and the icons go where desktops look for them. The `uninstall`
# target removes exactly the files listed in the build's install_manifest.txt.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(VESPER_APP_ID org.example.vesper)
set(VESPER_PROGRAM_DIR lib/vesper)
set(VESPER_DESKTOP_SOURCE ${CMAKE_SOURCE_DIR}/resources/desktop)
set(VESPER_STAGING_DIR ${CMAKE_BINARY_DIR}/install-staging)

# The desktop entry is made from the language pack at build time; its program path is filled in at
# install time, when the prefix is known.
set(VESPER_DESKTOP_TEMPLATE ${CMAKE_BINARY_DIR}/desktop/${VESPER_APP_ID}.desktop.in)
add_custom_command(OUTPUT ${VESPER_DESKTOP_TEMPLATE}
  COMMAND ${Python3_EXECUTABLE} ${VESPER_DESKTOP_SOURCE}/make_desktop_entry.py
    ${CMAKE_SOURCE_DIR}/resources/lang/main.xml ${VESPER_DESKTOP_TEMPLATE}
  DEPENDS ${VESPER_DESKTOP_SOURCE}/make_desktop_entry.py ${CMAKE_SOURCE_DIR}/resources/lang/main.xml
  COMMENT "Making the desktop entry from the language pack"
  VERBATIM)
add_custom_target(vesper_desktop_entry ALL DEPENDS ${VESPER_DESKTOP_TEMPLATE})

# PREFIX/bin/vesper and PREFIX/bin/vesper-reg are relative links into the program folder, so that the
# program finds its folder (and the bridge in it) through its own resolved path.
file(MAKE_DIRECTORY ${VESPER_STAGING_DIR})
file(CREATE_LINK ../${VESPER_PROGRAM_DIR}/vesper ${VESPER_STAGING_DIR}/vesper SYMBOLIC)
file(CREATE_LINK ../${VESPER_PROGRAM_DIR}/reg ${VESPER_STAGING_DIR}/vesper-reg SYMBOLIC)

install(TARGETS vesper reg menuporter-host RUNTIME DESTINATION ${VESPER_PROGRAM_DIR})
# The pristine copy: the one in bin is gone once a developer has tried "-install" from the build.
install(FILES ${CMAKE_BINARY_DIR}/pristine/MenuPorter118.dll DESTINATION ${VESPER_PROGRAM_DIR})
install(FILES ${VESPER_STAGING_DIR}/vesper ${VESPER_STAGING_DIR}/vesper-reg DESTINATION bin)

install(CODE "
  set(VESPER_DESKTOP_TEMPLATE \"${VESPER_DESKTOP_TEMPLATE}\")
  set(VESPER_DESKTOP_ENTRY \"${VESPER_STAGING_DIR}/${VESPER_APP_ID}.desktop\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/InstallDesktopEntry.cmake\")")
install(FILES ${VESPER_STAGING_DIR}/${VESPER_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${VESPER_DESKTOP_SOURCE}/${VESPER_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${VESPER_DESKTOP_SOURCE}/vesper.1 DESTINATION share/man/man1)

# Whatever icons exist in the hicolor layout of resources/icons (sizes as PNG, the scalable SVG).
file(GLOB VESPER_ICONS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/icons/hicolor/*/apps/vesper.png
  ${CMAKE_SOURCE_DIR}/resources/icons/hicolor/*/apps/vesper.svg)
foreach(icon IN LISTS VESPER_ICONS)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/resources/icons ${icon})
  get_filename_component(folder ${relative} DIRECTORY)
  install(FILES ${icon} DESTINATION share/icons/${folder})
endforeach()

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
    -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
  COMMENT "Removing the files of the last installation"
  VERBATIM)

# Install rules: the game to bin/, its content to share/furrow/, and what a desktop needs to
# list it (desktop entry, icons drawn by furrow_icon, AppStream metainfo, the man page).

set(FURROW_APP_ID "io.github.furrow_game.Furrow")
set(FURROW_RELEASE_DATE "2026-12-24")

add_executable(furrow_icon ${CMAKE_SOURCE_DIR}/app/icon/main.cpp)
target_link_libraries(furrow_icon PRIVATE furrow_app)
target_compile_options(furrow_icon PRIVATE ${FURROW_WARNINGS})
set(icon_files "")
foreach(size 64 128 256)
  set(png ${FURROW_GENERATED}/icons/${size}/furrow.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FURROW_GENERATED}/icons/${size}
    COMMAND furrow_icon ${size} ${png}
    DEPENDS furrow_icon)
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(furrow_icons ALL DEPENDS ${icon_files})

# The man page, compressed as Debian and most distributions ship them.
add_custom_command(OUTPUT ${FURROW_GENERATED}/furrow.6 ${FURROW_GENERATED}/furrow.6.gz
  COMMAND furrow_docs man > ${FURROW_GENERATED}/furrow.6
  COMMAND gzip -9nf -k ${FURROW_GENERATED}/furrow.6
  DEPENDS furrow_docs)
add_custom_target(furrow_man ALL DEPENDS ${FURROW_GENERATED}/furrow.6.gz)

configure_file(${CMAKE_SOURCE_DIR}/desktop/furrow.metainfo.xml.in
  ${FURROW_GENERATED}/${FURROW_APP_ID}.metainfo.xml @ONLY)

install(TARGETS furrow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/furrow)
# The packs that come with the game (off until the player turns them on).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/furrow/packs)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/furrow.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FURROW_GENERATED}/${FURROW_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FURROW_GENERATED}/furrow.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

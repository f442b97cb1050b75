# cmake --install: the game in bin/, its content in share/zentaro/ (found from
# the program's own place, see src/app/DataFolder.hpp), the desktop entry and
# the icon drawn at build time in the freedesktop places.
include(GNUInstallDirs)
install(TARGETS zentaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zentaro)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zentaro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128 256)
  install(FILES ${ZT_ICON_DIR}/zentaro-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zentaro.png)
endforeach()
install(FILES ${ZT_ICON_DIR}/zentaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# cmake --install and the Debian package. The launcher goes to bin/, the runtime library and the
# music player to a private directory under lib/, the read-only data to share/mosuo/; what the
# program writes lives in the user's home (platform/app_dirs.h). The build tree's app/ stays
# runnable as it is.

install(PROGRAMS $<TARGET_FILE:mosuo> DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tamric LIBRARY DESTINATION ${MOSUO_INSTALL_LIBDIR})
# The music player beside it: the runtime looks for it in its own folder.
install(TARGETS mosuo-music RUNTIME DESTINATION ${MOSUO_INSTALL_LIBDIR})

install(FILES
  ${MOSUO_APP_DIR}/ktq.wb ${MOSUO_APP_DIR}/dj.ktq ${MOSUO_APP_DIR}/yy.ktq
  ${MOSUO_APP_DIR}/english.ktq ${MOSUO_APP_DIR}/Readme.txt ${MOSUO_APP_DIR}/roots86.txt
  ${MOSUO_APP_DIR}/kai-banner.ttf ${MOSUO_APP_DIR}/kai-banner-ARPHICPL.TXT
  ${MOSUO_APP_DIR}/song-strikes.ttf ${MOSUO_APP_DIR}/song-strikes-ARPHICPL.TXT
  DESTINATION ${MOSUO_INSTALL_DATADIR})
# The picture skins, once built; a missing skin falls back to the plain one at run time.
install(DIRECTORY ${MOSUO_APP_DIR}/skins DESTINATION ${MOSUO_INSTALL_DATADIR} OPTIONAL)

set(desktop ${PROJECT_SOURCE_DIR}/data/desktop)
install(FILES ${desktop}/org.example.mosuo.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/org.example.mosuo.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${desktop}/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME org.example.mosuo.png)
endforeach()

# What Debian asks of every package: the changelog (compressed, without a time stamp), the
# copyright file; and why lintian is told to let the launcher be.
set(debian ${PROJECT_SOURCE_DIR}/data/debian)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${debian}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${debian}/changelog)
add_custom_target(mosuo_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${debian}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mosuo)
install(FILES ${debian}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME mosuo)

set(CPACK_PACKAGE_NAME mosuo)
set(CPACK_PACKAGE_VENDOR "墨梭小子工作室")
set(CPACK_PACKAGE_CONTACT "墨梭小子工作室 <mosuo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "typing trainer for Chinese and English with its own Wubi input")
set(CPACK_PACKAGE_DESCRIPTION
  "Timed typing tests with every character marked as it is typed, live speed\n\
and accuracy, a built-in Wubi 86 input method, a code lookup window and a\n\
per-user history of results.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Strips the runtime library; the launcher is installed as a plain program and keeps the image it
# carries at its end.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries are found by dpkg-shlibdeps; the libraries opened at run time (SDL2_mixer
# is opened at the first sound) and the data packages are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Kai face draws the banner and the skins' buttons.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
  libsdl2-mixer-2.0-0 qt6-qpa-plugins qt6-translations-l10n fonts-arphic-uming fonts-arphic-gkai00mp
  fonts-wqy-zenhei
  "timgm6mb-soundfont | fluid-soundfont-gm")
# The Wayland plugin, for a Wayland session without an X display.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity | x11-utils, qt6-wayland")
include(CPack)

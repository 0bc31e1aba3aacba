# What `cmake --install` puts where a Linux desktop finds it: the two
# programs and the command line's PDF renderer, the desktop entry (it opens
# .ipa and .zip files), the app icon in the hicolor theme and the MIME type
# of .ipa archives. The desktop's caches are refreshed when installing into
# the live system (no DESTDIR).
include(GNUInstallDirs)

install(TARGETS quorvane RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The PDF renderer, where the command line looks for it: ../libexec/quorvane
# from its own folder.
if(TARGET quorvane-pdf-renderer)
  install(TARGETS quorvane-pdf-renderer RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}/../libexec/quorvane")
endif()
if(QUORVANE_BUILD_APP)
  install(TARGETS quorvane-app RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "${PROJECT_SOURCE_DIR}/Quorvane/Install/app.quorvane.Quorvane.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${PROJECT_SOURCE_DIR}/Quorvane/Install/app.quorvane.Quorvane.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
  install(FILES "${PROJECT_SOURCE_DIR}/QuorvaneCore/Resources/QuorvaneIcon.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps"
    RENAME app.quorvane.Quorvane.png)
  install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "")
      set(share "${CMAKE_INSTALL_PREFIX}/share")
      find_program(update_mime update-mime-database)
      find_program(update_desktop update-desktop-database)
      find_program(update_icons gtk-update-icon-cache)
      if(update_mime)
        execute_process(COMMAND "${update_mime}" "${share}/mime" RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
      endif()
      if(update_desktop)
        execute_process(COMMAND "${update_desktop}" "${share}/applications" RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
      endif()
      if(update_icons)
        execute_process(COMMAND "${update_icons}" -q -t -f "${share}/icons/hicolor" RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
      endif()
    endif()
  ]])
endif()

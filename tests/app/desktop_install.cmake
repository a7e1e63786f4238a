# `cmake --install` into a scratch prefix: the game, its desktop entry, its icon and its AppStream metainfo
# land where XDG desktops look (bin/, share/applications/, share/icons/hicolor/256x256/apps/,
# share/metainfo/), the entry starts the game by the icon's name, and desktop-file-validate and
# `appstreamcli validate` accept the installed files. Run by CTest with BUILD_DIR, PREFIX,
# DESKTOP_FILE_VALIDATE and APPSTREAMCLI set.
set(metainfo share/metainfo/org.example.sefer.metainfo.xml)
foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI)
  if(NOT ${tool} OR NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} is not installed: run scripts/setup.sh")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE result
                OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file bin/sefer share/applications/sefer.desktop share/icons/hicolor/256x256/apps/sefer.png ${metainfo})
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ "${PREFIX}/share/applications/sefer.desktop" entry)
foreach(line "Type=Application" "Name=Sefer" "Exec=sefer" "Icon=sefer" "Terminal=false" "Categories=Game;Simulation;"
             "Keywords=" "StartupWMClass=sefer")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()
file(READ "${PREFIX}/${metainfo}" component)
foreach(part "<launchable type=\"desktop-id\">sefer.desktop</launchable>" "<description>" "<screenshot type=\"default\">")
  string(FIND "${component}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks '${part}'")
  endif()
endforeach()
# Warnings count as failures for both: appstreamcli exits non-zero on a warning, desktop-file-validate prints
# them and exits 0, so its output must be empty. The screenshot's address cannot be fetched here (--no-net).
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/share/applications/sefer.desktop"
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate refuses the entry (${result}):\n${said}")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --pedantic "${PREFIX}/${metainfo}"
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate refuses the metainfo (${result}):\n${said}")
endif()
file(READ "${PREFIX}/share/icons/hicolor/256x256/apps/sefer.png" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the icon is not a PNG file (${signature})")
endif()
file(REMOVE_RECURSE "${PREFIX}")

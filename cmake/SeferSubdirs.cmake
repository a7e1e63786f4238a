# sefer_add_subdirectories(DIR ...)
# Adds each listed folder that exists yet; folders of modules still being written are skipped, so the
# list can name the whole planned layout.
function(sefer_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# sefer_add_subdirectories(DIR ...)
# Adds each listed folder; a listed folder without a CMakeLists.txt stops the configure step, so that a
# folder moved or misspelt cannot drop its library or its tests in silence.
function(sefer_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt is listed but missing")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# Shared compile options and the helpers every folder uses to declare its library, tests and benchmarks.

add_library(sefer_options INTERFACE)
target_compile_features(sefer_options INTERFACE cxx_std_20)
target_compile_options(sefer_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(SEFER_WERROR)
  target_compile_options(sefer_options INTERFACE -Werror)
endif()
if(SEFER_SANITIZE)
  set(sefer_sanitize_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(sefer_options INTERFACE ${sefer_sanitize_flags})
  target_link_options(sefer_options INTERFACE ${sefer_sanitize_flags})
endif()

# sefer_library(NAME SOURCES ... [PUBLIC ...] [PRIVATE ...])
# One library per engine module and per game folder; the link lists state the allowed dependencies. They are
# static in the game that is shipped and shared in the test builds (SEFER_LIBRARY_KIND), where forty test
# programs each carrying the whole game would fill gigabytes of disk.
function(sefer_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  # Test fixtures link GoogleTest's static library; in a shared library that would be a second copy of its
  # globals beside the test program's own, so they stay static whatever the kind of the game's libraries.
  set(kind ${SEFER_LIBRARY_KIND})
  set(tests_dir "${PROJECT_SOURCE_DIR}/tests")
  cmake_path(IS_PREFIX tests_dir "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE in_tests)
  if(in_tests)
    set(kind STATIC)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC sefer_options ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# sefer_test(NAME SOURCES ... LIBS ...)
# A GoogleTest program whose cases CTest lists one by one.
function(sefer_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE sefer_options ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  # The test's environment is set by running it through env(1): a list of variables does not survive the
  # way into CTest's ENVIRONMENT property, and some (ASAN_OPTIONS) must be there when the process starts.
  if(ARG_ENV)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR env ${ARG_ENV})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# sefer_benchmark(NAME SOURCES ... LIBS ...)
function(sefer_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE sefer_options ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

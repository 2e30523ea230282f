# Helpers shared by every directory.

# g++ 12 reports false -Wrestrict hits inside std::string concatenation at -O3.
set(ZV_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ZV_WARNINGS -Wno-restrict)
endif()

# zv_library(<target> SOURCES ... [DEPS ...])
function(zv_library target)
  cmake_parse_arguments(ZV "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ZV_SOURCES})
  target_compile_options(${target} PRIVATE ${ZV_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ZV_DEPS)
    target_link_libraries(${target} PUBLIC ${ZV_DEPS})
  endif()
endfunction()

# zv_test(<name> LABEL <layer> SOURCES ... DEPS ... [RUNNER command...])
# One executable per test group; its ctest entry carries the layer label. GUI tests run offscreen; the
# leak checker skips what the font library keeps to the end of the process. A RUNNER starts the test
# (dbus-run-session -- for the bus tests).
function(zv_test name)
  cmake_parse_arguments(ZV "" "LABEL" "SOURCES;DEPS;RUNNER" ${ARGN})
  add_executable(${name} ${ZV_SOURCES})
  target_compile_options(${name} PRIVATE ${ZV_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ZV_DEPS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${ZV_RUNNER} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS ${ZV_LABEL}
    ENVIRONMENT "ZV_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan-qt.supp")
  zv_test_folders(${name})
endfunction()

# zv_test_folders(<test>): home, configuration, data, cache, runtime and temporary folders of the test's own, so
# that a run writes nothing under the user's home (bus service files, profiles, the temporary folder).
# Call it after any set_tests_properties(... ENVIRONMENT ...) of the test.
function(zv_test_folders name)
  set(home ${PROJECT_BINARY_DIR}/test-home/${name})
  file(MAKE_DIRECTORY ${home}/config ${home}/data ${home}/cache ${home}/tmp ${home}/runtime)
  # The runtime folder must be the owner's alone, or Qt refuses it.
  file(CHMOD ${home}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    "HOME=${home}" "XDG_CONFIG_HOME=${home}/config" "XDG_DATA_HOME=${home}/data" "XDG_CACHE_HOME=${home}/cache"
    "XDG_RUNTIME_DIR=${home}/runtime" "TMPDIR=${home}/tmp")
endfunction()

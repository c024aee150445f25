# vesk_library(NAME SOURCES... [DEPS libs...])
#   A static library of one folder; the folder's parent of "platform" etc. is the include root,
#   so code includes "platform/text/Cp950.h".
function(vesk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# vesk_test(NAME SOURCES... DEPS libs... [LABEL label] [ENV VAR=value...])
#   One GoogleTest executable, registered with CTest under the folder's label.
function(vesk_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} platform_testing GTest::gtest GTest::gtest_main)
  # GoogleTest's headers are half of a test file's compile time. With them precompiled,
  # GCC 12 reports array bounds, overflows and overreads inside inlined std::string copies that are not there.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector> <memory> <functional> <map>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  if(NOT ARG_LABEL)
    file(RELATIVE_PATH ARG_LABEL ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/tests$" "" ARG_LABEL "${ARG_LABEL}")
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VESK_SOURCE_DIR=${PROJECT_SOURCE_DIR};${ARG_ENV}")
endfunction()

# vesk_test_again(NAME SUFFIX FILTER filter ENV VAR=value...)
#   The cases of test NAME that the GoogleTest filter picks, run once more as test NAME_SUFFIX
#   in the environment ENV adds to NAME's: the same cases over another path through the code.
function(vesk_test_again name suffix)
  cmake_parse_arguments(ARG "" "FILTER" "ENV" ${ARGN})
  get_test_property(${name} LABELS labels)
  get_test_property(${name} ENVIRONMENT environment)
  get_test_property(${name} WORKING_DIRECTORY folder)
  add_test(NAME ${name}_${suffix} COMMAND ${name} --gtest_filter=${ARG_FILTER} WORKING_DIRECTORY ${folder})
  set_tests_properties(${name}_${suffix} PROPERTIES LABELS "${labels}" ENVIRONMENT "${environment};${ARG_ENV}")
endfunction()

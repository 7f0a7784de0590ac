# Helpers of the top-level CMakeLists.txt, which builds every folder.
#
# qomar_library(NAME DIR <dir> [FLAT] [DEPS <targets>...])
#   A static library made of every .cpp below <dir> (recursively, or only in <dir>
#   itself with FLAT), so that new source files join their library without editing
#   the build; a unity build compiles it folder by folder.
# qomar_test(NAME DIR <dir> [OWN_PCH] [DEPS <targets>...])
#   A GoogleTest executable made of every *_test.cpp below <dir>, registered with CTest;
#   with QOMAR_PCH, GoogleTest's headers precompiled once for all of them (OWN_PCH: for this
#   test alone, when its dependencies compile with other flags, such as -pthread).

function(qomar_library name)
  cmake_parse_arguments(ARG "FLAT" "DIR" "DEPS" ${ARGN})
  if(ARG_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  endif()
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  if(NOT sources)
    # A folder that has only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                                 $<INSTALL_INTERFACE:include/qomarledger>)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  # In a unity build (CMAKE_UNITY_BUILD, as scripts/test builds) the sources of one folder, one report,
  # compile as one unit: they share headers, and names need only be unique within their folder.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_MODE GROUP)
  foreach(source ${sources})
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" group)
    set_source_files_properties(${source} TARGET_DIRECTORY ${name} PROPERTIES UNITY_GROUP ${group})
  endforeach()
  # Position-independent, so that the shared library of the C entry point can hold the engine.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                           $<INSTALL_INTERFACE:include/qomarledger>)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

function(qomar_test name)
  cmake_parse_arguments(ARG "OWN_PCH" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*_test.cpp" "${ARG_DIR}/*_fixture.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(QOMAR_PCH)
    # GoogleTest's headers are a good part of every test's compile time: the first test
    # executable precompiles them, the others reuse its header.
    get_property(owner GLOBAL PROPERTY QOMAR_TEST_PCH_OWNER)
    if(owner AND NOT ARG_OWN_PCH)
      target_precompile_headers(${name} REUSE_FROM ${owner})
    else()
      target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <map> <memory> <optional>
                                <string> <vector>)
      if(NOT owner AND NOT ARG_OWN_PCH)
        set_property(GLOBAL PROPERTY QOMAR_TEST_PCH_OWNER ${name})
      endif()
    endif()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QOMAR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

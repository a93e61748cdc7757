# Every subsystem folder holds a headless library (the folder's own sources,
# QtCore and what it names) and, in its ui/ subfolder, the windows of that
# subsystem. Sources are picked up by glob so that adding a file touches no
# shared build file.
function(kv_library name dir)
  cmake_parse_arguments(KV "" "" "LINKS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT _srcs)
    set(_srcs ${CMAKE_SOURCE_DIR}/src/empty.cpp)
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${KV_LINKS})
endfunction()

# One GoogleTest executable per test folder; every test runs headless.
function(kv_test name dir)
  cmake_parse_arguments(KV "" "" "LINKS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${KV_LINKS} kv_testmain GTest::gtest)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KV_SOURCE_DIR=${CMAKE_SOURCE_DIR};KV_ASSETS_DIR=${CMAKE_SOURCE_DIR}/assets"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Every subsystem folder holds a headless library (the folder's own sources,
# QtCore and what it names) and, in its ui/ subfolder, the windows of that
# subsystem. Sources are picked up by glob so that adding a file touches no
# shared build file.
# Precompiled headers: the Qt and standard headers nearly every source of a
# target includes, parsed once per target instead of once per source. Each
# target gets its own (the Qt module defines differ between targets).
set(KV_PCH_CORE <QString> <QStringList> <QByteArray> <QList> <QHash> <QMap> <QObject>
    <QFile> <QDir> <QTimer> <array> <functional> <memory> <optional> <vector> <map> <algorithm>)
set(KV_PCH_UI <QWidget> <QPainter> <QPixmap> <QImage> <QLabel> <QMouseEvent> <QApplication>)
function(kv_precompile name kind)
  if(NOT KV_PCH)
    return()
  endif()
  set(_headers ${KV_PCH_CORE})
  if(kind STREQUAL "ui" OR kind STREQUAL "test")
    list(APPEND _headers ${KV_PCH_UI})
  endif()
  if(kind STREQUAL "test")
    list(APPEND _headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${name} PRIVATE ${_headers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Without the timestamp ccache can cache the header and what uses it.
    target_compile_options(${name} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

function(kv_library name dir)
  cmake_parse_arguments(KV "" "" "LINKS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB _cpps CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _cpps)
    list(APPEND _srcs ${CMAKE_SOURCE_DIR}/src/empty.cpp)
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  # Recorded for the layer check (cmake/CheckLayers.cmake).
  string(REPLACE ";" "|" _links "${KV_LINKS}")
  set_property(GLOBAL APPEND PROPERTY KV_LAYERS "${name}|${dir}|${_links}")
  target_link_libraries(${name} PUBLIC ${KV_LINKS})
  if(dir MATCHES "/ui$" OR dir MATCHES "/app/")
    kv_precompile(${name} ui)
  else()
    kv_precompile(${name} core)
  endif()
endfunction()

# One GoogleTest executable per test folder; every test runs headless and
# carries the executable's name as its label (ctest -L test_e2e).
function(kv_test name dir)
  cmake_parse_arguments(KV "" "" "LINKS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${KV_LINKS} kv_testmain GTest::gtest)
  kv_precompile(${name} test)
  # One environment entry only: the discovered tests get their properties
  # as a flat list of names and values, where a second entry would be taken
  # for a property's name. The test main sets the offscreen platform itself,
  # and the tests find the assets where the build put the sources.
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "${KV_LSAN_ENV}" LABELS ${name}
    DISCOVERY_TIMEOUT 60)
endfunction()

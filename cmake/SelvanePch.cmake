# Precompiled headers, to keep clean builds (CI: two cores, no compiler cache) short.
#
# The everyday build precompiles the Qt headers per Qt-heavy library target; a target opts in with
# one line after its add_library:
#
#   selvane_precompile_qt(<target> [WIDGETS] [NETWORK])
#
# The batched build (SELVANE_FAST_BUILD) shares a few precompiled headers instead, each built once
# and used by every target of its kind (selvane_apply_shared_pch, called once every folder has been
# added): tests with and without widgets, code with and without widgets. A batch still spends a
# quarter to a third of its time parsing Qt and GoogleTest headers, and one shared header costs
# one compile for the whole build. The targets of a kind share its flags and definitions; the
# compiler checks that and parses the headers itself where a target differs.
#
# Off by default while ccache is in use: ccache cannot cache compilations that use a precompiled
# header, and with a warm cache they cost more than they save. -DSELVANE_PCH=ON/OFF decides
# explicitly.
if(SELVANE_CCACHE AND NOT DEFINED ENV{CCACHE_DISABLE})
  set(selvane_pch_default OFF)
else()
  set(selvane_pch_default ON)
endif()
option(SELVANE_PCH "Precompile the Qt headers of the Qt-heavy targets" ${selvane_pch_default})

function(selvane_precompile_qt target)
  if(NOT SELVANE_PCH OR SELVANE_FAST_BUILD)
    return()
  endif()
  cmake_parse_arguments(P "WIDGETS;NETWORK" "" "" ${ARGN})
  set(headers
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QList>
    <QtCore/QHash> <QtCore/QMap> <QtCore/QVariant> <QtCore/QTimer> <QtCore/QDebug>
    <QtCore/QDateTime> <QtCore/QPointer> <QtCore/QSettings>
    <memory> <vector> <string> <functional> <algorithm> <cstdint>)
  if(P_WIDGETS)
    list(APPEND headers <QtGui/QImage> <QtGui/QPainter> <QtWidgets/QWidget> <QtWidgets/QDialog>
      <QtWidgets/QMainWindow> <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QLayout>
      <QtWidgets/QMenu> <QtGui/QAction> <QtWidgets/QMessageBox>)
  endif()
  if(P_NETWORK)
    list(APPEND headers <QtNetwork/QHostAddress> <QtNetwork/QUdpSocket>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The shared precompiled headers of the batched build.
set(SELVANE_PCH_CORE
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QList>
  <QtCore/QHash> <QtCore/QMap> <QtCore/QVariant> <QtCore/QTimer> <QtCore/QDebug>
  <QtCore/QDateTime> <QtCore/QPointer> <QtCore/QSettings> <QtCore/QDir> <QtCore/QFile>
  <QtCore/QFileInfo> <QtCore/QJsonDocument> <QtCore/QJsonObject> <QtCore/QJsonArray>
  <QtCore/QCoreApplication> <QtCore/QElapsedTimer>)
set(SELVANE_PCH_STD <memory> <vector> <string> <functional> <algorithm> <cstdint> <cstring> <cmath>)
list(APPEND SELVANE_PCH_CORE ${SELVANE_PCH_STD})
set(SELVANE_PCH_WIDGETS
  <QtGui/QImage> <QtGui/QPainter> <QtGui/QAction> <QtWidgets/QWidget> <QtWidgets/QDialog>
  <QtWidgets/QMainWindow> <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QLayout>
  <QtWidgets/QBoxLayout> <QtWidgets/QMenu> <QtWidgets/QMessageBox> <QtWidgets/QApplication>
  <QtWidgets/QLineEdit> <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QSpinBox>)
set(SELVANE_PCH_TESTS <gtest/gtest.h>)

# Whether <what> is among a target's link libraries or their usage requirements (which carry its
# definitions): a library's private links are not followed.
function(selvane_pch_reaches target what out)
  get_target_property(direct ${target} LINK_LIBRARIES)
  set(result OFF)
  foreach(library IN LISTS direct)
    if(library IN_LIST ARGN)
      continue()
    endif()
    selvane_pch_passes_on(${library} ${what} found)
    if(found)
      set(result ON)
      break()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(selvane_pch_passes_on library what out)
  if(library STREQUAL what)
    set(${out} ON PARENT_SCOPE)
    return()
  endif()
  if(NOT TARGET ${library})
    set(${out} OFF PARENT_SCOPE)
    return()
  endif()
  get_target_property(aliased ${library} ALIASED_TARGET)
  if(aliased)
    set(library ${aliased})
    if(library STREQUAL what)
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
  endif()
  get_property(known GLOBAL PROPERTY SELVANE_PCH_PASSES_${library}_${what} SET)
  if(known)
    get_property(result GLOBAL PROPERTY SELVANE_PCH_PASSES_${library}_${what})
    set(${out} ${result} PARENT_SCOPE)
    return()
  endif()
  set(result OFF)
  get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
  foreach(next IN LISTS interface)
    selvane_pch_passes_on(${next} ${what} found)
    if(found)
      set(result ON)
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY SELVANE_PCH_PASSES_${library}_${what} ${result})
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(selvane_pch_donor name)
  cmake_parse_arguments(D "TEST" "" "HEADERS;LIBS" ${ARGN})
  set(source ${PROJECT_BINARY_DIR}/selvane_pch/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The precompiled header's own compilation unit.\n")
  endif()
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD OFF)
  if(D_TEST)
    # the tests' own flags (cmake/SelvaneTesting.cmake)
    target_compile_options(${name} PRIVATE ${SELVANE_TEST_COMPILE_OPTIONS})
  endif()
  target_link_libraries(${name} PRIVATE selvane::options ${D_LIBS})
  target_precompile_headers(${name} PRIVATE ${D_HEADERS})
endfunction()

# Whether AUTOMOC may find a class to moc in a header of <target> (its listed headers and the
# header of the same name beside each source) whose moc code no source of the target includes
# itself (`#include "moc_<header>.cpp"`, compiled with that source): where it finds none, the
# target's moc unit (mocs_compilation.cpp) is empty. A header that merely mentions the macros
# counts too.
function(selvane_moc_unit_may_hold target out)
  selvane_autogen_files(${target} listed beside)
  if(listed STREQUAL "GENEX")
    set(${out} ON PARENT_SCOPE)
    return()
  endif()
  set(headers ${beside})
  set(included "")
  foreach(source IN LISTS listed)
    if(source MATCHES "\\.(h|hh|hpp|hxx)$")
      list(APPEND headers ${source})
    elseif(source MATCHES "\\.(cpp|cc|cxx)$" AND EXISTS ${source})
      file(STRINGS ${source} includes REGEX "^#include \"moc_[^\"]+\\.cpp\"")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"moc_([^\"]+)\\.cpp\".*" "\\1" name "${line}")
        list(APPEND included ${name})
      endforeach()
    endif()
  endforeach()
  set(result OFF)
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME_WLE)
    if(name IN_LIST included OR NOT EXISTS ${header})
      continue()
    endif()
    file(STRINGS ${header} classes REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
    if(classes)
      set(result ON)
      break()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(selvane_apply_shared_pch)
  if(NOT SELVANE_PCH OR NOT SELVANE_FAST_BUILD)
    return()
  endif()
  selvane_collect_directories(${PROJECT_SOURCE_DIR} directories)
  set(targets "")
  foreach(dir IN LISTS directories)
    get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${here})
  endforeach()

  selvane_pch_donor(selvane_pch_code HEADERS ${SELVANE_PCH_CORE} LIBS Qt6::Core)
  selvane_pch_donor(selvane_pch_code_widgets HEADERS ${SELVANE_PCH_CORE} ${SELVANE_PCH_WIDGETS}
    LIBS Qt6::Widgets)
  if(BUILD_TESTING)
    selvane_pch_donor(selvane_pch_tests TEST HEADERS ${SELVANE_PCH_TESTS} ${SELVANE_PCH_CORE}
      LIBS Qt6::Core GTest::gtest)
    selvane_pch_donor(selvane_pch_tests_plain TEST HEADERS ${SELVANE_PCH_TESTS} ${SELVANE_PCH_STD}
      LIBS GTest::gtest)
    selvane_pch_donor(selvane_pch_tests_widgets TEST
      HEADERS ${SELVANE_PCH_TESTS} ${SELVANE_PCH_CORE} ${SELVANE_PCH_WIDGETS}
      LIBS Qt6::Widgets GTest::gtest)
  endif()

  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused)
      continue()
    endif()
    # OpenMP's -fopenmp defines _OPENMP, with which the compiler refuses a header built without
    selvane_pch_reaches(${target} selvane_options options)
    selvane_pch_reaches(${target} OpenMP::OpenMP_CXX openmp)
    if(NOT options OR openmp)
      continue()
    endif()
    get_target_property(test ${target} SELVANE_TEST)
    if(test)
      # a test of plain C++ code reaches Qt through the tests' main only: no Qt headers for it,
      # whose keyword macros (slots, signals, emit) would take names from plain code
      selvane_pch_reaches(${target} Qt6::Core core selvane_test_main selvane_test_main_gui)
      set(donor selvane_pch_tests)
      if(NOT core)
        set(donor selvane_pch_tests_plain)
      endif()
    else()
      selvane_pch_reaches(${target} Qt6::Core core)
      if(NOT core)
        continue()
      endif()
      set(donor selvane_pch_code)
    endif()
    selvane_pch_reaches(${target} Qt6::Widgets widgets)
    if(core AND widgets)
      string(APPEND donor _widgets)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${donor})
    # A test's moc unit is nearly always empty (its classes are moc'ed into its sources), and so is
    # that of a target whose headers hold no class to moc (the benchmarks, the tests' support
    # libraries, the programs' mains, several libraries): loading the header would cost it one to
    # five seconds for nothing (0.2 s without).
    set(empty_moc_unit ${test})
    if(NOT test)
      get_target_property(automoc ${target} AUTOMOC)
      selvane_moc_unit_may_hold(${target} holds)
      if(automoc AND NOT holds)
        set(empty_moc_unit ON)
      endif()
    endif()
    if(empty_moc_unit)
      get_target_property(autogen ${target} AUTOGEN_BUILD_DIR)
      if(NOT autogen)
        get_target_property(binary ${target} BINARY_DIR)
        set(autogen ${binary}/${target}_autogen)
      endif()
      set_source_files_properties(${autogen}/mocs_compilation.cpp TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# selvane_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s] [GUI] [TESTNET]
#                  [FIXTURES fixture...] [PICTURES pattern...] [PROGRAM program])
#
# One GoogleTest executable, registered as one CTest test. Every test executable starts through
# our own main, which refuses to run in a network namespace that has interfaces other than
# loopback and the test network's veths.
#   GUI      - a QApplication on the offscreen platform instead of a QCoreApplication
#   TESTNET  - the test uses the camera test network (emulator); each run has a network of its own,
#              a few run at once, and a test fails at once with a message when its network is not up
#   FIXTURES - a long program run as one CTest test per named fixture (<name>.<fixture>, parameterised
#              instances included), so that its parts run side by side, and <name>.others for every
#              case of the other fixtures (a fixture added later is never left out)
#   PICTURES - GoogleTest patterns of the cases that only write pictures for a person to look at:
#              left out of the suite's run; with -DSELVANE_TEST_PICTURES=ON they are <name>.pictures
#   PROGRAM  - the executable that holds the cases, shared with other tests of the same kind (GUI or
#              not) that name it: the CTest tests keep this test's name and run only the cases
#              defined in its own sources (--selvane_files). Compiling many small test programs
#              parses the same project, Qt and GoogleTest headers again for each, which is most of
#              their build; one program compiles them in one batch. Names local to a source must
#              then differ between the sources of a program, as in any batch; the program's main
#              refuses a test suite defined by two of its tests.
option(SELVANE_TEST_PICTURES "Register the picture-only test cases (<program>.pictures)" OFF)
# What every test run needs from the sanitizer builds, also for tests that are registered with a
# plain add_test: Qt, OpenCV and TBB are not instrumented (see tests/tsan-suppressions.txt), and
# oracle tests start Python from a threaded test.
set(SELVANE_TEST_SANITIZER_ENVIRONMENT "")
if(SELVANE_TSAN)
  set(SELVANE_TEST_SANITIZER_ENVIRONMENT
    "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan-suppressions.txt:die_after_fork=0"
    # libgomp is not instrumented: the pixel passes (images, raw decoding) run on one thread.
    "OMP_NUM_THREADS=1")
endif()
if(SELVANE_ASAN)
  # A UBSan report ends the program that made it (by default UBSan goes on, and the test would pass).
  set(SELVANE_TEST_SANITIZER_ENVIRONMENT
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=${PROJECT_SOURCE_DIR}/tests/ubsan-suppressions.txt")
endif()

# The tests' own code is built for a short build (unoptimised, which is most of a test source's
# compile time, with line tables for backtraces); the code under test keeps the build type's
# optimisation and full debug information. Sanitizer builds keep full debug information
# everywhere. The batched build (the test command's, SELVANE_FAST_BUILD) leaves out the tests'
# line tables too: a test batch then compiles in about 0.85 of the time (docs/ci-time.md), GoogleTest
# still names the file and line of a failed check, and the code under test keeps its line tables.
set(SELVANE_TEST_COMPILE_OPTIONS "")
if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" AND NOT SELVANE_ASAN AND NOT SELVANE_TSAN)
  if(SELVANE_FAST_BUILD)
    set(SELVANE_TEST_COMPILE_OPTIONS -O0 -g0)
  else()
    set(SELVANE_TEST_COMPILE_OPTIONS -O0 -g1)
  endif()
endif()

function(selvane_add_test name)
  cmake_parse_arguments(T "GUI;TESTNET" "TIMEOUT;PROGRAM" "SOURCES;LIBS;LABELS;FIXTURES;PICTURES" ${ARGN})
  set(program ${name})
  set(select "")
  if(T_PROGRAM)
    set(program ${T_PROGRAM})
  endif()
  if(NOT TARGET ${program})
    add_executable(${program})
    target_compile_options(${program} PRIVATE ${SELVANE_TEST_COMPILE_OPTIONS})
    # the batched build gives it the tests' shared precompiled header (cmake/SelvanePch.cmake)
    set_target_properties(${program} PROPERTIES SELVANE_TEST ON SELVANE_TEST_GUI "${T_GUI}")
    if(T_GUI)
      target_link_libraries(${program} PRIVATE selvane_test_main_gui)
    else()
      target_link_libraries(${program} PRIVATE selvane_test_main)
    endif()
    target_link_libraries(${program} PRIVATE selvane::options)
    if(CMAKE_UNITY_BUILD)
      # A batch includes its test sources into one file, so GCC takes each of them for a header and
      # warns about every TEST_F class (external linkage) whose fixture sits in that source's
      # anonymous namespace. Compiled one by one, the same sources draw no such warning.
      target_compile_options(${program} PRIVATE -Wno-subobject-linkage)
    endif()
    if(T_PROGRAM)
      # one batch for all its sources: what its tests share is parsed and compiled once
      set_target_properties(${program} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
    endif()
  elseif(NOT T_PROGRAM)
    message(FATAL_ERROR "selvane_add_test(${name}): a target of that name exists")
  else()
    get_target_property(gui ${program} SELVANE_TEST_GUI)
    if(NOT "${gui}" STREQUAL "${T_GUI}")
      message(FATAL_ERROR "selvane_add_test(${name}): ${program} holds tests with and without GUI")
    endif()
  endif()
  # with PROGRAM, the cases of this test are those its own sources define; a file name stands for
  # one file of the program
  get_target_property(present ${program} SOURCES)
  set(files "")
  foreach(source IN LISTS T_SOURCES)
    get_filename_component(path ${source} ABSOLUTE)
    if(NOT path IN_LIST present)
      target_sources(${program} PRIVATE ${path})
      list(APPEND present ${path})
    endif()
    get_filename_component(file ${source} NAME)
    if(T_PROGRAM AND file MATCHES "\\.cpp$")
      get_property(seen TARGET ${program} PROPERTY SELVANE_TEST_FILE_${file})
      if(seen AND NOT seen STREQUAL path)
        message(FATAL_ERROR "selvane_add_test(${name}): ${program} has two sources named ${file}")
      endif()
      set_property(TARGET ${program} PROPERTY SELVANE_TEST_FILE_${file} ${path})
      list(APPEND files ${file})
    endif()
  endforeach()
  target_link_libraries(${program} PRIVATE ${T_LIBS})
  if(T_PROGRAM)
    string(JOIN "," files ${files})
    set(select "--selvane_files=${files}")
  endif()
  # the CTest tests of the program: name and GoogleTest filter ("" for every case)
  set(entries "")
  set(filters "")
  string(REPLACE ";" ":" pictures "${T_PICTURES}")
  if(T_FIXTURES)
    set(all_fixtures "")
    foreach(fixture IN LISTS T_FIXTURES)
      set(cases "${fixture}.*:*/${fixture}.*")
      list(APPEND all_fixtures "${cases}")
      list(APPEND entries "${name}.${fixture}")
      if(pictures)
        list(APPEND filters "--gtest_filter=${cases}-${pictures}")
      else()
        list(APPEND filters "--gtest_filter=${cases}")
      endif()
    endforeach()
    string(REPLACE ";" ":" all_fixtures "${all_fixtures}")
    list(APPEND entries "${name}.others")
    if(pictures)
      list(APPEND filters "--gtest_filter=*-${all_fixtures}:${pictures}")
    else()
      list(APPEND filters "--gtest_filter=*-${all_fixtures}")
    endif()
  elseif(pictures)
    list(APPEND entries "${name}")
    list(APPEND filters "--gtest_filter=*-${pictures}")
  else()
    list(APPEND entries "${name}")
    list(APPEND filters "")
  endif()
  if(pictures AND SELVANE_TEST_PICTURES)
    list(APPEND entries "${name}.pictures")
    list(APPEND filters "--gtest_filter=${pictures}")
  endif()
  set(runner "")
  if(T_TESTNET)
    # each run builds a camera network of its own (scripts/with-own-testnet.sh); the test runner
    # gives out a few network slots, so that only a few such tests run at once
    set(runner ${PROJECT_SOURCE_DIR}/scripts/with-own-testnet.sh)
  endif()
  foreach(entry filter IN ZIP_LISTS entries filters)
    add_test(NAME ${entry} COMMAND ${runner} $<TARGET_FILE:${program}> ${select} ${filter})
  endforeach()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  selvane_test_timeout(${T_TIMEOUT} T_TIMEOUT)
  set(labels ${T_LABELS})
  set(environment "QT_QPA_PLATFORM=offscreen")
  list(APPEND environment ${SELVANE_TEST_SANITIZER_ENVIRONMENT})
  if(T_TESTNET)
    list(APPEND environment "SELVANE_TESTNET_REQUIRED=1")
    list(APPEND labels emulator)
    set_property(TEST ${entries} PROPERTY RESOURCE_GROUPS "testnet:1")
  elseif(T_GUI)
    list(APPEND labels gui)
  else()
    list(APPEND labels unit)
  endif()
  set_tests_properties(${entries} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${labels}"
    ENVIRONMENT "${environment}")
  if(pictures AND SELVANE_TEST_PICTURES)
    set_property(TEST ${name}.pictures APPEND PROPERTY LABELS pictures)
  endif()
endfunction()

# Each test's TIMEOUT is a guard against a hang, declared for a quiet machine. CI may run the suite on
# two cores that other work shares, where a test program takes two to three times as long as on a
# quiet machine (docs/ci-time.md): every declared limit is scaled by SELVANE_TEST_TIMEOUT_SCALE (3),
# so that a slow but sound run never meets it; the sanitizer builds, several times slower again,
# double that.
set(SELVANE_TEST_TIMEOUT_SCALE 3 CACHE STRING "Factor applied to every test's declared time limit")
function(selvane_test_timeout seconds out)
  set(scale ${SELVANE_TEST_TIMEOUT_SCALE})
  if(SELVANE_ASAN OR SELVANE_TSAN)
    math(EXPR scale "${scale} * 2")
  endif()
  math(EXPR limit "${seconds} * ${scale}")
  set(${out} ${limit} PARENT_SCOPE)
endfunction()

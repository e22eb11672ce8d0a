# The test command's build (CI: two cores, no compiler cache) compiles each target's sources in
# batches and keeps line tables only: most of a clean build is parsing the same Qt headers again
# for every source, and writing full debug information. -DSELVANE_FAST_BUILD=ON turns both on;
# the everyday build keeps one object per source and full debug information.
#
# A source that cannot share a batch (it defines a file-local name that another source of its
# target defines too) is listed in cmake/unity-skip.txt and compiled on its own.
option(SELVANE_FAST_BUILD "Batched sources and line tables only (the test command's build)" OFF)
if(SELVANE_FAST_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  if(NOT SELVANE_ASAN AND NOT SELVANE_TSAN)
    string(REPLACE "-g " "-g1 " CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO} ")
  endif()
endif()

function(selvane_collect_directories dir out)
  set(all ${dir})
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    selvane_collect_directories(${child} below)
    list(APPEND all ${below})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Called once every folder has been added: source properties are kept per directory, so the
# listed sources are marked in each of them.
function(selvane_apply_unity_skips)
  if(NOT SELVANE_FAST_BUILD)
    return()
  endif()
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity-skip.txt entries REGEX "^[^#]")
  selvane_collect_directories(${PROJECT_SOURCE_DIR} directories)
  set(sources "")
  foreach(entry IN LISTS entries)
    string(STRIP "${entry}" entry)
    if(entry)
      list(APPEND sources ${PROJECT_SOURCE_DIR}/${entry})
    endif()
  endforeach()
  if(sources)
    set_source_files_properties(${sources} DIRECTORY ${directories}
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

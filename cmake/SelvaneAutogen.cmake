# AUTOMOC, AUTOUIC and AUTORCC are on for every target (CMakeLists.txt), and each target they are
# on for gets a step that scans its sources, runs moc and uic where needed and writes a moc unit
# that is compiled too. Most test programs and several small programs and libraries have nothing
# for them: no class to moc, no form, no resource. For those the three are turned off, which saves
# a scan and a compile a target (about a hundred of each in a clean build).
#
# What counts, as AUTOMOC and AUTOUIC see it: a listed source or header, or the header of the same
# name beside a listed source, that holds Q_OBJECT, Q_GADGET or Q_NAMESPACE, or includes a moc file
# ("moc_<name>.cpp", "<name>.moc") or a form ("ui_<name>.h"); a listed .ui or .qrc file. A target
# whose sources come from a generator expression keeps them on.

# The files AUTOMOC and AUTOUIC scan for <target>: its listed sources (absolute) in <listed>, and the
# headers of the same name beside each listed C++ source (those that exist) in <beside>. <listed> is
# GENEX when a source comes from a generator expression: then nothing can be said.
function(selvane_autogen_files target listed beside)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(all "")
  set(headers "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      set(${listed} GENEX PARENT_SCOPE)
      set(${beside} "" PARENT_SCOPE)
      return()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source ${dir}/${source})
    endif()
    list(APPEND all ${source})
    if(source MATCHES "\\.(cpp|cc|cxx)$")
      get_filename_component(folder ${source} DIRECTORY)
      get_filename_component(base ${source} NAME_WLE)
      foreach(header IN ITEMS ${folder}/${base}.h ${folder}/${base}.hpp ${folder}/${base}_p.h)
        if(EXISTS ${header})
          list(APPEND headers ${header})
        endif()
      endforeach()
    endif()
  endforeach()
  set(${listed} ${all} PARENT_SCOPE)
  set(${beside} ${headers} PARENT_SCOPE)
endfunction()

function(selvane_autogen_needed target out)
  selvane_autogen_files(${target} listed beside)
  if(listed STREQUAL "GENEX")
    set(${out} ON PARENT_SCOPE)
    return()
  endif()
  foreach(file IN LISTS listed beside)
    if(file MATCHES "\\.(ui|qrc)$")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(NOT EXISTS ${file})
      continue()
    endif()
    file(STRINGS ${file} hits LIMIT_COUNT 1
      REGEX "Q_(OBJECT|GADGET|NAMESPACE)|#[ \t]*include[ \t]*[<\"](moc_[^\">]+|[^\">]+\\.moc|ui_[^\">]+)[\">]")
    if(hits)
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# Called once every folder has been added.
function(selvane_drop_needless_autogen)
  selvane_collect_directories(${PROJECT_SOURCE_DIR} directories)
  foreach(dir IN LISTS directories)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      get_target_property(automoc ${target} AUTOMOC)
      get_target_property(autouic ${target} AUTOUIC)
      get_target_property(autorcc ${target} AUTORCC)
      if(NOT automoc AND NOT autouic AND NOT autorcc)
        continue()
      endif()
      selvane_autogen_needed(${target} needed)
      if(NOT needed)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
      endif()
    endforeach()
  endforeach()
endfunction()

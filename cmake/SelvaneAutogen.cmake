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

function(selvane_autogen_needed target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<" OR source MATCHES "\\.(ui|qrc)$")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source ${dir}/${source})
    endif()
    get_filename_component(folder ${source} DIRECTORY)
    get_filename_component(base ${source} NAME_WLE)
    set(candidates ${source})
    if(source MATCHES "\\.(cpp|cc|cxx)$")
      list(APPEND candidates ${folder}/${base}.h ${folder}/${base}.hpp ${folder}/${base}_p.h)
    endif()
    foreach(file IN LISTS candidates)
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

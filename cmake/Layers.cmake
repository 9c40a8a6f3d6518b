# Include roots per layer, made at configure time in the build tree. Each root holds links to
# the folders (or, for the role headers, the single files) of one layer, laid out as under
# src/, so "Core/Model/TrackballProfile.h" resolves in the model root and nowhere else. A
# target is given the roots of the layers it may see and never src/ itself.
#
# Quote includes look in the including file's own folder first. That cannot leak a layer as
# long as every include is written from the top of src/ (no "../", no path relative to the
# including folder): only a file at the very top of src/ sits where such a path resolves, and
# those are the application's, which sees every layer anyway. LayerChecks.cmake checks both.

set(QUILLMARSH_SRC ${CMAKE_SOURCE_DIR}/src)
set(QUILLMARSH_LAYERS ${CMAKE_BINARY_DIR}/layers)

# Links are remade at every configure, so a renamed folder or header leaves nothing stale.
file(REMOVE_RECURSE ${QUILLMARSH_LAYERS})

function(quillmarsh_layer_link root relative)
  set(link ${QUILLMARSH_LAYERS}/${root}/${relative})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${QUILLMARSH_SRC}/${relative} ${link} SYMBOLIC)
endfunction()

# Model and utilities.
quillmarsh_layer_link(model Core/Model)
quillmarsh_layer_link(model Utilities)

# The role headers, one by one: the backends' folders sit beside them.
file(GLOB QUILLMARSH_ROLE_HEADERS CONFIGURE_DEPENDS RELATIVE ${QUILLMARSH_SRC}/Platform ${QUILLMARSH_SRC}/Platform/*.h)
foreach(header ${QUILLMARSH_ROLE_HEADERS})
  quillmarsh_layer_link(roles Platform/${header})
endforeach()
quillmarsh_layer_link(simulated Platform/Simulated)
quillmarsh_layer_link(linux Platform/Linux)

# Core: every subsystem but the model.
file(GLOB QUILLMARSH_CORE_ENTRIES CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${QUILLMARSH_SRC}/Core ${QUILLMARSH_SRC}/Core/*)
set(QUILLMARSH_CORE_SUBSYSTEMS)
foreach(entry ${QUILLMARSH_CORE_ENTRIES})
  if(IS_DIRECTORY ${QUILLMARSH_SRC}/Core/${entry} AND NOT entry STREQUAL "Model")
    quillmarsh_layer_link(core Core/${entry})
    list(APPEND QUILLMARSH_CORE_SUBSYSTEMS ${QUILLMARSH_SRC}/Core/${entry})
  endif()
endforeach()

quillmarsh_layer_link(ui UI)

# The application's own files sit at the top of src/.
file(GLOB QUILLMARSH_APP_SOURCES CONFIGURE_DEPENDS ${QUILLMARSH_SRC}/*.h ${QUILLMARSH_SRC}/*.cpp)
list(REMOVE_ITEM QUILLMARSH_APP_SOURCES ${QUILLMARSH_SRC}/main.cpp)
foreach(source ${QUILLMARSH_APP_SOURCES})
  if(source MATCHES "\\.h$")
    file(RELATIVE_PATH header ${QUILLMARSH_SRC} ${source})
    quillmarsh_layer_link(app ${header})
  endif()
endforeach()

# Ninja's automoc step does not notice a header added after the first configure: when a
# target's globbed list changes, drop its stamp so the next build scans the sources again.
function(quillmarsh_rescan_moc_on_change target sources)
  set(list_file ${CMAKE_BINARY_DIR}/${target}_sources.txt)
  string(JOIN "\n" joined ${sources})
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
    if(NOT previous STREQUAL joined)
      file(REMOVE ${CMAKE_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
  endif()
  file(WRITE ${list_file} "${joined}")
endfunction()

# quillmarsh_layer(<target> ROOT <root> SOURCES <folders or files>...)
# A static library of the sources (folders taken whole, recursively) that offers the include
# root <root> to the targets linking it.
function(quillmarsh_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "ROOT" "SOURCES")
  set(sources)
  foreach(entry ${LAYER_SOURCES})
    if(IS_DIRECTORY ${entry})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${entry}/*.cpp ${entry}/*.h ${entry}/*.qrc)
      list(APPEND sources ${found})
    else()
      list(APPEND sources ${entry})
    endif()
  endforeach()
  list(SORT sources)
  quillmarsh_rescan_moc_on_change(${target} "${sources}")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${QUILLMARSH_LAYERS}/${LAYER_ROOT})
endfunction()

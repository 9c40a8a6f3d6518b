# Proof that the layers hold: an include against the arrows must not build.
#
# Each probe preprocesses a two-line file with exactly the include directories a layer's
# target compiles with (its own and those of everything it links): first a header the layer
# may see, which must be found, then one it may not, which must not be. The test passes only
# on the compiler's "No such file" for the second header, so a probe whose first include broke
# fails instead of passing for the wrong reason. Preprocessing only: each takes a moment.
set(QUILLMARSH_LAYER_PROBES
  "model_sees_no_platform|quillmarsh_model|Core/Model/TrackballProfile.h|Platform/Dispatch.h"
  "model_sees_no_core|quillmarsh_model|Utilities/Logger.h|Core/Profiles/ProfileManager.h"
  "roles_see_no_core|quillmarsh_roles|Platform/Clock.h|Core/EventTap/EventMonitor.h"
  "core_sees_no_ui|quillmarsh_core|Core/SmartButton/SmartButtonController.h|UI/SmartButton/Panels.h"
  "roles_see_no_backend|quillmarsh_roles|Platform/Dispatch.h|Platform/Simulated/SimulatedSession.h"
  "core_sees_no_simulated_backend|quillmarsh_core|Platform/EventTap.h|Platform/Simulated/SimulatedSession.h"
  "core_sees_no_linux_backend|quillmarsh_core|Platform/Workspace.h|Platform/Linux/WorkspaceLauncher.h"
  "simulated_half_sees_no_core|quillmarsh_simulated_Workspace|Platform/Simulated/SimulatedPlatform.h|Core/Mapping/ButtonMapper.h"
  "linux_half_sees_no_simulated|quillmarsh_linux_Workspace|Platform/Linux/WorkspaceLauncher.h|Platform/Simulated/SimulatedPlatform.h"
  "core_sees_no_widgets|quillmarsh_core|Platform/Workspace.h|QWidget"
  "ui_sees_no_application|quillmarsh_ui|UI/SmartButton/SmartButtonPanels.h|QuillmarshApp.h"
  "ui_sees_no_simulated_backend|quillmarsh_ui|UI/MenuBarItem.h|Platform/Simulated/SimulatedSession.h"
)
set(probe_folder ${CMAKE_BINARY_DIR}/layer_probes)
file(MAKE_DIRECTORY ${probe_folder})
foreach(probe ${QUILLMARSH_LAYER_PROBES})
  string(REPLACE "|" ";" fields ${probe})
  list(GET fields 0 name)
  list(GET fields 1 target)
  list(GET fields 2 allowed)
  list(GET fields 3 forbidden)
  if(forbidden MATCHES "/")
    set(forbidden_include "\"${forbidden}\"")
  else()
    set(forbidden_include "<${forbidden}>")
  endif()
  file(WRITE ${probe_folder}/${name}.cpp "#include \"${allowed}\"\n#include ${forbidden_include}\n")
  string(REPLACE "." "\\." forbidden_pattern ${forbidden})
  add_test(NAME layers.${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -E -o /dev/null
            "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,;-I>"
            ${probe_folder}/${name}.cpp
    COMMAND_EXPAND_LISTS)
  set_tests_properties(layers.${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "fatal error: ${forbidden_pattern}: No such file or directory")
endforeach()

# Quote includes name a path from the top of src/, so the including folder never lends a
# layer what its include roots withhold.
add_test(NAME layers.includes_start_at_the_top_of_src
  COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${QUILLMARSH_SRC} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludePaths.cmake)

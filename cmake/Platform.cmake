# The platform's backends. A role is Platform/<Role>.h with, where it has them, a simulated
# half Platform/Simulated/<Role>.cpp and a Linux half Platform/Linux/<Role>.cpp; no half
# switches at run time, the build chooses.
#
# Linking: each half is an object library of its own, and a binary links exactly one half of
# each role by name (quillmarsh_link_platform). Objects always go into the link, unlike the
# members of a static archive, which are picked by whatever symbol happens to be undefined: a
# half left out or linked twice is a link error, never a silent stand-in. Both halves of a
# role define the same symbols. Everything tests inspect lives in the simulated platform
# library (SimulatedSession, SimulatedPlatform), never in a role's half, so a test binary that
# swaps in a role's Linux half still links the whole inspection interface.
#
#   program:  the Linux half of every role that has one, else the simulated half
#   tests:    the simulated half of every role that has one, else the Linux half; a test
#             names the roles whose Linux half it runs instead (over injected roots or fakes)

set(QUILLMARSH_ROLES)
foreach(header ${QUILLMARSH_ROLE_HEADERS})
  get_filename_component(role ${header} NAME_WE)
  list(APPEND QUILLMARSH_ROLES ${role})
endforeach()

# The simulated platform: the input session and the one inspection interface.
file(GLOB QUILLMARSH_SIMULATED_SOURCES CONFIGURE_DEPENDS
  ${QUILLMARSH_SRC}/Platform/Simulated/*.h ${QUILLMARSH_SRC}/Platform/Simulated/*.cpp)
foreach(role ${QUILLMARSH_ROLES})
  list(REMOVE_ITEM QUILLMARSH_SIMULATED_SOURCES ${QUILLMARSH_SRC}/Platform/Simulated/${role}.cpp)
endforeach()
quillmarsh_layer(quillmarsh_simulated_platform ROOT simulated SOURCES ${QUILLMARSH_SIMULATED_SOURCES})
target_link_libraries(quillmarsh_simulated_platform PUBLIC quillmarsh_roles Qt6::Widgets)

# The microphone through the sound server's client library, on the GLib main loop that Qt's
# event loop runs; do not disturb through GIO's settings and the session bus; desktop entries
# found and started, and addresses handed to the desktop's default handlers, through GIO, from
# the GLib that Qt already links.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse libpulse-mainloop-glib)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-unix-2.0)
set(QUILLMARSH_LINUX_AudioInput_LIBRARIES PkgConfig::PULSE)
set(QUILLMARSH_LINUX_DoNotDisturb_LIBRARIES Qt6::DBus PkgConfig::GIO)
# The desktop's own key bindings through GIO's settings, read by the hot keys and by the
# commands' keystrokes; the session lock asks logind on the system bus.
add_library(quillmarsh_linux_key_bindings STATIC
  ${QUILLMARSH_SRC}/Platform/Linux/KeyAccelerators.h ${QUILLMARSH_SRC}/Platform/Linux/KeyAccelerators.cpp
  ${QUILLMARSH_SRC}/Platform/Linux/KeyBindingSettings.h ${QUILLMARSH_SRC}/Platform/Linux/KeyBindingSettings.cpp)
set_target_properties(quillmarsh_linux_key_bindings PROPERTIES AUTOMOC OFF)
target_include_directories(quillmarsh_linux_key_bindings PRIVATE ${QUILLMARSH_LAYERS}/linux)
target_link_libraries(quillmarsh_linux_key_bindings PUBLIC quillmarsh_roles PRIVATE PkgConfig::GIO)
set(QUILLMARSH_LINUX_PreferenceDomains_LIBRARIES quillmarsh_linux_key_bindings)
set(QUILLMARSH_LINUX_DesktopCommands_LIBRARIES quillmarsh_linux_key_bindings)
set(QUILLMARSH_LINUX_SessionLock_LIBRARIES Qt6::DBus)

# The real input session that the Linux halves of the input roles share: pointing devices over
# evdev, found and followed with udev, and our virtual devices under uinput.
pkg_check_modules(LIBEVDEV REQUIRED IMPORTED_TARGET libevdev)
pkg_check_modules(LIBUDEV REQUIRED IMPORTED_TARGET libudev)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
# The X server's keyboard state as it changes, for the modifier keys in an X11 session.
pkg_check_modules(XCB_XKB REQUIRED IMPORTED_TARGET xcb-xkb)
file(GLOB QUILLMARSH_LINUX_INPUT_SOURCES CONFIGURE_DEPENDS
  ${QUILLMARSH_SRC}/Platform/Linux/Input/*.h ${QUILLMARSH_SRC}/Platform/Linux/Input/*.cpp)
add_library(quillmarsh_linux_input STATIC ${QUILLMARSH_LINUX_INPUT_SOURCES})
set_target_properties(quillmarsh_linux_input PROPERTIES AUTOMOC ON)
target_include_directories(quillmarsh_linux_input PRIVATE ${QUILLMARSH_LAYERS}/linux)
target_link_libraries(quillmarsh_linux_input PUBLIC quillmarsh_roles Qt6::Gui
  PRIVATE PkgConfig::LIBEVDEV PkgConfig::LIBUDEV PkgConfig::XCB PkgConfig::XCB_XKB)
foreach(role InputSession EventTap EventPosting EventSource AccessibilityTrust)
  set(QUILLMARSH_LINUX_${role}_LIBRARIES quillmarsh_linux_input)
endforeach()
# Without access the trust check says how to install the rule; the workspace shows its page.
include(${CMAKE_SOURCE_DIR}/cmake/InputRule.cmake)
target_compile_definitions(quillmarsh_linux_input PRIVATE ${QUILLMARSH_INPUT_RULE_DEFINITIONS})

# The workspace's desktop entries as the Desktop Entry rules read them, and what stands in for
# the settings panes the window asks for; GNOME's key of its application grid opens the
# applications.
include(${CMAKE_SOURCE_DIR}/cmake/SettingsPages.cmake)
add_library(quillmarsh_linux_workspace STATIC
  ${QUILLMARSH_SRC}/Platform/Linux/DesktopEntries.h ${QUILLMARSH_SRC}/Platform/Linux/DesktopEntries.cpp
  ${QUILLMARSH_SRC}/Platform/Linux/SettingsPanes.h ${QUILLMARSH_SRC}/Platform/Linux/SettingsPanes.cpp)
set_target_properties(quillmarsh_linux_workspace PROPERTIES AUTOMOC OFF)
target_include_directories(quillmarsh_linux_workspace PRIVATE ${QUILLMARSH_LAYERS}/linux)
target_link_libraries(quillmarsh_linux_workspace PUBLIC quillmarsh_roles PRIVATE PkgConfig::GIO)
target_compile_definitions(quillmarsh_linux_workspace PRIVATE
  ${QUILLMARSH_INPUT_RULE_DEFINITIONS} ${QUILLMARSH_SETTINGS_PAGE_DEFINITIONS})
set(QUILLMARSH_LINUX_Workspace_LIBRARIES PkgConfig::GIO quillmarsh_linux_workspace quillmarsh_linux_key_bindings)

# Qt modules a Linux half needs beyond the roles' own.
set(QUILLMARSH_LINUX_Notifications_LIBRARIES Qt6::DBus)
set(QUILLMARSH_LINUX_Appearance_LIBRARIES Qt6::DBus)
set(QUILLMARSH_LINUX_AlertPresenter_LIBRARIES Qt6::Widgets)
set(QUILLMARSH_LINUX_FilePresenter_LIBRARIES Qt6::Widgets)
set(QUILLMARSH_LINUX_FrontmostApplication_LIBRARIES Qt6::Gui quillmarsh_linux_input)
# Caps Lock, as the input session follows it.
set(QUILLMARSH_LINUX_CapsLockState_LIBRARIES quillmarsh_linux_input)
# The pointer's place and the windows it is over, as the input session follows them.
set(QUILLMARSH_LINUX_Screens_LIBRARIES quillmarsh_linux_input)
# Linux halves with a QObject of their own (a D-Bus signal receiver) in their source.
set(QUILLMARSH_LINUX_MOC_ROLES Appearance)

foreach(role ${QUILLMARSH_ROLES})
  if(EXISTS ${QUILLMARSH_SRC}/Platform/Simulated/${role}.cpp)
    add_library(quillmarsh_simulated_${role} OBJECT ${QUILLMARSH_SRC}/Platform/Simulated/${role}.cpp)
    set_target_properties(quillmarsh_simulated_${role} PROPERTIES AUTOMOC OFF)
    target_link_libraries(quillmarsh_simulated_${role} PRIVATE quillmarsh_simulated_platform)
  endif()
  if(EXISTS ${QUILLMARSH_SRC}/Platform/Linux/${role}.cpp)
    add_library(quillmarsh_linux_${role} OBJECT ${QUILLMARSH_SRC}/Platform/Linux/${role}.cpp)
    if(role IN_LIST QUILLMARSH_LINUX_MOC_ROLES)
      set_target_properties(quillmarsh_linux_${role} PROPERTIES AUTOMOC ON)
    else()
      set_target_properties(quillmarsh_linux_${role} PROPERTIES AUTOMOC OFF)
    endif()
    target_include_directories(quillmarsh_linux_${role} PRIVATE ${QUILLMARSH_LAYERS}/linux)
    target_link_libraries(quillmarsh_linux_${role} PRIVATE quillmarsh_roles ${QUILLMARSH_LINUX_${role}_LIBRARIES})
  endif()
endforeach()
target_compile_definitions(quillmarsh_linux_Workspace PRIVATE ${QUILLMARSH_INPUT_RULE_DEFINITIONS})

# quillmarsh_link_platform(<target> PROGRAM | [LINUX <role>...])
function(quillmarsh_link_platform target)
  cmake_parse_arguments(PARSE_ARGV 1 LINK "PROGRAM" "" "LINUX")
  foreach(role ${LINK_LINUX})
    if(NOT TARGET quillmarsh_linux_${role})
      message(FATAL_ERROR "${target}: the role ${role} has no Linux half")
    endif()
  endforeach()
  set(halves)
  foreach(role ${QUILLMARSH_ROLES})
    if(TARGET quillmarsh_linux_${role}
       AND (LINK_PROGRAM OR role IN_LIST LINK_LINUX OR NOT TARGET quillmarsh_simulated_${role}))
      list(APPEND halves quillmarsh_linux_${role})
    elseif(TARGET quillmarsh_simulated_${role})
      list(APPEND halves quillmarsh_simulated_${role})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${halves} quillmarsh_simulated_platform)
endfunction()

# The pages that stand in for settings panes this desktop has no panel for, beside the one on
# input access (InputRule.cmake): made here, in the build folder, and opened by the workspace.
# The opener cannot know the window's language, so each page is in English and in Spanish.
set(QUILLMARSH_NOTIFICATIONS_HELP_PAGE ${CMAKE_BINARY_DIR}/notification-settings.html)
set(QUILLMARSH_AUTOMATION_HELP_PAGE ${CMAKE_BINARY_DIR}/automation.html)
configure_file(${CMAKE_SOURCE_DIR}/data/notification-settings.html.in ${QUILLMARSH_NOTIFICATIONS_HELP_PAGE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/data/automation.html.in ${QUILLMARSH_AUTOMATION_HELP_PAGE} @ONLY)
set(QUILLMARSH_SETTINGS_PAGE_DEFINITIONS
  QUILLMARSH_NOTIFICATIONS_HELP_PAGE="${QUILLMARSH_NOTIFICATIONS_HELP_PAGE}"
  QUILLMARSH_AUTOMATION_HELP_PAGE="${QUILLMARSH_AUTOMATION_HELP_PAGE}")

# Access to real input: the udev rules that let the seat's user open uinput and the event nodes
# of mice and trackballs (never keyboards) and that give the program's virtual clones their
# devices' properties, the line that loads uinput at boot, and the one command that installs
# them. The desktop has no trust settings to open, so the program shows a page made here, in
# the build folder, with that command; its warning at start gives it too.
set(QUILLMARSH_INPUT_RULE ${CMAKE_SOURCE_DIR}/data/udev/70-quillmarsh-input.rules)
set(QUILLMARSH_CLONE_RULE ${CMAKE_SOURCE_DIR}/data/udev/70-quillmarsh-clones.rules)
set(QUILLMARSH_INPUT_MODULE_LOAD ${CMAKE_SOURCE_DIR}/data/modules-load.d/quillmarsh-uinput.conf)
set(QUILLMARSH_INPUT_RULE_COMMAND
  "sudo install -m 644 -t /etc/udev/rules.d ${QUILLMARSH_INPUT_RULE} ${QUILLMARSH_CLONE_RULE} && sudo install -m 644 -t /etc/modules-load.d ${QUILLMARSH_INPUT_MODULE_LOAD} && sudo udevadm control --reload && sudo modprobe uinput && sudo udevadm trigger --subsystem-match=misc --subsystem-match=input")
# The opt-in rule for keyboards, read for their modifier keys and Caps Lock where the desktop
# tells nothing of them (Wayland), with a command of its own.
set(QUILLMARSH_KEYBOARD_RULE ${CMAKE_SOURCE_DIR}/data/udev/70-quillmarsh-keyboards.rules)
set(QUILLMARSH_KEYBOARD_RULE_COMMAND
  "sudo install -m 644 -t /etc/udev/rules.d ${QUILLMARSH_KEYBOARD_RULE} && sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=input")
string(REPLACE "&" "&amp;" QUILLMARSH_INPUT_RULE_COMMAND_HTML "${QUILLMARSH_INPUT_RULE_COMMAND}")
set(QUILLMARSH_INPUT_HELP_PAGE ${CMAKE_BINARY_DIR}/input-access.html)
configure_file(${CMAKE_SOURCE_DIR}/data/input-access.html.in ${QUILLMARSH_INPUT_HELP_PAGE} @ONLY)
set(QUILLMARSH_INPUT_RULE_DEFINITIONS
  QUILLMARSH_INPUT_RULE_COMMAND="${QUILLMARSH_INPUT_RULE_COMMAND}"
  QUILLMARSH_KEYBOARD_RULE_COMMAND="${QUILLMARSH_KEYBOARD_RULE_COMMAND}"
  QUILLMARSH_INPUT_HELP_PAGE="${QUILLMARSH_INPUT_HELP_PAGE}")

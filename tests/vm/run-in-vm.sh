#!/bin/sh
# Runs one command as root inside the input tests' virtual machine and exits with its status.
# The machine sees the host's root read-only, so the host's own build runs in it; it has
# uinput and evdev, which the host may lack.
# Usage: run-in-vm.sh [options] <kernel> <initramfs> <program> [arguments...]
# Options, each making the machine more like a desktop for the programs that need it:
#   --usb              loads the installed kernel's USB host, gadget and HID modules (a dummy
#                      host controller with its gadget side, configfs mounted at
#                      /sys/kernel/config), so a program can plug in a USB HID device of its own
#   --udev             starts the host's systemd-udevd with the host's rules and hwdb, triggers
#                      every device and waits for udev to settle, as a desktop's boot does
#   --udev-rule FILE   places FILE in /run/udev/rules.d first (implies --udev; repeatable)
set -eu
quote() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }

usb=false; udev=false; copies=""
while [ $# -gt 0 ]; do
  case "$1" in
    --usb) usb=true; shift ;;
    --udev) udev=true; shift ;;
    --udev-rule) udev=true; copies="$copies cp $(quote "$(realpath "$2")") /run/udev/rules.d/;"; shift 2 ;;
    --*) echo "Unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
kernel="$1"; initrd="$2"; shift 2

run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
{
  echo 'export HOME=/run/home TMPDIR=/run/tmp QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/run/runtime LANG=C.UTF-8'
  echo 'export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin'
  echo 'mkdir -p /run/home /run/tmp && mkdir -m 700 -p /run/runtime'
  if $usb; then
    # The dummy controller, the gadget side's HID function, and the host side's HID drivers.
    echo 'for module in configfs libcomposite usb_f_hid dummy_hcd usbhid hid_generic; do modprobe $module || echo "modprobe $module failed"; done'
    echo 'mountpoint -q /sys/kernel/config || mount -t configfs configfs /sys/kernel/config'
  fi
  if $udev; then
    # udevadm would take the machine's chroot for an installation being prepared, and do nothing.
    echo 'export SYSTEMD_IGNORE_CHROOT=1'
    echo 'mkdir -p /run/udev/rules.d'
    if [ -n "$copies" ]; then echo "$copies"; fi
    echo '/lib/systemd/systemd-udevd --daemon'
    echo 'udevadm trigger --type=subsystems --action=add && udevadm trigger --type=devices --action=add'
    echo 'udevadm settle --timeout=120 || echo "udev did not settle"'
  fi
  echo 'cd /run/tmp'
  printf 'exec'
  for argument in "$@"; do printf ' %s' "$(quote "$argument")"; done
  echo
} > "$run/command.sh"

# Software emulation: KVM is not to be relied on where the tests run. The emulated TSC is
# steady, though the kernel judges it unsynchronised and would fall back to the HPET, whose
# every read traps into the emulator.
timeout 600 qemu-system-x86_64 -accel tcg,thread=multi -cpu max -m 1024 -smp 2 \
  -nographic -no-reboot -nodefaults -serial stdio \
  -kernel "$kernel" -initrd "$initrd" -append "console=ttyS0 panic=-1 quiet loglevel=3 tsc=reliable" \
  -virtfs local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap \
  -virtfs local,path="$run",mount_tag=run,security_model=none,multidevs=remap \
  > "$run/console.log" 2>&1 || true

[ -f "$run/output.log" ] && cat "$run/output.log"
if [ ! -f "$run/status" ]; then
  echo "The virtual machine ended without a result; its console:" >&2
  cat "$run/console.log" >&2
  exit 1
fi
exit "$(cat "$run/status")"

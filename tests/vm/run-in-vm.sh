#!/bin/sh
# Runs one command as root inside the input tests' virtual machine and exits with its status.
# The machine sees the host's root read-only, so the host's own build runs in it; it has
# uinput and evdev, which the host may lack.
# Usage: run-in-vm.sh <kernel> <initramfs> <program> [arguments...]
set -eu
kernel="$1"; initrd="$2"; shift 2

run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
{
  echo 'export HOME=/run/home TMPDIR=/run/tmp QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/run/runtime LANG=C.UTF-8'
  echo 'mkdir -p /run/home /run/tmp && mkdir -m 700 -p /run/runtime'
  echo 'cd /run/tmp'
  printf 'exec'
  for argument in "$@"; do printf " '%s'" "$(printf '%s' "$argument" | sed "s/'/'\\\\''/g")"; done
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

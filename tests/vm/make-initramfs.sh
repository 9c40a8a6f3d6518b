#!/bin/sh
# Builds the small initramfs of the input tests' virtual machine: a static busybox, the virtio,
# 9p, uinput and evdev modules of the installed kernel, and an /init that mounts the host's
# root read-only with a fresh /run to write in, runs /mnt/command.sh of a second, writable share
# and powers off.
# Usage: make-initramfs.sh <kernel version> <output file>
set -eu
version="$1"
output="$2"
modules="/lib/modules/$version"
[ -d "$modules" ] || { echo "No modules for kernel $version in $modules" >&2; exit 1; }
[ -x /bin/busybox ] || { echo "No static busybox at /bin/busybox (package busybox-static)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/dev" "$work/proc" "$work/sys" "$work/host" "$work/modules"
cp /bin/busybox "$work/bin/busybox"

order="virtio_ring virtio_pci_modern_dev virtio_pci_legacy_dev virtio virtio_pci 9pnet 9pnet_virtio netfs fscache 9p uinput evdev"
for module in $order; do
  file=$(find "$modules" -name "$module.ko*" | head -n 1)
  [ -n "$file" ] || { echo "Kernel module $module not found under $modules" >&2; exit 1; }
  case "$file" in
    *.xz) xz -dc "$file" > "$work/modules/$module.ko" ;;
    *.zst) zstd -dcq "$file" > "$work/modules/$module.ko" ;;
    *) cp "$file" "$work/modules/$module.ko" ;;
  esac
done

cat > "$work/init" <<INIT
#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
for module in $order; do insmod /modules/\$module.ko || echo "insmod \$module failed"; done
mount -t 9p -o trans=virtio,version=9p2000.L,ro hostroot /host
mount -t proc proc /host/proc
mount -t sysfs sys /host/sys
mount -t devtmpfs dev /host/dev
# The host's /tmp stays in view (a checkout may live there); the machine writes under /run.
mount -t tmpfs run /host/run
mount -t 9p -o trans=virtio,version=9p2000.L run /host/mnt
chroot /host /bin/sh /mnt/command.sh > /host/mnt/output.log 2>&1
echo \$? > /host/mnt/status
sync
poweroff -f
INIT
chmod +x "$work/init"
(cd "$work" && find . | cpio -o -H newc 2>/dev/null | gzip -1) > "$output.partial"
mv "$output.partial" "$output"

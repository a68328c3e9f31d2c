// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a file system reached over a network by what the kernel says of it.
#include "file_system_kind.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The numbers <linux/magic.h> does not have.
constexpr std::uint32_t kGfs2Magic = 0x01161970;    // GFS2_MAGIC, from <linux/gfs2_ondisk.h>
constexpr std::uint32_t kLustreMagic = 0x0BD00BD0;  // Lustre's own LL_SUPER_MAGIC

// clang-format off
// The file systems whose files lie on other computers, or on disks several computers share.
constexpr std::array<std::uint32_t, 13> kNetworkMagics{
    NFS_SUPER_MAGIC,    // 0x6969      NFS
    SMB_SUPER_MAGIC,    // 0x517B      SMB, the old smbfs
    CIFS_SUPER_MAGIC,   // 0xFF534D42  CIFS
    SMB2_SUPER_MAGIC,   // 0xFE534D42  SMB2 and SMB3
    V9FS_MAGIC,         // 0x01021997  9P
    AFS_SUPER_MAGIC,    // 0x5346414F  AFS (OpenAFS)
    AFS_FS_MAGIC,       // 0x6B414653  AFS (the kernel's kAFS)
    CEPH_SUPER_MAGIC,   // 0x00C36400  Ceph
    CODA_SUPER_MAGIC,   // 0x73757245  Coda
    NCP_SUPER_MAGIC,    // 0x564C      NCP (NetWare)
    kLustreMagic,       // 0x0BD00BD0  Lustre
    kGfs2Magic,         // 0x01161970  GFS2, a cluster's shared disk
    OCFS2_SUPER_MAGIC,  // 0x7461636F  OCFS2, a cluster's shared disk
};

// The FUSE file systems whose files lie on other computers, by the type their mounts name.
constexpr std::array<std::string_view, 11> kNetworkFuseTypes{
    "fuse.sshfs",       // SFTP
    "fuse.curlftpfs",   // FTP
    "fuse.smbnetfs",    // SMB
    "fuse.gvfsd-fuse",  // the desktop's shares (smb://, sftp://, dav://)
    "fuse.rclone",      // cloud storage
    "fuse.s3fs",        // S3 buckets
    "fuse.gcsfuse",     // Google Cloud Storage buckets
    "fuse.glusterfs",   // GlusterFS
    "fuse.ceph-fuse",   // Ceph
    "fuse.mfs",         // MooseFS
    "fuse.juicefs",     // JuiceFS
};
// clang-format on

template <typename Table, typename Value>
bool holds(const Table& table, const Value& value) {
  return std::find(table.begin(), table.end(), value) != table.end();
}

std::string mountinfo_text() {
  std::ifstream in("/proc/self/mountinfo");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

FileSystemKind kind_of_file_system(std::uint32_t magic, std::string_view mount_type) {
  if (holds(kNetworkMagics, magic)) return FileSystemKind::network;
  if (magic == FUSE_SUPER_MAGIC && holds(kNetworkFuseTypes, mount_type)) {
    return FileSystemKind::network;
  }
  return FileSystemKind::local;
}

std::string mount_type_of(std::string_view mountinfo, unsigned major, unsigned minor) {
  // A line: mount id, parent id, major:minor, root, mount point, options, optional fields up to
  // a lone "-", then the type, the source and the file system's options.
  const std::string device = std::to_string(major) + ":" + std::to_string(minor);
  std::istringstream lines{std::string(mountinfo)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string mount_id, parent_id, line_device;
    if (!(fields >> mount_id >> parent_id >> line_device) || line_device != device) continue;
    // Blanks within the fields are written as "\040": " - " is the separator alone.
    const std::size_t separator = line.find(" - ");
    if (separator == std::string::npos) continue;
    std::istringstream after(line.substr(separator + 3));
    if (std::string type; after >> type) return type;
  }
  return {};
}

FileSystemKind file_system_kind_of(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  struct statfs system {};
  if (::statfs(folder.c_str(), &system) != 0) return FileSystemKind::local;
  const auto magic = static_cast<std::uint32_t>(system.f_type);
  if (magic != FUSE_SUPER_MAGIC) return kind_of_file_system(magic, {});
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return FileSystemKind::local;
  return kind_of_file_system(
      magic, mount_type_of(mountinfo_text(), ::major(status.st_dev), ::minor(status.st_dev)));
}

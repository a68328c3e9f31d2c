// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of telling a network file system: the kernel's numbers and FUSE's mount types, the
// mount table read, and asking the system itself.
#include "file_system_kind.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <iterator>

#include "history_test_support.h"

namespace {

using enum FileSystemKind;

// The number used for the ext4 cases below: local whatever mount type it is paired with.
constexpr std::uint32_t kExt4Magic = 0xEF53;

}  // namespace

// A network or cluster file system is told by its number alone; the FUSE number is settled by the
// mount type, so "fuse.sshfs" is network while "fuseblk", "fuse.encfs" or no type is local, and a
// local number paired with a network FUSE type stays local.
TEST(FileSystemKindTest, NetworkAndClusterFileSystemsAreToldByTheirNumberAndFuseByItsType) {
  struct Case {
    std::uint32_t magic;
    const char* mount_type;
    FileSystemKind kind;
  };
  // clang-format off
  const Case cases[] = {
      {0x6969,            "nfs4",             network},
      {0x517B,            "smbfs",            network},
      {0xFF534D42,        "cifs",             network},
      {0xFE534D42,        "smb3",             network},
      {0x01021997,        "9p",               network},
      {0x5346414F,        "afs",              network},
      {0x6B414653,        "afs",              network},
      {0x00C36400,        "ceph",             network},
      {0x73757245,        "coda",             network},
      {0x564C,            "ncpfs",            network},
      {0x0BD00BD0,        "lustre",           network},
      {0x01161970,        "gfs2",             network},
      {0x7461636F,        "ocfs2",            network},
      {FUSE_SUPER_MAGIC,  "fuse.sshfs",       network},
      {FUSE_SUPER_MAGIC,  "fuse.rclone",      network},
      {FUSE_SUPER_MAGIC,  "fuse.gvfsd-fuse",  network},
      {FUSE_SUPER_MAGIC,  "fuseblk",          local},
      {FUSE_SUPER_MAGIC,  "fuse.encfs",       local},
      {FUSE_SUPER_MAGIC,  "",                 local},
      {kExt4Magic,        "ext4",             local},
      {kExt4Magic,        "fuse.sshfs",       local},
      {TMPFS_MAGIC,       "tmpfs",            local},
      {OVERLAYFS_SUPER_MAGIC, "overlay",      local},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(kind_of_file_system(c.magic, c.mount_type), c.kind)
        << std::hex << c.magic << " " << c.mount_type;
  }
}

TEST(FileSystemKindTest, AMountsTypeIsFoundByItsDeviceWhateverOptionalFieldsItHas) {
  // Four mounts with none, one and two optional fields before the "-" separator; the escaped
  // blanks make the third mount point one field whose "-" is not a field of its own.
  const std::string mountinfo =
      "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
      "61 22 0:52 / /home/anna/Schule rw,nosuid,nodev shared:33 master:7 - fuse.sshfs "
      "anna@schule:/home rw,user_id=1000\n"
      "62 22 0:53 / /mnt/with\\040a\\040-\\040blank rw - nfs4 server:/export rw\n"
      "63 22 0:54 / /media/stick rw - fuseblk /dev/sdb1 rw\n";
  struct Case {
    unsigned major, minor;
    const char* type;
  };
  // Besides the four devices present, 0:5 appears nowhere and 2:8 is 8:2 reversed, so both find no
  // type.
  const Case cases[] = {
      {8, 2, "ext4"}, {0, 52, "fuse.sshfs"}, {0, 53, "nfs4"}, {0, 54, "fuseblk"}, {0, 5, ""},
      {2, 8, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mount_type_of(mountinfo, c.major, c.minor), c.type) << c.major << ":" << c.minor;
  }
  // An empty table and a line with no separator or type both give an empty type rather than a
  // guess.
  EXPECT_EQ(mount_type_of("", 8, 2), "");
  EXPECT_EQ(mount_type_of("22 1 8:2 / / rw\n", 8, 2), "");
}

TEST(FileSystemKindTest, TheSystemsOwnMountTableNamesTheTypeOfTheRootsMount) {
  struct stat root {};
  ASSERT_EQ(::stat("/", &root), 0);
  std::ifstream in("/proc/self/mountinfo");
  const std::string mountinfo{std::istreambuf_iterator<char>(in), {}};
  // The root's device, split from stat's st_dev, must be in the process's own mount table; this
  // checks the parsing against what the running system writes.
  EXPECT_NE(mount_type_of(mountinfo, ::major(root.st_dev), ::minor(root.st_dev)), "");
}

TEST(FileSystemKindTest, AFolderOfTheSystemsOwnOrOneMissingIsLocal) {
  // A file of the kernel's own and a path that does not exist both count as local, so a failed
  // look falls back to local.
  EXPECT_EQ(file_system_kind_of("/proc/self/status"), local);
  EXPECT_EQ(file_system_kind_of("/no/such/folder/history.sqlite"), local);
}

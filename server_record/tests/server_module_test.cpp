// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the module as the game loads it: by its file and its one entry.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "server_test_support.h"

namespace {

using ServerModuleTest = ClassroomTest;

}  // namespace

TEST_F(ServerModuleTest, ItsEntryGivesASenderAndAReader) {
  void* module = ::dlopen(DENKFALKE_SERVER_RECORD_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << ::dlerror();
  const auto get = reinterpret_cast<GetServerRecordModule>(::dlsym(module, kGetServerRecordModule));
  ASSERT_NE(get, nullptr) << ::dlerror();
  ServerRecordModule* record = get();
  ASSERT_NE(record, nullptr);

  std::mutex mutex;
  std::condition_variable reported;
  std::optional<SendReport> report;
  {
    const std::unique_ptr<RoundSender> sender =
        record->start_sender(connection(kSeat3a), [&](SendReport sent) {
          std::lock_guard lock(mutex);
          report = std::move(sent);
          reported.notify_all();
        });
    sender->send({numbered_round(7)});
    std::unique_lock lock(mutex);
    ASSERT_TRUE(
        reported.wait_for(lock, std::chrono::seconds(30), [&] { return report.has_value(); }));
  }
  EXPECT_EQ(report->stored, std::vector<std::string>{numbered_round(7).id});
  EXPECT_FALSE(report->failure);

  const std::unique_ptr<ServerReader> reader = record->open_reader(connection(kTeacher3a));
  const ServerAnswer<std::vector<ServerPlayer>> players = reader->players();
  ASSERT_TRUE(players.value);
  EXPECT_EQ(players.value->size(), 3u);
  // The module stays loaded, as the game keeps it.
}

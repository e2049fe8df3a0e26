#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/ReceiveQueue.h"

namespace Corvane {
namespace {

using Queue = ReceiveQueue<int>;

// Pushes items first..last-1 of `bytes` each, within the room the queue gives.
Queue::Room Fill(Queue& queue, int first, int last, std::size_t bytes, int& resumed) {
  std::vector<Queue::Entry> batch;
  auto room = queue.Available();
  for (int i = first; i < last && room; ++i) {
    room.Take(bytes);
    batch.push_back({i, bytes});
  }
  return queue.Push(batch, [&resumed] { ++resumed; });
}

TEST(ReceiveQueue, PausesAtEitherBoundAndResumesOnceAtTheLowMarks) {
  struct Case {
    const char* name;
    std::size_t bytes;     // of each item
    std::size_t admitted;  // items the room allows
    std::size_t resumeAt;  // items left (the local report included) when the producer is resumed
  };
  const Case cases[] = {
      {"items", 1, 8, 4},
      {"bytes", 30, 4, 2},   // 100 / 30: the fourth item passes the byte bound, alone
      {"one item over all the room", 500, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Queue queue(ReceiveLimits{8, 100});
    int resumed = 0;
    EXPECT_FALSE(Fill(queue, 0, 100, c.bytes, resumed));
    EXPECT_EQ(queue.Size(), c.admitted);
    EXPECT_EQ(queue.Bytes(), c.admitted * c.bytes);
    queue.PushLocal(-1);  // a local report passes the bounds
    EXPECT_EQ(queue.Size(), c.admitted + 1);
    for (std::size_t left = c.admitted + 1; left > 0; --left) {
      EXPECT_EQ(resumed, left > c.resumeAt ? 0 : 1) << left;
      const auto item = queue.Pop();
      ASSERT_TRUE(item);
      EXPECT_EQ(*item, left == 1 ? -1 : static_cast<int>(c.admitted + 1 - left));
    }
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(queue.Pop());
  }
}

TEST(ReceiveQueue, AProducerWithRoomLeftIsNotPaused) {
  Queue queue(ReceiveLimits{8, 100});
  int resumed = 0;
  const auto room = Fill(queue, 0, 3, 10, resumed);
  ASSERT_TRUE(room);
  EXPECT_EQ(room.items, 5u);
  EXPECT_EQ(room.bytes, 70u);
  while (queue.Pop()) {
  }
  EXPECT_EQ(resumed, 0);
  queue.DropPaused();
}

TEST(ReceiveQueue, FillTakesWhatTheConsumerMadeRoomForMeanwhile) {
  Queue queue(ReceiveLimits{4, 100});
  std::vector<Queue::Entry> batch{{-1, 1}, {-2, 1}};
  int resumed = 0;
  const Queue::Resume resume = [&resumed] { ++resumed; };
  ASSERT_TRUE(queue.Push(batch, resume));  // room for two more
  int next = 0;
  const auto take = [&](std::vector<Queue::Entry>& into) {
    if (next == 1) {
      // The consumer drains while the producer takes: room it did not know of when it began.
      EXPECT_EQ(queue.Pop(), -1);
      EXPECT_EQ(queue.Pop(), -2);
    }
    if (next == 10) return Queue::Taken::None;
    into.push_back({next++, 1});
    return Queue::Taken::Item;
  };
  // Not Read: four items are still buffered and no read would bring them.
  EXPECT_EQ(queue.Fill(batch, take, resume), Queue::Next::Paused);
  EXPECT_EQ(queue.Size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(queue.Pop(), i);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(queue.Fill(batch, take, resume), Queue::Next::Paused);
  EXPECT_EQ(queue.Pop(), 4);
  queue.DropPaused();
}

TEST(ReceiveQueue, FillStopsAtBadInputAfterQueueingWhatCameBefore) {
  Queue queue;
  std::vector<Queue::Entry> batch;
  int next = 0;
  const auto take = [&](std::vector<Queue::Entry>& into) {
    if (next == 3) return Queue::Taken::Stop;
    into.push_back({next++, 1});
    return Queue::Taken::Item;
  };
  EXPECT_EQ(queue.Fill(batch, take, nullptr), Queue::Next::Stopped);
  EXPECT_EQ(queue.Size(), 3u);
}

}  // namespace
}  // namespace Corvane

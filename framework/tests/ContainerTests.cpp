/*
 * Exercises a process-wide singleton, a dictionary with two levels of keys and a pool of reusable
 * elements. Both pool tests use plain ints as elements, so equal values count as the same element,
 * and their get and release actions write to locals of the test. The singleton test works on state
 * that outlives it, so it sets the fields it later checks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/MultiKeyDictionary.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/Singleton.h"

namespace Corvane {
namespace {

struct Counter : Singleton<Counter> {
  int value = 0;
  int disposed = 0;
  void Dispose() override { ++disposed; }
};

TEST(Singleton, OneInstanceBeforeAndAfterDispose) {
  Counter& first = Counter::Instance();
  first.disposed = 0;  // the instance lives for the process: earlier runs of this test disposed it too
  first.value = 5;
  Counter::Instance().Dispose();
  EXPECT_EQ(&Counter::Instance(), &first);
  EXPECT_EQ(Counter::Instance().value, 5);
  EXPECT_EQ(Counter::Instance().disposed, 1);
}

TEST(MultiKeyDictionary, ContainsKeyNeverAddsButTheIndexerDoes) {
  MultiKeyDictionary<std::string, int, int> dictionary;
  EXPECT_FALSE(dictionary.ContainsKey("a", 1));
  EXPECT_TRUE(dictionary.empty());
  EXPECT_TRUE(dictionary["a"].empty());
  // The comparison above went through the indexer, which left an empty inner map under "a"; hence
  // size 1 before anything is stored.
  EXPECT_EQ(dictionary.size(), 1U);
  dictionary["a"][1] = 10;
  EXPECT_TRUE(dictionary.ContainsKey("a", 1));
  EXPECT_FALSE(dictionary.ContainsKey("a", 2));
  EXPECT_FALSE(dictionary.ContainsKey("b", 1));
  EXPECT_EQ(dictionary.size(), 1U);
}

TEST(ObjectPool, ReusesTheLastReleasedElementAndRunsItsActions) {
  std::vector<int> log;  // +e for a get, -e for a release
  ObjectPool<int> pool([&log](int& e) { log.push_back(e); }, [&log](int& e) { log.push_back(-e); });
  pool.Release(1);
  pool.Release(2);
  EXPECT_EQ(pool.countInactive(), 2);
  // Neither element came from a Get: releasing is how they enter the pool, and the active count
  // stays at 0 instead of falling to -2.
  EXPECT_EQ(pool.countActive(), 0);
  EXPECT_EQ(pool.Get(), 2);
  EXPECT_EQ(pool.countActive(), 1);
  EXPECT_EQ(pool.countAll(), 2);
  pool.Release(2);  // back again
  EXPECT_EQ(pool.Get(), 2);
  EXPECT_EQ(pool.Get(), 1);
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(pool.countActive(), 2);
  EXPECT_EQ(pool.Get(), std::nullopt);  // empty: nothing, no crash
  // The last Get found the pool empty, so it added no entry here.
  EXPECT_EQ(log, (std::vector<int>{-1, -2, 2, -2, 2, 1}));
}

TEST(ObjectPool, ASecondReleaseIsRefusedWhereverTheElementLies) {
  int releases = 0;
  ObjectPool<int> pool({}, [&releases](int&) { ++releases; });
  pool.Release(1);
  pool.Release(2);
  pool.Release(2);  // on top
  pool.Release(1);  // below the top
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(pool.countInactive(), 2);
  EXPECT_EQ(pool.Get(), 2);
  EXPECT_EQ(pool.Get(), 1);
  EXPECT_EQ(pool.Get(), std::nullopt);  // each element was handed out once
}

}  // namespace
}  // namespace Corvane

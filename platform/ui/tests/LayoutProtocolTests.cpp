/*
 * Runs the layout system over a small tree of recording components and checks the order of its
 * passes, the queue of marked rebuilds, resize notices, the choice between size providers and the
 * tracking of driven properties. The recorders write into one shared journal, which the fixture
 * points at its own log for as long as it lives. Tests that compare the log clear it between
 * phases, so an expected list holds what ran since the last clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Layout.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/tests/UiFixture.h"

namespace ui {
namespace {

using testing_support::UiFixture;

// Null outside a LayoutProtocol test. Note checks for that, so a recorder called while the fixture
// is being torn down writes nothing.
std::vector<std::string>* journal = nullptr;

// Notes "<object>:<pass>" for every protocol call.
class Recorder : public UIBehaviour, public ILayoutElement {
 public:
  void CalculateLayoutInputHorizontal() override { Note("inH"); }
  void CalculateLayoutInputVertical() override { Note("inV"); }
  // A negative size means "no opinion". The recorder on Leaf therefore stays out of the size
  // choice in the LayoutUtility test, where real LayoutElements sit beside it.
  [[nodiscard]] float MinWidth() const override { return -1; }
  [[nodiscard]] float PreferredWidth() const override { return -1; }
  [[nodiscard]] float FlexibleWidth() const override { return -1; }
  [[nodiscard]] float MinHeight() const override { return -1; }
  [[nodiscard]] float PreferredHeight() const override { return -1; }
  [[nodiscard]] float FlexibleHeight() const override { return -1; }
  [[nodiscard]] int LayoutPriority() const override { return 0; }
  // Counts size notices instead of writing them to the journal, so resizing does not disturb the
  // pass order that the tests compare.
  int resized = 0;

 protected:
  void OnRectTransformDimensionsChange() override { ++resized; }

  void Note(const char* pass) {
    if (journal) journal->push_back(GetGameObject()->GetName() + ":" + pass);
  }
};

// Role decides how the rebuilder sees the object. With ILayoutGroup it joins the chain of groups
// that passes a rebuild up to the parent, with ILayoutController it merely takes part in the set
// passes.
template <class Role>
class ControlRecorder : public Recorder, public Role {
 public:
  void SetLayoutHorizontal() override { Note("setH"); }
  void SetLayoutVertical() override { Note("setV"); }
};
using GroupRecorder = ControlRecorder<ILayoutGroup>;
using SelfRecorder = ControlRecorder<ILayoutController>;

// Root (group) > Middle (group) > Leaf, and Off (disabled recorder) under Root.
class LayoutProtocol : public UiFixture {
 protected:
  // The rectangles get their sizes before the recorders are added, so a recorder's resized count
  // starts at 0 in a test. The journal is set first, so that a call made during setup would show
  // up in the log.
  LayoutProtocol() {
    journal = &log;
    rootRect = Element("Root", root, {0, 0}, {400, 400});
    middle = Element("Middle", rootRect, {0, 0}, {200, 200});
    leaf = Element("Leaf", middle, {0, 0}, {100, 100});
    off = Element("Off", rootRect, {0, 0}, {100, 100});
    rootRect->GetGameObject()->AddComponent<GroupRecorder>();
    middle->GetGameObject()->AddComponent<GroupRecorder>();
    leaf->GetGameObject()->AddComponent<SelfRecorder>();
    off->GetGameObject()->AddComponent<SelfRecorder>()->SetEnabled(false);
  }
  // The derived members, log among them, are destroyed before the base fixture with its engine.
  // Clearing the pointer here keeps recorders that are still alive from writing into a dead
  // vector.
  ~LayoutProtocol() override { journal = nullptr; }

  std::vector<std::string> log;
  RectTransform* rootRect = nullptr;
  RectTransform* middle = nullptr;
  RectTransform* leaf = nullptr;
  RectTransform* off = nullptr;
};

// Input goes bottom up because a group's size can depend on its children, and control goes top
// down because a child is laid out within what its parent gave it. The horizontal axis is finished
// before the vertical one starts, so a height may depend on a settled width. Off is missing from
// the log since its recorder is disabled.
TEST_F(LayoutProtocol, RebuildRunsInputChildrenFirstAndControlParentsFirst) {
  LayoutRebuilder::ForceRebuildLayoutImmediate(*rootRect);
  EXPECT_EQ(log, (std::vector<std::string>{"Leaf:inH", "Middle:inH", "Root:inH", "Root:setH", "Middle:setH", "Leaf:setH",
                                           "Leaf:inV", "Middle:inV", "Root:inV", "Root:setV", "Middle:setV",
                                           "Leaf:setV"}));
  log.clear();
  middle->GetGameObject()->SetActive(false);  // an inactive subtree takes no part
  LayoutRebuilder::ForceRebuildLayoutImmediate(*rootRect);
  EXPECT_EQ(log, (std::vector<std::string>{"Root:inH", "Root:setH", "Root:inV", "Root:setV"}));
}

// Marking climbs through the enclosing groups to the topmost one and queues that, so marks on
// different members of one tree fall together into a single rebuild.
TEST_F(LayoutProtocol, MarksQueueTheLayoutRootOnceForTheEndOfTheFrame) {
  LayoutRebuilder::MarkLayoutForRebuild(*leaf);    // Middle and Root are groups: Root rebuilds
  LayoutRebuilder::MarkLayoutForRebuild(*middle);  // the same root again
  EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
  EXPECT_TRUE(log.empty());
  Frame();
  // Three objects with four passes each: inH, setH, inV and setV.
  EXPECT_EQ(log.size(), 12u);
  EXPECT_EQ(log.front(), "Leaf:inH");
  EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);

  log.clear();
  Frame();  // nothing queued, nothing runs
  EXPECT_TRUE(log.empty());
  // Root is still an enabled group, but the climb from Leaf stops at Middle, so Root stays out of
  // the rebuild.
  middle->GetGameObject()->GetComponent<GroupRecorder>()->SetEnabled(false);
  LayoutRebuilder::MarkLayoutForRebuild(*leaf);  // Middle no longer a group: Leaf is its own root
  LayoutRebuilder::RebuildPending();
  EXPECT_EQ(log, (std::vector<std::string>{"Leaf:inH", "Leaf:setH", "Leaf:inV", "Leaf:setV"}));

  log.clear();
  LayoutRebuilder::MarkLayoutForRebuild(*leaf);
  // The queue still has an entry for Leaf at this point. Rebuilding must notice that the object is
  // gone and drop the entry.
  engine::Object::Destroy(leaf->GetGameObject());  // outside a frame: gone at once
  LayoutRebuilder::RebuildPending();
  EXPECT_TRUE(log.empty());
}

// A notice follows a change of size, not a write to a property. Leaf is not touched directly here,
// it hears of the change because its anchors span Middle.
TEST_F(LayoutProtocol, ResizedRectanglesTellTheirBehavioursOnce) {
  leaf->SetAnchors({0, 0}, {1, 1});  // stretches with Middle
  leaf->SetSizeDelta({0, 0});
  auto* middleRecorder = middle->GetGameObject()->GetComponent<GroupRecorder>();
  auto* leafRecorder = leaf->GetGameObject()->GetComponent<SelfRecorder>();
  // Changing the anchors and the size delta above has already resized Leaf, so its count starts
  // afresh. Middle's recorder was added after Middle got its size and needs no reset.
  leafRecorder->resized = 0;
  middle->SetSizeDelta({300, 200});
  EXPECT_EQ(middleRecorder->resized, 1);
  EXPECT_EQ(leafRecorder->resized, 1);
  EXPECT_EQ(leaf->GetRect().Size(), (Vector2{300, 200}));
  middle->SetSizeDelta({300, 200});  // the same size: nothing
  middle->SetPivot({0, 0});          // moves, keeps its size
  EXPECT_EQ(middleRecorder->resized, 1);
  leafRecorder->SetEnabled(false);
  // Leaf shrinks along with Middle, but a disabled behaviour is not told, so its count stays at 1.
  middle->SetSizeDelta({10, 10});
  EXPECT_EQ(leafRecorder->resized, 1);
}

// The choice is made per value and per axis: the element with the highest priority that gives a
// non-negative number wins, and lower ones fill the gaps it leaves.
TEST_F(LayoutProtocol, UtilityTakesTheHighestPriorityElementThatGivesASize) {
  auto* a = leaf->GetGameObject()->AddComponent<LayoutElement>();
  auto* b = leaf->GetGameObject()->AddComponent<LayoutElement>();
  a->SetMinSize({10, 20});
  a->SetPreferredSize({50, -1});
  b->SetMinSize({30, -1});
  b->SetLayoutPriority(2);
  EXPECT_EQ(LayoutUtility::GetMinSize(*leaf, Axis::Horizontal), 30.0f);  // b outranks a
  EXPECT_EQ(LayoutUtility::GetMinSize(*leaf, Axis::Vertical), 20.0f);    // b gives none: a's
  EXPECT_EQ(LayoutUtility::GetPreferredSize(*leaf, Axis::Horizontal), 50.0f);
  EXPECT_EQ(LayoutUtility::GetPreferredSize(*leaf, Axis::Vertical), 20.0f);  // at least the minimum
  // No element on Leaf gives a flexible width, and the answer then falls back to 0 instead of -1.
  EXPECT_EQ(LayoutUtility::GetFlexibleSize(*leaf, Axis::Horizontal), 0.0f);
  b->SetIgnoreLayout(true);  // an ignoring element gives nothing
  EXPECT_EQ(LayoutUtility::GetMinSize(*leaf, Axis::Horizontal), 10.0f);
  // With b ignored and a disabled, just the recorder's -1 is left, which counts as no size.
  a->SetEnabled(false);
  EXPECT_EQ(LayoutUtility::GetMinSize(*leaf, Axis::Horizontal), 0.0f);

  // Setters ask for a rebuild only when the value changes.
  LayoutRebuilder::RebuildPending();
  b->SetLayoutPriority(2);
  EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
  b->SetFlexibleSize({1, 1});
  EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
  // Reading ignoreLayout as false brings b back into the choice, so its preferred height of 80
  // counts again.
  b->ReadProperties({{"ignoreLayout", "false"}, {"preferredSize", "70,80"}, {"layoutPriority", "3"}});
  EXPECT_EQ(LayoutUtility::GetPreferredSize(*leaf, Axis::Vertical), 80.0f);
}

TEST_F(LayoutProtocol, TrackerRecordsAndReleasesDrivenProperties) {
  DrivenRectTransformTracker tracker;
  DrivenRectTransformTracker otherTracker;
  auto* driver = rootRect->GetGameObject()->GetComponent<GroupRecorder>();
  auto* other = middle->GetGameObject()->GetComponent<GroupRecorder>();
  tracker.Add(driver, leaf, DrivenTransformProperties::AnchoredPositionX);
  tracker.Add(driver, leaf, DrivenTransformProperties::AnchoredPositionY);  // one driver's flags add up
  tracker.Add(driver, off, DrivenTransformProperties::Scale);
  // Off now belongs to the second driver, with SizeDeltaX in place of the earlier Scale flag.
  otherTracker.Add(other, off, DrivenTransformProperties::SizeDeltaX);  // another driver takes `off` over
  EXPECT_EQ(leaf->DrivenProperties(), DrivenTransformProperties::AnchoredPosition);
  EXPECT_EQ(leaf->DrivenBy(), driver);
  EXPECT_TRUE(HasAll(leaf->DrivenProperties(), DrivenTransformProperties::AnchoredPositionY));

  // Leaf is released, while Off keeps SizeDeltaX because the other driver holds it by now.
  tracker.Clear();  // releases what it still holds only
  EXPECT_EQ(tracker.Count(), 0u);
  EXPECT_EQ(leaf->DrivenProperties(), DrivenTransformProperties::None);
  EXPECT_EQ(leaf->DrivenBy(), nullptr);
  EXPECT_EQ(off->DrivenProperties(), DrivenTransformProperties::SizeDeltaX);

  tracker.Add(driver, leaf, DrivenTransformProperties::Rotation);
  // Off hangs under Root and survives, but its driver sat on Middle, so it must report itself as
  // free.
  engine::Object::Destroy(middle->GetGameObject());  // takes `leaf` and the other driver
  EXPECT_EQ(off->DrivenBy(), nullptr);
  EXPECT_EQ(off->DrivenProperties(), DrivenTransformProperties::None);
  // One tracker now has an entry whose rectangle is gone, the other an entry whose driver is gone.
  // Both must clear without touching the dead objects.
  tracker.Clear();
  otherTracker.Clear();
}

}  // namespace
}  // namespace ui

// Message watchers: each message reaches every registered watcher once, in registration order.
#include "economy/msg_notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the shared MsgNotifier with watchers that write their name and the message into one
// journal, so a single list shows both who was told and in what order. The journal is held by
// reference and has to outlive the watchers. The notifier outlives the tests while the watchers
// live on the stack, so both tests leave it without any of their watchers.
class Watcher : public IMsgWatcherView {
 public:
  Watcher(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  void onThiefShowUp() override { journal_.push_back(name_ + ":show"); }
  void onThiefDisappear() override { journal_.push_back(name_ + ":gone"); }
  void onPetPackageBuy() override {
    journal_.push_back(name_ + ":pet");
    if (leaveOnPetPackage) MsgNotifier::theModel()->removeView(leaveOnPetPackage);
  }
  IMsgWatcherView* leaveOnPetPackage = nullptr;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

TEST(MsgNotifierTest, EachMessageReachesEveryWatcherOnceInOrder) {
  std::vector<std::string> journal;
  Watcher a("a", journal);
  Watcher b("b", journal);
  MsgNotifier* notifier = MsgNotifier::theModel();
  notifier->addView(&a);
  notifier->addView(&b);
  // A second add of the same watcher must not double its messages: the journal below has one a
  // entry per message.
  notifier->addView(&a);
  notifier->notifyThiefShowUp();
  notifier->notifyThiefDisappear();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:show", "b:show", "a:gone", "b:gone"}));

  journal.clear();
  notifier->removeView(&a);
  // Removing a watcher that is already out has no effect on b.
  notifier->removeView(&a);
  notifier->notifyPetPackageBuy();
  EXPECT_EQ(journal, std::vector<std::string>{"b:pet"});
  notifier->removeView(&b);
  EXPECT_TRUE(notifier->views().empty());
}

TEST(MsgNotifierTest, AWatcherThatLeavesWhileToldIsNotToldAgain) {
  std::vector<std::string> journal;
  Watcher a("a", journal);
  Watcher b("b", journal);
  a.leaveOnPetPackage = &b;  // a's handler closes b's screen
  MsgNotifier::theModel()->addView(&a);
  MsgNotifier::theModel()->addView(&b);
  MsgNotifier::theModel()->notifyPetPackageBuy();
  // b was still registered when the notification began, yet it is missing here because a's handler
  // removed it before its turn.
  EXPECT_EQ(journal, std::vector<std::string>{"a:pet"});
  MsgNotifier::theModel()->removeView(&a);
}

}  // namespace

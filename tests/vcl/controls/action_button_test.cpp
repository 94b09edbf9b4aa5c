/*
 * Checks buttons that are driven by dataset actions. A click runs the action on the shared data
 * source, and a change in the dataset's position or state comes back as the button's Enabled. The
 * fixture links dataset, source, actions and buttons before Start; the tests then click through
 * user and read the result from people.
 */
#include <gtest/gtest.h>

#include <memory>

#include "vcl/controls/StdCtrls.h"
#include "vcl/db/DB.h"
#include "vcl/db/DbFixture.h"
#include "vcl/testing/FormFixture.h"

using namespace vcl;

namespace {

// Navigation and post/cancel buttons bound to the standard dataset actions.
class ActionButtonTest : public vcltest::FormFixture {
 protected:
  ActionButtonTest() {
    source.SetDataSet(people.get());
    prior = Bound<TDataSetPrior>();
    next = Bound<TDataSetNext>();
    post = Bound<TDataSetPost>();
    cancel = Bound<TDataSetCancel>();
    Start();
  }
  template <typename Action>
  TButton* Bound() {
    // The form owns the action, so a test may delete it early without a second delete later.
    auto* action = new Action(form.get());
    action->SetDataSource(&source);
    // Each button added raises ControlCount, which puts the next one 30 lower and leaves a gap of
    // 5.
    auto* button = Add<TButton>(8, 8 + 30 * form->ControlCount(), 75, 25);
    button->SetAction(action);
    return button;
  }

  std::unique_ptr<TMemDataSet> people = dbtest::MakePeople();
  TDataSource source{nullptr};
  TButton *prior = nullptr, *next = nullptr, *post = nullptr, *cancel = nullptr;
};

TEST_F(ActionButtonTest, ClicksRunTheActionsAndButtonsFollowTheDataSet) {
  EXPECT_FALSE(prior->Enabled());  // at the first record
  EXPECT_TRUE(next->Enabled());
  EXPECT_FALSE(post->Enabled());  // browsing
  user->Click(*prior);            // disabled: nothing happens
  EXPECT_EQ(people->RecNo(), 1);
  user->Click(*next);
  EXPECT_EQ(people->RecNo(), 2);
  EXPECT_TRUE(prior->Enabled());

  people->Edit();
  people->FieldByName("Name")->SetAsString("Eve");
  EXPECT_TRUE(post->Enabled());
  EXPECT_TRUE(cancel->Enabled());
  user->Click(*post);
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Eve");
  EXPECT_FALSE(post->Enabled());

  people->Edit();
  people->FieldByName("Name")->SetAsString("Zed");
  user->Click(*cancel);
  // Cancel drops "Zed" and brings back the value posted above.
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Eve");
  people->Close();
  EXPECT_FALSE(next->Enabled());
}

TEST_F(ActionButtonTest, EitherMayGoFirst) {
  TBasicAction* action = next->Action();
  delete action;  // the button forgets it and clicks as a plain button
  EXPECT_EQ(next->Action(), nullptr);
  user->Click(*next);
  EXPECT_EQ(people->RecNo(), 1);
  delete post;  // the action no longer tells it anything
  // Edit and Cancel change the state the post action follows, so a link left to the deleted button
  // would be used here.
  people->Edit();
  people->Cancel();
}

}  // namespace

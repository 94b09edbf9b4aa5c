#include <gtest/gtest.h>

#include "vcl/classes/Classes.h"

using namespace vcl;

namespace {

// Records every notification it hears and keeps a reference it must drop.
class TProbe : public TComponent {
  VCL_CLASS(TProbe, TComponent)

 public:
  using TComponent::TComponent;
  ~TProbe() override { Log().push_back("~" + Name()); }
  TComponent* Ref = nullptr;
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (op != opRemove || c != Ref) return;
    Log().push_back(Name() + " drops " + c->Name());
    Ref = nullptr;
  }
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
};
VCL_REGISTER(TProbe);

TEST(Component, OwnerFreesOwnedInReverseCreationOrder) {
  TProbe::Log().clear();
  auto* owner = new TComponent(nullptr);
  auto* a = new TProbe(owner);
  a->SetName("A");
  auto* b = new TProbe(owner);
  b->SetName("B");
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->FindComponent("b"), b);
  delete owner;
  EXPECT_EQ(TProbe::Log(), (std::vector<std::string>{"~B", "~A"}));
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
  TComponent owner(nullptr);
  auto* a = new TProbe(&owner);
  a->SetName("Edit1");
  auto* b = new TProbe(&owner);
  EXPECT_THROW(b->SetName("EDIT1"), EComponentError);
  EXPECT_THROW(b->SetName("1Edit"), EComponentError);
  EXPECT_THROW(b->SetName("my edit"), EComponentError);
  EXPECT_EQ(b->Name(), "");
  b->SetName("_Edit2");
  a->SetName("edit1");  // renaming oneself in another case is fine
  EXPECT_EQ(a->Name(), "edit1");
}

TEST(Component, FreeNotificationDropsReferencesBothWays) {
  auto* x = new TProbe(nullptr);
  auto* y = new TProbe(nullptr);
  x->Ref = y;
  y->Ref = x;
  x->FreeNotification(y);
  delete y;
  EXPECT_EQ(x->Ref, nullptr);
  auto* z = new TProbe(nullptr);
  z->Ref = x;
  z->FreeNotification(x);  // the request is mutual: x is told when z goes too
  x->Ref = z;
  delete z;
  EXPECT_EQ(x->Ref, nullptr);
  delete x;  // nothing left to notify; ASan would catch a dangling entry
}

TEST(Component, SiblingsHearOfEachOtherOnOwnerDestruction) {
  TProbe::Log().clear();
  auto* owner = new TComponent(nullptr);
  auto* a = new TProbe(owner);
  a->SetName("A");
  auto* b = new TProbe(owner);
  b->SetName("B");
  a->Ref = b;  // b is freed first and a must hear of it before it goes
  delete owner;
  EXPECT_EQ(TProbe::Log(), (std::vector<std::string>{"A drops B", "~B", "~A"}));
}

TEST(Component, RegistryCreatesByClassName) {
  TComponent owner(nullptr);
  TObject* obj = ClassRegistry::Get("tprobe").Create(&owner);
  auto* probe = dynamic_cast<TProbe*>(obj);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->Owner(), &owner);
  EXPECT_EQ(probe->ClassName(), "TProbe");
  EXPECT_TRUE(probe->InheritsFrom("TComponent"));
  EXPECT_TRUE(probe->InheritsFrom(TPersistent::StaticClass()));
  EXPECT_THROW(ClassRegistry::Get("TNoSuchClass"), EReadError);
}

TEST(Component, DesignModeReachesOwnedComponents) {
  TComponent owner(nullptr);
  auto* a = new TProbe(&owner);
  owner.SetDesigning(true);
  EXPECT_TRUE(a->IsDesigning());
  auto* b = new TProbe(&owner);  // joins in design mode
  EXPECT_TRUE(b->IsDesigning());
}

}  // namespace

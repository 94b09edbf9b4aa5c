// A form for control tests and the simulated user on it. Controls go on the
// form first; Start then shows it to the user. The user and the form go at
// TearDown, before the test's own members (logs the controls write to).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "vcl/controls/Forms.h"
#include "vcl/testing/User.h"

namespace vcltest {

class FormFixture : public ::testing::Test {
 protected:
  FormFixture() : form(std::make_unique<vcl::TForm>(nullptr)) {}
  ~FormFixture() override { Close(); }
  void TearDown() override { Close(); }

  void Start() { user = std::make_unique<vcl::testing::TUser>(*form); }

  // A control owned by the form, on parent (the form when null).
  template <typename T>
  T* Add(vcl::TWinControl* parent = nullptr) {
    auto* control = new T(form.get());
    control->SetParent(parent ? parent : form.get());
    return control;
  }
  template <typename T>
  T* Add(int left, int top, int width, int height, vcl::TWinControl* parent = nullptr) {
    T* control = Add<T>(parent);
    control->SetBounds(left, top, width, height);
    return control;
  }

  std::unique_ptr<vcl::TForm> form;
  std::unique_ptr<vcl::testing::TUser> user;

 private:
  void Close() {
    user.reset();
    form.reset();
  }
};

}  // namespace vcltest

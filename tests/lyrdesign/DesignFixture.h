// The design package as a designer loads it: a fresh settings folder, the
// settings read, Register called, and components made by class name as
// the designer makes them from the palette.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "lyrcore/Locales.h"
#include "lyrdesign/QEVLYRDesignAbout.h"
#include "lyrdesign/QEVLYRDesignGen.h"
#include "lyrdesign/QEVLYRReg.h"
#include "vcl/controls/Forms.h"
#include "vcl/design/DesignIntf.h"
#include "vcl/testing/ScopedEnv.h"

namespace lyrdesign::testing {

class DesignTest : public lyrcore::testing::LyrcoreTest {
 protected:
  void SetUp() override {
    LyrcoreTest::SetUp();
    char pattern[] = "/tmp/lyrdesign-XXXXXX";
    config_ = mkdtemp(pattern);
    xdg_ = std::make_unique<vcl::testing::TScopedEnv>("XDG_CONFIG_HOME", config_);
    SetInitialSettings();
    vcl::UnregisterAllDesignItems();
    form_ = std::make_unique<vcl::TForm>(nullptr);
    form_->SetName("Form1");
  }
  void TearDown() override {
    form_.reset();
    vcl::UnregisterAllDesignItems();
    SetInitialSettings();
    xdg_.reset();
    std::filesystem::remove_all(config_);
    LyrcoreTest::TearDown();
  }

  static void SetInitialSettings() {
    DesignThousandSeparators = false;
    DesignCurrencySymbol = true;
    DesignCalcInFloats = true;
  }

  // The package's load with these settings file contents ("" for none).
  void LoadPackage(const std::string& settings = "") {
    if (!settings.empty()) {
      std::filesystem::create_directories(config_ + "/Software");
      std::ofstream(SettingsFile()) << settings;
    }
    LoadDesignSettings();
    Register();
  }

  std::string SettingsFile() const { return config_ + "/Software/QEV Divereruvod.ini"; }
  bool SettingsWritten() const { return std::filesystem::exists(SettingsFile()); }

  // A component of a class the palette names, on the form.
  template <typename T = vcl::TComponent>
  T& Make(const std::string& className, const std::string& name) {
    return Make<T>(vcl::ClassRegistry::Get(className), name);
  }
  template <typename T = vcl::TComponent>
  T& Make(const vcl::TMetaClass& cls, const std::string& name) {
    vcl::TObject* object = cls.Create(form_.get());
    auto* component = dynamic_cast<vcl::TComponent*>(object);
    component->SetName(name);
    if (auto* control = dynamic_cast<vcl::TControl*>(component)) control->SetParent(form_.get());
    return dynamic_cast<T&>(*component);
  }

  // The editor class the inspector uses; "" when there is no such property.
  std::string EditorName(const vcl::TComponent& component, const std::string& property) const {
    const vcl::TPropInfo* prop = vcl::FindPropInfo(component, property);
    return prop ? vcl::GetPropertyEditorClass(*prop, component.ClassType()).Name : "";
  }

  std::string config_;
  std::unique_ptr<vcl::testing::TScopedEnv> xdg_;
  std::unique_ptr<vcl::TForm> form_;
  vcl::TDesigner designer_;
};

}  // namespace lyrdesign::testing

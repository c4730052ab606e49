#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/scaling.h"
#include "main_window/uMain.h"

// A main window built from the program's stored layout, as start-up builds it, in Form1.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.reset(new TForm1());
    form_->SetScaled(true);
    form_->Create();
  }
  void TearDown() override { form_.reset(); }

  // Design units (pixels at 96 ppi) in the form's pixels.
  int Scale(int design) const { return pellmora::core::ScaleToPpi(design, form_->Ppi()); }

  // The windows the list's entries stand for, in the list's order.
  std::vector<HWND> ListedHandles() const {
    std::vector<HWND> handles;
    for (const ListedWindow& entry : form_->Entries()) {
      handles.push_back(entry.window);
    }
    return handles;
  }

  // The index of the entry listed for `window`, -1 when there is none.
  int IndexOf(HWND window) const {
    const std::vector<HWND> handles = ListedHandles();
    const auto found = std::find(handles.begin(), handles.end(), window);
    return found == handles.end() ? -1 : static_cast<int>(found - handles.begin());
  }

  pellmora::forms::FormPtr<TForm1>& form_ = Form1;
};

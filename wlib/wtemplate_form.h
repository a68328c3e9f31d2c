// SPDX-License-Identifier: GPL-3.0-or-later
// WTemplateForm: a form built from its dialog template, with the creation and tear-down
// sequence every generated form shares; WFormControl: one control or timer of such a form,
// declared once as a member, from which its creation, binding, naming and deletion follow.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "wcontrols.h"
#include "wdialog_template.h"
#include "wform.h"
#include "wgraphics.h"
#include "wtimer.h"

class WTemplateForm;

// What the form needs of each declared member; see WFormControl.
class WFormMember {
 public:
  WFormMember(const WFormMember&) = delete;
  WFormMember& operator=(const WFormMember&) = delete;

  std::string_view name() const { return name_; }
  // The control object while the window exists, else nullptr; nullptr for a timer.
  virtual WControl* control() const = 0;

 protected:
  WFormMember(WTemplateForm* form, std::string_view name);
  ~WFormMember() = default;

 private:
  friend class WTemplateForm;
  virtual void Create() = 0;
  // Binds the object to its template control (a timer: to the window) and names it.
  virtual void Attach(WTemplateForm& form) = 0;
  virtual void Delete() = 0;

  std::string_view name_;
};

// A control or timer of a form's window: `WFormControl<WLabel> label_1{this, "label_1"};`.
// The object exists while the window does and is bound to the template control of the same
// name; the form creates, binds and names it with the window and deletes it with the window.
template <typename T>
class WFormControl final : public WFormMember {
  static_assert(std::is_base_of_v<WControl, T> || std::is_same_v<T, WTimer>);

 public:
  WFormControl(WTemplateForm* form, std::string_view name) : WFormMember(form, name) {}

  T* get() const { return object_.get(); }
  T* operator->() const { return object_.get(); }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

  WControl* control() const override {
    if constexpr (std::is_base_of_v<WControl, T>) return object_.get();
    return nullptr;
  }

 private:
  void Create() override { object_ = std::make_unique<T>(); }
  void Attach(WTemplateForm& form) override;
  // The object's handlers go with it.
  void Delete() override { object_.reset(); }

  std::unique_ptr<T> object_;
};

class WTemplateForm : public WModelessDialog {
 public:
  // How the window looks, set before its controls are attached; its font is the template's.
  struct Look {
    int icon_resource;
    WColor back_color;
    std::optional<WColor> fore_color;
    const char* name;
  };

  WTemplateForm(const WDialogTemplate& dialog, Look look);
  ~WTemplateForm() override;

  // Creates the window from the form's template, owned by `owner` (none for a window of its
  // own); set-up runs before this returns. False if the window is open already.
  bool Create(WForm* owner = nullptr);

  // The declared control of this name, if it is a `Control` and the window exists.
  template <typename Control>
  Control* FindControl(std::string_view name) const {
    for (const WFormMember* member : members_) {
      if (member->name() == name) return dynamic_cast<Control*>(member->control());
    }
    return nullptr;
  }

  // Binds `control` to the template control of its name in this form's window.
  bool AttachByName(WControl& control, std::string_view name);

 protected:
  // The generated part beyond the declared controls: objects the form owns while its
  // window exists (the menu's exercise forms), and fonts and colours set in code.
  virtual void CreateMembers() {}
  virtual void DeleteMembers() {}
  virtual void DecorateControls() {}
  // Sets the keyboard and stacking order of the controls; by default ascending template id.
  virtual void SetTabOrder();
  // The form's own part: the handlers of its controls, and its creation handler. Handlers
  // are removed with the controls.
  virtual void BindControlEvents() = 0;
  virtual void OnFormCreated() = 0;

 private:
  friend class WFormMember;
  bool OnCreate();
  bool OnClose();
  bool OnDestroy();

  const WDialogTemplate& dialog_;
  Look look_;
  std::vector<WFormMember*> members_;  // in declaration order
};

template <typename T>
void WFormControl<T>::Attach(WTemplateForm& form) {
  if constexpr (std::is_same_v<T, WTimer>) {
    object_->Attach(form);
  } else {
    form.AttachByName(*object_, name());
  }
  object_->SetName(WString(name()));
}

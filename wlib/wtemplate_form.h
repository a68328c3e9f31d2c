// SPDX-License-Identifier: GPL-3.0-or-later
// WTemplateForm: a form built from its dialog or layout template, with the creation and tear-down
// sequence every form of the program shares; WFormControl: one control or timer of such a form,
// declared once as a member, from which its creation, binding, naming and deletion follow.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "wcontrols.h"
#include "wdialog_template.h"
#include "wform.h"
#include "wgraphics.h"
#include "wlayout_template.h"
#include "wtimer.h"

class WTemplateForm;

// What the form needs of each declared member; see WFormControl.
class WFormMember {
 public:
  WFormMember(const WFormMember&) = delete;
  WFormMember& operator=(const WFormMember&) = delete;

  std::string_view name() const { return name_; }
  // Whether the object exists and is bound: a control to its template control, a timer to
  // the window.
  virtual bool is_bound() const = 0;

 protected:
  WFormMember(WTemplateForm* form, std::string_view name);
  ~WFormMember() = default;

 private:
  friend class WTemplateForm;
  virtual void create_object() = 0;
  // Binds the object to its template control (a timer: to the window) and names it; false if
  // the template has no control of its name and kind.
  virtual bool attach(WTemplateForm& form) = 0;
  virtual void delete_object() = 0;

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

  bool is_bound() const override {
    if constexpr (std::is_base_of_v<WControl, T>) return object_ && object_->is_attached();
    return object_ != nullptr;
  }

 private:
  void create_object() override { object_ = std::make_unique<T>(); }
  bool attach(WTemplateForm& form) override;
  // The object's handlers go with it.
  void delete_object() override { object_.reset(); }

  std::unique_ptr<T> object_;
};

class WTemplateForm : public WModelessDialog {
 public:
  // How the window looks, set before its controls are attached; its font is the template's.
  struct Look {
    int icon_resource;
    std::optional<WColor> back_color;  // none: the desktop's colours
    std::optional<WColor> fore_color;
    const char* name;
  };

  WTemplateForm(const WDialogTemplate& dialog, Look look);
  WTemplateForm(const WLayoutTemplate& layout, Look look);
  ~WTemplateForm() override;

  // Creates the window from the form's template (see WForm::create), owned by `owner` (none for a
  // window of its own); set-up runs before this returns. False if the window is open already, or if
  // a declared control finds no template control of its name and kind: then the window is gone
  // again and last_error() names the form and the control.
  bool create(WForm* owner = nullptr);

  // The names of the declared controls and timers not bound while the window exists.
  std::vector<std::string_view> unbound_controls() const;

  // Binds `control` to the template control of its name in this form's window.
  bool attach_by_name(WControl& control, std::string_view name);

 protected:
  // What a form declares beyond its controls: objects it owns while its
  // window exists (the menu's exercise forms), and fonts and colours set in code.
  virtual void create_members() {}
  virtual void delete_members() {}
  virtual void decorate_controls() {}
  // Sets the keyboard and stacking order of the controls; by default ascending template id.
  virtual void set_tab_order();
  // The form's own part: the handlers of its controls, and its creation handler. Handlers
  // are removed with the controls.
  virtual void bind_control_events() = 0;
  virtual void on_form_created() = 0;

 private:
  friend class WFormMember;
  void bind_form_events();
  bool on_create();
  // Binds every declared member; on the first that fails, makes the creation fail.
  bool attach_members();
  bool on_close();
  bool on_destroy();
  // The template's name, and the id of its control `name`, if it has one.
  std::string_view template_name() const;
  std::optional<int> control_id(std::string_view name) const;

  std::variant<const WDialogTemplate*, const WLayoutTemplate*> template_;
  Look look_;
  std::vector<WFormMember*> members_;  // in declaration order
};

template <typename T>
bool WFormControl<T>::attach(WTemplateForm& form) {
  object_->set_name(WString(name()));
  if constexpr (std::is_same_v<T, WTimer>) {
    object_->attach(form);
    return true;
  } else {
    return form.attach_by_name(*object_, name());
  }
}

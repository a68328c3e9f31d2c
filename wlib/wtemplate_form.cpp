// SPDX-License-Identifier: GPL-3.0-or-later
// The shared creation and tear-down sequence of the forms.
#include "wtemplate_form.h"

#include <algorithm>
#include <vector>

WFormMember::WFormMember(WTemplateForm* form, std::string_view name) : name_(name) {
  form->members_.push_back(this);
}

WTemplateForm::WTemplateForm(const WDialogTemplate& dialog, Look look)
    : dialog_(dialog), look_(look) {
  CreateEvent.Add([this] { return OnCreate(); });
  CloseEvent.Add([this] { return OnClose(); });
  DestroyEvent.Add([this] { return OnDestroy(); });
}

WTemplateForm::~WTemplateForm() = default;

bool WTemplateForm::Create(WForm* owner) {
  return WForm::Create(dialog_, owner);
}

bool WTemplateForm::AttachByName(WControl& control, std::string_view name) {
  const WTemplateControl* item = dialog_.Find(name);
  return item && control.Attach(*this, item->id);
}

void WTemplateForm::SetTabOrder() {
  std::vector<int> ids;
  for (const WTemplateControl& control : dialog_.controls) ids.push_back(control.id);
  std::ranges::sort(ids);
  SetControlOrder(ids);
}

bool WTemplateForm::OnCreate() {
  CenterWindow();
  for (WFormMember* member : members_) member->Create();
  CreateMembers();
  SetIcon(look_.icon_resource);
  SetFont(WFont(dialog_.font));
  if (look_.back_color) SetBackColor(*look_.back_color);
  if (look_.fore_color) SetForeColor(*look_.fore_color);
  SetName(look_.name);
  if (!AttachMembers()) return true;
  DecorateControls();
  BindControlEvents();
  SetTabOrder();
  // The creation handler may run a message box, in whose loop anything can happen to this
  // form, its deletion included.
  const WLifeWatch alive = Watch();
  OnFormCreated();
  if (alive.IsAlive() && HasWindow()) SetVisible(true);
  return false;
}

bool WTemplateForm::AttachMembers() {
  for (WFormMember* member : members_) {
    if (member->Attach(*this)) continue;
    const WString control(member->name());
    const WString dialog(dialog_.name);
    FailCreation(dialog_.Find(member->name())
                     ? WString::Format("%s: control \"%s\" of template %s is of another kind",
                                       look_.name, control.c_str(), dialog.c_str())
                     : WString::Format("%s: template %s has no control \"%s\"", look_.name,
                                       dialog.c_str(), control.c_str()));
    return false;
  }
  return true;
}

std::vector<std::string_view> WTemplateForm::UnboundControls() const {
  std::vector<std::string_view> unbound;
  for (const WFormMember* member : members_) {
    if (!member->IsBound()) unbound.push_back(member->name());
  }
  return unbound;
}

bool WTemplateForm::OnClose() {
  return CloseWindow();
}

bool WTemplateForm::OnDestroy() {
  for (WFormMember* member : members_) member->Delete();
  DeleteMembers();
  return false;
}

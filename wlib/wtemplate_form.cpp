// SPDX-License-Identifier: GPL-3.0-or-later
// The shared creation and tear-down sequence of the forms.
#include "wtemplate_form.h"

#include <algorithm>
#include <vector>

WFormMember::WFormMember(WTemplateForm* form, std::string_view name) : name_(name) {
  form->members_.push_back(this);
}

WTemplateForm::WTemplateForm(const WDialogTemplate& dialog, Look look)
    : template_(&dialog), look_(look) {
  bind_form_events();
}

WTemplateForm::WTemplateForm(const WLayoutTemplate& layout, Look look)
    : template_(&layout), look_(look) {
  bind_form_events();
}

void WTemplateForm::bind_form_events() {
  CreateEvent.add([this] { return on_create(); });
  CloseEvent.add([this] { return on_close(); });
  DestroyEvent.add([this] { return on_destroy(); });
}

WTemplateForm::~WTemplateForm() = default;

bool WTemplateForm::create(WForm* owner) {
  return std::visit([&](const auto* layout) { return WForm::create(*layout, owner); }, template_);
}

std::string_view WTemplateForm::template_name() const {
  return std::visit([](const auto* layout) { return layout->name; }, template_);
}

std::optional<int> WTemplateForm::control_id(std::string_view name) const {
  return std::visit(
      [name](const auto* layout) -> std::optional<int> {
        const auto* item = layout->find(name);
        return item ? std::optional<int>(item->id) : std::nullopt;
      },
      template_);
}

bool WTemplateForm::attach_by_name(WControl& control, std::string_view name) {
  const std::optional<int> id = control_id(name);
  return id && control.attach(*this, *id);
}

void WTemplateForm::set_tab_order() {
  std::vector<int> ids;
  std::visit(
      [&](const auto* layout) {
        for (const auto& control : layout->controls) ids.push_back(control.id);
      },
      template_);
  std::ranges::sort(ids);
  set_control_order(ids);
}

bool WTemplateForm::on_create() {
  center_window();
  for (WFormMember* member : members_) member->create_object();
  create_members();
  set_icon(look_.icon_resource);
  std::visit([this](const auto* layout) { set_font(WFont(layout->font)); }, template_);
  if (look_.back_color) set_back_color(*look_.back_color);
  if (look_.fore_color) set_fore_color(*look_.fore_color);
  set_name(look_.name);
  if (!attach_members()) return true;
  decorate_controls();
  bind_control_events();
  set_tab_order();
  // The creation handler may run a message box, in whose loop anything can happen to this
  // form, its deletion included.
  const WLifeWatch alive = watch();
  on_form_created();
  if (!alive.is_alive() || !has_window()) return false;
  // A window laid out in rows opens as large as they ask for once they are filled.
  if (std::holds_alternative<const WLayoutTemplate*>(template_)) fit_to_rows();
  set_visible(true);
  return false;
}

bool WTemplateForm::attach_members() {
  for (WFormMember* member : members_) {
    if (member->attach(*this)) continue;
    const WString control(member->name());
    const WString dialog(template_name());
    fail_creation(control_id(member->name())
                      ? WString::format("%s: control \"%s\" of template %s is of another kind",
                                        look_.name, control.c_str(), dialog.c_str())
                      : WString::format("%s: template %s has no control \"%s\"", look_.name,
                                        dialog.c_str(), control.c_str()));
    return false;
  }
  return true;
}

std::vector<std::string_view> WTemplateForm::unbound_controls() const {
  std::vector<std::string_view> unbound;
  for (const WFormMember* member : members_) {
    if (!member->is_bound()) unbound.push_back(member->name());
  }
  return unbound;
}

bool WTemplateForm::on_close() {
  return close_window();
}

bool WTemplateForm::on_destroy() {
  for (WFormMember* member : members_) member->delete_object();
  delete_members();
  return false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the Qt widget of one template control; private to the library.
#pragma once

#include <QWidget>
#include <vector>

#include "wdialog_template.h"

// The widget for `control`, a child of `parent`, styled as the template says but not placed.
QWidget* build_control_widget(const WTemplateControl& control, QWidget* parent);

// The widget for `control`, a child of `window`, placed and styled as the template says.
QWidget* build_template_control(const WTemplateControl& control, QWidget* window);

// The kind a template control was built as; used to check an attach.
WControlKind template_control_kind(const QWidget* widget);

// Whether `widget` was built for a control of a template.
bool is_template_control(const QWidget* widget);

// The template controls of `window` (not of the windows it owns), wherever a layout put them.
std::vector<QWidget*> template_controls_of(QWidget* window);

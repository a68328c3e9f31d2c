// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the Qt widget of one template control; private to the library.
#pragma once

#include <QWidget>

#include "wdialog_template.h"

// The widget for `control`, a child of `window`, placed and styled as the template says.
QWidget* build_template_control(const WTemplateControl& control, QWidget* window);

// The kind a template control was built as; used to check an attach.
WControlKind template_control_kind(const QWidget* widget);

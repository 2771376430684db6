#pragma once

#include <QString>

#include "platform/core/message_hook.h"

// The messages and questions of the three programs. They go through the installed message hook
// (platform/core/message_hook.h): dialogs in the programs, a scripted recorder in tests. A line break
// inside a text is a single "\r".
namespace tavil::shared {

using platform::MessageKind;

// A message with one OK button; the dialog gives the icon and standard caption of the kind.
void MostraMensagem(const QString &texto, MessageKind tipo);
// The same dialog; the connect, key, INI and launch routines use this one.
void ExibeMensagem(const QString &texto, MessageKind tipo);
// A question with the caption and the message-box flags given (platform::MbYesNo | platform::MbIconQuestion
// ...); returns the button pressed (platform::AnswerYes 6, platform::AnswerNo 7, ...).
int CaixaMensagem(const QString &texto, const QString &titulo, int flags);

} // namespace tavil::shared

#pragma once

#include "platform/core/message_hook.h"

namespace tavil::platform {

// The message hook of the programs: modal message boxes centred on the screen. Messages get the icon and
// standard caption of their kind (when no caption is given) and one OK button; questions get the buttons,
// icon and default button of their flags and answer with the button's number (6 Yes, 7 No, ...). A "\r"
// in a text is a line break. Called from another thread, the dialog is shown by the main thread while
// the caller waits.
class DialogMessageHook : public MessageHook
{
public:
    void showMessage(const QString &text, MessageKind kind, const QString &caption) override;
    int ask(const QString &text, const QString &caption, int flags) override;
};

// The standard caption of a message kind ("Aviso", "Erro", "Informação").
QString standardMessageCaption(MessageKind kind);

// Installs a DialogMessageHook (needs a QApplication).
void installDialogMessageHook();

} // namespace tavil::platform

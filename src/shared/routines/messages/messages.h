#pragma once

#include <memory>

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

namespace tavil::shared {

// While alive, the messages of the system are kept instead of shown: a transaction that holds rows other
// stations wait for (a document's save) shows nothing in the middle. `Mostra` shows what was kept, in
// order (only warnings and errors when `soAvisos`: after a rollback the notices of undone postings would
// tell what no longer exists), and ends the keeping; the destructor ends it without showing. Questions
// are not kept: they reach the hook that was installed before.
class TMensagensAdiadas
{
public:
    TMensagensAdiadas();
    ~TMensagensAdiadas();
    TMensagensAdiadas(const TMensagensAdiadas &) = delete;
    TMensagensAdiadas &operator=(const TMensagensAdiadas &) = delete;

    void Mostra(bool soAvisos = false);

private:
    class Gancho;
    std::shared_ptr<Gancho> m_gancho;
    std::shared_ptr<platform::MessageHook> m_anterior;
    void restaura();
};

} // namespace tavil::shared

#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace tavil::platform {

// Kind of a message shown with one OK button.
enum class MessageKind { Warning = 0, Error = 1, Information = 2 };

// Answers of a question, with the numbers callers compare against.
enum DialogAnswer : int {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7
};

// Buttons and icon of a question, in the numbering the callers pass (message-box flags).
enum MessageBoxFlags : int {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbAbortRetryIgnore = 0x2,
    MbYesNoCancel = 0x3,
    MbYesNo = 0x4,
    MbRetryCancel = 0x5,
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbIconInformation = 0x40,
    MbDefButton2 = 0x100,
    MbDefButton3 = 0x200
};

// Every message and question of the system goes through this hook: the programs install one that shows
// dialogs, tests install one that records the texts and answers from a script, so no test blocks.
class MessageHook
{
public:
    virtual ~MessageHook() = default;
    // A message with one OK button. Line breaks inside `text` are single "\r".
    virtual void showMessage(const QString &text, MessageKind kind, const QString &caption) = 0;
    // A question; returns one of DialogAnswer.
    virtual int ask(const QString &text, const QString &caption, int flags) = 0;
};

// The installed hook (the calling thread's own one while a TThreadMessageHook is alive on it). Until one
// is installed a silent hook answers the default button (OK / Yes / first).
MessageHook &messageHook();
// The hook installed for the process, whatever the calling thread's own one is.
MessageHook &installedMessageHook();
// Installs a hook and returns the previous one (the caller keeps it alive while installed).
std::shared_ptr<MessageHook> installMessageHook(std::shared_ptr<MessageHook> hook);

// While alive, the messages and questions of the calling thread go to `hook` instead of the installed one
// (a worker's log); other threads are not affected. The installed dialog hook itself is safe to call from
// a worker: it shows the dialog on the user-interface thread and waits for it.
class TThreadMessageHook
{
public:
    explicit TThreadMessageHook(std::shared_ptr<MessageHook> hook);
    ~TThreadMessageHook();
    TThreadMessageHook(const TThreadMessageHook &) = delete;
    TThreadMessageHook &operator=(const TThreadMessageHook &) = delete;

private:
    std::shared_ptr<MessageHook> m_previous;
};

} // namespace tavil::platform

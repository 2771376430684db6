/*
 * Sends messages and questions to the calling thread's hook if it has one, else to the hook shared
 * by the process, which g_mutex guards and which starts out as a SilentHook.
 */
#include "platform/core/message_hook.h"

#include <mutex>

namespace tavil::platform {

namespace {

class SilentHook : public MessageHook
{
public:
    void showMessage(const QString &, MessageKind, const QString &) override {}
    int ask(const QString &, const QString &, int flags) override
    {
        // The low four bits hold the button set; icon and default-button bits are masked off, so
        // 0x24 is read as MbYesNo.
        switch (flags & 0xF) {
        case MbYesNo:
        case MbYesNoCancel:
            return AnswerYes;
        case MbAbortRetryIgnore:
            return AnswerAbort;
        case MbRetryCancel:
            return AnswerRetry;
        default:
            return AnswerOk;
        }
    }
};

std::mutex g_mutex;
std::shared_ptr<MessageHook> &current()
{
    // Created on first use, so it is ready even for calls made during static initialization.
    static std::shared_ptr<MessageHook> hook = std::make_shared<SilentHook>();
    return hook;
}

thread_local std::shared_ptr<MessageHook> t_threadHook;

} // namespace

// Keeping the previous hook allows nesting; the objects must end in reverse order, on the thread
// that made them.
TThreadMessageHook::TThreadMessageHook(std::shared_ptr<MessageHook> hook)
    : m_previous(std::move(t_threadHook))
{
    t_threadHook = std::move(hook);
}

TThreadMessageHook::~TThreadMessageHook()
{
    t_threadHook = std::move(m_previous);
}

MessageHook &messageHook()
{
    if (t_threadHook)
        return *t_threadHook;
    return installedMessageHook();
}

MessageHook &installedMessageHook()
{
    std::lock_guard lock(g_mutex);
    return *current();
}

std::shared_ptr<MessageHook> installMessageHook(std::shared_ptr<MessageHook> hook)
{
    std::lock_guard lock(g_mutex);
    if (!hook)
        hook = std::make_shared<SilentHook>();
    std::swap(current(), hook);
    return hook;
}

} // namespace tavil::platform

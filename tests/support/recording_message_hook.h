#pragma once

// A message hook for tests: records every message and question and answers questions from a script,
// so no test blocks on a dialog. Every message and question passes the write-transaction guard first.
//
//     auto hook = tavil::test::RecordingMessageHook::install();   // uninstalled when `hook` goes away
//     hook->answers = {tavil::platform::AnswerNo};                 // then the default answer
//     ... code under test ...
//     EXPECT_EQ(hook->texts(), QStringList{"..."});

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/core/message_hook.h"
#include "platform/db/active_transactions.h"
#include "support/write_transaction_guard.h"

namespace tavil::test {

class RecordingMessageHook : public platform::MessageHook
{
public:
    struct Entry
    {
        bool question = false;
        QString text;
        QString caption;
        platform::MessageKind kind = platform::MessageKind::Information; // messages
        int flags = 0;                                                   // questions
        int answer = 0;                                                  // questions
        int writeTransactions = 0; // write transactions the showing thread held at that moment
    };

    // Answers given to the next questions, in order; then `defaultAnswer`.
    std::deque<int> answers;
    int defaultAnswer = platform::AnswerYes;
    // Called with each message or question as it is shown, to look at the screen at that moment (the hook
    // itself is locked meanwhile).
    std::function<void(const Entry &)> aoMostrar;

    // Installs a new hook; the previous one comes back when the returned handle is destroyed.
    static std::shared_ptr<RecordingMessageHook> install()
    {
        auto hook = std::shared_ptr<RecordingMessageHook>(new RecordingMessageHook);
        hook->m_previous = platform::installMessageHook(hook);
        return std::shared_ptr<RecordingMessageHook>(hook.get(), [hook](RecordingMessageHook *) mutable {
            platform::installMessageHook(hook->m_previous);
            hook->m_previous.reset();
        });
    }

    void showMessage(const QString &text, platform::MessageKind kind, const QString &caption) override
    {
        ConfereSemTransacaoDeEscrita(text, false);
        std::lock_guard lock(m_mutex);
        Entry e;
        e.writeTransactions = int(platform::db::ActiveWriteTransactionsOfThisThread().size());
        e.text = text;
        e.kind = kind;
        e.caption = caption;
        m_entries.push_back(e);
        if (aoMostrar)
            aoMostrar(e);
    }

    int ask(const QString &text, const QString &caption, int flags) override
    {
        ConfereSemTransacaoDeEscrita(text, true);
        std::lock_guard lock(m_mutex);
        Entry e;
        e.writeTransactions = int(platform::db::ActiveWriteTransactionsOfThisThread().size());
        e.question = true;
        e.text = text;
        e.caption = caption;
        e.flags = flags;
        e.answer = defaultAnswer;
        if (!answers.empty()) {
            e.answer = answers.front();
            answers.pop_front();
        }
        m_entries.push_back(e);
        if (aoMostrar)
            aoMostrar(e);
        return e.answer;
    }

    std::vector<Entry> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    // The texts of every message and question, in order.
    QStringList texts() const
    {
        std::lock_guard lock(m_mutex);
        QStringList list;
        for (const Entry &e : m_entries)
            list << e.text;
        return list;
    }
    // The write transactions held when the first message or question holding `fragment` was shown
    // (-1 when none was).
    int writeTransactionsAt(const QString &fragment) const
    {
        std::lock_guard lock(m_mutex);
        for (const Entry &e : m_entries)
            if (e.text.contains(fragment))
                return e.writeTransactions;
        return -1;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

private:
    RecordingMessageHook() = default;
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    std::shared_ptr<platform::MessageHook> m_previous;
};

} // namespace tavil::test

#pragma once

#include <memory>

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include "platform/db/transaction.h"
#include "support/recording_message_hook.h"

namespace tavil::test {

// The registration tables emptied, the main connection and read transaction pointed at the test
// database, and the messages recorded.
class Registrations : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingMessageHook> hook;
    std::unique_ptr<platform::db::Transaction> leitura;

    void SetUp() override;
    void TearDown() override;

    static void exec(const QString &sql);
    // The first column of the first row; an invalid QVariant when there is none (or it is null).
    static QVariant valor(const QString &sql);
    static int contagem(const QString &tabela);
};

} // namespace tavil::test

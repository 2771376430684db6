#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "standins/https_standin.h"
#include "support/recording_message_hook.h"

// The test database as ConexaoPrincipal, a program folder of the test's own whose tavil.ini points the
// error reports at a local HTTPS stand-in, RDB$SUP with reports on, an emitter, and recording hooks.
class ErrorsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void setSentry(int value);
    void iniSetting(const QString &section, const QString &key, const QString &value);
    QString tmpFolder() const;
    // Audit rows as "type|employee|build|description", oldest first.
    QStringList auditRows();
    // Waits for the report threads; returns the requests the stand-in got.
    std::vector<tavil::test::ReceivedRequest> reports();

    static tavil::test::HttpsStandIn &server();

    QTemporaryDir folder;
    tavil::platform::db::Connection *conn = nullptr;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    size_t requestsBefore = 0;
    int exits = 0;
    int terminations = 0;

private:
    tavil::shared::FonteNomesInterface m_previousNames;
    tavil::shared::EncerramentoImediato m_previousExit;
    tavil::shared::SolicitacaoTermino m_previousTermination;
};

// Thrown by the test's "end the program at once" hook.
struct ProgramEnded
{
};

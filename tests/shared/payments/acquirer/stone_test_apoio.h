#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "standins/stone_standin.h"
#include "support/recording_message_hook.h"

namespace tavil::test {

// A program folder of its own whose tavil.ini points the acquirer's three services at the stand-in.
class StoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        stone.configura(pasta.path());
    }
    void TearDown() override { platform::setProgramFolder(QString()); }

    QTemporaryDir pasta;
    StoneStandIn stone;
    std::shared_ptr<RecordingMessageHook> mensagens = RecordingMessageHook::install();
};

} // namespace tavil::test

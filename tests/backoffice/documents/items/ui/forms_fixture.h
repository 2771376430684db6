#pragma once

#include <memory>

#include "forms_test_support.h"
#include "questions_fixture.h"
#include "support/recording_message_hook.h"

namespace tavil::test {

// The item tests' database with the QApplication and a recording message hook.
class ItemsFormsTest : public ItemsTest
{
protected:
    std::shared_ptr<RecordingMessageHook> hook;

    void SetUp() override
    {
        useTestDatabaseAsMain();
        ItemsTest::SetUp();
        hook = RecordingMessageHook::install();
    }
    void TearDown() override
    {
        hook.reset();
        ItemsTest::TearDown();
    }
};

} // namespace tavil::test

#pragma once

#include "forms_test_support.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/stone_vinculos.h"
#include "shared/routines/system/system_info.h"
#include "stone_test_apoio.h"
#include "support/counting_sleeper.h"
#include "support/test_database.h"

namespace tavil::test {

// The acquirer's windows over the test database (as the main connection), the stand-in configured and
// the point of sale's key set.
class StoneUiTest : public StoneTest
{
protected:
    void SetUp() override
    {
        formsApp();
        useTestDatabaseAsMain();
        StoneTest::SetUp();
        auto &tdb = TestDatabase::instance();
        conn = &tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_STONE_VINCULO"), QStringLiteral("TB_PARAMETRO")});
        shared::acquirer::SessaoStone() = {QStringLiteral("sk_test_0123456789abcdef"), 0};
    }
    void TearDown() override
    {
        shared::acquirer::SessaoStone() = {};
        StoneTest::TearDown();
    }
    platform::db::Connection *conn = nullptr;
    CountingSleeper pausas;
};

} // namespace tavil::test

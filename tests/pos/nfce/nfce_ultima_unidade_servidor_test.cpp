// Two tills sending at the same moment the NFC-e of sales that both take the last unit of each product, with
// "no negative stock" set, on a private Firebird server: each till with its own connection and thread.
#include <gtest/gtest.h>

#include <memory>

#include "nfce_ultima_unidade.h"
#include "shared/routines/db/database_globals.h"
#include "support/server_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
namespace db = tavil::platform::db;

namespace {

class UltimaUnidadeServidor : public CorridaUltimaUnidade<test::ServerTestSuite<EnvioNFCeTest>>
{
protected:
    void SetUp() override
    {
        loja_ = std::make_unique<db::Connection>(banco->params());
        loja_->open();
        conexaoLoja = loja_.get();
        EnvioNFCeTest::SetUp();
    }
    void TearDown() override
    {
        EnvioNFCeTest::TearDown();
        shared::ConexaoPrincipal = nullptr;
        loja_.reset();
    }
    std::unique_ptr<db::Connection> loja_;
};

} // namespace

TEST_F(UltimaUnidadeServidor, DuasCaixasVendemAUltimaUnidadeAoMesmoTempo)
{
    db::Connection a(banco->params());
    a.open();
    db::Connection b(banco->params());
    b.open();
    rodadas(a, b);
}

// Two stations issuing at the same moment the NF-e of two sales that each take the last units, on a private
// Firebird server: each station with its own connection and thread.
#include <memory>

#include "support/server_database.h"
#include "transmissao_nfe_fixture.h"

using namespace tavil;
namespace db = tavil::platform::db;

namespace {

class TransmissaoNFeServidor : public test::ServerTestSuite<test::issuing::TransmissaoNFe>
{
protected:
    static void SetUpTestSuite()
    {
        test::ServerTestSuite<test::issuing::TransmissaoNFe>::SetUpTestSuite();
        test::issuing::TransmissaoNFe::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        test::issuing::TransmissaoNFe::TearDownTestSuite();
        test::ServerTestSuite<test::issuing::TransmissaoNFe>::TearDownTestSuite();
    }
    void SetUp() override
    {
        m_loja = std::make_unique<db::Connection>(banco->params());
        m_loja->open();
        test::issuing::TransmissaoNFe::SetUp();
    }
    void TearDown() override
    {
        test::issuing::TransmissaoNFe::TearDown();
        shared::ConexaoPrincipal = nullptr;
        m_loja.reset();
    }
    db::Connection &loja() override { return *m_loja; }
    QString pastaPrograma() override { return m_programa.path(); }

    std::unique_ptr<db::Connection> m_loja;
    QTemporaryDir m_programa;
};

} // namespace

TEST_F(TransmissaoNFeServidor, DuasEstacoesVendemAsUltimasUnidadesAoMesmoTempo)
{
    db::Connection a(banco->params());
    a.open();
    db::Connection b(banco->params());
    b.open();
    corridaUltimasUnidades(a, b);
}

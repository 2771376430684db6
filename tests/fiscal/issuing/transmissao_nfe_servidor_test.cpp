// Two stations issuing at the same moment the NF-e of two sales that each take the last units, on a private
// Firebird server, and two stations cancelling one NF-e at once: each station with its own connection and
// thread.
#include <atomic>
#include <memory>
#include <thread>

#include "fiscal/issuing/cancela_nfe.h"

#include "support/server_database.h"
#include "transmissao_nfe_fixture.h"

using namespace tavil;
namespace db = tavil::platform::db;
using namespace tavil::fiscal;

namespace {

// Puts the shared fixture on a private server: the base class ServerTestSuite supplies `banco`,
// and the overrides hand the fixture a connection and a program folder of its own.
class TransmissaoNFeServidor : public test::ServerTestSuite<test::issuing::TransmissaoNFe>
{
protected:
    // Both bases have suite-wide state and this function hides theirs, so each is called by name;
    // the teardown runs them in the opposite order.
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
        // Opened before the fixture's SetUp, which calls loja() and starts querying straight away.
        m_loja = std::make_unique<db::Connection>(banco->params());
        m_loja->open();
        test::issuing::TransmissaoNFe::SetUp();
    }
    void TearDown() override
    {
        // The fixture's TearDown comes first, as it waits for copies that may still use the
        // database. The global pointer is then cleared before the connection it points to is
        // destroyed.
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

// The stations get connections separate from m_loja, which prepares each round and reads the
// results.
TEST_F(TransmissaoNFeServidor, DuasEstacoesVendemAsUltimasUnidadesAoMesmoTempo)
{
    db::Connection a(banco->params());
    a.open();
    db::Connection b(banco->params());
    b.open();
    corridaUltimasUnidades(a, b);
}

// Two stations cancelling one authorised NF-e at the same moment: one cancellation event reaches the
// authority, one station records it, the other is told and sends nothing.
TEST_F(TransmissaoNFeServidor, DuasEstacoesCancelamUmaNFeEUmEventoESeEnvia)
{
    // Production makes each issue take stock, so the closing stock check can show whether each
    // cancellation gave it back once.
    parametro("NFE-AMBIENTE", "1");
    db::Connection a(banco->params());
    a.open();
    db::Connection b(banco->params());
    b.open();
    auto hook = test::RecordingMessageHook::install();
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(rodada);
        const int id = 300 + rodada;
        testes::issuing::CopiaVendaExemplo(*shared::ConexaoPrincipal, id, 1300 + rodada);
        ASSERT_TRUE(GeraTransmiteNFe(*shared::ConexaoPrincipal, id, TfscModeloDF::moNFe, false)
                        .startsWith(QStringLiteral("100")));
        const QString chave =
            valor(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = %1").arg(id)).trimmed();
        // The authority's log runs through all ten rounds, so only entries past this mark belong
        // to the present one.
        const size_t eventosAntes = s_sefaz->eventLog().size();
        bool aceitoA = false, aceitoB = false;
        std::atomic<int> prontos{0};
        // The counter holds both threads until the two are ready, so the cancellations start
        // together.
        const auto cancela = [&](db::Connection &c, bool &aceito) {
            ++prontos;
            while (prontos.load() < 2) {
            }
            aceito = CancelaNFe(c, id, QStringLiteral("Cliente desistiu da compra"), TfscModeloDF::moNFe);
        };
        std::thread tb([&] { cancela(b, aceitoB); });
        cancela(a, aceitoA);
        tb.join();

        // Exactly one station may report success; the event count below shows that the other did
        // not send either.
        EXPECT_NE(aceitoA, aceitoB);
        const auto eventos = s_sefaz->eventLog();
        int daNota = 0;
        for (size_t i = eventosAntes; i < eventos.size(); ++i)
            daNota += eventos[i].key == chave ? 1 : 0;
        EXPECT_EQ(daNota, 1);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFE_CANC c join TB_NFE n on n.ID_REGISTRO = "
                                       "c.ID_REGISTRO where n.ID_NFVENDA = %1")
                            .arg(id)),
                  QStringLiteral("1"));
        EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = %1").arg(id)),
                  QStringLiteral("135"));
        EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
                  QStringLiteral("C"));
    }
    // Each round takes 2 of product 11 and 1 of product 12 and returns them. A cancellation that
    // returned them twice would end above 10, and one that never did would end below.
    EXPECT_EQ(estoque(11), QStringLiteral("10"));
    EXPECT_EQ(estoque(12), QStringLiteral("10"));
}

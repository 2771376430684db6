// The offline contingency of two terminals on a private Firebird server, each with its own connection,
// station identity and event listener: terminal A enters, B is told; both issue NFC-e that are signed and
// saved but not sent; A leaves, B is told; both resend the four documents at once to the tax-authority
// stand-in. Each document reaches the authority once, as the very bytes saved at issue, under a number no
// other document has, and ends authorised with its stock moved once.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "../contingency/avisos_contingencia.h"
#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/core/sleeper.h"
#include "platform/db/events.h"
#include "pos/contingency/contingencia.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "shared/routines/db/database_globals.h"
#include "support/server_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
namespace db = tavil::platform::db;
using pos::TEntradaContingencia;

namespace {

const QString kMotivo = QStringLiteral("Queda da internet na loja");

// One terminal: its identity, its connection and its listener of the contingency events.
struct Terminal
{
    Terminal(const db::ConnectionParams &params, const QString &serial) : identidade(serial), conexao(params)
    {
        conexao.open();
        ouvinte = pos::TContingencia::OuveEventos(
            params, [this](const QString &nome, int vezes) { avisos.chegou(nome, vezes); });
    }
    int idContingencia() { return pos::TContingencia::IDContingencia(conexao, identidade); }

    QString identidade;
    db::Connection conexao;
    test::AvisosContingencia avisos;
    std::unique_ptr<db::EventListener> ouvinte;
};

class ContingenciaDoisTerminais : public test::ServerTestSuite<EnvioNFCeTest>
{
protected:
    void SetUp() override
    {
        loja_ = std::make_unique<db::Connection>(banco->params());
        loja_->open();
        conexaoLoja = loja_.get();
        EnvioNFCeTest::SetUp();
        anterior = platform::setSleeper([](std::chrono::milliseconds) {});
        a = std::make_unique<Terminal>(banco->params(), QStringLiteral("1001"));
        b = std::make_unique<Terminal>(banco->params(), QStringLiteral("1002"));
    }
    void TearDown() override
    {
        a.reset();
        b.reset();
        platform::setSleeper(anterior);
        EnvioNFCeTest::TearDown();
        shared::ConexaoPrincipal = nullptr;
        loja_.reset();
    }

    // Two sales recorded and issued on terminal `t`; their ids.
    std::vector<int> emiteDuas(Terminal &t)
    {
        std::vector<int> ids;
        for (int i = 0; i < 2; ++i) {
            const int id = gravaVenda(&t.conexao);
            EXPECT_TRUE(nfce(&t.conexao)->EnviarNFCe(id)) << t.identidade.toStdString();
            ids.push_back(id);
        }
        return ids;
    }

    // The issued-sales list of the documents, as terminal `t` reads it.
    static std::vector<pos::TDocumentoReenvio> lista(Terminal &t, const std::vector<int> &ids)
    {
        std::vector<pos::TDocumentoReenvio> r;
        for (int id : ids) {
            pos::TDocumentoReenvio d;
            d.idNFVenda = id;
            d.numero = Valor(
                t.conexao, QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
            d.contingencia = true;
            r.push_back(d);
        }
        return r;
    }

    std::unique_ptr<db::Connection> loja_;
    std::unique_ptr<Terminal> a, b;
    platform::Sleeper anterior;
};

} // namespace

TEST_F(ContingenciaDoisTerminais, EntramEmitemSaemEReenviamAoMesmoTempo)
{
    ambiente(QStringLiteral("1"));
    ASSERT_EQ(a->idContingencia(), 0);
    ASSERT_EQ(b->idContingencia(), 0);

    // A enters for every station; B is told and is in it; A entering again writes nothing.
    ASSERT_EQ(pos::EntraContingenciaNFCe(a->conexao, kMotivo, 5, QString(), a->identidade),
              TEntradaContingencia::Aberta);
    ASSERT_TRUE(b->avisos.espera(pos::kEventoContingenciaInicio, 1));
    const int id = b->idContingencia();
    EXPECT_NE(id, 0);
    EXPECT_EQ(a->idContingencia(), id);
    EXPECT_EQ(pos::EntraContingenciaNFCe(a->conexao, kMotivo, 5, QString(), a->identidade),
              TEntradaContingencia::JaAberta);
    EXPECT_EQ(Valor(loja(), QStringLiteral("select count(*) from TB_NFCE_CONTING")), QStringLiteral("1"));

    // Both issue two sales at the same time: signed and saved, nothing sent, no stock moved.
    std::vector<int> deA, deB;
    {
        std::thread tb([&] { deB = emiteDuas(*b); });
        deA = emiteDuas(*a);
        tb.join();
    }
    ASSERT_EQ(deA.size() + deB.size(), 4u);
    std::vector<int> ids = deA;
    ids.insert(ids.end(), deB.begin(), deB.end());
    EXPECT_TRUE(sefaz->receptions().empty());
    EXPECT_TRUE(sefaz->requests().empty());
    std::map<int, QByteArray> emitidos;
    std::set<QString> numeros, chaves;
    for (int venda : ids) {
        SCOPED_TRACE(venda);
        const QString k = chave(venda);
        ASSERT_EQ(k.size(), 44);
        EXPECT_EQ(k.at(34), QLatin1Char('9'));
        EXPECT_EQ(status(venda), QString());
        chaves.insert(k);
        numeros.insert(Valor(
            loja(), QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(venda)));
        EXPECT_EQ(Valor(loja(), QStringLiteral("select ID_CONTING from TB_NFCE_NFVENDA_CONTING "
                                               "where ID_NFVENDA = %1")
                                    .arg(venda)),
                  QString::number(id));
        const QByteArray xml = arquivo(k);
        EXPECT_TRUE(xml.contains("<tpEmis>9</tpEmis>"));
        EXPECT_TRUE(xml.contains("<dhCont>"));
        EXPECT_TRUE(xml.contains("<xJust>" + kMotivo.toUtf8() + "</xJust>"));
        emitidos[venda] = elementoNFe(xml);
        ASSERT_FALSE(emitidos[venda].isEmpty());
    }
    EXPECT_EQ(numeros.size(), 4u);
    EXPECT_EQ(chaves.size(), 4u);
    EXPECT_EQ(estoque(1), QStringLiteral("100"));
    EXPECT_EQ(pos::TFuncoesNFCe::Qtde_Contingencia(b->conexao, 1), platform::Currency(4));

    // A leaves (closing the row for every station); B is told and is out of it.
    EXPECT_EQ(pos::SaiContingenciaNFCe(a->conexao, a->identidade), 1);
    ASSERT_TRUE(b->avisos.espera(pos::kEventoContingenciaFim, 1));
    EXPECT_EQ(b->idContingencia(), 0);
    EXPECT_EQ(a->idContingencia(), 0);

    // Both run the resend over the four documents at once.
    pos::TReenvioNFCe ra(a->conexao);
    pos::TReenvioNFCe rb(b->conexao);
    const auto listaA = lista(*a, ids);
    const auto listaB = lista(*b, ids);
    {
        std::atomic<bool> largada{false};
        std::thread tb([&] {
            while (!largada) {
            }
            rb.Executa(listaB);
        });
        largada = true;
        ra.Executa(listaA);
        tb.join();
    }

    EXPECT_EQ(sefaz->receptions().size(), 4u);
    for (int venda : ids) {
        SCOPED_TRACE(venda);
        const Recebimentos r = recebimentos(venda, emitidos[venda]);
        EXPECT_EQ(r.vezes, 1);
        EXPECT_EQ(r.diferentes, 0);
        EXPECT_EQ(status(venda), QStringLiteral("100"));
        EXPECT_FALSE(
            Valor(loja(), QStringLiteral("select PROTOCOLO from TB_NFE where ID_NFVENDA = %1").arg(venda))
                .isEmpty());
        // The file kept is still the one saved at issue.
        EXPECT_EQ(elementoNFe(arquivo(chave(venda))), emitidos[venda]);
    }
    // Each document was tried by one terminal at least; a terminal that found it in the other's hands was
    // told so and left it, and one that found it authorised did not send it again.
    EXPECT_GE(ra.Enviados + rb.Enviados, 4);
    for (const QString &falha : ra.Falhas + rb.Falhas)
        EXPECT_TRUE(falha.contains(QStringLiteral("está sendo emitida em outra estação")))
            << falha.toStdString();
    EXPECT_TRUE(ra.Faltas.isEmpty());
    EXPECT_TRUE(rb.Faltas.isEmpty());
    // Stock moved once per document.
    EXPECT_EQ(estoque(1), QStringLiteral("96"));
    EXPECT_EQ(estoque(2), QStringLiteral("96"));
    EXPECT_EQ(estoque(3), QStringLiteral("96"));
    EXPECT_EQ(pos::TFuncoesNFCe::Qtde_Contingencia(a->conexao, 1), platform::Currency());
    EXPECT_EQ(Valor(loja(), QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null")),
              QStringLiteral("0"));
}

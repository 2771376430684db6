// Two stations cloning pending documents at once on a private Firebird server: each copy gets its own
// number of the series.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "gravacao_apoio.h"
#include "platform/db/connection.h"
#include "pos/documents/actions/clonagem.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "support/server_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
namespace db = tavil::platform::db;

namespace {

// Runs two threads that each clone their own source sale ten times over their own Firebird
// connection, then checks the numbers the copies received. The main connection records the sources
// and reads the counter before the threads start, and is used again after both have been joined.
// The twenty ids gathered are turned back into document numbers, which must form one unbroken run
// starting at the counter's earlier value.
class ClonagemServidor : public test::ServerTestSuite<>
{
};

// GravaNFCe comes first because the payment step needs the id it returns and the financial step
// takes the whole returned record.
int gravaVenda(db::Connection &c)
{
    pos::TGravacaoVenda f(&c);
    PreencheVenda(f, 2);
    Pagamento(f, 1, "20");
    const pos::TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();
    return nf.id_NFVenda;
}

} // namespace

TEST_F(ClonagemServidor, DuasEstacoesClonandoAoMesmoTempoTomamNumerosDiferentes)
{
    db::Connection c(banco->params());
    c.open();
    PreparaLoja(c, 1);
    std::vector<pos::TDocumentoClonar> origens;
    for (int i = 0; i < 2; ++i) {
        pos::TDocumentoClonar d;
        d.idNFVenda = gravaVenda(c);
        d.modelo = QStringLiteral("65");
        d.numero = Valor(c, QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(d.idNFVenda));
        origens.push_back(d);
    }
    // Read after both source sales are recorded, so the numbers they used are already behind this
    // value.
    const int proxima =
        Valor(c, QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and NF_MODELO = '65'"))
            .toInt();
    std::mutex m;
    std::vector<int> copias;
    // Everything is captured by reference, so the mutex, the vector and the suite's database must
    // outlive the threads; the joins below ensure that.
    const auto estacao = [&](const pos::TDocumentoClonar &d) {
        db::Connection propria(banco->params());
        propria.open();
        pos::TContextoAcoes ctx(propria);
        ctx.idPdvTela = 1;
        for (int i = 0; i < 10; ++i) {
            const int nova = pos::ClonaDocumento(d, ctx);
            // The lock covers the vector alone. Taking it before ClonaDocumento would serialise
            // the clones and the test would no longer exercise concurrent numbering.
            std::lock_guard<std::mutex> l(m);
            copias.push_back(nova);
        }
    };
    std::thread a(estacao, origens[0]);
    std::thread b(estacao, origens[1]);
    a.join();
    b.join();
    ASSERT_EQ(copias.size(), 20u);
    std::set<int> numeros;
    for (const int id : copias) {
        ASSERT_GT(id, 0);
        numeros.insert(
            Valor(c, QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id)).toInt());
    }
    // The set drops duplicates, so its size, minimum and maximum together prove there is neither a
    // repeat nor a gap: with proxima 3, the copies hold 3 to 22 and the counter ends at 23.
    EXPECT_EQ(numeros.size(), 20u);
    EXPECT_EQ(*numeros.begin(), proxima);
    EXPECT_EQ(*numeros.rbegin(), proxima + 19);
    EXPECT_EQ(Valor(c, QStringLiteral("select count(*) from (select NF_NUMERO from TB_NFVENDA where NF_MODELO = '65' "
                                      "and NF_SERIE = '1' group by NF_NUMERO having count(*) > 1)")),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(c, QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and NF_MODELO = '65'")),
              QString::number(proxima + 20));
}

// Whether a pending card transaction's sale was recorded, read from the committed payment rows: the table of
// cases, and the crash between the payment and its confirmation settled at the next start with the rows a
// sale committed (CNF) or never committed (NCN).
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include <QFile>
#include <QProcess>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/payments/tef/tef_resolvedor_venda.h"
#include "support/test_database.h"
#include "tef_ambiente.h"

namespace {

using namespace tavil;
using namespace tavil::shared::tef;
using tavil::test::AmbienteTEF;

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void LimpaPagamentos()
{
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_NFCE_BANDEIRA"), QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE")});
}

// A card payment of a sale as the point of sale's recording and the sale invoice's save both write it: the
// payment row, and its card row (TB_NFCE_BANDEIRA) with the transaction's number and how it was sent, in `t`
// (committed by the caller) or in one of its own.
void GravaPagamento(int id, const QString &nsu, int formaEnvio, platform::db::Transaction *t = nullptr)
{
    std::unique_ptr<platform::db::Transaction> propria;
    if (!t) {
        propria = std::make_unique<platform::db::Transaction>(conexao());
        t = propria.get();
    }
    platform::db::Query p(
        t->connection(),
        QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, "
                       "VLR_PAGTO) values (:ID, 1, 3, 25)"),
        t);
    p.param(QStringLiteral("ID")).setInteger(id);
    p.execute();
    platform::db::Query b(
        t->connection(),
        QStringLiteral("insert into TB_NFCE_BANDEIRA (ID_NUMPAG, NUM_AUT, FORMA_ENVIO) values "
                       "(:ID, :NUM_AUT, :FORMA)"),
        t);
    b.param(QStringLiteral("ID")).setInteger(id);
    b.param(QStringLiteral("NUM_AUT")).setString(nsu);
    b.param(QStringLiteral("FORMA")).setInteger(formaEnvio);
    b.execute();
    if (propria)
        propria->commit();
}

TTransacaoArquivoTEF Transacao(const QString &nsu)
{
    TTransacaoArquivoTEF t;
    t.Rede = QStringLiteral("REDECARD");
    t.NSU = nsu;
    t.Ultima = QStringLiteral("true");
    t.TipoTef = QStringLiteral("tefdial");
    return t;
}

} // namespace

TEST(TEFVendaGravada, PagamentosGravados)
{
    struct Caso
    {
        const char *nome;
        int formaEnvio;
        const char *nsuGravado;
        const char *nsuPendente;
        std::optional<bool> esperado;
    };
    const Caso casos[] = {
        {"cartão do PDV enviado pelo TEF", 1, "424242", "424242", true},
        {"pagamento da nota de venda pelo TEF", 1, "424242", " 424242 ", true},
        {"cartão do PDV por outro meio (POS)", 3, "424242", "424242", false},
        {"outra NSU", 1, "111111", "424242", false},
        {"nenhum pagamento", 1, nullptr, "424242", false},
        {"transação sem NSU (PIX)", 1, "", "", std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LimpaPagamentos();
        if (c.nsuGravado)
            GravaPagamento(1, QString::fromLatin1(c.nsuGravado), c.formaEnvio);
        EXPECT_EQ(VendaTEFGravada(conexao(), Transacao(QString::fromLatin1(c.nsuPendente))), c.esperado);
    }
    LimpaPagamentos();

    // A connection that cannot be read cannot tell.
    platform::db::Connection fechada;
    EXPECT_EQ(VendaTEFGravada(fechada, Transacao(QStringLiteral("424242"))), std::nullopt);
}

// A child process takes a card payment of 25,00 and ends before the confirmation. At the next start the
// resolver reads the payment rows: a sale that committed its card row is confirmed (exactly one CNF), one
// whose transaction never committed is undone (NCN) — also when the file says "TEFOK".
TEST(TEFVendaGravada, QuedaAntesDaConfirmacaoResolvidaPelasLinhasGravadas)
{
    AmbienteTEF amb;
    ASSERT_EQ(amb.PagamentoNumFilho("APROVA 2500 424242\n"), 0);
    QFile kv(amb.ArquivoTEF());
    ASSERT_TRUE(kv.open(QIODevice::ReadOnly));
    const QByteArray pendente = kv.readAll();
    kv.close();
    ASSERT_TRUE(pendente.contains("NSU:424242")) << pendente.toStdString();

    const auto anterior = TProcessoTEF::DefineResolvedorVenda(ResolvedorVendaGravada(conexao()));
    auto repoe = [&](const QByteArray &bytes) {
        QFile w(amb.ArquivoTEF());
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(bytes);
    };

    // The sale committed its card row before the crash.
    LimpaPagamentos();
    GravaPagamento(7, QStringLiteral("424242"), 1);
    {
        TProcessoTEF tef;
        tef.VerificaTransacoesArquivo(amb.ini);
    }
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;424242;FIN1")});
    EXPECT_EQ(amb.mensagens->texts().last(),
              QStringLiteral("Transação TEF efetuada. Favor reimprimir último cupom. Caso Cielo utilizar "
                             "apenas 6 últimos dígitos.\r\rNSU: 424242"));
    EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));

    // The sale's transaction was still open (never committed) when the program ended: undone, whatever the
    // file's "TEFOK" says. The sale's program is another attachment, on a thread of its own.
    LimpaPagamentos();
    QFile::remove(amb.pasta + QStringLiteral("/diario.txt"));
    repoe(pendente + "TEFOK\r\n");
    {
        std::promise<void> gravou;
        std::promise<void> termina;
        std::thread venda([&] {
            auto c = test::TestDatabase::instance().connect();
            platform::db::Transaction aberta(*c);
            GravaPagamento(8, QStringLiteral("424242"), 1, &aberta);
            gravou.set_value();
            termina.get_future().wait();
        }); // rolled back
        gravou.get_future().wait();
        {
            TProcessoTEF tef;
            tef.VerificaTransacoesArquivo(amb.ini);
        }
        termina.set_value();
        venda.join();
    }
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("NCN;REDECARD;424242;FIN1")});
    EXPECT_TRUE(
        amb.mensagens->texts().last().startsWith(QStringLiteral("Últimas transações TEF foram canceladas.")));
    EXPECT_TRUE(amb.mensagens->texts().last().contains(QStringLiteral("Número da NSU: 424242")));
    EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));

    TProcessoTEF::DefineResolvedorVenda(anterior);
}

// The two programs of a station share "tef.kv": while the program that took a card payment still runs (its
// sale not yet recorded), the other's start-up leaves the transaction alone; once that program ended, the
// next start-up settles it.
TEST(TEFVendaGravada, TransacaoDeOutroProgramaEmAndamentoFicaComEle)
{
    AmbienteTEF amb;
    QProcess cliente;
    ASSERT_TRUE(
        amb.IniciaClientePrograma(cliente, "APROVA 2500 515151\n", QStringLiteral("/diario-filho.txt")));
    QProcess venda; // the program still taking its sale
    venda.start(QStringLiteral("tests/tef_crt_child"), {amb.pasta, QStringLiteral("aguarda")});
    ASSERT_TRUE(venda.waitForStarted(10000));
    QByteArray saida;
    while (!saida.contains('\n') && venda.waitForReadyRead(120000))
        saida += venda.readAllStandardOutput();
    cliente.kill();
    cliente.waitForFinished(10000);
    ASSERT_EQ(saida.trimmed(), QByteArray("pronto"));
    ASSERT_TRUE(QFile::exists(amb.ArquivoTEF()));

    {
        TProcessoTEF tef;
        tef.VerificaTransacoesArquivo(amb.ini);
    }
    EXPECT_TRUE(QFile::exists(amb.ArquivoTEF()));
    EXPECT_TRUE(amb.cliente->diario().isEmpty());
    EXPECT_TRUE(amb.cliente->requisicoes().isEmpty());
    EXPECT_TRUE(amb.mensagens->texts().isEmpty());

    venda.kill(); // the program ends before recording the sale
    ASSERT_TRUE(venda.waitForFinished(10000));
    {
        TProcessoTEF tef;
        tef.VerificaTransacoesArquivo(amb.ini);
    }
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("NCN;REDECARD;515151;FIN1")});
    EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));
}

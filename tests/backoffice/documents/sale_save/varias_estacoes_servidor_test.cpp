// Several stations saving sale invoices at once on a private Firebird server, each on a connection of its
// own: the last units of a product sold from two stations, saves one after the other past the stock, and four
// stations numbering on one series.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <thread>

#include <QThread>

#include "nfvenda_fixture.h"
#include "platform/core/message_hook.h"
#include "platform/db/transaction.h"
#include "support/other_station_lock.h"
#include "support/recording_message_hook.h"
#include "support/server_database.h"

namespace {

using namespace tavil;
using namespace tavil::backoffice::sale_save;
namespace db = tavil::platform::db;
using nfvenda_teste::executa;

class VariasEstacoes : public test::ServerTestSuite<>
{
protected:
    static void SetUpTestSuite()
    {
        test::ServerTestSuite<>::SetUpTestSuite();
        db::Connection c(banco->params());
        c.open();
        nfvenda_teste::GravaCadastros(c);
        for (const char *sql :
             {"insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) values (1, 'PRODUTO', 0)",
              "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
              "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (11, 0)",
              "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values ('1', '1', "
              "'A', 7)",
              "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values ('2', '1', "
              "'A', 7)"})
            executa(c, QString::fromLatin1(sql));
        shared::GravaParametro(c, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"), QString());
    }

    void SetUp() override
    {
        db::Connection c(banco->params());
        c.open();
        for (const char *t : nfvenda_teste::kTabelasGravadas)
            executa(c, QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        executa(
            c, QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = case NF_MODELO when '1' then 7 else "
                              "123 end"));
    }

    static QString valor(const QString &sql)
    {
        db::Connection c(banco->params());
        c.open();
        db::Query q(c, sql);
        q.open();
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
    }

    static void defineEstoque(int quantidade)
    {
        db::Connection c(banco->params());
        c.open();
        executa(c, QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = %1 where ID_IDENTIFICADOR = 11")
                       .arg(quantidade));
    }

    // The three-line invoice (30 units of product 11) on a printed-form series: its save moves the stock.
    static void notaDeFormulario(TDadosNFVenda &d, TContextoGravacaoNFVenda &ctx, const QString &serie)
    {
        nfvenda_teste::PreencheNota(d, ctx,
                                    QDate::fromString(valor(QStringLiteral("select current_date from "
                                                                           "RDB$DATABASE")),
                                                      Qt::ISODate));
        d.cdsNFV_Item.first();
        for (; !d.cdsNFV_Item.eof(); d.cdsNFV_Item.next()) {
            d.cdsNFV_Item.edit();
            d.cdsNFV_Item.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("PRODUTO"));
            d.cdsNFV_Item.post();
        }
        d.CDSNFVENDA.edit();
        d.CDSNFVENDA.fieldByName(QStringLiteral("NF_SERIE")).setAsString(serie);
        d.CDSNFVENDA.fieldByName(QStringLiteral("NF_MODELO")).setAsString(QStringLiteral("1"));
        d.CDSNFVENDA.post();
        ctx.serie = serie;
        ctx.modelo = QStringLiteral("1");
        ctx.textoSerieModelo = serie + QStringLiteral("/1");
    }

    // Another station's connection to the server.
    static std::unique_ptr<db::Connection> outraEstacao()
    {
        auto outra = std::make_unique<db::Connection>(banco->params());
        outra->open();
        return outra;
    }

    // Waits until a statement of another station naming `tabela` waits for a row lock.
    static bool esperaTrava(const QString &tabela)
    {
        db::Connection c(banco->params());
        c.open();
        for (int i = 0; i < 300; ++i) {
            db::Transaction t(c, db::TransactionOptions::readOnlyCommitted());
            db::Query q(
                c,
                QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                               "MON$ATTACHMENT_ID <> current_connection and MON$SQL_TEXT containing '%1'")
                    .arg(tabela),
                &t);
            q.open();
            if (q.field(0).asInteger() > 0)
                return true;
            q.close();
            t.commit();
            QThread::msleep(50);
        }
        return false;
    }
};

// The messages of one station's thread (the process-wide hook belongs to the main thread's save, whose
// deferred messages would keep another station's too).
class MensagensDaEstacao : public platform::MessageHook
{
public:
    void showMessage(const QString &text, platform::MessageKind, const QString &) override
    {
        std::lock_guard<std::mutex> l(m);
        textos << text;
    }
    int ask(const QString &text, const QString &, int) override
    {
        std::lock_guard<std::mutex> l(m);
        textos << text;
        return platform::AnswerYes;
    }
    QStringList lidos()
    {
        std::lock_guard<std::mutex> l(m);
        return textos;
    }

private:
    std::mutex m;
    QStringList textos;
};

// Holds the save at the cash-back step (its stock already moved, the product's row held) while another
// station's save of the same product runs into that row.
class OutraEstacaoNaTrava : public IObservadorGravacaoNFVenda
{
public:
    std::function<void()> aoChegar;
    void Etapa(TEtapaGravacaoNFVenda etapa, int, int, const QString &) override
    {
        if (etapa == TEtapaGravacaoNFVenda::Cashback && aoChegar) {
            auto f = std::move(aoChegar);
            aoChegar = nullptr;
            f();
        }
    }
};

// Station A and station B (each on a series of its own) sell the last 30 units at the same moment: B waits
// for the product's row that A's save holds, then finds the stock A left and is refused as a whole.
TEST_F(VariasEstacoes, UltimasUnidadesVendidasDeDuasEstacoesUmaRecusada)
{
    auto hook = test::RecordingMessageHook::install();
    defineEstoque(30);
    db::Connection ca(banco->params());
    ca.open();
    db::Connection cb(banco->params());
    cb.open();
    TDadosNFVenda da, dbv;
    TContextoGravacaoNFVenda xa, xb;
    notaDeFormulario(da, xa, QStringLiteral("1"));
    notaDeFormulario(dbv, xb, QStringLiteral("2"));

    std::atomic<bool> gravouB{true};
    auto mensagensB = std::make_shared<MensagensDaEstacao>();
    std::thread estacaoB;
    bool bEsperou = false;
    OutraEstacaoNaTrava obs;
    obs.aoChegar = [&] {
        estacaoB = std::thread([&] {
            platform::TThreadMessageHook proprias(mensagensB);
            gravouB = TGravacaoNFVenda(dbv, cb, xb).Grava();
        });
        bEsperou = esperaTrava(QStringLiteral("TB_EST")); // the product's last sale or its stock
    };
    EXPECT_TRUE(TGravacaoNFVenda(da, ca, xa, &obs).Grava()) << qPrintable(hook->texts().join(u'|'));
    ASSERT_TRUE(estacaoB.joinable());
    estacaoB.join();
    EXPECT_TRUE(bEsperou);
    EXPECT_FALSE(gravouB.load());
    // The product and what is left, then the failed save.
    EXPECT_EQ(mensagensB->lidos().join(u'|').toStdString(),
              "Não há quantidade suficiente em estoque.\r11 - PRODUTO\rQuantidade em estoque: 0,0000|Não foi "
              "possível gravar os dados.");

    EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO")),
              QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select list(NF_SERIE) from TB_NFVENDA")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM")), QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM where EST_BX = 'S'")),
              QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '2' and "
                                   "NF_MODELO = '1'")),
              QStringLiteral("7"));
    // B's invoice is still as typed.
    EXPECT_EQ(dbv.estado.Tag, 0);
    EXPECT_EQ(dbv.cdsNFV_Item.recordCount(), 3);
}

// Saves one after the other, each selling 30: with 45 in stock the first leaves 15 and the second is
// refused naming what is left; with 60 both pass and the stock ends at 0.
TEST_F(VariasEstacoes, DuasGravacoesSeguidasAlemDoEstoque)
{
    const struct
    {
        int estoque;
        bool segunda;
        const char *final;
    } casos[] = {{45, false, "15"}, {60, true, "0"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.estoque);
        SetUp();
        defineEstoque(caso.estoque);
        auto hook = test::RecordingMessageHook::install();
        db::Connection ca(banco->params());
        ca.open();
        db::Connection cb(banco->params());
        cb.open();
        TDadosNFVenda da, dbv;
        TContextoGravacaoNFVenda xa, xb;
        notaDeFormulario(da, xa, QStringLiteral("1"));
        notaDeFormulario(dbv, xb, QStringLiteral("1"));
        EXPECT_TRUE(TGravacaoNFVenda(da, ca, xa).Grava()) << qPrintable(hook->texts().join(u'|'));
        EXPECT_EQ(TGravacaoNFVenda(dbv, cb, xb).Grava(), caso.segunda)
            << qPrintable(hook->texts().join(u'|'));
        if (!caso.segunda)
            EXPECT_EQ(hook->texts().value(0).toStdString(), "Não há quantidade suficiente em estoque.\r11 - "
                                                            "PRODUTO\rQuantidade em estoque: 15,0000");
        EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO")),
                  QString::fromLatin1(caso.final));
        const QString notas = caso.segunda ? QStringLiteral("2") : QStringLiteral("1");
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), notas);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM where EST_BX = 'S'")),
                  caso.segunda ? QStringLiteral("6") : QStringLiteral("3"));
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM")),
                  caso.segunda ? QStringLiteral("6") : QStringLiteral("3"));
    }
}

// Four stations save 50 invoices each on series 1 / model 55 at once: none is refused, the 200 numbers
// follow one another from 123 without a gap or a repeat.
TEST_F(VariasEstacoes, QuatroEstacoesCinquentaNotasNaMesmaSerie)
{
    auto hook = test::RecordingMessageHook::install();
    const QDate hoje =
        QDate::fromString(valor(QStringLiteral("select current_date from RDB$DATABASE")), Qt::ISODate);
    std::mutex m;
    std::vector<int> numeros;
    std::atomic<int> recusas{0};
    auto mensagens = std::make_shared<MensagensDaEstacao>();
    const auto estacao = [&] {
        platform::TThreadMessageHook proprias(mensagens);
        db::Connection c(banco->params());
        c.open();
        for (int i = 0; i < 50; ++i) {
            TDadosNFVenda d;
            TContextoGravacaoNFVenda ctx;
            nfvenda_teste::PreencheNota(d, ctx, hoje);
            TGravacaoNFVenda g(d, c, ctx);
            if (!g.Grava()) {
                ++recusas;
                continue;
            }
            std::lock_guard<std::mutex> l(m);
            numeros.push_back(g.Numero());
        }
    };
    std::vector<std::thread> estacoes;
    for (int i = 0; i < 4; ++i)
        estacoes.emplace_back(estacao);
    for (auto &t : estacoes)
        t.join();
    EXPECT_EQ(recusas.load(), 0) << mensagens->lidos().join(u'|').toStdString();
    std::sort(numeros.begin(), numeros.end());
    std::vector<int> esperados(200);
    std::iota(esperados.begin(), esperados.end(), 123);
    EXPECT_EQ(numeros, esperados);
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and "
                                   "NF_MODELO = '55'")),
              QStringLiteral("323"));
    EXPECT_EQ(
        valor(QStringLiteral("select count(distinct NF_NUMERO) from TB_NFVENDA where NF_MODELO = '55'")),
        QStringLiteral("200"));
}

// Another station holds the series row longer than the wait: the save gives up saying which station holds
// it, nothing written; once that station is done the same invoice saves.
TEST_F(VariasEstacoes, EsperaPelaSerieEsgotadaNomeiaAEstacao)
{
    auto hook = test::RecordingMessageHook::install();
    test::TOutraEstacaoTravando trava(
        outraEstacao,
        {QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = NF_PROXIMA where NF_SERIE = '1' and "
                        "NF_MODELO = '55'")});
    db::Connection c(banco->params());
    c.open();
    TDadosNFVenda d;
    TContextoGravacaoNFVenda ctx;
    nfvenda_teste::PreencheNota(
        d, ctx,
        QDate::fromString(valor(QStringLiteral("select current_date from RDB$DATABASE")), Qt::ISODate));
    ctx.esperaTravaSegundos = 1;
    EXPECT_FALSE(TGravacaoNFVenda(d, c, ctx).Grava());
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().first().startsWith(
        QStringLiteral("Série em uso por outra estação; tente novamente.\rEstação: ")))
        << qPrintable(hook->texts().join(u'|'));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
    trava.libera();
    TGravacaoNFVenda g(d, c, ctx);
    EXPECT_TRUE(g.Grava()) << qPrintable(hook->texts().join(u'|'));
    EXPECT_EQ(g.Numero(), 123);
}

// Another station holds the product's stock row longer than the wait: the save's stock step gives up
// saying what it waited for and who holds it, as the other waits of a save do; nothing written. Once that
// station is done the same invoice saves and takes its stock.
TEST_F(VariasEstacoes, EsperaPeloEstoqueEsgotadaDizOQueEsperou)
{
    defineEstoque(30);
    auto hook = test::RecordingMessageHook::install();
    test::TOutraEstacaoTravando trava(
        outraEstacao,
        {QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = QTD_ATUAL where ID_IDENTIFICADOR = 11")});
    db::Connection c(banco->params());
    c.open();
    TDadosNFVenda d;
    TContextoGravacaoNFVenda ctx;
    notaDeFormulario(d, ctx, QStringLiteral("1"));
    ctx.esperaTravaSegundos = 1;
    EXPECT_FALSE(TGravacaoNFVenda(d, c, ctx).Grava());
    ASSERT_FALSE(hook->texts().isEmpty());
    const QString mensagem = hook->texts().first();
    EXPECT_TRUE(
        mensagem.startsWith(QStringLiteral("O estoque dos produtos da nota está em uso em outra estação (")))
        << qPrintable(mensagem);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("a espera de 1 s terminou sem que fosse liberado. Aguarde a "
                                                 "outra estação concluir e pressione novamente.")))
        << qPrintable(mensagem);
    EXPECT_FALSE(mensagem.contains(QStringLiteral("Erro ao atualizar o estoque."))) << qPrintable(mensagem);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral(
                  "select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 11")),
              QStringLiteral("30"));
    trava.libera();
    hook->clear();
    EXPECT_TRUE(TGravacaoNFVenda(d, c, ctx).Grava()) << qPrintable(hook->texts().join(u'|'));
    EXPECT_EQ(valor(QStringLiteral(
                  "select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 11")),
              QStringLiteral("0"));
}

} // namespace

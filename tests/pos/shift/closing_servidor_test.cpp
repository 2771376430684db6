// A register closed from another station while three tills record sales on it, on a private Firebird
// server, each till with a connection and a thread of its own: every sale linked to the closed movement is
// counted in its closing, or the till was refused with the register closed.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <QThread>

#include "../nfce/gravacao_apoio.h"
#include "platform/db/connection.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/shift/closing_process.h"
#include "pos/station/pdv.h"
#include "shared/routines/db/database_globals.h"
#include "support/server_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
namespace db = tavil::platform::db;
using platform::Currency;
using pos::EGravacaoVenda;
using pos::TDados_NF;
using pos::TGravacaoVenda;

namespace {

constexpr int kCaixaF = 1; // the store's register of regime "F"
constexpr int kRodadas = 10;
constexpr int kCaixas = 3;

const QString kCaixaFechado = QStringLiteral(
    "Esse caixa foi fechado por outro terminal.[n]Reabra o caixa em outro terminal para encerrar esta venda "
    "ou cancele este lançamento.");

class FechamentoServidor : public test::ServerTestSuite<>
{
protected:
    void SetUp() override
    {
        db::Connection c(banco->params());
        c.open();
        QStringList tabelas{QStringLiteral("TB_FECHAMENTO_CAIXA_CEGO"),
                            QStringLiteral("TB_PDV_MOV_MOVDIARIO")};
        tabelas << TabelasDaVenda() << QStringLiteral("TB_PDV_MOV");
        for (const QString &t : tabelas)
            Executa(c, QStringLiteral("delete from %1").arg(t));
        PreparaLoja(c, 1);
        // Every round opens the register as a cashier does.
        Executa(c, QStringLiteral("delete from TB_PDV_MOV"));
    }
};

// One till selling 10,00 in cash on the register until told to stop or refused.
struct Caixa
{
    std::atomic<int> gravadas{0};
    bool recusada = false;
    QString erro;

    void vende(const db::ConnectionParams &params, const std::atomic<bool> &parar)
    {
        db::Connection c(params);
        c.open();
        while (!parar.load()) {
            try {
                TGravacaoVenda f(&c);
                f.TempoEsperaSerie = 10;
                PreencheVenda(f, 1, kCaixaF);
                Pagamento(f, 1, "10", QStringLiteral("Dinheiro"), QStringLiteral("01"));
                const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
                f.GravaFormaPagamento(nf.id_NFVenda);
                f.GravaFinanceiro(nf, false);
                f.Confirma();
                ++gravadas;
            } catch (const EGravacaoVenda &e) {
                recusada = e.mensagem() == kCaixaFechado;
                if (!recusada)
                    erro = e.mensagem();
                return;
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
                return;
            }
        }
    }
};

} // namespace

TEST_F(FechamentoServidor, CaixaFechadoComVendasEmAndamentoContaCadaVendaOuARecusa)
{
    db::Connection estacao(banco->params());
    estacao.open();
    shared::ConexaoPrincipal = &estacao;
    pos::TOpcoesFechamento opcoes;
    opcoes.consideraPendentes = true;
    int recusas = 0;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        SCOPED_TRACE(rodada);
        if (pos::MovimentoAberto(estacao, kCaixaF, nullptr) == 0)
            ASSERT_TRUE(pos::TPdv::aberturaCaixa(kCaixaF, Currency(), 0, &estacao));
        const int movimento = pos::MovimentoAberto(estacao, kCaixaF, nullptr);
        ASSERT_NE(movimento, 0);

        std::atomic<bool> parar{false};
        std::vector<std::unique_ptr<Caixa>> caixas;
        std::vector<std::thread> threads;
        for (int i = 0; i < kCaixas; ++i) {
            caixas.push_back(std::make_unique<Caixa>());
            threads.emplace_back(&Caixa::vende, caixas.back().get(), banco->params(), std::cref(parar));
        }
        // The closing comes while the tills are in the middle of their sales.
        for (int i = 0; i < 400 && caixas.front()->gravadas.load() < 2; ++i)
            QThread::msleep(10);
        const pos::TFechamentoGravado r =
            pos::GravaFechamento(estacao, kCaixaF, 0, QStringLiteral("FECHAMENTO"), opcoes);
        parar = true;
        for (std::thread &t : threads)
            t.join();

        ASSERT_EQ(r.resultado, pos::TResultadoFechamento::Fechado);
        EXPECT_EQ(r.movimento, movimento);
        for (const auto &caixa : caixas) {
            EXPECT_TRUE(caixa->erro.isEmpty()) << caixa->erro.toStdString();
            recusas += caixa->recusada ? 1 : 0;
        }
        // Every sale linked to the movement, as the books hold them once every till has ended.
        const int vinculadas =
            Valor(estacao,
                  QStringLiteral("select count(*) from TB_PDV_VENDA where ID_PDV_MOV = %1").arg(movimento))
                .toInt();
        EXPECT_GT(vinculadas, 0);
        EXPECT_EQ(r.totais.TotalVendas(), Currency(10 * vinculadas));
        EXPECT_EQ(r.totais.TotalVendas(), pos::CalculaFechamento(estacao, movimento, opcoes).TotalVendas());
        // What the closing posted is what its movement sold.
        EXPECT_EQ(
            Valor(estacao, QStringLiteral("select cast(sum(m.VLR_MOVTO) as integer) from TB_MOVDIARIO m join "
                                          "TB_PDV_MOV_MOVDIARIO l on l.ID_MOVTO = m.ID_MOVTO where "
                                          "l.ID_PDV_MOV = %1 and m.TIP_MOVTO = 'C'")
                               .arg(movimento)),
            QString::number(10 * vinculadas));
    }
    // The tills went on selling past the closing: some found their register closed.
    EXPECT_GT(recusas, 0);
    shared::ConexaoPrincipal = nullptr;
}

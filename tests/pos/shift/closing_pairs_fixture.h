#pragma once

// Till sales rung up as the closing records them and cancelled as the cashier cancels them, on a
// direct-posting till ("D") and on a register that posts at its closing ("F"): the store, the registers, the
// recording, the back office's receiving, the cancellation and the closing, and the balances that moved.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "../nfce/gravacao_apoio.h"
#include "backoffice/finance/bank/cheques_deposito.h"
#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/lista_recebimento.h"
#include "backoffice/finance/receivables/posta_recebimento.h"
#include "backoffice/registrations/prices/cashback_programmes.h"
#include "platform/db/transaction.h"
#include "pos/sale/closing/sequence/sale_closing_postings.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/shift/bleed_supply.h"
#include "pos/shift/closing_process.h"
#include "pos/station/emitente.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/messages/messages.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test::caixa {

using namespace tavil::test::nfce;
using platform::Currency;
using pos::TDados_NF;
using pos::TGravacaoVenda;

inline platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

inline const QDateTime kAgora(QDate(2026, 12, 17), QTime(10, 0, 0));

constexpr int kCaixaD = 2;        // the direct-posting till
constexpr int kCaixaF = 8;        // a register of regime "F", opened for each case
constexpr int kBanco = 1;         // the bank account PIX goes to
constexpr int kPlanoBanco = 10;   // its chart account
constexpr int kVenda = 2;         // CTA_VENDA_MERC
constexpr int kCancelamento = 22; // CTA_VENDA_CANCELAMENTO
constexpr int kSangria = 15;      // SANGRIA_SUPRIMENTO
constexpr int kCliente = 1;

inline void parcela(pos::TParcelasAbertas &lista, const char *numero, const QDate &vencimento, Currency valor,
                    int conta)
{
    TGravacaoVenda::Add_Parcela(lista, QString::fromLatin1(numero), vencimento, valor, 2, 0, conta);
}

struct Par
{
    const char *nome;
    std::function<void(TGravacaoVenda &)> paga; // the payments of a sale of 20,00
};

// A term sale of two instalments of 10,00.
inline const Par kPrazo{"a prazo em duas parcelas", [](TGravacaoVenda &f) {
                            Pagamento(f, 5, "20", QStringLiteral("A Prazo"), QStringLiteral("05"));
                            TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"),
                                                        QDate(2027, 1, 16), Currency(10), 8, 0, 0);
                            TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("2"),
                                                        QDate(2027, 2, 16), Currency(10), 8, 0, 0);
                        }};

// Where the register stands when the sale is cancelled.
enum class Momento { CaixaDireto, AntesDoFechamento, DepoisDoFechamento };

inline const char *nomeMomento(Momento m)
{
    switch (m) {
    case Momento::CaixaDireto:
        return "caixa D";
    case Momento::AntesDoFechamento:
        return "caixa F, cancelada antes do fechamento";
    case Momento::DepoisDoFechamento:
        return "caixa F, cancelada depois do fechamento";
    }
    return "";
}

class ParesCaixaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        PreparaLoja(conexao());
        PreparaEmissaoNFCe(conexao());
        pos::TEmitente::UF = QStringLiteral("SP");
        for (const auto &[chave, conta] :
             {std::pair{"CTA_VENDA_CANCELAMENTO", kCancelamento}, std::pair{"SANGRIA_SUPRIMENTO", kSangria}})
            ASSERT_FALSE(shared::GravaParametro(conexao(), QString::fromLatin1(chave), QString::number(conta),
                                                QString()));
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"),
                                            QStringLiteral("N"), QString()));
        Executa(conexao(),
                QStringLiteral("update or insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) "
                               "values (%1, 0, 'A', 'F') matching (ID_PDV)")
                    .arg(kCaixaF));
        Executa(conexao(),
                QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, "
                               "DESCRICAO) values (%1, %2, 'A', 'BANCO DO PIX') matching (ID_CONTA)")
                    .arg(kBanco)
                    .arg(kPlanoBanco));
        Executa(conexao(), QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME) values (%1, "
                                          "'CLIENTE DOS PARES') matching (ID_CLIENTE)")
                               .arg(kCliente));
        // the store's set-up writes movement 1 of register 1 by its key, where the opening's generator
        // starts: the generator is taken past it
        const int ultimo =
            Valor(conexao(), QStringLiteral("select coalesce(max(ID_PDV_MOV), 0) from TB_PDV_MOV")).toInt();
        const int gerado =
            Valor(conexao(), QStringLiteral("select gen_id(GEN_TB_PDV_MOV_ID, 0) from RDB$DATABASE")).toInt();
        if (gerado < ultimo)
            Valor(conexao(), QStringLiteral("select gen_id(GEN_TB_PDV_MOV_ID, %1) from RDB$DATABASE")
                                 .arg(ultimo - gerado));
        abre();
    }

    // The register F opened by its opening when its last movement was closed.
    static void abre()
    {
        if (pos::TPdv::CaixaAberto(kCaixaF, &conexao()) != 0)
            return;
        const auto hook = test::RecordingMessageHook::install();
        ASSERT_TRUE(pos::TPdv::aberturaCaixa(kCaixaF, Currency(), 0, &conexao()))
            << hook->texts().join(QLatin1Char('|')).toStdString();
    }

    // The customer's store credit before the sale, given through the credit's writer.
    static void creditoAnterior(Currency valor)
    {
        shared::TCredCliGravacao credito;
        credito.conection = &conexao();
        credito.id_cliente = kCliente;
        credito.vlr_credito = valor;
        credito.obs = QStringLiteral("Crédito anterior");
        credito.NovaTransacao = true;
        credito.GravaDadosCredCli();
    }

    // The sale recorded as the closing records it: its store-credit postings (the credit it spent debited
    // by the spend's one writer) in the recording's transaction. `antesDeConfirmar` writes what else the
    // closing writes there (the cash-back earned).
    static int vende(const Par &par, int pdv, int programa = 0,
                     const std::function<void(TGravacaoVenda &, const TDados_NF &)> &antesDeConfirmar = {})
    {
        // the notices of the recording (the cash-back earned) shown once it committed
        shared::TMensagensAdiadas adiadas;
        TGravacaoVenda f;
        f.DefineRelogio([](platform::db::Transaction &) { return kAgora; });
        PreencheVenda(f, 2, pdv);
        f.Aberta.cliente.idCliente = kCliente;
        f.Aberta.cliente.idCashback = programa;
        par.paga(f);
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(
            nf); // the cash-back spent debited, as the closing records a sale out of contingency
        if (antesDeConfirmar)
            antesDeConfirmar(f, nf);
        pos::fechamento::GravaCreditoLoja(f, nf.id_NFVenda, false, Currency());
        f.Confirma();
        adiadas.Mostra();
        return nf.id_NFVenda;
    }

    // The receivable of the sale due first (its instalment's document).
    static QString documentoDaParcela(int venda)
    {
        return Valor(
            conexao(),
            QStringLiteral("select first 1 R.DOCUMENTO from TB_CONTA_RECEBER R join TB_NFV_CTAREC L on "
                           "L.ID_CTAREC = R.ID_CTAREC where L.ID_NFVENDA = %1 order by R.DT_VENCTO")
                .arg(venda));
    }

    // The back office's receiving of `documento` (`valor` received, `taxa` of it kept by the acquirer),
    // posted as the receiving window posts it, the date of the receipt the sale's day.
    static bool recebe(const QString &documento, Currency valor, Currency taxa,
                       backoffice::contas::TDadosProcessar dados)
    {
        const auto hook = test::RecordingMessageHook::install();
        backoffice::contas::TListaRecebimento lista;
        lista.Limpa();
        backoffice::contas::TContextoRecebimento contexto;
        contexto.conexao = &conexao();
        contexto.dataBaixa = kAgora.date();
        EXPECT_EQ(backoffice::contas::IncluiDocumentoRecebimento(lista, contexto, documento, QString(), valor,
                                                                 false, taxa, QString()),
                  backoffice::contas::TInclusao::Incluida)
            << hook->texts().join(QLatin1Char('|')).toStdString();
        dados.lista = &lista;
        dados.idFuncionario = 1;
        dados.imprimirRecibo = false;
        backoffice::contas::TResultadoRecebimento recebido;
        const bool gravou = backoffice::contas::ProcessaRecebimento(
            conexao(), dados, backoffice::contas::RespostasInstaladas(), recebido);
        EXPECT_TRUE(gravou) << hook->texts().join(QLatin1Char('|')).toStdString();
        return gravou;
    }

    // The cashier's cancellation: in the transaction that records the authority's answer.
    static bool cancela(int venda)
    {
        platform::db::Transaction t(conexao());
        if (!shared::CancelaNotaFiscal(venda, QStringLiteral("NFVENDA"), 0, false, true, &conexao(), &t))
            return false;
        t.commit();
        return true;
    }

    static void fecha(int pdv)
    {
        const pos::TFechamentoGravado fechamento = pos::GravaFechamento(
            conexao(), pdv, 0, QStringLiteral("OPERADOR"), pos::TOpcoesFechamento::DosParametros(conexao()));
        ASSERT_EQ(fechamento.resultado, pos::TResultadoFechamento::Fechado);
    }

    // Every balance that moved, the sale's revenue and the cancellation account left out when they net to
    // nothing (checked here).
    static QStringList movidos(const test::SaldosContas &antes, const test::SaldosContas &depois)
    {
        const auto planos = test::DiferencasPlanos(antes, depois);
        const auto diferenca = [&](int conta) {
            const auto i = planos.find(conta);
            return i == planos.end() ? Currency() : i->second;
        };
        EXPECT_EQ(diferenca(kVenda) + diferenca(kCancelamento), Currency());
        QStringList linhas = test::DiferencasSaldos(test::SemSaldoReal(antes), test::SemSaldoReal(depois));
        linhas.erase(
            std::remove_if(linhas.begin(), linhas.end(),
                           [&](const QString &l) {
                               return diferenca(kVenda) + diferenca(kCancelamento) == Currency() &&
                                      (l.startsWith(QStringLiteral("conta do plano %1:").arg(kVenda)) ||
                                       l.startsWith(QStringLiteral("conta do plano %1:").arg(kCancelamento)));
                           }),
            linhas.end());
        return linhas;
    }
};

} // namespace tavil::test::caixa

// A return of goods to the supplier that cancelled the purchase's payables, then cancelled itself: the
// purchase owes again what it owed before the return. The purchase's payables and postings are written by
// the routines the purchase's save uses; every balance is compared before the return and after its
// cancellation.
#include <gtest/gtest.h>

#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "backoffice/finance/payables/estorno_pagamento.h"
#include "backoffice/finance/payables/pagamento_contas.h"
#include "nfvenda_fixture.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/payables.h"
#include "support/account_balances.h"
#include "support/recording_message_hook.h"

namespace {

using namespace tavil::backoffice::sale_save;
using nfvenda_teste::executa;
using nfvenda_teste::R;
using nfvenda_teste::valor;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::db::Connection;

class DevolucaoFornecedor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        nfvenda_teste::EsvaziaGravacao(tdb);
        tdb.emptyTables({QStringLiteral("TB_NFVENDA_DEVOL_NFCOMPRA"), QStringLiteral("TB_CTAPAG_BAIXA_MOVTO"),
                         QStringLiteral("TB_CTAPAG_BAIXA"), QStringLiteral("TB_CTAPAG_MOVTO"),
                         QStringLiteral("TB_NFC_CTAPAG"), QStringLiteral("TB_CONTA_PAGAR"),
                         QStringLiteral("TB_NFCOMPRA")});
        Connection &c = tdb.connection();
        nfvenda_teste::GravaCadastros(c);
        hoje = QDate::fromString(valor(QStringLiteral("select current_date from RDB$DATABASE")), Qt::ISODate);
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        executa(c, QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('5202', "
                                  "'S', 'S')"));
        executa(c, QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO) values (7, 555)"));
        tavil::shared::GravaParametro(c, QStringLiteral("CTA_CTAS_PAGAR"), QStringLiteral("10"), QString());
        tavil::shared::GravaParametro(c, QStringLiteral("CTA_COMPRA_MERC"), QStringLiteral("14"), QString());
    }

    // Purchase 7 bought on two instalments of 30,00 and 70,00 from supplier 1: its payables and the pair
    // on the purchases and payables accounts, in one transaction, as the purchase's save writes them.
    static void compraAPrazo(Connection &c, const QDate &hoje)
    {
        tavil::platform::db::Transaction t(c);
        for (const auto &[documento, valor] : {std::pair{"NF555/1", "30"}, std::pair{"NF555/2", "70"}})
            ASSERT_GT(tavil::shared::GravaContaPagar(t, 1, 1, 14, QString::fromLatin1(documento),
                                                     QStringLiteral("Ref. NF 555"), QStringLiteral("N"), hoje,
                                                     hoje.addDays(30), R(valor), 7, QStringLiteral("1")),
                      0);
        for (const auto &[conta, tipo] : {std::pair{10, "C"}, std::pair{14, "D"}})
            ASSERT_GT(tavil::shared::LancaMovimentoDiario(
                          c, conta, tavil::platform::TDateTime::fromDate(hoje), QStringLiteral("10:00"),
                          QStringLiteral("Compra NF 555 - FORNECEDOR"), QString::fromLatin1(tipo), R("100"),
                          -1, QString(), QString(), QString(), &t),
                      0);
        t.commit();
    }

    // The first instalment (30,00) paid from bank account 3 at the payment window.
    static void pagaAPrimeiraDoBanco(Connection &c, const QDate &hoje)
    {
        executa(c, QStringLiteral("delete from TB_BANCO_CTA where ID_CONTA = 3"));
        executa(c,
                QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO) values (3, "
                               "40, 'A', 'BANCO DA LOJA')"));
        tavil::backoffice::pagar::TDadosPagamento pagamento;
        pagamento.contas = {contaAPagar(QStringLiteral("NF555/1"), R("30"), hoje)};
        pagamento.total = R("30");
        pagamento.formaPagamento = QStringLiteral("BANCO DA LOJA");
        pagamento.idContaBancaria = 3;
        pagamento.historico = QStringLiteral("Pagamento");
        pagamento.idFuncionario = 1;
        tavil::backoffice::pagar::TResultadoPagamento resultado;
        ASSERT_TRUE(tavil::backoffice::pagar::ProcessaPagamento(c, pagamento, {}, resultado));
    }

    // The payment window's row of the payable `documento` of supplier 1, paid in full today.
    static tavil::backoffice::pagar::TContaAPagar contaAPagar(const QString &documento, Currency montante,
                                                              const QDate &hoje)
    {
        tavil::backoffice::pagar::TContaAPagar conta;
        conta.idContaPagar =
            valor(
                QStringLiteral("select ID_CTAPAG from TB_CONTA_PAGAR where DOCUMENTO = '%1'").arg(documento))
                .toInt();
        conta.documento = documento;
        conta.idFornecedor = 1;
        conta.fornecedor = QStringLiteral("FORNECEDOR");
        conta.dataBaixa = hoje;
        conta.valor = conta.pago = montante;
        return conta;
    }

    // The invoice's three lines returned whole from purchase 7 (CFOP 5202), nothing billed to the supplier.
    void devolveACompra()
    {
        d.estado.EditCFOP = QStringLiteral("5202");
        auto &cr = d.CDSCONTA_RECEBER;
        while (cr.recordCount() > 0) {
            cr.first();
            cr.deleteRecord();
        }
        auto &it = d.cdsNFV_Item;
        for (int i = 0; i < 3; ++i) {
            it.setRecNo(i + 1);
            it.edit();
            it.fieldByName(QStringLiteral("DEV_INTEGRAL")).setAsString(QStringLiteral("S"));
            it.fieldByName(QStringLiteral("DEV_FORMA_PAGTO")).setAsInteger(2);
            it.fieldByName(QStringLiteral("DEV_ID_NFCOMPRA")).setAsInteger(7);
            it.post();
        }
    }

    QDate hoje;
    TDadosNFVenda d;
    TContextoGravacaoNFVenda ctx;
};

TEST_F(DevolucaoFornecedor, CancellingTheReturnGivesThePurchaseItsPayablesBack)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    compraAPrazo(c, hoje);
    const tavil::test::SaldosContas antes = tavil::test::FotografaSaldos(c);
    ASSERT_EQ(antes.pagar.at(1), R("100"));

    devolveACompra();
    hook->answers = {tavil::platform::AnswerYes};
    TGravacaoNFVenda gravacao(d, c, ctx, nullptr);
    ASSERT_TRUE(gravacao.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    const tavil::test::SaldosContas devolvida = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(devolvida.pagar.count(1) ? devolvida.pagar.at(1) : Currency(), Currency());
    EXPECT_EQ(devolvida.plano(10) - antes.plano(10), R("100"));

    hook->clear();
    ASSERT_TRUE(
        tavil::shared::CancelaNotaFiscal(gravacao.IdNFVenda(), QStringLiteral("NFVENDA"), 1, false, true, &c))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
    const tavil::test::SaldosContas cancelada = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(cancelada.pagar.at(1), R("100"));
    EXPECT_EQ(cancelada.plano(10), antes.plano(10));
    EXPECT_EQ(cancelada.plano(14), antes.plano(14));
    EXPECT_EQ(tavil::test::TextoDiferencas(antes, cancelada), "");
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_DEVOL_NFCOMPRA")), QStringLiteral("0"));
}

// The same purchase with its first instalment (30,00) paid from the bank at the payment window, then
// returned whole with its payables cancelled: the payment stands (the bank paid the supplier, who keeps the
// money) and becomes the supplier's credit, only the open instalment is cancelled. Cancelling the return
// then takes the credit back and opens the open instalment again, never the paid one: every balance is
// where the payment left it (70,00 owed, the bank 30,00 lower).
TEST_F(DevolucaoFornecedor, APaidInstalmentStaysPaidThroughTheReturnAndItsCancellation)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    compraAPrazo(c, hoje);
    ASSERT_NO_FATAL_FAILURE(pagaAPrimeiraDoBanco(c, hoje));
    const tavil::test::SaldosContas pago = tavil::test::FotografaSaldos(c);
    ASSERT_EQ(pago.pagar.at(1), R("70"));
    ASSERT_EQ(pago.bancos.at(3).soma, -R("30"));

    devolveACompra();
    hook->clear();
    hook->answers = {tavil::platform::AnswerYes};
    TGravacaoNFVenda gravacao(d, c, ctx, nullptr);
    ASSERT_TRUE(gravacao.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    const tavil::test::SaldosContas devolvida = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(devolvida.pagar.count(1) ? devolvida.pagar.at(1) : Currency(), Currency());
    EXPECT_EQ(devolvida.bancos.at(3).soma, -R("30"));
    EXPECT_EQ(devolvida.fornecedores.count(1) ? devolvida.fornecedores.at(1) : Currency(), R("30"));
    // the payables account: the open 70 cancelled and the 30 paid held as the supplier's credit
    EXPECT_EQ(devolvida.plano(10) - pago.plano(10), R("100"));
    EXPECT_EQ(devolvida.plano(14) - pago.plano(14), -R("100"));

    hook->clear();
    ASSERT_TRUE(
        tavil::shared::CancelaNotaFiscal(gravacao.IdNFVenda(), QStringLiteral("NFVENDA"), 1, false, true, &c))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
    const tavil::test::SaldosContas cancelada = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(tavil::test::TextoDiferencas(pago, cancelada), "");
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_DEVOL_NFCOMPRA")), QStringLiteral("0"));
}

// The credit the return gave the supplier for the paid instalment (30,00) is spent on another bill of the
// same supplier. Cancelling the return would have to take back a credit the store no longer holds (the
// supplier's credit would end at -30,00 while the other bill stays paid): it is refused with a warning
// saying what to undo first, and nothing moves. Once the payment made with the credit is reversed at the
// payment reversal, the return's cancellation goes through and every balance is back where the bank
// payment left it, the other bill owed again.
TEST_F(DevolucaoFornecedor, AReturnWhoseCreditWasSpentIsNotCancelledUntilThatPaymentIsReversed)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    compraAPrazo(c, hoje);
    {
        // another bill of the supplier, booked as an expense on the purchases account
        tavil::platform::db::Transaction t(c);
        ASSERT_GT(tavil::shared::GravaContaPagar(t, 1, 1, 14, QStringLiteral("FRETE-01"),
                                                 QStringLiteral("Frete"), QStringLiteral("N"), hoje,
                                                 hoje.addDays(10), R("30"), 0, QStringLiteral("1")),
                  0);
        for (const auto &[conta, tipo] : {std::pair{10, "C"}, std::pair{14, "D"}})
            ASSERT_GT(tavil::shared::LancaMovimentoDiario(
                          c, conta, tavil::platform::TDateTime::fromDate(hoje), QStringLiteral("10:00"),
                          QStringLiteral("Frete - FORNECEDOR"), QString::fromLatin1(tipo), R("30"), -1,
                          QString(), QString(), QString(), &t),
                      0);
        t.commit();
    }
    ASSERT_NO_FATAL_FAILURE(pagaAPrimeiraDoBanco(c, hoje));
    const tavil::test::SaldosContas pago = tavil::test::FotografaSaldos(c);
    ASSERT_EQ(pago.pagar.at(1), R("100"));

    devolveACompra();
    hook->clear();
    hook->answers = {tavil::platform::AnswerYes};
    TGravacaoNFVenda gravacao(d, c, ctx, nullptr);
    ASSERT_TRUE(gravacao.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    ASSERT_EQ(tavil::test::FotografaSaldos(c).fornecedores.at(1), R("30"));

    // the credit pays the other bill
    tavil::backoffice::pagar::TDadosPagamento pagamento;
    pagamento.contas = {contaAPagar(QStringLiteral("FRETE-01"), R("30"), hoje)};
    pagamento.total = R("30");
    pagamento.formaPagamento = QStringLiteral("<Adiantamento Fornecedores>");
    pagamento.historico = QStringLiteral("Pagamento com crédito");
    pagamento.idFuncionario = 1;
    tavil::backoffice::pagar::TResultadoPagamento resultado;
    hook->clear();
    ASSERT_TRUE(tavil::backoffice::pagar::ProcessaPagamento(c, pagamento, {}, resultado))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
    const tavil::test::SaldosContas gasto = tavil::test::FotografaSaldos(c);
    ASSERT_EQ(gasto.fornecedores.count(1) ? gasto.fornecedores.at(1) : Currency(), Currency());
    ASSERT_EQ(gasto.pagar.count(1) ? gasto.pagar.at(1) : Currency(), Currency());

    hook->clear();
    EXPECT_FALSE(tavil::shared::CancelaNotaFiscal(gravacao.IdNFVenda(), QStringLiteral("NFVENDA"), 1, false,
                                                  true, &c));
    const tavil::test::SaldosContas recusada = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(tavil::test::TextoDiferencas(gasto, recusada), "");
    ASSERT_EQ(hook->entries().size(), 1u) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(hook->entries().front().kind, tavil::platform::MessageKind::Warning);
    EXPECT_EQ(hook->entries().front().text,
              QStringLiteral("O crédito que a devolução deu ao fornecedor (30,00) já foi usado: o saldo "
                             "disponível é 0,00.\rEstorne antes o pagamento feito com esse crédito."));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA where ID_NFVENDA = %1 and "
                                   "coalesce(STATUS, '') <> 'C'")
                        .arg(gravacao.IdNFVenda())),
              QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_DEVOL_NFCOMPRA")), QStringLiteral("1"));

    // the payment made with the credit reversed, the credit is back and the return may be cancelled
    tavil::backoffice::pagar::TDadosEstornoPagamento estorno;
    estorno.idContaPagar = contaAPagar(QStringLiteral("FRETE-01"), Currency(), hoje).idContaPagar;
    estorno.documento = QStringLiteral("FRETE-01");
    estorno.destino = QStringLiteral("<Adiantamento Fornecedores>");
    estorno.idFuncionario = 1;
    hook->clear();
    ASSERT_TRUE(tavil::backoffice::pagar::EstornaPagamento(c, estorno))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
    hook->clear();
    ASSERT_TRUE(
        tavil::shared::CancelaNotaFiscal(gravacao.IdNFVenda(), QStringLiteral("NFVENDA"), 1, false, true, &c))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(tavil::test::TextoDiferencas(pago, tavil::test::FotografaSaldos(c)), "");
}

} // namespace

// A return of goods to the supplier that cancelled the purchase's payables, then cancelled itself: the
// purchase owes again what it owed before the return. The purchase's payables and postings are written by
// the routines the purchase's save uses; every balance is compared before the return and after its
// cancellation.
#include <gtest/gtest.h>

#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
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

} // namespace

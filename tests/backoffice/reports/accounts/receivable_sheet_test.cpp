/*
 * Checks the sheet of one receivable: its optional sections, the cancelled title, the unpaid and
 * unknown cases, and the invoice and coupon it came from. Loading by key fills a set of tables,
 * and a list of six flags given when the report is bound decides which sections print. A section
 * tied to a document needs both its flag and a row in its table. The tests share the fixture's
 * database, and the coupon test adds its own rows and unlinks them at the end.
 */
#include "backoffice/reports/accounts/receivable_sheet.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class FichaContaReceber : public ::testing::Test
{
protected:
    // Receivable 1 gets a known note and history once for the suite, and the tests below search
    // for both in the printed sheet.
    static void SetUpTestSuite()
    {
        rel::CarregaPlanoContasMes(rel::conexao());
        rel::Exec(
            QStringLiteral("update TB_CONTA_RECEBER set OBSERVACAO = 'PAGA NO BALCAO', HISTORICO = 'PARCELA "
                           "UNICA' where ID_CTAREC = 1"));
    }
};

// The sixth flag is the invoice and coupon section. It stays off here and is covered by a test of
// its own, so that the sheet with the other five sections does not depend on documents linked to
// the receivable.
const QList<bool> kTodas{true, true, true, true, true, false};
const QList<bool> kNenhuma{false, false, false, false, false, false};

} // namespace

TEST_F(FichaContaReceber, TodasAsSecoesENenhuma)
{
    const auto d = CarregaFichaContaReceber(rel::conexao(), 1);
    ASSERT_EQ(d.conta->rowCount(), 1);
    // The cancelled state is worked out from the loaded data and not asked of the database again,
    // so the same result set decides the title and the contents.
    EXPECT_FALSE(FichaContaReceberCancelada(d));
    ASSERT_EQ(d.baixa->rowCount(), 1);
    ASSERT_EQ(d.plano->rowCount(), 1);
    EXPECT_EQ(rel::valor(*d.plano, 0, "COD_CONTA"), QStringLiteral("9.01.01.01.01"));
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelFichaContaReceber(r);
    ConfiguraRelFichaContaReceber(r, d, kTodas);
    const QString t = rel::GeraPdf(r, QStringLiteral("ficha_conta_receber"));
    for (const char *e :
         {"Ficha da Conta à Receber", "Dados da Conta à Receber", "Docto: DOC1", "PARCELA UNICA",
          "Observações: PAGA NO BALCAO", "Dados do Cliente", "Endereço Principal", "Endereço de Cobrança",
          "Dados da Baixa", "Dt. Receb.: 06/03/2024", "Valor Recebido: 100,00", "Dados do Plano de Conta",
          "Conta: 9.01.01.01.01"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    EXPECT_EQ(t.indexOf(QStringLiteral("Cancelada")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("ficha_conta_receber"), r);

    const auto n = CarregaFichaContaReceber(rel::conexao(), 1);
    platform::report::Report s;
    rel::PreparaBase(s);
    MontaRelFichaContaReceber(s);
    // With all flags off the receivable's own data still prints, as the document number shows,
    // because none of the flags governs that block.
    ConfiguraRelFichaContaReceber(s, n, kNenhuma);
    const QString u = rel::GeraPdf(s, QStringLiteral("ficha_conta_receber_nenhuma"));
    EXPECT_NE(u.indexOf(QStringLiteral("Docto: DOC1")), -1);
    for (const char *e : {"Dados do Cliente", "Dados da Baixa", "Dados do Plano de Conta"})
        EXPECT_EQ(u.indexOf(QString::fromUtf8(e)), -1) << e;
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("ficha_conta_receber_nenhuma"),
                       s);
}

TEST_F(FichaContaReceber, RecebidaComoCanceladaSemBaixaEChaveDesconhecida)
{
    // receivable 8 was received as type "C"
    const auto c = CarregaFichaContaReceber(rel::conexao(), 8);
    // The record does have a receipt, but of type "C", and this alone turns the sheet into a
    // cancelled one. Being received and being cancelled must therefore be told apart by the type
    // of the receipt.
    EXPECT_TRUE(FichaContaReceberCancelada(c));
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelFichaContaReceber(r);
    ConfiguraRelFichaContaReceber(r, c, kTodas);
    EXPECT_NE(rel::GeraPdf(r, QStringLiteral("ficha_conta_receber_cancelada"))
                  .indexOf(QString::fromUtf8("Ficha da Conta à Receber - Cancelada")),
              -1);
    // without a receipt: one row of zeros
    const auto semBaixa = CarregaFichaContaReceber(rel::conexao(), 3);
    // As the row exists even without a receipt, counting rows says nothing about payment. The
    // empty first column is the sign, while the amounts come as 0 and can be printed without a
    // null check.
    ASSERT_EQ(semBaixa.baixa->rowCount(), 1);
    EXPECT_FALSE(semBaixa.baixa->value(0, 0).isValid());
    EXPECT_EQ(rel::valor(*semBaixa.baixa, 0, "VLR_RECEB"), QStringLiteral("0"));
    // a key matching no record: an empty sheet
    const auto nada = CarregaFichaContaReceber(rel::conexao(), 99999);
    EXPECT_EQ(nada.conta->rowCount(), 0);
    platform::report::Report v;
    rel::PreparaBase(v);
    MontaRelFichaContaReceber(v);
    ConfiguraRelFichaContaReceber(v, nada, kTodas);
    EXPECT_EQ(rel::GeraPdf(v, QStringLiteral("ficha_conta_receber_vazia")).indexOf(QStringLiteral("Docto:")),
              -1);
}

// "Dados da Nota Fiscal/Cupom Fiscal": receivable 1 of sale 1 (NF-e 1001, series 1: 2 CAMISETA of 50,00 and
// 1 BONE of 30,00 = 130,00) and of coupon 9901 (COO 4321 on register 7 at 14:35: 3 MEIA of 5,00 and 1 CALCA
// of 60,00 = 75,00), items by description; receivable 3 has neither and prints neither.
TEST_F(FichaContaReceber, NotaFiscalECupomComSeusItens)
{
    // Links go first, then items, coupon and register, and the inserts follow the opposite
    // direction. The fixed keys make the deletes necessary, because rows left by an earlier run
    // would otherwise collide with the inserts.
    for (const char *s : {
             "delete from TB_CUPOM_CTAREC where ID_CUPOM = 9901",
             "delete from TB_CUPOM_ITEM where ID_CUPOM = 9901",
             "delete from TB_CUPOM where ID_CUPOM = 9901",
             "delete from TB_IFS where ID_IFS = 9901",
             "insert into TB_IFS (ID_IFS, ATIVO, CAIXA) values (9901, 'S', '7')",
             "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, HR_CUPOM, IND_CANCEL, VLR_TOTAL, COO, ID_IFS) "
             "values (9901, 1, '2024-03-07', '14:35:00', 'N', 75, 4321, 9901)",
             "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, VLR_TOTAL, "
             "ITEM_CANCEL) values (99011, 9901, 110, 'MEIA', 3, 5, 15, 'N')",
             "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, VLR_TOTAL, "
             "ITEM_CANCEL) values (99012, 9901, 100, 'CALCA', 1, 60, 60, 'N')",
             "insert into TB_CUPOM_CTAREC (ID_CUPOM, ID_CTAREC) values (9901, 1)"})
        rel::Exec(QLatin1String(s));
    // Same as the full list above, but with the sixth flag on as well.
    const QList<bool> tudo{true, true, true, true, true, true};
    const auto d = CarregaFichaContaReceber(rel::conexao(), 1);
    ASSERT_EQ(d.nota->rowCount(), 1);
    ASSERT_EQ(d.notaItens->rowCount(), 2);
    EXPECT_EQ(rel::valor(*d.notaItens, 0, "DESC_GRADE"), QStringLiteral("BONE"));
    ASSERT_EQ(d.cupom->rowCount(), 1);
    // The register is stored as "7" and comes back padded with zeros to three digits. The padding
    // is already in the loaded data, so the sheet prints it as it is.
    EXPECT_EQ(rel::valor(*d.cupom, 0, "CAIXA"), QStringLiteral("007"));
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelFichaContaReceber(r);
    ConfiguraRelFichaContaReceber(r, d, tudo);
    // Binding the rows sets these two variables, and the report reads as ready for both blocks
    // before anything is generated.
    EXPECT_TRUE(r.variable(QStringLiteral("bDadosNF")).toBool());
    EXPECT_TRUE(r.variable(QStringLiteral("bDadosCupom")).toBool());
    const QString t = rel::GeraPdf(r, QStringLiteral("ficha_conta_receber_nota_cupom"));
    for (const char *e :
         {"Dados da Nota Fiscal", "Número: 1001", "Série: 1", "Modelo: 55", "Data Emissão: 05/03/2024",
          "Vlr. Tot.: 130,00", "Ident. Descrição Quant. Unitário Total", "110 BONE 1,000 30,00 30,00",
          "100 CAMISETA 2,000 50,00 100,00", "Dados do Cupom Fiscal", "COO: 4321", "Data Cupom: 07/03/2024",
          "Hora Cupom: 14:35", "Num. Caixa: 007", "Vlr. Tot.: 75,00", "100 CALCA 1,000 60,00 60,00",
          "110 MEIA 3,000 5,00 15,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    // the invoice's items before the coupon, each list by description
    EXPECT_LT(t.indexOf(QStringLiteral("BONE")), t.indexOf(QStringLiteral("CAMISETA")));
    // By description alone CALCA would come before CAMISETA. Finding them the other way round
    // proves that the two lists are sorted separately and not merged.
    EXPECT_LT(t.indexOf(QStringLiteral("CAMISETA")), t.indexOf(QStringLiteral("CALCA")));
    EXPECT_LT(t.indexOf(QStringLiteral("CALCA")), t.indexOf(QStringLiteral("MEIA")));
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("ficha_conta_receber_nota_cupom"), r);

    // the section unticked: neither
    platform::report::Report s;
    // The data loaded above is used again with the sixth flag off. The tables still hold the
    // invoice and the coupon, so the flag alone keeps both blocks off the page.
    rel::PreparaBase(s);
    MontaRelFichaContaReceber(s);
    ConfiguraRelFichaContaReceber(s, d, kTodas);
    EXPECT_FALSE(s.variable(QStringLiteral("bDadosNF")).toBool());
    const QString u = rel::GeraPdf(s, QStringLiteral("ficha_conta_receber_sem_nota"));
    EXPECT_EQ(u.indexOf(QStringLiteral("Dados da Nota Fiscal")), -1);
    EXPECT_EQ(u.indexOf(QStringLiteral("Dados do Cupom Fiscal")), -1);
    // ticked for a record with neither: neither prints
    const auto sem = CarregaFichaContaReceber(rel::conexao(), 3);
    // Here the flag is on and the tables are empty, the reverse of the case above. Both variables
    // must come out false, or the sheet would print headings with nothing under them.
    EXPECT_EQ(sem.nota->rowCount(), 0);
    EXPECT_EQ(sem.cupom->rowCount(), 0);
    platform::report::Report v;
    rel::PreparaBase(v);
    MontaRelFichaContaReceber(v);
    ConfiguraRelFichaContaReceber(v, sem, tudo);
    EXPECT_FALSE(v.variable(QStringLiteral("bDadosNF")).toBool());
    EXPECT_FALSE(v.variable(QStringLiteral("bDadosCupom")).toBool());
    const QString w = rel::GeraPdf(v, QStringLiteral("ficha_conta_receber_sem_documentos"));
    EXPECT_EQ(w.indexOf(QStringLiteral("Dados da Nota Fiscal")), -1);
    EXPECT_EQ(w.indexOf(QStringLiteral("Dados do Cupom Fiscal")), -1);
    // Removing the link is enough to detach the coupon from receivable 1, so that tests running
    // later find it without one. The coupon and its items stay until the deletes at the start of
    // this test run again.
    rel::Exec(QStringLiteral("delete from TB_CUPOM_CTAREC where ID_CUPOM = 9901"));
}

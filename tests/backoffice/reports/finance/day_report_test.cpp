/*
 * Checks the management report of one day: the cash position and six lists, from receivables and
 * cheques to birthdays. The fixture is loaded once for the suite and a helper supplies the till
 * account and a fixed day. The tests compare the loaded data first, then a till that has gone
 * negative, and finally the pages with all lists and with none.
 */
#include "backoffice/reports/finance/day_report.h"

#include <gtest/gtest.h>

#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class GerencialHoje : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { rel::CarregaDiaGerencial(rel::conexao()); }

    static TOpcoesGerencialHoje opcoes()
    {
        // The switches of the lists are left at their defaults, with which the full page below
        // prints them all.
        TOpcoesGerencialHoje o;
        o.contaCaixa = rel::kContaCaixa;
        // A fixed day is needed because due dates, contacts and birthdays are all matched against
        // it.
        o.hoje = rel::kHojeContas;
        return o;
    }
};

TEST_F(GerencialHoje, CaixaEListasDoDia)
{
    // Cash is not stored but derived: the balance of the till account less the cheques in hand,
    // here 1000 - 300 = 700.
    const TDadosGerencialHoje d = CarregaGerencialHoje(rel::conexao(), opcoes());
    // the balance up to the day counts the credit after the first debit; the movement after the day is out
    EXPECT_EQ(d.saldoCaixa.toDouble(), 1000.0);
    EXPECT_EQ(d.cheques.toDouble(), 300.0);
    EXPECT_EQ(rel::Linhas(*d.disponivel, {"DINHEIROCHEQUE", "SALDO", "TIPOSALDO"}),
              "Dinheiro|700.00|D\nCheques|300.00|D");
    // The lists are reached by position: receivables, cheques, payables, contacts, birthdays of
    // customers, birthdays of employees. A change of order in the loader would break these checks
    // and whatever else uses the indexes.
    const auto &i = d.itens;
    EXPECT_EQ(rel::Linhas(*i[0], {"DOCUMENTO", "VLR_CTAREC", "NOME"}), "HOJE20|45|MARIA SILVA");
    EXPECT_EQ(rel::Linhas(*i[1], {"NUM_CHEQUE", "VALOR", "CLIENTE"}), "000101|200|MARIA SILVA");
    EXPECT_EQ(rel::Linhas(*i[2], {"DOCUMENTO", "VLR_CTAPAG", "NOME"}), "LUZ20|75|FORNECEDOR UM");
    // The contact's channel and the address for it arrive joined in one text field.
    EXPECT_EQ(rel::Linhas(*i[3], {"NOME", "ASSUNTO", "TIPO_CONTATO"}),
              "MARIA SILVA|COBRANCA|email: maria@loja.com.br");
    EXPECT_EQ(rel::Linhas(*i[4], {"NOME"}), "JOAO SOUZA");
    EXPECT_EQ(rel::Linhas(*i[5], {"NOME"}), "ANA VENDEDORA");
}

TEST_F(GerencialHoje, UmSaldoCredorEntraNegativo)
{
    // a further bleed of 1 300,00 on the bleed's day: the till owes 300,00
    rel::LancaAvulso(rel::conexao(), rel::kContaCaixa, "C", platform::Currency(1300),
                     QStringLiteral("SANGRIA"), QDate(2024, 3, 10), QStringLiteral("18:30:00"));
    const TDadosGerencialHoje d = CarregaGerencialHoje(rel::conexao(), opcoes());
    // The balance of 1000 - 1300 = -300 still contains the cheques, so cash becomes -300 - 300 =
    // -600. It keeps its sign and is also marked C, while the cheques stay at 300 and D.
    EXPECT_EQ(rel::Linhas(*d.disponivel, {"DINHEIROCHEQUE", "SALDO", "TIPOSALDO"}),
              "Dinheiro|-600.00|C\nCheques|300.00|D");
    // an account without movements: minus the cheques in hand
    TOpcoesGerencialHoje o = opcoes();
    // Without movements the balance is 0, so cash is 0 - 300. The cheques do not depend on the
    // account and remain 300.
    o.contaCaixa = 99;
    EXPECT_EQ(rel::Linhas(*CarregaGerencialHoje(rel::conexao(), o).disponivel, {"SALDO"}), "-300.00\n300.00");
}

TEST_F(GerencialHoje, PaginasComTudoESoOCaixa)
{
    {
        platform::report::Report r;
        rel::PreparaBase(r);
        MontaRelGerencialHoje(r);
        // The same options go to the loader and to the layout, so that the lists loaded and the
        // sections shown agree.
        ConfiguraRelGerencialHoje(r, opcoes(), CarregaGerencialHoje(rel::conexao(), opcoes()));
        const QString t = rel::GeraPdf(r, QStringLiteral("gerencial_hoje"));
        for (const char *e :
             {"Relatório Gerencial do Dia 20/03/2024", "Valores em Caixa no dia 20/03/2024",
              "Valor em Dinheiro: R$ 700,00", "Valor em Cheques: R$ 300,00", "Total em Caixa: R$ 1.000,00",
              "Contas à Receber no dia 20/03/2024", "HOJE20", "Cheques Bons para o dia 20/03/2024",
              "Contas à Pagar no dia 20/03/2024", "LUZ20", "Contatos Agendados para o dia 20/03/2024",
              "10:30", "Clientes Aniversariantes no dia 20/03/2024", "JOAO SOUZA",
              "Funcionários Aniversariantes no dia 20/03/2024", "ANA VENDEDORA"})
            EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
        rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("gerencial_hoje"), r);
    }
    {
        TOpcoesGerencialHoje o = opcoes();
        // Every list is switched off. The cash section has no switch among these and must still be
        // printed.
        o.itens.fill(false);
        platform::report::Report r;
        rel::PreparaBase(r);
        MontaRelGerencialHoje(r);
        ConfiguraRelGerencialHoje(r, o, CarregaGerencialHoje(rel::conexao(), o));
        const QString t = rel::GeraPdf(r, QStringLiteral("gerencial_hoje_caixa"));
        EXPECT_NE(t.indexOf(QStringLiteral("Total em Caixa: R$ 1.000,00")), -1) << t.toStdString();
        // The totals line is looked for as well, since a hidden list must take its footer with it.
        for (const char *e : {"Contas à Receber no dia", "Cheques Bons", "Contas à Pagar no dia",
                              "Contatos Agendados", "Aniversariantes", "Totais:"})
            EXPECT_EQ(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
        rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("gerencial_hoje_caixa"), r);
    }
}

} // namespace

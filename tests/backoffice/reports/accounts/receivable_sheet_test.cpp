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
    static void SetUpTestSuite()
    {
        rel::CarregaPlanoContasMes(rel::conexao());
        rel::Exec(
            QStringLiteral("update TB_CONTA_RECEBER set OBSERVACAO = 'PAGA NO BALCAO', HISTORICO = 'PARCELA "
                           "UNICA' where ID_CTAREC = 1"));
    }
};

const QList<bool> kTodas{true, true, true, true, true, false};
const QList<bool> kNenhuma{false, false, false, false, false, false};

} // namespace

TEST_F(FichaContaReceber, TodasAsSecoesENenhuma)
{
    const auto d = CarregaFichaContaReceber(rel::conexao(), 1);
    ASSERT_EQ(d.conta->rowCount(), 1);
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

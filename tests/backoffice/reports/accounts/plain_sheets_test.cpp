#include "backoffice/reports/accounts/plain_sheets.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FichaMovDiario, MovimentoComSuaContaEChaveDesconhecida)
{
    rel::CarregaPlanoContasMes(rel::conexao());
    const auto d = CarregaFichaMovDiario(rel::conexao(), 902);
    ASSERT_EQ(d->rowCount(), 1);
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelFichaMovDiario(r);
    ConfiguraRelFichaMovDiario(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("ficha_mov_diario"));
    for (const char *e : {"Ficha do Movimento", "Dados do Movimento", "Data: 20/03/2024", "Hora: 10:00:00",
                          "Histórico: SAIDA", "D/C: C", "Valor: 250,00", "Dados da Conta",
                          "Conta: 9.01.01.01.01", "Descrição: BANCO TESTE"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("ficha_mov_diario"), r);
    const auto nada = CarregaFichaMovDiario(rel::conexao(), 99999);
    EXPECT_EQ(nada->rowCount(), 0);
    platform::report::Report v;
    rel::PreparaBase(v);
    MontaRelFichaMovDiario(v);
    ConfiguraRelFichaMovDiario(v, nada);
    EXPECT_EQ(rel::GeraPdf(v, QStringLiteral("ficha_mov_diario_vazia")).indexOf(QStringLiteral("Data:")), -1);
}

TEST(FichaContaPagar, CadaPagamentoUmaLinhaSemPagamentoZerosEContaDoPlano)
{
    rel::CarregaPlanoContasMes(rel::conexao());
    rel::Exec(
        QStringLiteral("update TB_CONTA_PAGAR set OBSERVACAO = 'SEGUNDA VIA', HISTORICO = 'MERCADORIAS' "
                       "where ID_CTAPAG = 2"));
    const auto d = CarregaFichaContaPagar(rel::conexao(), 2);
    ASSERT_EQ(d.conta->rowCount(), 1);
    EXPECT_EQ(d.baixas->rowCount(), 2) << "every payment";
    ASSERT_EQ(d.plano->rowCount(), 1);
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelFichaContaPagar(r);
    ConfiguraRelFichaContaPagar(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("ficha_conta_pagar"));
    for (const char *e :
         {"Ficha da Conta à Pagar", "Dados da Conta à Pagar", "Docto: PAG2", "Histórico: MERCADORIAS",
          "Valor: 250,00", "Observação: SEGUNDA VIA", "Dados do Fornecedor", "Fornecedor: 1 - FORNECEDOR UM",
          "Dados da Baixa", "10/03/2024", "15/03/2024", "100,00", "50,00", "Dados do Plano de Conta",
          "Conta: 9.01.01.01.01"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("ficha_conta_pagar"), r);
    const auto semPagamento = CarregaFichaContaPagar(rel::conexao(), 3);
    ASSERT_EQ(semPagamento.baixas->rowCount(), 1);
    EXPECT_FALSE(semPagamento.baixas->value(0, 0).isValid());
    EXPECT_EQ(CarregaFichaContaPagar(rel::conexao(), 99999).conta->rowCount(), 0);
}

TEST(FichaBancoConta, ContaComSeuBanco)
{
    rel::CarregaPlanoContasMes(rel::conexao());
    for (const char *s :
         {"delete from TB_BANCO_CTA where ID_CONTA = 77",
          "update or insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (77, '001', "
          "'BANCO DO BRASIL') matching (ID_BANCO)",
          "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, ID_BANCO, AGENCIA, CONTA, SD_TALAO, SD_REAL, "
          "SD_BANCO, DT_ULTCONC) values (77, 'CONTA MOVIMENTO', 77, '1234-5', '98765-0', 1500.5, "
          "1200, 1300, '2024-03-15')"})
        rel::Exec(QLatin1String(s));
    const auto d = CarregaFichaBancoConta(rel::conexao(), 77);
    ASSERT_EQ(d->rowCount(), 1);
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelFichaBancoConta(r);
    ConfiguraRelFichaBancoConta(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("ficha_banco_conta"));
    for (const char *e :
         {"Ficha da Conta Bancária", "Descrição: CONTA MOVIMENTO", "Agência: 1234-5", "Conta: 98765-0",
          "Cod. Banco: 001", "Nome Banco: BANCO DO BRASIL", "Saldo Talão R$: 1.500,50",
          "Saldo Real R$: 1.200,00", "Saldo Banco R$: 1.300,00", "Dt. Ult. Conc.: 15/03/2024"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::Exec(QStringLiteral("delete from TB_BANCO_CTA where ID_CONTA = 77"));
}

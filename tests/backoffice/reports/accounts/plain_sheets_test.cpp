/*
 * Checks the one-record sheets for a daily movement, a payable, a bank account, an employee and an
 * employee's discount. Each database test loads its own data, adjusts the record it needs, loads
 * the sheet by key and prints it through the prepare, build, bind and generate steps. The printed
 * texts show labels joined to formatted values, and unknown keys are expected to give tables
 * without rows. One further test feeds the bank account sheet from a table built in memory, so
 * that the number mask can be checked by itself.
 */
#include "backoffice/reports/accounts/plain_sheets.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "printed_texts.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FichaMovDiario, MovimentoComSuaContaEChaveDesconhecida)
{
    rel::CarregaPlanoContasMes(rel::conexao());
    const auto d = CarregaFichaMovDiario(rel::conexao(), 902);
    // Stops the test here when the record is not found, since the text checks below would then
    // only report missing labels one after another.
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
    // An unknown key gives a table with no rows rather than a null pointer, and that table can be
    // bound and printed like any other. The detail labels then stay off the page.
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
    // Gives payable 2 known texts for the note and the history, so that both labels can be
    // searched for together with their values.
    rel::Exec(
        QStringLiteral("update TB_CONTA_PAGAR set OBSERVACAO = 'SEGUNDA VIA', HISTORICO = 'MERCADORIAS' "
                       "where ID_CTAPAG = 2"));
    // The sheet is loaded as three tables: the payable, its payments and its account in the chart.
    // The payments of 100,00 on 10 March and 50,00 on 15 March must remain two rows and not be
    // summed into one.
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
    // A payable without payments still has one row in the payments table, with nothing in its
    // first column. Whether it was paid must be read from that column, because the row count is 1
    // here and would also be 1 after a single payment.
    const auto semPagamento = CarregaFichaContaPagar(rel::conexao(), 3);
    ASSERT_EQ(semPagamento.baixas->rowCount(), 1);
    EXPECT_FALSE(semPagamento.baixas->value(0, 0).isValid());
    EXPECT_EQ(CarregaFichaContaPagar(rel::conexao(), 99999).conta->rowCount(), 0);
}

TEST(FichaBancoConta, ContaComSeuBanco)
{
    rel::CarregaPlanoContasMes(rel::conexao());
    // The order matters. The first delete finds its rows through the account's movements, so it
    // has to run before those movements are deleted. The bank is updated or inserted because it is
    // not removed beforehand, while the account and its movements are inserted anew under fixed
    // keys and would collide with rows left by an earlier run.
    for (const char *s :
         {"delete from TB_BANCO_MOVDIARIO where ID_MOVBCO in (select ID_MOVBCO from TB_BANCO_CTA_MOVTO where "
          "ID_CONTA = 77)",
          "delete from TB_BANCO_CTA_MOVTO where ID_CONTA = 77",
          "delete from TB_BANCO_CTA where ID_CONTA = 77",
          "update or insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (77, '001', "
          "'BANCO DO BRASIL') matching (ID_BANCO)",
          "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, ID_BANCO, AGENCIA, CONTA, DT_ULTCONC) values (77, "
          "'CONTA MOVIMENTO', 77, '1234-5', '98765-0', '2024-03-15')",
          // the balances from the account's movements: 1 300,00 cleared, a debit of 100,00 and a credit of
          // 300,50 not yet cleared
          "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, DT_COMPENS, VALOR, TIP_MOVTO) values "
          "(7701, 77, '2024-03-10', '2024-03-11', 1300, 'C')",
          "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, VALOR, TIP_MOVTO) values (7702, 77, "
          "'2024-03-16', -100, 'D')",
          "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, VALOR, TIP_MOVTO) values (7703, 77, "
          "'2024-03-17', 300.5, 'C')"})
        rel::Exec(QLatin1String(s));
    // The three balances differ in what they count. The cheque-book balance takes all three
    // movements, 1300 - 100 + 300,50 = 1500,50. The real balance leaves out the credit that has
    // not cleared, 1300 - 100 = 1200. The bank balance counts the cleared movement alone, 1300.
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

// The cheque-book, real and bank balances print in the program's price mask.
TEST(FichaBancoConta, SaldosNaMascaraDePrecoDoPrograma)
{
    // The names are the columns the sheet is bound to, and the values added below follow the same
    // order. A column inserted in one list has to be inserted at the same place in the other.
    auto d = std::make_shared<platform::report::TableReportData>(
        QStringList{QStringLiteral("DESCRICAO"), QStringLiteral("AGENCIA"), QStringLiteral("CONTA"),
                    QStringLiteral("COD_BANCO"), QStringLiteral("NOME"), QStringLiteral("SD_TALAO"),
                    QStringLiteral("SD_REAL"), QStringLiteral("SD_BANCO"), QStringLiteral("DT_ULTCONC")});
    d->addRow({QStringLiteral("CONTA MOVIMENTO"), QStringLiteral("1234-5"), QStringLiteral("98765-0"),
               QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL"), 1500.5, 1200.0, 1300.0,
               QDate(2024, 3, 15)});
    platform::report::Report r;
    // The two masks differ on purpose, with three and four decimals. The price mask is the first,
    // so 1500.5 must print as 1.500,500, and a balance formatted with the other mask would show a
    // fourth decimal and fail.
    rel::PreparaBase(r, {}, {}, QStringLiteral(",0.000"), QStringLiteral(",0.0000"));
    MontaRelFichaBancoConta(r);
    ConfiguraRelFichaBancoConta(r, d);
    // Comparing with a list of one text also proves that each balance object prints exactly once.
    for (const auto &[nome, texto] :
         {std::pair{"MMValBanco5", "1.500,500"}, std::pair{"MMValBanco6", "1.200,000"},
          std::pair{"MMValBanco7", "1.300,000"}})
        EXPECT_EQ(test::TextosImpressos(r, QLatin1String(nome)), QStringList{QLatin1String(texto)}) << nome;
}

TEST(FichaFuncionario, IdentificacaoEnderecoEInformacoesGerais)
{
    rel::CarregaListagensMes(rel::conexao());
    // The sector, position and city rows are written first because the employee row then points to
    // them by key. The dismissal date is set to null explicitly, so the blank label checked
    // further down does not depend on what the record held before.
    for (const char *s :
         {"update or insert into TB_FUNC_SETOR (ID_SETOR, DESCRICAO) values (71, 'VENDAS') matching (ID_SETOR)",
          "update or insert into TB_FUNC_CARGO (ID_CARGO, DESCRICAO) values (72, 'VENDEDORA') matching "
          "(ID_CARGO)",
          "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4202404, 'BLUMENAU', 'SC') "
          "matching (ID_CIDADE)",
          "update TB_FUNCIONARIO set N_REGISTRO = '007', RG = '1234567', EMAIL = 'ana@loja.com.br', END_TIPO = "
          "'RUA', END_LOGRAD = 'DAS FLORES', END_NUMERO = '12', END_BAIRRO = 'CENTRO', END_CEP = '89010-000', "
          "ID_CIDADE = 4202404, DDD = '47', FONE = '33221100', CELULAR = '999887766', RAMAL = '21', "
          "DATA_NASCT = '1990-05-20', DATA_ADMIS = '2020-02-01', DATA_DEMIS = null, ID_SETOR = 71, "
          "ID_CARGO = 72 where ID_FUNCIONARIO = 1"})
        rel::Exec(QLatin1String(s));
    const auto d = CarregaFichaFuncionario(rel::conexao(), 1);
    ASSERT_EQ(d->rowCount(), 1);
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelFichaFuncionario(r);
    ConfiguraRelFichaFuncionario(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("ficha_funcionario"));
    // Several lines are put together from separate columns: the street type, name, number and
    // district make the address line, and the area code goes in brackets before the phone number
    // but not before the mobile one.
    for (const char *e :
         {"Ficha do Funcionário", "Código: 1", "Nº Reg.: 007", "Nome: ANA VENDEDORA",
          "CPF: 111.222.333-44", "RG: 1234567", "e-mail: ana@loja.com.br", "Endereço",
          "RUA DAS FLORES - N° 12 - Bairro: CENTRO", "Cidade: BLUMENAU - SC", "CEP: 89010-000",
          "Informações Gerais", "Fone: (47) 33221100", "Celular: 999887766", "Ramal: 21",
          "Dt. Nasc.: 20/05/1990", "Dt. Admis.: 01/02/2020", "Setor: VENDAS", "Cargo: VENDEDORA",
          "Salário: 2.000,00", "Extra: 100,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    // no dismissal date: the label stands alone
    EXPECT_NE(t.indexOf(QRegularExpression(QStringLiteral("Dt\\. Demis\\.:\\s*(\\n|Setor)"))), -1) << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("ficha_funcionario"), r);
    // The employee sheet treats an unknown key like the other sheets do, with an empty table and
    // no error.
    EXPECT_EQ(CarregaFichaFuncionario(rel::conexao(), 999)->rowCount(), 0);
}

TEST(FichaDescontoFunc, DescontoComFuncionarioETipo)
{
    rel::CarregaListagensMes(rel::conexao());
    // The discount gets a month and a type. The description expected below is not a column written
    // here, so it has to be reached through the type key.
    rel::Exec(QStringLiteral("update TB_FUNC_DESCONTO set MES_ANO = '03/24', ID_DESC = 1 where ID_FUNDESC = 1"));
    const auto d = CarregaFichaDescontoFunc(rel::conexao(), 1);
    ASSERT_EQ(d->rowCount(), 1);
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelFichaDescontoFunc(r);
    ConfiguraRelFichaDescontoFunc(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("ficha_desconto_func"));
    for (const char *e :
         {"Ficha de Desconto do Funcionário", "Dados do Desconto do Funcionário", "Dt. Emissão: 01/03/2024",
          "Mês/Ano: 03/24", "Funcionário: 1 - ANA VENDEDORA", "Descrição: ADIANTAMENTO SALARIAL",
          "Histórico: VALE", "Valor: 150,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("ficha_desconto_func"), r);
    EXPECT_EQ(CarregaFichaDescontoFunc(rel::conexao(), 999)->rowCount(), 0);
}

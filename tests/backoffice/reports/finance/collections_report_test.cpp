/*
 * Checks the collections report, which lists the open accounts among the ids it is given, with
 * their updated value and the address to collect at. The fixture fixes the fine and the clients'
 * addresses. The tests then load the accounts by client or by city and print them, with the long
 * client header in the first case and the short one with city totals in the second.
 */
#include "backoffice/reports/finance/collections_report.h"

#include <gtest/gtest.h>

#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Writes a general parameter, the one of employee 0. The matching clause updates a row that is
// already there, so a second call with the same name does not leave two values, and the next free
// id starts at 1 on an empty table.
void parametro(const char *nome, const char *valor)
{
    rel::Exec(QStringLiteral("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                             "values ((select coalesce(max(ID_PARAMETRO), 0) + 1 from TB_PARAMETRO), '%1', '%2', 0) "
                             "matching (INFORMACAO, ID_FUNCIONARIO)")
                  .arg(QLatin1String(nome), QLatin1String(valor)));
}

// The accounts of March with a fine of 2 % and no (simple) interest (every open one is overdue by now), MARIA SILVA
// with a collection address of type 1 in BLUMENAU besides her main one in JOINVILLE, JOAO SOUZA with only
// his main address in CURITIBA (no number, a blank complement).
class Cobrancas : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        rel::CarregaContasMes(rel::conexao());
        // Deletes these parameters for every employee. The calls below write the row of employee 0
        // alone, so a value kept for another employee would otherwise stay.
        rel::Exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO in ('PERC_MULTA', 'PERC_JUROS', "
                                 "'DIAS_CARENCIA', 'TIPO_JUROS')"));
        parametro("PERC_MULTA", "2");
        // With no interest the updated value is the amount plus 2 %, whatever the day of the run.
        // Interest would grow with each day and break the fixed figures below.
        parametro("PERC_JUROS", "0");
        parametro("DIAS_CARENCIA", "0");
        parametro("TIPO_JUROS", "S");
        // The cities come first because the clients and the collection address refer to them.
        // Client 1 gets a main and a collection address in different cities, so taking the wrong
        // one changes both street and city in the result. Client 2 tests the fallback to the main
        // address.
        for (const char *sql :
             {"update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9001, 'JOINVILLE', 'SC') "
              "matching (ID_CIDADE)",
              "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9002, 'BLUMENAU', 'SC') "
              "matching (ID_CIDADE)",
              "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9003, 'CURITIBA', 'PR') "
              "matching (ID_CIDADE)",
              "update TB_CLIENTE set END_TIPO = 'RUA', END_LOGRAD = 'PRINCIPAL', END_NUMERO = '1', ID_CIDADE = 9001, "
              "CONTATO = 'MARIA', FONE_RESID = '33334444', DDD_RESID = '47', ID_FUNCIONARIO = 1 where ID_CLIENTE = 1",
              "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '529.982.247-25')",
              "insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (2, '11.222.333/0001-81')",
              "insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_CEP, END_TIPO, END_LOGRAD, "
              "END_NUMERO, END_BAIRRO, END_COMPLE, ID_CIDADE) values (1, 1, 1, '89010-000', 'AV', 'BRASIL', '100', "
              "'VELHA', 'SALA 2', 9002)",
              "update TB_CLIENTE set END_TIPO = 'RUA', END_LOGRAD = 'DAS PALMEIRAS', END_NUMERO = '', END_COMPLE = "
              "'   ', END_BAIRRO = 'CENTRO', END_CEP = '80000-000', ID_CIDADE = 9003 where ID_CLIENTE = 2"})
            rel::Exec(QString::fromUtf8(sql));
    }
    // Removes the fine and the collection address so that later suites on this database do not
    // find them. The interest and grace parameters stay, with the value 0.
    static void TearDownTestSuite()
    {
        rel::Exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO in ('PERC_MULTA', 'TIPO_JUROS')"));
        rel::Exec(QStringLiteral("delete from TB_CLI_END_CMPL"));
    }
    // Includes the ids of received accounts on purpose, so the load itself has to drop them.
    static QList<int> todas() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; }
};

} // namespace

TEST(EnderecoCobranca, NumeroEComplementoSoQuandoHa)
{
    EXPECT_EQ(EnderecoCobranca(QStringLiteral("AV"), QStringLiteral("BRASIL"), QStringLiteral("100"),
                               QStringLiteral("SALA 2")),
              QStringLiteral("AV BRASIL, 100 - SALA 2"));
    // A complement made of spaces counts as empty, so neither the comma nor the dash is left
    // hanging.
    EXPECT_EQ(EnderecoCobranca(QStringLiteral("RUA"), QStringLiteral("DAS PALMEIRAS"), QString(), QStringLiteral("   ")),
              QStringLiteral("RUA DAS PALMEIRAS"));
}

TEST_F(Cobrancas, SoAsAbertasDosListadosComValorAtualEEnderecoDeCobranca)
{
    // False orders by client and then by due date, so DOC9 of 16/03 comes before DOC5 of 25/03.
    // The list of ids is the one limit on dates: DOC10 of February and DOC7 of April are in it
    // too. The fine shows in each row, as in 150.00 x 1.02 = 153.00.
    const TDadosCobrancas d = CarregaCobrancas(rel::conexao(), todas(), false);
    // received (1, 2, 6, 8, 11) are left out; every open one is overdue: 2 % of fine
    EXPECT_EQ(rel::Linhas(*d.contas, {"NOME", "DOCUMENTO", "DT_VENCTO", "VLR_CTAREC", "VLR_ATUAL", "ENDERECO",
                                      "CIDADE", "UF"}),
              "JOAO SOUZA|DOC3|2024-03-10|150.00|153.00|RUA DAS PALMEIRAS|CURITIBA|PR\n"
              "JOAO SOUZA|DOC9|2024-03-16|25.00|25.50|RUA DAS PALMEIRAS|CURITIBA|PR\n"
              "JOAO SOUZA|DOC5|2024-03-25|80.00|81.60|RUA DAS PALMEIRAS|CURITIBA|PR\n"
              "JOAO SOUZA|DOC7|2024-04-10|40.00|40.80|RUA DAS PALMEIRAS|CURITIBA|PR\n"
              "MARIA SILVA|DOC10|2024-02-15|500.00|510.00|AV BRASIL, 100 - SALA 2|BLUMENAU|SC\n"
              "MARIA SILVA|DOC4|2024-03-18|60.00|61.20|AV BRASIL, 100 - SALA 2|BLUMENAU|SC");
    // Row 4 is the first one of client 1, and this postcode belongs to the collection address.
    EXPECT_EQ(rel::valor(*d.contas, 4, "END_CEP"), QStringLiteral("89010-000"));
    EXPECT_EQ(rel::valor(*d.contas, 4, "VENDEDOR"), QStringLiteral("ANA VENDEDORA"));
    // The city totals are filled just when the report is split by city. Otherwise the table exists
    // but has no rows.
    EXPECT_EQ(d.cidades->rowCount(), 0);
    // only the listed ones
    EXPECT_EQ(rel::ValoresCampo(*CarregaCobrancas(rel::conexao(), {4, 9}, false).contas, "DOCUMENTO"),
              (QStringList{QStringLiteral("DOC9"), QStringLiteral("DOC4")}));
    // An empty list means no accounts, not the whole table.
    EXPECT_EQ(CarregaCobrancas(rel::conexao(), {}, false).contas->rowCount(), 0);

    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelCobrancas(r);
    ConfiguraRelCobrancas(r, d, QStringLiteral("Filtro: Em aberto"), true, false);
    const QString t = rel::GeraPdf(r, QStringLiteral("cobrancas"));
    // The client totals are 295.00 and 560.00, together 855.00. With the fine they become 300.90 +
    // 571.20 = 872.10.
    for (const char *e : {"Relatório de Cobranças", "Filtro: Em aberto", "Cliente: JOAO SOUZA", "CNPJ: 11.222.333/0001-81",
                          "Cliente: MARIA SILVA", "CPF: 529.982.247-25", "Endereço:", "AV BRASIL, 100 - SALA 2 - Bairro: VELHA",
                          "Município:", "BLUMENAU - SC", "Vendedor:", "ANA VENDEDORA", "Fone Resid.:", "47 33334444",
                          "Valor da Conta", "Valor Atual", "Totais:", "295,00", "300,90", "560,00", "571,20",
                          "Total à Receber (Valor Original):", "R$ 855,00", "Total à Receber (Valor Atual):",
                          "R$ 872,10"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    EXPECT_EQ(t.indexOf(QStringLiteral("Cidade/UF")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("cobrancas"), r);
}

TEST_F(Cobrancas, SeparadoPorCidadeComOsTotaisDasCidades)
{
    const TDadosCobrancas d = CarregaCobrancas(rel::conexao(), todas(), true);
    // True orders by state and city before the client, so the four accounts in PR come ahead of
    // the two in SC.
    EXPECT_EQ(rel::ValoresCampo(*d.contas, "UF").join(u','), QStringLiteral("PR,PR,PR,PR,SC,SC"));
    // The totals table follows the city name instead, so BLUMENAU of SC comes before CURITIBA of
    // PR. The amounts equal the client totals of the other test because each client is in a city
    // of its own.
    EXPECT_EQ(rel::Linhas(*d.cidades, {"CIDADE", "SIGLA_UF", "VLR_CTAREC", "VLR_ATUAL"}),
              "BLUMENAU|SC|560.00|571.20\nCURITIBA|PR|295.00|300.90");
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelCobrancas(r);
    // The first flag turns off the collection data in the client header and the second turns on
    // the sections and totals by city, the reverse of the other test.
    ConfiguraRelCobrancas(r, d, QString(), false, true);
    const QString t = rel::GeraPdf(r, QStringLiteral("cobrancas_cidades"));
    for (const char *e : {"PR - CURITIBA", "SC - BLUMENAU", "Cidade/UF", "CURITIBA / PR", "BLUMENAU / SC"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    // the short header: no collection data
    EXPECT_EQ(t.indexOf(QStringLiteral("Vendedor:")), -1);
}

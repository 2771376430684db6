/*
 * Checks the lookups by customer, supplier, city and postal code, the quick creation of a company
 * customer, and the test that accepts only a CNPJ. The rows come from SQL, and the functions find
 * them through the global connection and read transaction that the shared fixture sets. A text
 * lookup that finds nothing gives empty text, while the overload that takes a connection gives
 * nullopt. The postal code tests first put addresses on the seeded customers, because HistoricoCEP
 * answers from addresses already in use.
 */
#include "shared/routines/registrations/registration_lookups.h"

#include <stdexcept>

#include "platform/dataset/client_dataset.h"
#include "registrations_fixture.h"
#include "shared/routines/db/database_globals.h"

using namespace tavil::shared;
using tavil::platform::dataset::ClientDataSet;
using tavil::platform::dataset::DataSetState;

namespace {

// Seeds two cities, three customers and one supplier on top of the emptied tables.
class Lookups : public tavil::test::Registrations
{
protected:
    void SetUp() override
    {
        Registrations::SetUp();
        exec("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4205407, 'Florianópolis', 'SC')");
        exec("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4204202, 'Chapecó', 'SC')");
        // The three customers stand for three mobile cases: 1 has an area code and a mobile
        // number, 2 a number starting with 3, and 3 a good number with a blank area code.
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, DDD_CELUL, FONE_CELUL) values (1, 'Ana', '49', "
             "'99999-8888')");
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, DDD_CELUL, FONE_CELUL) values (2, 'Bia', '49', "
             "'3322-1100')");
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, DDD_CELUL, FONE_CELUL) values (3, 'Caio', ' ', "
             "'99999-8888')");
        exec("insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (7, 'Distribuidora Sul')");
    }

    // Builds the fixed-width text that HistoricoCEP is expected to return.
    static QString endereco(const QString &tipo, const QString &rua, const QString &bairro,
                            const QString &cidade, const QString &uf, const QString &ddd)
    {
        // The widths 15, 35, 35, 30, 2 and 2 add up to 119, so the city starts at position 85 and
        // the state at 115. The first four parts are cut when too long; the last two are only
        // padded.
        return tipo.leftJustified(15, ' ', true) + rua.leftJustified(35, ' ', true) +
               bairro.leftJustified(35, ' ', true) + cidade.leftJustified(30, ' ', true) +
               uf.leftJustified(2) + ddd.leftJustified(2);
    }
};

TEST_F(Lookups, NamesOfCustomersAndSuppliers)
{
    EXPECT_EQ(NomeCliente(1), "Ana");
    EXPECT_EQ(NomeCliente(99), "");
    EXPECT_EQ(NomeFornecedor(7), "Distribuidora Sul");
    EXPECT_EQ(NomeFornecedor(1), "");
}

TEST_F(Lookups, MobileNumbers)
{
    // The area code goes directly before the number, and the number keeps its hyphen.
    EXPECT_EQ(CelularCliente(1), "4999999-8888");
    EXPECT_EQ(CelularCliente(2), ""); // starts with 3: not a mobile
    EXPECT_EQ(CelularCliente(3), ""); // blank area code
    EXPECT_EQ(CelularCliente(99), "");

    struct Caso
    {
        // Blanks around both parts are trimmed, and a missing part gives empty text. Numbers
        // starting with 8 or 9 pass.
        const char *ddd, *numero, *esperado;
    } casos[] = {
        {" 49 ", " 88123-4567 ", "4988123-4567"}, {"49", "", ""}, {"", "99999", ""}, {"11", "7777", ""}};
    for (const Caso &c : casos)
        EXPECT_EQ(MontaNumeroCelular(c.ddd, c.numero), c.esperado) << c.ddd << "/" << c.numero;
}

TEST_F(Lookups, Cities)
{
    EXPECT_EQ(UFDaCidade("4205407"), "SC");
    EXPECT_EQ(NomeCidade("4205407"), "Florianópolis");
    // State and name are joined without a separator, so the first two characters are the state.
    // Both spellings of the function must agree.
    EXPECT_EQ(UfNomeCidade("4204202"), "SCChapecó");
    EXPECT_EQ(UFNomeCidade("4204202"), "SCChapecó");
    // Besides empty, blank and unknown codes, one holds an apostrophe, which must end in empty
    // text and not in an SQL error.
    for (const char *semCidade : {"", "  ", "1234567", "42'05407"}) {
        EXPECT_EQ(UFDaCidade(semCidade), "") << semCidade;
        EXPECT_EQ(NomeCidade(semCidade), "") << semCidade;
        EXPECT_EQ(UfNomeCidade(semCidade), "") << semCidade;
    }
    // On a connection given, by the city's number: nothing for a city that is not there.
    EXPECT_EQ(UFDaCidade(*ConexaoPrincipal, 4205407), std::optional<QString>("SC"));
    EXPECT_EQ(UFDaCidade(*ConexaoPrincipal, 1234567), std::nullopt);
}

TEST_F(Lookups, PostalCodeHistory)
{
    exec("update TB_CLIENTE set END_CEP = '88015-200', END_TIPO = 'Rua', END_LOGRAD = 'Felipe Schmidt', "
         "END_BAIRRO = 'Centro', ID_CIDADE = 4205407, DDD_COMER = '48' where ID_CLIENTE = 1");
    exec("update TB_CLIENTE set END_CEP = '89800-000', ID_CIDADE = 4204202, DDD_COMER = '49' where "
         "ID_CLIENTE = 2");

    const QString completo = HistoricoCEP("88015-200");
    EXPECT_EQ(completo.size(), kTamanhoHistoricoCEP);
    // The city part holds the code, a blank and the name, all within its 30 characters.
    EXPECT_EQ(completo, endereco("Rua", "Felipe Schmidt", "Centro", "4205407 Florianópolis", "SC", "48"));

    // No row for the code, a row for the city's generic code: only city, state and area code.
    const QString generico = HistoricoCEP("89800-123");
    // The 85 blanks are the empty street type, street and district: 15 + 35 + 35.
    EXPECT_EQ(generico, QString(85, ' ') + QString("4204202 Chapecó").leftJustified(30) + "SC49");
    EXPECT_EQ(generico.size(), kTamanhoHistoricoCEP);

    EXPECT_EQ(HistoricoCEP("70000-001"), "");
    // Customer 1 has the code before the apostrophe, so a result here would mean that the text had
    // become part of the SQL.
    EXPECT_EQ(HistoricoCEP("88015-200' or '1'='1"), "");
}

TEST_F(Lookups, PostalCodeFillsTheCity)
{
    exec("update TB_CLIENTE set END_CEP = '89800-000', ID_CIDADE = 4204202, DDD_COMER = '49' where "
         "ID_CLIENTE = 2");

    ClientDataSet cadastro;
    cadastro.addField("END_CEP", tavil::platform::ftString, 9);
    cadastro.addField("ID_CIDADE", tavil::platform::ftString, 7);
    cadastro.createDataSet();
    cadastro.append();
    cadastro.fieldByName("END_CEP").setAsString("89800-555");
    // Posting takes the dataset out of insert state, so the Edit state checked below can only come
    // from the function.
    cadastro.post();

    PreencheCidadePeloCEP("89800-555", cadastro);
    // The dataset is left in edit and not posted, which is why the next steps set fields without
    // calling edit().
    EXPECT_EQ(cadastro.state(), DataSetState::Edit);
    EXPECT_EQ(cadastro.fieldByName("ID_CIDADE").asString(), "4204202");

    // A code ending in 000 never changes the city.
    cadastro.fieldByName("ID_CIDADE").setAsString("4205407");
    cadastro.fieldByName("END_CEP").setAsString("89800-000");
    PreencheCidadePeloCEP("89800-000", cadastro);
    EXPECT_EQ(cadastro.fieldByName("ID_CIDADE").asString(), "4205407");

    // An unknown code leaves it too.
    cadastro.fieldByName("END_CEP").setAsString("01001-001");
    PreencheCidadePeloCEP("01001-001", cadastro);
    EXPECT_EQ(cadastro.fieldByName("ID_CIDADE").asString(), "4205407");
}

TEST_F(Lookups, CompanyCustomerOnTheFly)
{
    const int id = InsereClientePJ("Cielo S.A.", "01.027.058/0001-91");
    EXPECT_GT(id, 0);
    // The country is not passed in; the function fills in 1058 itself.
    EXPECT_EQ(valor(QString("select NOME || '|' || ID_PAIS from TB_CLIENTE where ID_CLIENTE = %1").arg(id))
                  .toString(),
              "Cielo S.A.|1058");
    EXPECT_EQ(valor(QString("select CNPJ from TB_CLI_PJ where ID_CLIENTE = %1").arg(id)).toString(),
              "01.027.058/0001-91");
    // The next customer gets the following key, and a CNPJ without punctuation is accepted too.
    EXPECT_EQ(InsereClientePJ("Outra", "12345678000199"), id + 1);

    // A failing second insert leaves no customer row.
    const int antes = contagem("TB_CLIENTE");
    // The 40-digit document is refused in TB_CLI_PJ. Here the exception reaches the caller, unlike
    // in the copies, which return 0.
    EXPECT_THROW(InsereClientePJ("Nome", QString(40, '9')), std::exception);
    EXPECT_EQ(contagem("TB_CLIENTE"), antes);
}

TEST_F(Lookups, OnlyCnpj)
{
    // The number of digits decides: 14 gives true, none or 15 gives false, 11 raises the message
    // for a CPF, and 13 or 1 raises the one for an invalid CNPJ.
    struct Caso
    {
        const char *documento;
        int esperado; // 1 true, 0 false, -1 raises
        const char *mensagem;
    } casos[] = {{"12.345.678/0001-99", 1, ""},
                 {"", 0, ""},
                 {"abc", 0, ""},
                 {"123456789012345", 0, ""},
                 {"123.456.789-09", -1, "Serviço disponível apenas para CNPJ."},
                 {"1234567890123", -1, "CNPJ inválido."},
                 {"1", -1, "CNPJ inválido."}};
    for (const Caso &c : casos) {
        if (c.esperado >= 0) {
            EXPECT_EQ(ExigeCnpj(c.documento), c.esperado == 1) << c.documento;
            continue;
        }
        try {
            ExigeCnpj(c.documento);
            // Reached only when the call did not raise, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.documento;
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem)) << c.documento;
        }
    }
}

} // namespace

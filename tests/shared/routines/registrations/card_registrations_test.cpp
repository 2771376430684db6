/*
 * Checks the lists and the find-or-create functions for card administrators, brands and bearers
 * against the test database. The lists merge stored rows with built-in defaults, which carry no
 * id, and come out in capitals ordered by description. The RetornaId functions return the id of a
 * matching row or insert one, so the tests call them twice and count rows to tell the two outcomes
 * apart. Administrators are also tied to a customer through their CNPJ.
 */
#include "shared/routines/registrations/card_registrations.h"

#include "platform/dataset/client_dataset.h"
#include "registrations_fixture.h"

using namespace tavil::shared;
using tavil::platform::dataset::ClientDataSet;

namespace {

using Cards = tavil::test::Registrations;

// "DESCRICAO=id" for each row in the list's order (id empty when null).
QStringList linhas(ClientDataSet &lista, const QString &campoId)
{
    QStringList out;
    // Walks the dataset with its own cursor, which is left at the end; a caller that wants to read
    // a row afterwards must reposition it.
    for (lista.first(); !lista.eof(); lista.next()) {
        const QVariant id = lista.fieldByName(campoId).value();
        out << lista.fieldByName("DESCRICAO").asString() + "=" + (id.isValid() ? id.toString() : QString());
    }
    return out;
}

TEST_F(Cards, AdministratorListOfAnEmptyTableHoldsTheDefaults)
{
    auto lista = CriaListaAdministradoras();
    // Nothing is stored, so each row is a default and has an empty id after the equals sign.
    EXPECT_EQ(linhas(*lista, "ID_ADMINISTRADORA"),
              (QStringList{"AMEX=", "BANRISUL=", "CIELO=", "REDECARD=", "TECBAN="}));
    EXPECT_TRUE(lista->fieldByName("DESCRICAO").required());
    EXPECT_EQ(lista->fieldByName("DESCRICAO").size(), 50);
}

TEST_F(Cards, StoredAdministratorsInCapitalsSuppressTheirDefault)
{
    exec("insert into TB_CARTAO_ADMINISTRADORA (ID_ADMINISTRADORA, DESCRICAO) values (3, 'Cielo S.A.')");
    // A description made only of blanks is left out: id 4 does not appear in the expected list.
    exec("insert into TB_CARTAO_ADMINISTRADORA (ID_ADMINISTRADORA, DESCRICAO) values (4, '  ')");
    exec("insert into TB_CARTAO_ADMINISTRADORA (ID_ADMINISTRADORA, DESCRICAO) values (5, 'Stone')");
    auto lista = CriaListaAdministradoras();
    // "Cielo S.A." is stored under id 3 and the plain CIELO default disappears, so a default gives
    // way to a longer stored name too. "Stone" matches no default and is simply added in its place
    // in the order.
    EXPECT_EQ(linhas(*lista, "ID_ADMINISTRADORA"),
              (QStringList{"AMEX=", "BANRISUL=", "CIELO S.A.=3", "REDECARD=", "STONE=5", "TECBAN="}));
}

TEST_F(Cards, BrandList)
{
    exec("insert into TB_CARTAO_BANDEIRA (ID_BANDEIRA, DESCRICAO) values (8, 'Master Maestro')");
    exec("insert into TB_CARTAO_BANDEIRA (ID_BANDEIRA, DESCRICAO) values (9, 'elo')");
    auto lista = CriaListaBandeiras();
    // "elo" is stored in lower case and listed as ELO with id 9, once. The rows without an id are
    // defaults that no stored brand replaced.
    EXPECT_EQ(linhas(*lista, "ID_BANDEIRA"),
              (QStringList{"AMERICAN EXPRESS=", "DINERS=", "ELO=9", "MASTER MAESTRO=8", "VISA="}));
}

TEST_F(Cards, BrandIdFoundOrCreated)
{
    const int visa = RetornaIdBandeira("Visa");
    EXPECT_GT(visa, 0);
    EXPECT_EQ(RetornaIdBandeira("Visa"), visa);
    EXPECT_NE(RetornaIdBandeira("VISA"), visa); // compared exactly

    // An empty name is stored as a null description. The second call must find that row again,
    // which an SQL equality with null would never do.
    const int nula = RetornaIdBandeira("");
    EXPECT_TRUE(
        valor(QString("select DESCRICAO from TB_CARTAO_BANDEIRA where ID_BANDEIRA = %1").arg(nula)).isNull());
    EXPECT_EQ(RetornaIdBandeira(""), nula);
    // The rows are "Visa", "VISA" and the one without a description; the repeated calls added
    // none.
    EXPECT_EQ(contagem("TB_CARTAO_BANDEIRA"), 3);

    const int aspas = RetornaIdBandeira("Crédito D'Ouro");
    EXPECT_EQ(RetornaIdBandeira("Crédito D'Ouro"), aspas);
    EXPECT_EQ(contagem("TB_CARTAO_BANDEIRA"), 4);
}

TEST_F(Cards, BearerIdAndDescription)
{
    // An empty bearer name is answered with the fixed id 1 without looking for or creating a row,
    // as the count of 0 shows.
    EXPECT_EQ(RetornaIdPortador(""), 1);
    EXPECT_EQ(contagem("TB_CONTA_PORTADOR"), 0);

    const int id = RetornaIdPortador("Crédito D'Ouro");
    EXPECT_GT(id, 0);
    EXPECT_EQ(RetornaIdPortador("Crédito D'Ouro"), id);
    EXPECT_EQ(contagem("TB_CONTA_PORTADOR"), 1);
    EXPECT_EQ(DescricaoPortador(id), "Crédito D'Ouro");
    // An id that no row has gives an empty description, not an error.
    EXPECT_EQ(DescricaoPortador(id + 100), "");
}

TEST_F(Cards, AdministratorLinkedToTheCustomerOfItsCnpj)
{
    // A CNPJ that no customer has: the customer is created and linked.
    const int cielo = RetornaIdAdministradora("Cielo", "01.027.058/0001-91");
    const QVariant idCliente = valor(
        QString("select ID_CLIENTE from TB_CARTAO_ADMINISTRADORA where ID_ADMINISTRADORA = %1").arg(cielo));
    // Without a customer id the next query would search for customer 0 and hide the real cause, so
    // the test stops here.
    ASSERT_TRUE(idCliente.isValid());
    EXPECT_EQ(
        valor(QString("select NOME from V_CLIENTES where ID_CLIENTE = %1 and CNPJ = '01.027.058/0001-91'")
                  .arg(idCliente.toInt()))
            .toString(),
        "Cielo");
    EXPECT_EQ(RetornaIdAdministradora("Cielo", "01.027.058/0001-91"), cielo);

    // A CNPJ a customer already has: linked to it, no new customer.
    const int clientes = contagem("TB_CLIENTE");
    // A second administrator with the same CNPJ shares the customer. The count was taken after the
    // first call, so any extra customer would show.
    const int rede = RetornaIdAdministradora("Rede", "01.027.058/0001-91");
    EXPECT_EQ(valor(QString("select ID_CLIENTE from TB_CARTAO_ADMINISTRADORA where ID_ADMINISTRADORA = %1")
                        .arg(rede)),
              idCliente);
    EXPECT_EQ(contagem("TB_CLIENTE"), clientes);

    // Without CNPJ, no customer; a customer that cannot be created leaves the administrator without one.
    const int semCnpj = RetornaIdAdministradora("Getnet", "");
    EXPECT_TRUE(valor(QString("select ID_CLIENTE from TB_CARTAO_ADMINISTRADORA where ID_ADMINISTRADORA = %1")
                          .arg(semCnpj))
                    .isNull());
    // Thirty digits cannot be stored as a CNPJ. The administrator is still created and its id
    // returned; only the customer link stays null.
    const int falhou = RetornaIdAdministradora("Bin", QString(30, '1'));
    EXPECT_TRUE(valor(QString("select ID_CLIENTE from TB_CARTAO_ADMINISTRADORA where ID_ADMINISTRADORA = %1")
                          .arg(falhou))
                    .isNull());
    EXPECT_EQ(contagem("TB_CLIENTE"), clientes);

    // With name and CNPJ both empty, the second call must find the row of the first and not add
    // another.
    const int nula = RetornaIdAdministradora("", "");
    EXPECT_EQ(RetornaIdAdministradora("", ""), nula);
}

TEST_F(Cards, PaymentFormDescription)
{
    exec("insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('4', 'Cartão')");
    // The result comes back through the second argument. Presetting it to "antes" shows whether
    // the function wrote to it: a code that is not found leaves the caller's text as it was.
    QString descricao = "antes";
    DescricaoFormaPagamento("4", descricao);
    EXPECT_EQ(descricao, "Cartão");
    descricao = "antes";
    DescricaoFormaPagamento("4' or '1'='1", descricao);
    EXPECT_EQ(descricao, "antes");
}

} // namespace

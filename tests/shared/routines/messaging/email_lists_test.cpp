/*
 * Checks how recipient lists are gathered from customer, supplier and other-contact rows, and how
 * such a list becomes a mailto link. The list builders append to a string passed by reference, so
 * the cases compare the whole string: semicolons and empty entries are part of the expected
 * result. The database cases share one connection and a few rows reloaded before each test. The
 * browse case adds an in-memory dataset whose customer ids are looked up against those rows.
 */
#include "shared/routines/messaging/email_broadcast.h"
#include "shared/routines/messaging/email_lists.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::platform::dataset::ClientDataSet;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

namespace {

class EmailLists : public ::testing::Test
{
protected:
    Connection &conexao = tavil::test::TestDatabase::instance().connection();

    // Customer 1 has two own addresses and no other contacts; customer 2 has one own address, one
    // active contact and one inactive; supplier 5 repeats one address in both columns. The
    // expected strings in the tests depend on exactly these rows.
    void SetUp() override
    {
        tavil::test::TestDatabase::instance().emptyTables(
            {"TB_OUTROS_CONTATOS", "TB_CLIENTE", "TB_FORNECEDOR"});
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, EMAIL_CONT, EMAIL_ADIC) values (1, 'Ana', "
             "'ana@x.com', "
             "'ana2@x.com')");
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, EMAIL_CONT) values (2, 'Bia', 'bia@x.com')");
        exec("insert into TB_FORNECEDOR (ID_FORNEC, NOME, EMAIL_NFE, EMAIL_CONT) values (5, 'Sul', "
             "'nfe@sul.com', "
             "'nfe@sul.com')");
        exec("insert into TB_OUTROS_CONTATOS (ID_CLIENTE, EMAIL, ATIVO) values (2, 'outro@x.com', 1)");
        exec("insert into TB_OUTROS_CONTATOS (ID_CLIENTE, EMAIL, ATIVO) values (2, 'inativo@x.com', 0)");
        exec("insert into TB_OUTROS_CONTATOS (ID_FORNECEDOR, EMAIL, ATIVO) values (5, 'vendas@sul.com', 1)");
    }

    void exec(const QString &sql)
    {
        Query q(conexao, sql);
        q.execute();
    }
};

TEST_F(EmailLists, OwnAddressesAndOtherContacts)
{
    struct Caso
    {
        const char *nome;
        QString inicial;
        std::function<void(QString &)> chama;
        QString esperado;
    } casos[] = {
        {"own addresses off", "", [&](QString &l) { EmailsCliente(l, conexao, false, 1); }, ";"},
        {"contacts after a list without ';'", "a@b", [&](QString &l) { EmailsCliente(l, conexao, true, 2); },
         "a@bbia@x.com;outro@x.com;"},
        {"supplier: one address in both columns", "",
         [&](QString &l) { EmailsFornecedor(l, conexao, true, 5); }, "nfe@sul.com;vendas@sul.com;"},
        {"supplier contacts only", "x@y;", [&](QString &l) { EmailsContatosFornecedor(l, conexao, 5); },
         "x@y;vendas@sul.com;"},
        {"lower-case key", "", [&](QString &l) { EmailsOutrosContatos(l, conexao, 5, "id_fornecedor"); },
         "vendas@sul.com;"},
    };
    for (Caso &c : casos) {
        QString lista = c.inicial;
        c.chama(lista);
        EXPECT_EQ(lista, c.esperado) << c.nome;
    }
}

// Customer 1 has no other contacts, yet that step still adds its closing ";", hence the double one
// at the end. The two own addresses are accepted in either order.
TEST_F(EmailLists, OwnAddressesWithoutContactsEndInAnEmptyEntry)
{
    QString lista;
    EmailsCliente(lista, conexao, true, 1);
    EXPECT_TRUE(lista == "ana@x.com;ana2@x.com;;" || lista == "ana2@x.com;ana@x.com;;")
        << lista.toStdString();
}

// The key names the column to filter by, so a near miss such as ID_FORNEC or a key with SQL after
// it must throw. The list has to come out as it went in.
TEST_F(EmailLists, AnotherKeyIsRefused)
{
    for (const char *chave : {"ID_FORNEC", "ID_CLIENTE = 1 or 1=1 --", ""}) {
        QString lista = "a@b;";
        try {
            EmailsOutrosContatos(lista, conexao, 1, chave);
            // Reached only when the call did not throw.
            ADD_FAILURE() << chave;
        } catch (const std::invalid_argument &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      "Parâmetro Tabela inválido. Esperado ID_CLIENTE ou ID_FORNECEDOR.");
        }
        EXPECT_EQ(lista, "a@b;");
    }
}

// Fills the caller's dataset and returns that same object. Values are placed by position, so each
// row must follow the order in which the fields are added. The cursor is left on the first record,
// which the browse test checks again at its end.
ClientDataSet &lista(ClientDataSet &dados, const QList<QVariantList> &linhas)
{
    dados.addField("ID_CLIENTE", tavil::platform::ftInteger);
    dados.addField("EMAIL_CONT", tavil::platform::ftString, 100);
    dados.addField("EMAIL_ADIC", tavil::platform::ftString, 100);
    dados.createDataSet();
    for (const QVariantList &linha : linhas) {
        dados.append();
        for (int i = 0; i < linha.size(); ++i)
            dados.field(i).setValue(linha[i]);
        dados.post();
    }
    dados.first();
    return dados;
}

TEST_F(EmailLists, BrowseListCountsDistinctAddresses)
{
    ClientDataSet dados;
    lista(dados, {{1, " dup@x.com ", QVariant()}, {2, "dup@x.com", "bia2@x.com"}, {3, "  ", ""}});

    const EmailsDaLista fora = ColetaEmailsDaLista(dados, conexao, "ESTOQUE");
    EXPECT_EQ(fora.quantidade, 2);
    EXPECT_EQ(fora.lista, "dup@x.com;dup@x.com;bia2@x.com;");
    EXPECT_FALSE(fora.interrompida);

    // In the customers module the active other contacts come along, uncounted.
    const EmailsDaLista clientes = ColetaEmailsDaLista(dados, conexao, "CLIENTES");
    EXPECT_EQ(clientes.quantidade, 2);
    EXPECT_EQ(clientes.lista, "dup@x.com;;dup@x.com;bia2@x.com;outro@x.com;;");

    int perguntas = 0;
    // The callback answers whether to go on. The first call compares 1 < 2 and continues, the
    // second 2 < 2 and stops, so exactly two questions are asked.
    const EmailsDaLista parada =
        ColetaEmailsDaLista(dados, conexao, "CLIENTES", [&] { return ++perguntas < 2; });
    EXPECT_TRUE(parada.interrompida);
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(dados.recNo(), 1); // the cursor did not move
}

TEST(EmailLink, LongListsGetThePasteHint)
{
    EXPECT_EQ(LinkEmailDaLista("a@x.com;b@y.com;"), "mailto:a@x.com;b@y.com;");
    // "?", "=" and "&" are percent-encoded, so text in the list cannot open a cc or body field of
    // the link; "@" and ";" stay as they are.
    EXPECT_EQ(LinkEmailDaLista("a@x.com?cc=c@z.com&body=oi"), "mailto:a@x.com%3Fcc%3Dc@z.com%26body%3Doi");
    // 1020 letters and the four characters of "@x.c" make 1024, the longest list that still goes
    // into the link. One more ";" makes 1025 and gives the paste hint instead.
    const QString limite = QString(1020, 'a') + "@x.c";
    EXPECT_EQ(LinkEmailDaLista(limite), "mailto:" + limite);
    EXPECT_EQ(LinkEmailDaLista(limite + ";"),
              "mailto:< Selecione este campo e tecle Ctrl+V > ?cc= &subject=&body=");
}

} // namespace

/*
 * Runs the intermediary rules (the customer search, the list of registered intermediaries and the
 * checks on a record) against the test database. The customers come from PreparaLoja, so the ids,
 * names and documents expected here must stay in step with that function. The search and the list
 * fill a dataset that Ids() turns into a list of ids, while the record checks hand back a refusal
 * object whose parts are compared one by one.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/rules/intermediador.h"
#include "nfvenda_fixture.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale_form;
using namespace tavil::test::nfvenda;

namespace {

class CadastroIntermediador : public ::testing::Test
{
protected:
    // Runs before each test, so an intermediary saved by one test is gone when the next one
    // starts.
    void SetUp() override
    {
        PreparaLoja();
        hook = test::RecordingMessageHook::install();
    }
    platform::db::Connection &conexao() { return test::TestDatabase::instance().connection(); }
    // Records the messages shown; RecordChecks reads it to prove that validation only returns its
    // refusals.
    std::shared_ptr<test::RecordingMessageHook> hook;
};

TEST_F(CadastroIntermediador, CustomerSearch)
{
    struct Caso
    {
        const char *texto;
        QList<int> ids;
    };
    // The ids depend on the stored names: "COM" finds COMERCIO (2) but not CONSUMIDOR (6), and
    // "maria" leaves out SILVA E MARIA ME (4), where the word is not at the start.
    const Caso casos[] = {
        {"2", {2}},              // fewer than 6 digits: the id
        {"5", {}},               // an inactive customer is not offered
        {"45997418000153", {2}}, // a CNPJ, formatted as stored
        {"11144477735", {1}},    // a CPF, formatted as stored
        {"123456", {}},          // 6 digits that are no document, nor a name
        {"maria", {1}},          // the name's start, any case; the inactive one left out
        {"COM", {2}},
        {"da silva", {}},  // not the start of the name
        {"JOÃO D'Á", {3}}, // a quote is only text
        {"' or 1=1 --", {}},
    };
    platform::dataset::ClientDataSet lista;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        BuscaClienteIntermediador(conexao(), lista, QString::fromUtf8(c.texto));
        EXPECT_EQ(Ids(lista), c.ids);
    }
    // The last search left the list empty, so the row found here can only come from this load by
    // id.
    CarregaClienteIntermediador(conexao(), lista, 2);
    ASSERT_EQ(Ids(lista), QList<int>{2});
    EXPECT_EQ(lista.fieldByName(QStringLiteral("CPF_CNPJ")).asString(), QStringLiteral("45.997.418/0001-53"));
    // An inactive customer is refused by id as well, and the row of customer 2 must not linger in
    // the reused dataset.
    CarregaClienteIntermediador(conexao(), lista, 5);
    EXPECT_TRUE(lista.isEmpty());
}

TEST_F(CadastroIntermediador, ListOfActiveCustomersByName)
{
    // Code 0 saves a new record. Saving does not look at the customer's status: 5 is inactive and
    // is stored all the same, which lets the list prove that it filters.
    Gravar_Intermediador(conexao(), 0, 2, QStringLiteral("loja-mineira"));
    Gravar_Intermediador(conexao(), 0, 5, QStringLiteral("perfil-inativo"));
    Gravar_Intermediador(conexao(), 0, 4, QStringLiteral("perfil-me"));
    platform::dataset::ClientDataSet lista;
    shared::CarregaDataSet(conexao(), lista, SqlCadastroIntermediadores(), {});
    EXPECT_EQ(Ids(lista), (QList<int>{2, 4}));
    // Ids() reads by row index, so the fields below are still those of the first row, customer 2.
    // DESCRICAO carries the customer's id as text.
    EXPECT_EQ(lista.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("2"));
    EXPECT_EQ(lista.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("COMERCIO MINEIRO LTDA"));
    EXPECT_EQ(lista.fieldByName(QStringLiteral("IDENT_USUARIO")).asString(), QStringLiteral("loja-mineira"));
    EXPECT_GT(lista.fieldByName(QStringLiteral("CODIGO")).asInteger(), 0);
    // the grid titles come from the record's labels
    EXPECT_EQ(RotuloAte(kRotuloClienteIntermediador, QStringLiteral("(")),
              QStringLiteral("Cliente Intermediador da Transação"));
    // The label is cut before the marker, and no space is left at the end.
    EXPECT_EQ(RotuloAte(kRotuloUsuarioIntermediador, QStringLiteral("do vendedor")),
              QStringLiteral("Nome do usuário ou identificação do perfil"));
}

TEST_F(CadastroIntermediador, RecordChecks)
{
    // The code returned here serves the last-but-two case below, where a record keeps its own
    // customer; the duplicate case uses the same customer with code 0.
    const int existente = Gravar_Intermediador(conexao(), 0, 2, QStringLiteral("loja-mineira"));
    const QString cnpj = QStringLiteral("45.997.418/0001-53");
    const QString cpf = QStringLiteral("111.444.777-35");
    struct Caso
    {
        const char *descricao;
        TRegistroIntermediador registro;
        // Empty when the record is accepted.
        QString mensagem;
        bool aviso;
        // The edit to return to; empty when accepted, and also for the duplicate and CPF refusals,
        // which name no edit.
        QString controle;
    };
    const QString recusaCpf = QStringLiteral(
        "Para vincular um cliente a um Intermediador/Marketplace é necessário que o cliente possua CNPJ "
        "cadastrado. \r\rSelecione um cliente com CNPJ cadastrado ou ajuste o cadastro deste cliente.");
    // A record holds its code, the customer's id, the text typed, the document and the seller's
    // profile. The id decides whether a customer was chosen, so "MARIA" with id 0 is refused like
    // blanks. The profile is measured without outer spaces: " a " counts as 1 and fails, while
    // "ok" and "me" pass at the minimum of 2. Customer 4 has no document in the store, so its
    // acceptance rests on the CNPJ carried in the record.
    const Caso casos[] = {
        {"no customer",
         {0, 0, QStringLiteral("   "), QString(), QStringLiteral("perfil")},
         QStringLiteral("Informe o Cliente Intermediador da Transação."),
         false,
         QStringLiteral("edtCliente")},
        {"typed but not chosen",
         {0, 0, QStringLiteral("MARIA"), QString(), QStringLiteral("perfil")},
         QStringLiteral("Informe o Cliente Intermediador da Transação."),
         false,
         QStringLiteral("edtCliente")},
        {"short seller",
         {0, 4, QStringLiteral("SILVA E MARIA ME"), cnpj, QStringLiteral(" a ")},
         QStringLiteral("Informe o nome do usuário ou identificação do perfil do vendedor no site do "
                        "intermediador entre 2 e 60 caracteres."),
         false,
         QStringLiteral("edtUsuario")},
        {"customer already registered",
         {0, 2, QStringLiteral("COMERCIO MINEIRO LTDA"), cnpj, QStringLiteral("outra-loja")},
         QStringLiteral("Intermediador/Marketplace já cadastrado."),
         false,
         QString()},
        {"its own customer",
         {existente, 2, QStringLiteral("COMERCIO MINEIRO LTDA"), cnpj, QStringLiteral("ok")},
         QString(),
         false,
         QString()},
        {"a CPF",
         {0, 1, QStringLiteral("MARIA DA SILVA"), cpf, QStringLiteral("perfil-maria")},
         recusaCpf,
         true,
         QString()},
        {"a company",
         {0, 4, QStringLiteral("SILVA E MARIA ME"), cnpj, QStringLiteral("me")},
         QString(),
         false,
         QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        const TRecusaIntermediador r = ValidaRegistroIntermediador(conexao(), c.registro);
        EXPECT_EQ(r.mensagem, c.mensagem);
        // The refusal converts to true exactly when it has a message, so callers can test it
        // directly.
        EXPECT_EQ(bool(r), !c.mensagem.isEmpty());
        EXPECT_EQ(r.aviso, c.aviso);
        EXPECT_EQ(r.controle, c.controle);
    }
    EXPECT_TRUE(hook->texts().isEmpty());
}

} // namespace

/*
 * Exercises the routines around the customer form: choosing a delivery address, other contacts,
 * address lookup by postal code, address checks, the map address and the WhatsApp number. Tests
 * that need rows use CustomerSideTest, whose helper saves a customer with the given addresses and
 * returns its key. Tests of pure text functions are plain TEST cases and need no database.
 * Messages shown to the user are read from the recording hook of the base fixture.
 */
#include "backoffice/registrations/customers/additional_address.h"
#include "backoffice/registrations/customers/customer_actions.h"
#include "backoffice/registrations/customers/customer_writer.h"
#include "backoffice/registrations/customers/delivery_addresses.h"
#include "backoffice/registrations/customers/other_contacts.h"
#include "customers_fixture.h"
#include "shared/routines/messaging/email_lists.h"
#include "shared/routines/messaging/whatsapp_link.h"
#include "shared/routines/registrations/address_by_postal_code.h"

namespace tavil::test {
namespace {

using backoffice::TEnderecoCliente;
using backoffice::TSelecaoEnderecoEntrega;

class CustomerSideTest : public CustomersTest
{
protected:
    // Saves directly, without the checks, so a customer with no document is enough. The default
    // billing address has only its type, 1, and no other data.
    int cliente(std::vector<TEnderecoCliente> entregas, TEnderecoCliente cobranca = {0, 1})
    {
        backoffice::TCadastroCliente c = backoffice::NovoCliente(conexao(), QDate::currentDate());
        c.define("NOME", "CLIENTE");
        c.define("END_CEP", "01310-100");
        c.define("END_TIPO", "Avenida");
        c.define("END_LOGRAD", "Paulista");
        c.define("END_BAIRRO", "Bela Vista");
        c.entregas = std::move(entregas);
        c.cobranca = cobranca;
        const auto r = backoffice::GravaCliente(c, {&conexao(), 2, "b", {}, {}});
        EXPECT_TRUE(r.gravou);
        return r.id;
    }
};

// With exactly one delivery address, the constructor already settles the choice: the result is
// mrOk and the address can be read at once, with no message.
TEST_F(CustomerSideTest, UmEnderecoDeEntregaVoltaSemJanela)
{
    const int id = cliente({{0, 2, "20040-002", "Rua", "da Assembleia", "50", "Centro", "sala 2", 3304557}});
    TSelecaoEnderecoEntrega selecao(conexao(), false, id);
    EXPECT_EQ(selecao.modalResult(), TSelecaoEnderecoEntrega::mrOk);
    EXPECT_NE(selecao.Id_Endereco(), 0);
    const auto e = selecao.EnderecoEntrega();
    EXPECT_EQ(e.Logradouro, "da Assembleia");
    // The city and state come from municipality 3304557, as the saved address carries only the
    // key.
    EXPECT_EQ(e.Cidade, "Rio de Janeiro");
    EXPECT_EQ(e.UF, "RJ");
    EXPECT_EQ(e.ID_Cidade, 3304557);
    EXPECT_EQ(e.Complemento, "sala 2");
    EXPECT_TRUE(hook->texts().isEmpty());
}

// With several addresses the choice stays open, shown by mrNenhum, until the caller picks one. The
// index starts at zero, so 1 selects "B".
TEST_F(CustomerSideTest, TresEnderecosDeixamEscolherOSegundo)
{
    const int id = cliente({{0, 2, "01001-000", "Praça", "A", "1", "", "", 3550308},
                            {0, 2, "01001-000", "Praça", "B", "2", "", "", 3550308},
                            {0, 2, "01001-000", "Praça", "C", "3", "", "", 1234}});
    TSelecaoEnderecoEntrega selecao(conexao(), false, id);
    EXPECT_EQ(selecao.modalResult(), TSelecaoEnderecoEntrega::mrNenhum);
    ASSERT_EQ(selecao.enderecos().size(), 3u);
    selecao.setAtual(1);
    EXPECT_EQ(selecao.EnderecoEntrega().Logradouro, "B");
    // A municipality missing from the table leaves city and state empty, keeping the key.
    EXPECT_EQ(selecao.enderecos()[2].Cidade, "");
    EXPECT_EQ(selecao.enderecos()[2].ID_Cidade, 1234);
}

// The customer does have a billing address, but type 1 doesn't count as a delivery address, so the
// selection is cancelled. The second constructor argument only decides whether the user is told.
TEST_F(CustomerSideTest, SemEnderecoDeEntregaAvisaSalvoEmSilencio)
{
    const int id = cliente({}, {0, 1, "13015-100", "Rua", "X", "1", "", "", 3509502});
    // The silent case runs first because the hook accumulates texts; after the other one the list
    // would no longer be empty.
    TSelecaoEnderecoEntrega silencioso(conexao(), true, id);
    EXPECT_EQ(silencioso.modalResult(), TSelecaoEnderecoEntrega::mrCancel);
    EXPECT_TRUE(hook->texts().isEmpty());
    TSelecaoEnderecoEntrega comAviso(conexao(), false, id);
    EXPECT_EQ(comAviso.modalResult(), TSelecaoEnderecoEntrega::mrCancel);
    EXPECT_EQ(comAviso.Id_Endereco(), 0);
    EXPECT_EQ(hook->texts(), QStringList{"Não há endereço de entrega para este cliente."});
}

// A contact needs a name plus a phone or an e-mail, and an e-mail that is given must be well
// formed. A phone of one blank counts as missing. Two @ signs or a final dot make the e-mail
// invalid.
TEST_F(CustomerSideTest, ChecagensDeOutrosContatos)
{
    using backoffice::FalhaOutroContato;
    using backoffice::ValidaOutroContato;
    EXPECT_FALSE(ValidaOutroContato("PEDRO", "", "pedro@loja.com.br"));
    EXPECT_FALSE(ValidaOutroContato("PEDRO", "11 9999-0000", ""));
    EXPECT_EQ(ValidaOutroContato("", "1", ""), (FalhaOutroContato{"Campo nome é obrigatório.", "edtNome"}));
    // A missing phone or e-mail is also reported on the name field, edtNome.
    EXPECT_EQ(ValidaOutroContato("PEDRO", " ", ""),
              (FalhaOutroContato{"Informe o número de telefone ou o e-mail", "edtNome"}));
    EXPECT_EQ(ValidaOutroContato("PEDRO", "", "pe@dro@loja.com"),
              (FalhaOutroContato{"E-mail inválido.", "edtEmail"}));
    EXPECT_EQ(ValidaOutroContato("PEDRO", "", "pedro@loja.com."),
              (FalhaOutroContato{"E-mail inválido.", "edtEmail"}));
}

// The constructor takes a customer key and a supplier key, one of them zero. Both lists use the
// same number here on purpose: a query that ignored which kind of key it was given would mix PEDRO
// and PAULO.
TEST_F(CustomerSideTest, OutrosContatosDoClienteNaoMisturamFornecedor)
{
    const int id = cliente({});
    // With both keys zero the list would have no owner, so construction is refused.
    EXPECT_THROW(backoffice::TOutrosContatos(conexao(), 0, 0), std::invalid_argument);
    backoffice::TOutrosContatos doCliente(conexao(), id, 0);
    backoffice::TOutrosContatos doFornecedor(conexao(), 0, id);
    EXPECT_EQ(doCliente.titulo(), "Outros contatos do Cliente");
    EXPECT_EQ(doFornecedor.titulo(), "Outros contatos do Fornecedor");
    const int pedro = doCliente.grava({0, "PEDRO", "", "pedro@loja.com.br"});
    doFornecedor.grava({0, "PAULO", "11 3333-4444", ""});
    ASSERT_EQ(doCliente.lista().size(), 1u);
    EXPECT_EQ(doCliente.lista()[0], (backoffice::TOutroContato{pedro, "PEDRO", "", "pedro@loja.com.br"}));
    EXPECT_EQ(doFornecedor.lista()[0].nome, "PAULO");
    // The active e-mails join the customer's recipients.
    QString emails;
    shared::EmailsOutrosContatos(emails, conexao(), id, "ID_CLIENTE");
    EXPECT_TRUE(emails.contains("pedro@loja.com.br")) << emails.toStdString();

    // Shared registrations keep the row inactive; otherwise it is deleted.
    exec("update or insert into TB_MULTI_CONFIG (CNPJ, UTILIZA_MULTI_EMPRESA) values (1, 1) matching (CNPJ)");
    doCliente.exclui(pedro);
    // The inactive row leaves the list although it is still in the table, as the next query shows.
    EXPECT_TRUE(doCliente.lista().empty());
    EXPECT_EQ(
        le(QStringLiteral("select ATIVO from TB_OUTROS_CONTATOS where ID_OUTROS_CONTATOS = %1").arg(pedro)),
        "0");
    exec("update TB_MULTI_CONFIG set UTILIZA_MULTI_EMPRESA = 0");
    // With the shared setting at 0, the same call removes the row itself, so the count is 0.
    const int outro = doCliente.grava({0, "RITA", "1", ""});
    doCliente.exclui(outro);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_OUTROS_CONTATOS where ID_OUTROS_CONTATOS = %1")
                        .arg(outro)),
              0);
    // A key of the supplier's list is not removed through the customer's.
    doCliente.exclui(doFornecedor.lista()[0].id);
    EXPECT_EQ(doFornecedor.lista().size(), 1u);
    // SetUp doesn't empty TB_MULTI_CONFIG, so the row added above has to be removed here or it
    // would reach later tests.
    exec("delete from TB_MULTI_CONFIG");
}

// The lookup learns addresses from customers already registered, then fills only what the caller
// left blank, except for the municipality.
TEST_F(CustomerSideTest, EnderecoPeloCepCompletaOQueEstaEmBranco)
{
    // Only the saved row matters, not its key: it is what makes 01310-100 known, with Avenida,
    // Paulista, Bela Vista and 3550308.
    cliente({});
    shared::TEnderecoPeloCEP vazio;
    EXPECT_TRUE(shared::CompletaEnderecoPeloCEP("01310-100", vazio));
    EXPECT_EQ(vazio.tipo, "Avenida");
    EXPECT_EQ(vazio.logradouro, "Paulista");
    EXPECT_EQ(vazio.bairro, "Bela Vista");
    EXPECT_EQ(vazio.idCidade, "3550308");

    // Type and street were typed and stay; the blank district is filled, and municipality 3509502
    // is replaced by 3550308.
    shared::TEnderecoPeloCEP digitado{"Rua", "Augusta", "", "3509502"};
    EXPECT_TRUE(shared::CompletaEnderecoPeloCEP("01310-100", digitado));
    EXPECT_EQ(digitado.logradouro, "Augusta");
    EXPECT_EQ(digitado.tipo, "Rua");
    EXPECT_EQ(digitado.bairro, "Bela Vista");
    EXPECT_EQ(digitado.idCidade, "3550308"); // the municipality always follows the CEP

    // A CEP not in the history falls back on its city's generic code: only the municipality.
    exec("update TB_CLIENTE set END_CEP = '01310-000'");
    // 01310-555 is in no customer, so 01310-000 answers for it and the street stays empty.
    shared::TEnderecoPeloCEP generico;
    EXPECT_TRUE(shared::CompletaEnderecoPeloCEP("01310-555", generico));
    EXPECT_EQ(generico.logradouro, "");
    EXPECT_EQ(generico.idCidade, "3550308");
    shared::TEnderecoPeloCEP nada;
    // The generic code asked for directly finds nothing, although a customer now has it. An empty
    // CEP and one with no match fail too, and the same variable goes through all three calls to
    // show that a failure leaves it blank.
    EXPECT_FALSE(shared::CompletaEnderecoPeloCEP("01310-000", nada));
    EXPECT_FALSE(shared::CompletaEnderecoPeloCEP("", nada));
    EXPECT_FALSE(shared::CompletaEnderecoPeloCEP("69900-100", nada));
    EXPECT_EQ(nada.idCidade, "");
}

// Digits fill the nines of the mask from the left, and the hyphen appears only once a digit
// follows it: "013101" gives "01310-1", but "01310" stays as it is. Text that already has the
// hyphen doesn't get a second one.
TEST(AdditionalAddress, MascaraDoCep)
{
    using backoffice::FormataComMascara;
    EXPECT_EQ(FormataComMascara("01310100", "99999-999"), "01310-100");
    EXPECT_EQ(FormataComMascara("013101", "99999-999"), "01310-1");
    EXPECT_EQ(FormataComMascara("01310", "99999-999"), "01310");
    EXPECT_EQ(FormataComMascara("01310-100", "99999-999"), "01310-100");
    EXPECT_EQ(backoffice::TiposLogradouro().size(), 47);
    EXPECT_EQ(backoffice::SiglasUF().size(), 28);
}

TEST(AdditionalAddress, ChecagensDoOk)
{
    using backoffice::FalhaEnderecoComplementar;
    using backoffice::ValidaEnderecoComplementar;
    // An edit mask left unfilled still returns its blanks and hyphen, so this text must count as a
    // missing CEP and not as an invalid one.
    EXPECT_EQ(ValidaEnderecoComplementar("     -   ", "Rua", "X"),
              (FalhaEnderecoComplementar{"Favor informe um CEP.", "edCEP", true}));
    EXPECT_EQ(ValidaEnderecoComplementar("01310-100", " ", "X"),
              (FalhaEnderecoComplementar{"Favor informe um logradouro.", "edLogr", true}));
    // The last flag is false for this malformed value, while the three missing values in this test
    // set it to true.
    EXPECT_EQ(ValidaEnderecoComplementar("1234", "Rua", "X"),
              (FalhaEnderecoComplementar{"CEP inválido.", "edCEP", false}));
    EXPECT_EQ(ValidaEnderecoComplementar("01310-100", "Rua", ""),
              (FalhaEnderecoComplementar{"Favor informe um município", "cbMun", true}));
    EXPECT_FALSE(ValidaEnderecoComplementar("01310-100", "Rua", "São Paulo"));
    // A CEP of São Paulo with the state RJ warns, and OK is still accepted.
    EXPECT_EQ(backoffice::AvisoEstadoDoCep("01310-100", "RJ"),
              "Estado errado para o CEP do endereço principal: 01310-100.");
    // An empty text means that there is nothing to warn about.
    EXPECT_EQ(backoffice::AvisoEstadoDoCep("01310-100", "SP"), "");
}

// The fixture inserts São Paulo before Campinas, so a list in insertion order would fail.
TEST_F(CustomerSideTest, MunicipiosDaUfEmOrdemDeNome)
{
    const auto sp = backoffice::MunicipiosDaUF(conexao(), "SP");
    ASSERT_EQ(sp.size(), 2u);
    EXPECT_EQ(sp[0].second, "Campinas");
    EXPECT_EQ(sp[1].second, "São Paulo");
    // The fixture has no municipality in MG, and that gives an empty list, not an error.
    EXPECT_TRUE(backoffice::MunicipiosDaUF(conexao(), "MG").empty());
}

} // namespace
} // namespace tavil::test

namespace tavil::test {
namespace {

// Street type, street, number and city are joined with their accents removed, the state follows
// after a hyphen, and the text is percent-encoded: blanks become %20 and commas %2C. The extra
// parameters are added at the end unchanged.
TEST(CustomerActions, MapaSemAcentosComNumeroEUf)
{
    const QString url = backoffice::EnderecoMapaCliente("https://mapas.exemplo", "&z=16", "Avenida",
                                                        "São João", "1000", "Ribeirão Preto", "SP");
    EXPECT_EQ(url, "https://mapas.exemplo/maps?f=q&source=s_q&hl=pt-BR&geocode=&q="
                   "Avenida%20Sao%20Joao%2C%201000%2C%20Ribeirao%20Preto-SP&z=16");
}

// The form hands the area code followed by the number to the WhatsApp routine.
TEST(CustomerActions, WhatsAppSoComTelefoneCompleto)
{
    // Punctuation is dropped and 55 goes in front: "49" plus "99999-8888" gives 5549999998888.
    // Without the area code only eight digits remain, and the result is empty. A number with eight
    // digits after the area code is accepted as well.
    EXPECT_EQ(shared::NumeroWhatsApp(QStringLiteral("49") + "99999-8888"), "5549999998888");
    EXPECT_EQ(shared::NumeroWhatsApp(QString() + "9999-8888"), "");
    EXPECT_EQ(shared::NumeroWhatsApp(QStringLiteral("11") + "3333-4444"), "551133334444");
}

} // namespace
} // namespace tavil::test

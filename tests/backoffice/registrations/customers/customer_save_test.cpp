/*
 * Saves customers through the real writer on the test database, then checks the result with SQL or
 * by loading the record again. Most tests start from the record built by pessoaFisica and pass it
 * to grava, which runs the checks, writes and returns the key. To test a change, a test reloads
 * the saved record, edits it and saves it again, so the second save works on the same key. Tests
 * that expect a failure, or need their own save context, call GravaCliente directly.
 */
#include "backoffice/registrations/customers/customer_writer.h"
#include "customers_fixture.h"

namespace tavil::test {
namespace {

using backoffice::CarregaCliente;
using backoffice::EstadoLinhaCliente;
using backoffice::GravaCliente;
using backoffice::NovoCliente;
using backoffice::TCadastroCliente;
using backoffice::TContextoGravacaoCliente;
using backoffice::TEnderecoCliente;
using backoffice::ValidaCadastroCliente;

class CustomerSaveTest : public CustomersTest
{
protected:
    // Builds a new individual with one billing address, two delivery addresses and two references,
    // one of them blank. A complete save therefore leaves three rows in TB_CLI_END_CMPL and one in
    // TB_CLI_REFERENCIA, numbers the tests below rely on.
    TCadastroCliente pessoaFisica()
    {
        TCadastroCliente c = NovoCliente(conexao(), contexto().dataServidor);
        c.define("NOME", "MARIA DA SILVA");
        c.documento = kCpf;
        c.define("END_CEP", "01310-100");
        c.define("END_LOGRAD", "Paulista");
        c.define("END_TIPO", "Avenida");
        c.define("END_NUMERO", "1000");
        c.define("END_BAIRRO", "Bela Vista");
        c.define("NOME_MAE", "JOANA");
        c.define("NUM_DEPEN", 2);
        // The second value is the address type stored in ID_TIPOEND: 1 for billing, 2 for
        // delivery. The last one is the municipality key; city and state names are left out here
        // and filled in when the record is loaded.
        c.cobranca =
            TEnderecoCliente{0, 1, "13015-100", "Rua", "Barão de Jaguara", "10", "Centro", "", 3509502};
        c.estadoCobranca = EstadoLinhaCliente::Inserida;
        c.entregas.push_back({0, 2, "01001-000", "Praça", "da Sé", "1", "Sé", "", 3550308});
        c.entregas.push_back({0, 2, "20040-002", "Rua", "da Assembleia", "50", "Centro", "sala 2", 3304557});
        c.referencias.push_back({"JOSÉ", "11", "99999-0000"});
        c.referencias.push_back({"", "", ""}); // shown but never written
        return c;
    }

    // Checks and saves as OK does; the key used.
    int grava(TCadastroCliente &c)
    {
        const auto ctx = contexto();
        const auto falha = ValidaCadastroCliente(c, ctx);
        EXPECT_FALSE(falha) << (falha ? falha->mensagem.toStdString() : std::string());
        // Returns 0 without writing when a check fails. The helper returns a value, so it can't
        // use the ASSERT macros, which need a void function; callers that depend on the key test
        // it themselves.
        if (falha)
            return 0;
        // The 2 is the employee making the save, and it ends up in the audit rows.
        const auto r = GravaCliente(c, TContextoGravacaoCliente{&conexao(), 2, "2024.1", {}, {}});
        EXPECT_TRUE(r.gravou) << r.mensagens.join(" | ").toStdString();
        return r.id;
    }
};

TEST_F(CustomerSaveTest, PessoaFisicaComCobrancaEDuasEntregasVoltaIgual)
{
    TCadastroCliente c = pessoaFisica();
    const int id = grava(c);
    ASSERT_GT(id, 0);

    EXPECT_EQ(le(QStringLiteral("select CPF from TB_CLI_PF where ID_CLIENTE = %1").arg(id)),
              "529.982.247-25");
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CLI_PJ where ID_CLIENTE = %1").arg(id)), 0);
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_CLI_END_CMPL where ID_CLIENTE = %1 and ID_TIPOEND = 1")
                  .arg(id)),
        1);
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_CLI_END_CMPL where ID_CLIENTE = %1 and ID_TIPOEND = 2")
                  .arg(id)),
        2);
    // Two references went in, but the one with all fields blank is skipped, so one row remains.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CLI_REFERENCIA where ID_CLIENTE = %1").arg(id)),
              1);
    // The customer is stamped with the CNPJ of the store row that the fixture puts in TB_EMITENTE.
    EXPECT_EQ(le(QStringLiteral("select EMPCADASTRO from TB_CLIENTE where ID_CLIENTE = %1").arg(id)),
              "99.888.777/0001-66");
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_CLIENTE where ID_CLIENTE = %1").arg(id)), "A");

    const auto lido = CarregaCliente(conexao(), id);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->documento, "529.982.247-25");
    // pessoaFisica sets neither city nor state for the main address; SP agrees with the store's
    // municipality, 3550308.
    EXPECT_EQ(lido->uf, "SP");
    EXPECT_EQ(lido->texto("NOME"), "MARIA DA SILVA");
    EXPECT_EQ(lido->texto("NOME_MAE"), "JOANA");
    EXPECT_EQ(lido->inteiro("NUM_DEPEN"), 2);
    EXPECT_EQ(lido->cobranca.logradouro, "Barão de Jaguara");
    // Only key 3509502 was given, so the name proves the lookup in TB_CIDADE_SIS.
    EXPECT_EQ(lido->cobranca.cidade, "Campinas");
    ASSERT_EQ(lido->entregas.size(), 2u);
    // The deliveries must come back in the order they were added, since they are compared by
    // position.
    EXPECT_EQ(lido->entregas[0].logradouro, "da Sé");
    EXPECT_EQ(lido->entregas[1].cidade, "Rio de Janeiro");
    EXPECT_EQ(lido->entregas[1].uf, "RJ");
    ASSERT_EQ(lido->referencias.size(), 1u);
    EXPECT_EQ(lido->referencias[0].referencia, "JOSÉ");
}

// Turns a saved individual into a company and checks that both individual tables lose their rows
// while TB_CLI_PJ gains one. The state registration decides IND_IE_DEST: "ISENTO" gives 2, a
// number gives 1 and an empty text gives 9.
TEST_F(CustomerSaveTest, PassarParaCnpjApagaPessoaFisicaEDerivaIndicador)
{
    const struct
    {
        const char *ie;
        const char *indicador;
    } casos[] = {{"ISENTO", "2"}, {"110.042.490.114", "1"}, {"", "9"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ie);
        // SetUp runs once per test, not per case, so customers pile up over the loop and each
        // query must filter by id. From the second case on, kCnpj already belongs to an earlier
        // customer, and the checks must still let the save through.
        TCadastroCliente c = pessoaFisica();
        const int id = grava(c);
        TCadastroCliente alterado = *CarregaCliente(conexao(), id);
        alterado.documento = kCnpj;
        alterado.define("INSC_ESTAD", caso.ie);
        alterado.define("NOME_FANTA", "MARIA ME");
        grava(alterado);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CLI_PF where ID_CLIENTE = %1").arg(id)), 0);
        EXPECT_EQ(
            conta(QStringLiteral("select count(*) from TB_CLI_PF_ADICIONAIS where ID_CLIENTE = %1").arg(id)),
            0);
        EXPECT_EQ(le(QStringLiteral("select IND_IE_DEST from TB_CLI_PJ where ID_CLIENTE = %1").arg(id)),
                  caso.indicador);
        EXPECT_EQ(le(QStringLiteral("select CNPJ from TB_CLI_PJ where ID_CLIENTE = %1").arg(id)), kCnpj);
    }
}

TEST_F(CustomerSaveTest, VoltarDeCnpjParaCpfApagaPessoaJuridica)
{
    TCadastroCliente c = pessoaFisica();
    c.documento = kCnpj;
    const int id = grava(c);
    // Confirms that the company row existed; without this, the count of 0 after the change would
    // prove nothing.
    ASSERT_EQ(conta(QStringLiteral("select count(*) from TB_CLI_PJ where ID_CLIENTE = %1").arg(id)), 1);
    TCadastroCliente alterado = *CarregaCliente(conexao(), id);
    alterado.documento = kCpf;
    grava(alterado);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CLI_PJ where ID_CLIENTE = %1").arg(id)), 0);
    EXPECT_EQ(le(QStringLiteral("select CPF from TB_CLI_PF where ID_CLIENTE = %1").arg(id)), kCpf);
}

// A customer from abroad has no document, yet still needs a row in one of the two person tables.
// Clearing the CPF and moving to state EX must remove the individual row and create a company row
// with an empty CNPJ.
TEST_F(CustomerSaveTest, EstrangeiroSemDocumentoFicaEmPessoaJuridicaComCnpjVazio)
{
    TCadastroCliente c = pessoaFisica();
    const int idBrasileiro = grava(c);
    TCadastroCliente estrangeiro = *CarregaCliente(conexao(), idBrasileiro);
    estrangeiro.documento.clear();
    estrangeiro.uf = "EX";
    // 9999999 is the "Exterior" municipality that the fixture inserts with state EX.
    estrangeiro.define("ID_CIDADE", 9999999);
    estrangeiro.define("ID_PAIS", 639);
    estrangeiro.define("END_CEP", QString());
    grava(estrangeiro);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CLI_PF where ID_CLIENTE = %1").arg(idBrasileiro)),
              0);
    // The coalesce tells null from empty: a null CNPJ would read "nulo" and a missing row
    // "<nenhum>", so the empty result proves that the row exists and holds an empty text.
    EXPECT_EQ(le(QStringLiteral("select coalesce(CNPJ, 'nulo') from TB_CLI_PJ where ID_CLIENTE = %1")
                     .arg(idBrasileiro)),
              "");
}

// A malformed e-mail is reported through informa, which the scripted interaction records in
// avisos, and is not returned as a failure; grava therefore goes on to write and returns a key.
TEST_F(CustomerSaveTest, EmailInvalidoAvisaEGravaAssimMesmo)
{
    TCadastroCliente c = pessoaFisica();
    c.define("EMAIL_NFE", "maria@@loja.com");
    const int id = grava(c);
    EXPECT_GT(id, 0);
    EXPECT_EQ(interacao.avisos, QStringList{"O e-mail \"maria@@loja.com\" é inválido. Campo: e-mail p/ NFe"});
}

// The save is all or nothing: an error in a secondary table must also undo the main row and the
// addresses.
TEST_F(CustomerSaveTest, FalhaNasReferenciasNaoDeixaNenhumaLinhaDoCliente)
{
    // The division by zero makes each insert into TB_CLI_REFERENCIA raise an error, which stands
    // in for a database failure in the middle of the save.
    exec("create trigger TESTE_FALHA_REFERENCIA for TB_CLI_REFERENCIA before insert as "
         "declare x integer; begin x = 1 / 0; end");
    TCadastroCliente c = pessoaFisica();
    const auto ctx = contexto();
    ASSERT_FALSE(ValidaCadastroCliente(c, ctx));
    const auto r = GravaCliente(c, TContextoGravacaoCliente{&conexao(), 2, "2024.1", {}, {}});
    EXPECT_FALSE(r.gravou);
    EXPECT_EQ(r.mensagens, QStringList{"Não foi possível gravar os dados."});
    // Counting whole tables without a filter works because SetUp emptied them and this test has
    // saved nothing else.
    for (const char *tabela :
         {"TB_CLIENTE", "TB_CLI_PF", "TB_CLI_PF_ADICIONAIS", "TB_CLI_END_CMPL", "TB_CLI_REFERENCIA"})
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1").arg(tabela)), 0) << tabela;
    // The record keeps what was typed and is still new: the next OK stores it once, with a new key.
    EXPECT_TRUE(c.novo());
    EXPECT_EQ(c.texto("NOME"), "MARIA DA SILVA");
    // Errors are not ignored here, so the test fails if the trigger was never created. If an
    // ASSERT ends the test earlier, TearDown drops it.
    exec("drop trigger TESTE_FALHA_REFERENCIA");
    const auto segunda = GravaCliente(c, TContextoGravacaoCliente{&conexao(), 2, "2024.1", {}, {}});
    ASSERT_TRUE(segunda.gravou);
    // The key drawn by the failed attempt is not handed out again.
    EXPECT_NE(segunda.id, r.id);
    EXPECT_EQ(conta("select count(*) from TB_CLIENTE"), 1);
    // One billing plus two delivery addresses; anything left from the first attempt would raise
    // the count above 3.
    EXPECT_EQ(conta("select count(*) from TB_CLI_END_CMPL"), 3);
}

// When the main row itself is refused, the database's own text comes first and the general message
// second. A failure in the references, tested above, gives the general message alone.
TEST_F(CustomerSaveTest, ErroDaLinhaPrincipalMostraOTextoDoBancoAntes)
{
    TCadastroCliente c = pessoaFisica();
    c.define("NOME", QString(61, QLatin1Char('N'))); // longer than the column
    // The checks are left out so that the over-long name reaches the database.
    const auto r = GravaCliente(c, TContextoGravacaoCliente{&conexao(), 2, "2024.1", {}, {}});
    EXPECT_FALSE(r.gravou);
    ASSERT_EQ(r.mensagens.size(), 2);
    // Its wording belongs to the database, so the test only asks for some text.
    EXPECT_FALSE(r.mensagens[0].isEmpty());
    EXPECT_EQ(r.mensagens[1], "Não foi possível gravar os dados.");
    EXPECT_EQ(conta("select count(*) from TB_CLIENTE"), 0);
}

// The first save must leave no audit row; the second leaves one for the name and one for the
// seller. Each is read as description/type/employee, so in "Vendedor 3 -> 2/11/2" the first 2 is
// the new seller and the last one the employee who saved.
TEST_F(CustomerSaveTest, RenomearEMudarVendedorGravamAuditoria)
{
    TCadastroCliente c = pessoaFisica();
    c.define("ID_FUNCIONARIO", 3);
    const int id = grava(c);
    TCadastroCliente alterado = *CarregaCliente(conexao(), id);
    alterado.define("NOME", "MARIA SOUZA");
    alterado.define("ID_FUNCIONARIO", 2);
    grava(alterado);
    platform::db::Query q(conexao(),
                          "select DESCRICAO, ID_AUDTIPO, ID_FUNCIONARIO from TB_FUNC_AUDITORIA_SIS "
                          "order by DESCRICAO");
    QStringList linhas;
    for (q.open(); !q.eof(); q.next())
        linhas << q.field(0).asString() + "/" + q.field(1).asString() + "/" + q.field(2).asString();
    EXPECT_EQ(linhas,
              (QStringList{"Nome cliente MARIA DA SILVA -> MARIA SOUZA/11/2", "Vendedor 3 -> 2/11/2"}));
}

// The conversion callback must run only when a customer moves from one programme to another. Going
// from none to 1 doesn't call it, 1 to 2 calls it once, and 2 to none doesn't call it again.
TEST_F(CustomerSaveTest, TrocaDeProgramaDeCashbackConverteUmaVez)
{
    exec("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR) values (1, 'DINHEIRO', 'A', 0)");
    exec("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR) values (2, 'PONTOS', 'A', 1)");
    struct Conversao
    {
        int cliente, novo, fator, anterior;
    };
    std::vector<Conversao> conversoes;
    // The callback writes into conversoes by reference, so the vector is declared before the
    // context and outlives it.
    TContextoGravacaoCliente ctx{&conexao(), 2, "2024.1", {}, [&conversoes](int c, int n, int f, int a) {
                                     conversoes.push_back({c, n, f, a});
                                 }};
    TCadastroCliente c = pessoaFisica();
    c.define("ID_CASHBACK", 1);
    ASSERT_TRUE(GravaCliente(c, ctx).gravou); // none to a programme: nothing to convert
    // A successful save writes the new key back into the record, which is why c can supply it
    // here.
    TCadastroCliente alterado = *CarregaCliente(conexao(), c.inteiro("ID_CLIENTE"));
    alterado.define("ID_CASHBACK", 2);
    const auto r = GravaCliente(alterado, ctx);
    ASSERT_TRUE(r.gravou);
    ASSERT_EQ(conversoes.size(), 1u);
    EXPECT_EQ(conversoes[0].cliente, r.id);
    EXPECT_EQ(conversoes[0].novo, 2);
    // The factor is that of the new programme: programme 2 was inserted with FATOR 1, programme 1
    // with 0.
    EXPECT_EQ(conversoes[0].fator, 1);
    EXPECT_EQ(conversoes[0].anterior, 1);
    TCadastroCliente semPrograma = *CarregaCliente(conexao(), r.id);
    semPrograma.define("ID_CASHBACK", 0);
    ASSERT_TRUE(GravaCliente(semPrograma, ctx).gravou);
    EXPECT_EQ(conversoes.size(), 1u);
    // Programme 0 is stored as null, which the coalesce turns into -1; a stored zero would read
    // "0".
    EXPECT_EQ(le(QStringLiteral("select coalesce(ID_CASHBACK, -1) from TB_CLIENTE where ID_CLIENTE = %1")
                     .arg(r.id)),
              "-1");
}

// The line break is removed and nothing put in its place, so the words on either side run
// together.
TEST_F(CustomerSaveTest, CamposDeEnderecoPerdemQuebrasDeLinha)
{
    TCadastroCliente c = pessoaFisica();
    c.define("END_LOGRAD", "Paulista\nfundos");
    const int id = grava(c);
    EXPECT_EQ(le(QStringLiteral("select END_LOGRAD from TB_CLIENTE where ID_CLIENTE = %1").arg(id)),
              "Paulistafundos");
}

} // namespace
} // namespace tavil::test

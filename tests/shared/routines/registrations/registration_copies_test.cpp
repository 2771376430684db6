/*
 * Copies suppliers into customers and customers into suppliers, then checks the rows written, the
 * messages shown and the id returned. A test seeds its rows with plain SQL, calls one of the two
 * copy functions and reads the new record back by the returned id, where 0 stands for nothing
 * copied. Messages and prepared answers go through the hook of the shared fixture, so a test
 * clears the hook before a further copy whose messages it compares from the start. The
 * registration tables are emptied before each test, which lets the tests use literal ids and count
 * whole tables.
 */
#include "shared/routines/registrations/registration_copies.h"

#include "platform/db/connection.h"
#include "registrations_fixture.h"
#include "shared/persistence/sharing/multi_config.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::platform::AnswerNo;
using tavil::platform::AnswerYes;

namespace {

// Adds to the shared fixture one city, which the seeded addresses refer to, and a builder for a
// complete supplier.
class Copies : public tavil::test::Registrations
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it empties TB_CIDADE_SIS, so a city inserted earlier
        // would be gone again.
        Registrations::SetUp();
        exec("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4205407, 'Florianópolis', 'SC')");
    }

    // Writes an active supplier together with its TB_FOR_ADICIONAL row. The arguments are spliced
    // into the SQL as they are, so an apostrophe in them has to be doubled. extras is the raw body
    // of a SET clause, for example "STATUS = 'I'", and can override any column given here.
    static void fornecedor(int id, const QString &cnpj, const QString &ie, const QString &extras = QString())
    {
        // The first arg() replaces every %1 at once, so id 20 gives 'Fornecedor 20' and 'Fantasia
        // 20'; the two-argument arg() then fills %2 and %3 in a single pass. FONE_0800 starts as
        // null, and a test that needs it sets it through extras.
        exec(QString("insert into TB_FORNECEDOR (ID_FORNEC, STATUS, NOME, NOME_FANTA, CNPJ, INSC_ESTAD, "
                     "INSC_MUNIC, "
                     "CONTATO, END_TIPO, END_LOGRAD, END_NUMERO, END_BAIRRO, END_CEP, ID_CIDADE, ID_PAIS, "
                     "DDD_COMER, "
                     "FONE_COMER, DDD_CELUL, FONE_CELUL, FONE_0800, EMAIL_CONT, EMAIL_NFE, LIMITE, "
                     "OBSERVACAO) values "
                     "(%1, 'A', 'Fornecedor %1', 'Fantasia %1', '%2', '%3', '555', 'Rita', 'Rua', 'das "
                     "Flores', '10', "
                     "'Centro', '88015-200', 4205407, 1058, '48', '3222-1111', '48', '99111-2222', null, "
                     "'contato@f%1.com', 'nfe@f%1.com', 1500.25, 'Observação simples')")
                 .arg(id)
                 .arg(cnpj, ie));
        exec(QString("insert into TB_FOR_ADICIONAL (ID_FORNEC, ADICIONAL1, ADICIONAL2, ID_ESTRANG) values "
                     "(%1, 'extra 1', 'extra 2', 'X-9')")
                 .arg(id));
        // Without extras the update is skipped, since a SET with nothing after it is not valid
        // SQL.
        if (!extras.isEmpty())
            exec(QString("update TB_FORNECEDOR set %1 where ID_FORNEC = %2").arg(extras).arg(id));
    }

    QStringList mensagens() const { return hook->texts(); }
    // Null and a missing row both come out as empty text here. As || gives null when one operand
    // is null, a single null column empties a whole joined result; tests that must tell null apart
    // use valor() and isValid().
    static QString texto(const QString &sql) { return valor(sql).toString(); }
};

TEST_F(Copies, CompanySupplierBecomesACompanyCustomer)
{
    // Pairs a state registration with the indicator expected for it: "ISENTO" in either case gives
    // 2, an empty one gives 9 and a number gives 1.
    struct Caso
    {
        const char *ie;
        const char *indicador;
    } casos[] = {{"ISENTO", "2"}, {"isento", "2"}, {"", "9"}, {"123.456.789", "1"}};
    int idFornecedor = 10;
    for (const Caso &c : casos) {
        // The increment happens before the subtraction, so the first pass uses supplier 11 and a
        // CNPJ with 0001, the second supplier 12 and 0002. A CNPJ repeated between passes would
        // bring up the duplicate question and change the messages compared below.
        const QString cnpj = QString("12.345.678/000%1-99").arg(++idFornecedor - 10);
        fornecedor(idFornecedor, cnpj, c.ie);
        hook->clear();
        const int id = CopiaFornecedorParaCliente(idFornecedor);
        ASSERT_GT(id, 0) << c.ie;
        EXPECT_EQ(texto(QString("select IND_IE_DEST from TB_CLI_PJ where ID_CLIENTE = %1").arg(id)),
                  c.indicador);
        EXPECT_EQ(texto(QString("select CNPJ || '|' || NOME_FANTA || '|' || INSC_MUNIC from TB_CLI_PJ where "
                                "ID_CLIENTE = %1")
                            .arg(id)),
                  QString("%1|Fantasia %2|555").arg(cnpj).arg(idFornecedor));
        // The seeded supplier has additional texts, yet a company customer gets no
        // TB_CLI_ADICIONAL row; the copy of a person does get one.
        EXPECT_EQ(
            valor(QString("select count(*) from TB_CLI_ADICIONAL where ID_CLIENTE = %1").arg(id)).toInt(), 0);
        EXPECT_EQ(valor(QString("select count(*) from TB_CLI_PF where ID_CLIENTE = %1").arg(id)).toInt(), 0);
        // No answers are queued, and the copy still goes through: the question comes first and the
        // success message after it.
        EXPECT_EQ(mensagens(),
                  (QStringList{
                      QString("Cadastrar o fornecedor: Fornecedor %1\ncomo um cliente ?\r").arg(idFornecedor),
                      "Cliente incluído com sucesso."}));
    }
}

TEST_F(Copies, CustomerRowCarriesTheSupplierData)
{
    // The note is stored as RTF to show that the customer receives plain text.
    fornecedor(20, "12345678000199", "ISENTO",
               "OBSERVACAO = '{\\rtf1\\ansi\\pard Linha \\b um\\b0\\par dois\\par}'");
    exec("insert into TB_FOR_END_CMPL (ID_FOR_END_CMPL, ID_FORNECEDOR, ID_TIPOEND, END_CEP, END_LOGRAD, "
         "ID_CIDADE) "
         "values (1, 20, 2, '88000-000', 'Entrega', 4205407)");
    // This address has no city, and a null ID_CIDADE must not keep it from being copied.
    exec("insert into TB_FOR_END_CMPL (ID_FOR_END_CMPL, ID_FORNECEDOR, ID_TIPOEND, END_CEP, END_LOGRAD) "
         "values (2, 20, 3, '88000-001', 'Cobrança')");
    const int id = CopiaFornecedorParaCliente(20);
    ASSERT_GT(id, 0);
    // One comparison covers ten columns, and a null in one of them would empty the whole text.
    // LIMITE is joined with four decimals, so 1500.25 reads as 1500.2500.
    EXPECT_EQ(
        texto(QString("select NOME || '|' || ID_PAIS || '|' || CONTATO || '|' || END_LOGRAD || '|' || "
                      "END_NUMERO || '|' || ID_CIDADE || '|' || FONE_COMER || '|' || FONE_CELUL || '|' || "
                      "EMAIL_NFE || '|' || LIMITE from TB_CLIENTE where ID_CLIENTE = %1")
                  .arg(id)),
        "Fornecedor 20|1058|Rita|das Flores|10|4205407|3222-1111|99111-2222|nfe@f20.com|1500.2500");
    // The bold marks disappear, the \par between the words becomes CR LF, and the closing \par
    // leaves no line break at the end.
    EXPECT_EQ(texto(QString("select OBSERVACAO from TB_CLIENTE where ID_CLIENTE = %1").arg(id)),
              "Linha um\r\ndois");
    // The inner select fixes the order of the rows, because list() by itself promises none.
    EXPECT_EQ(
        texto(QString("select list(ID_TIPOEND || ':' || END_LOGRAD, ',') from (select * from TB_CLI_END_CMPL "
                      "where ID_CLIENTE = %1 order by ID_TIPOEND)")
                  .arg(id)),
        "2:Entrega,3:Cobrança");
}

TEST_F(Copies, PersonSupplierBecomesAPersonCustomer)
{
    // The document has 11 digits, which makes the copy a person. The mobile number is removed and
    // a 0800 number given, to see what fills the customer's mobile column.
    fornecedor(30, "123.456.789-09", "MG-12.345.678", "FONE_CELUL = null, FONE_0800 = '0800-123-456'");
    const int id = CopiaFornecedorParaCliente(30);
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto(QString("select CPF || '|' || IDENTIDADE from TB_CLI_PF where ID_CLIENTE = %1").arg(id)),
              "123.456.789-09|MG-12.345.678");
    // Both columns get 'N', although the supplier has nothing that corresponds to them.
    EXPECT_EQ(texto(QString("select CASA_PROPR || CASA_FINAN from TB_CLI_PF_ADICIONAIS where ID_CLIENTE = %1")
                        .arg(id)),
              "NN");
    EXPECT_EQ(
        texto(QString("select ADICIONAL1 || '|' || ADICIONAL2 from TB_CLI_ADICIONAL where ID_CLIENTE = %1")
                  .arg(id)),
        "extra 1|extra 2");
    // With no mobile number on the supplier, the 0800 number takes its place.
    EXPECT_EQ(texto(QString("select FONE_CELUL from TB_CLIENTE where ID_CLIENTE = %1").arg(id)),
              "0800-123-456");
    EXPECT_EQ(valor(QString("select count(*) from TB_CLI_PJ where ID_CLIENTE = %1").arg(id)).toInt(), 0);
}

TEST_F(Copies, InactiveOrMissingSupplierWritesNothing)
{
    // extras turns the active supplier into an inactive one, which the copy treats just like the
    // missing id 41.
    fornecedor(40, "12345678000199", "", "STATUS = 'I'");
    EXPECT_EQ(CopiaFornecedorParaCliente(40), 0);
    EXPECT_EQ(CopiaFornecedorParaCliente(41), 0);
    EXPECT_EQ(CopiaFornecedorParaCliente(0), 0);
    // Three calls leave only two messages: id 0 returns without saying anything.
    EXPECT_EQ(mensagens(), (QStringList{"Fornecedor não encontrado", "Fornecedor não encontrado"}));
    EXPECT_EQ(contagem("TB_CLIENTE"), 0);
}

TEST_F(Copies, AnsweringNoEndsWithoutMessage)
{
    fornecedor(50, "12345678000199", "");
    // Customer 900 and supplier 50 share one CNPJ, so the same pair brings up the duplicate
    // question in both directions.
    exec("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (900, 'Já Cliente')");
    exec("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (900, '12345678000199')");
    hook->answers = {AnswerNo};
    EXPECT_EQ(CopiaFornecedorParaCliente(50), 0);
    // After a No the copy ends at once: neither the registration question nor a closing message
    // follows.
    EXPECT_EQ(
        mensagens(),
        QStringList{"Este CNPJ/CPF já foi cadastrado para o cliente Já Cliente\rDeseja continuar a cópia ?"});

    hook->clear();
    hook->answers = {AnswerNo};
    EXPECT_EQ(CopiaClienteParaFornecedor(900, true), 0);
    EXPECT_EQ(
        mensagens(),
        QStringList{
            "Este CNPJ/CPF já foi cadastrado para o fornecedor Fornecedor 50\rDeseja continuar a cópia ?"});

    // Yes to the duplicate, No to the registration question.
    hook->clear();
    // Answers are used up in the order the questions come, so this pair reaches the second
    // question and stops there.
    hook->answers = {AnswerYes, AnswerNo};
    EXPECT_EQ(CopiaFornecedorParaCliente(50), 0);
    EXPECT_EQ(mensagens().size(), 2);
    // The single row in each table is the seeded one.
    EXPECT_EQ(contagem("TB_CLIENTE"), 1);
    EXPECT_EQ(contagem("TB_FORNECEDOR"), 1);
}

TEST_F(Copies, CustomerBecomesASupplier)
{
    // This customer has both a person row and a company row, to settle which document wins in the
    // copy.
    exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, END_LOGRAD, ID_CIDADE, ID_PAIS, FONE_CELUL, "
         "LIMITE, OBSERVACAO) values (60, 'Maria', 'A', 'Av. Beira-Mar', 4205407, 1058, '99999-0000', 10, "
         "'Cliente antiga')");
    exec("insert into TB_CLI_PF (ID_CLIENTE, CPF, IDENTIDADE) values (60, '123.456.789-09', 'RG 1')");
    exec("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ, NOME_FANTA, INSC_ESTAD) values (60, '12.345.678/0001-99', "
         "'Loja da Maria', 'IE 1')");
    // the foreign document where the customer registration's save keeps it
    exec("insert into TB_CLI_ADICIONAL (ID_CLIENTE, ADICIONAL1, ADICIONAL2, ID_ESTRANG) values (60, 'a1', "
         "'a2', "
         "'EST-1')");

    const int id = CopiaClienteParaFornecedor(60, true);
    ASSERT_GT(id, 0);
    // Both documents: the supplier's CNPJ holds the CPF; a 14-digit CNPJ keeps the state registration.
    EXPECT_EQ(
        texto(QString("select CNPJ || '|' || INSC_ESTAD || '|' || NOME_FANTA || '|' || STATUS || '|' || "
                      "END_LOGRAD || '|' || FONE_CELUL || '|' || OBSERVACAO || '|' || "
                      "coalesce(FONE_0800, 'null') || coalesce(SITE, 'null') from TB_FORNECEDOR where "
                      "ID_FORNEC = %1")
                  .arg(id)),
        "123.456.789-09|IE 1|Loja da Maria|A|Av. Beira-Mar|99999-0000|Cliente antiga|nullnull");
    EXPECT_EQ(
        texto(QString(
                  "select ADICIONAL1 || ADICIONAL2 || ID_ESTRANG from TB_FOR_ADICIONAL where ID_FORNEC = %1")
                  .arg(id)),
        "a1a2EST-1");
    // This list belongs to the first copy alone, so it has to be compared before the hook is
    // cleared for the next one.
    EXPECT_EQ(mensagens(), (QStringList{"Cadastrar o cliente Maria\ncomo um fornecedor ?\r",
                                        "Fornecedor incluído com sucesso."}));

    // A person customer without CNPJ: the identity goes into the registration field; without asking, nothing
    // is shown.
    exec("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (61, 'João')");
    exec("insert into TB_CLI_PF (ID_CLIENTE, CPF, IDENTIDADE) values (61, '987.654.321-00', 'RG 2')");
    hook->clear();
    const int pessoa = CopiaClienteParaFornecedor(61, false);
    ASSERT_GT(pessoa, 0);
    EXPECT_EQ(
        texto(
            QString("select CNPJ || '|' || INSC_ESTAD from TB_FORNECEDOR where ID_FORNEC = %1").arg(pessoa)),
        "987.654.321-00|RG 2");
    EXPECT_TRUE(mensagens().isEmpty());
    // An unknown id and id 0 both give 0. These calls ask for messages, so they come after the
    // check that the silent copy showed none.
    EXPECT_EQ(CopiaClienteParaFornecedor(999, true), 0);
    EXPECT_EQ(CopiaClienteParaFornecedor(0, true), 0);
}

TEST_F(Copies, AFailedSecondInsertLeavesNoRow)
{
    auto &conexao = tavil::test::TestDatabase::instance().connection();
    // Makes the second insert fail on purpose: the supplier row is accepted, then the additional
    // row with 'falha' is refused.
    conexao.executeImmediate(
        "alter table TB_FOR_ADICIONAL add constraint CK_TESTE_FALHA check (ADICIONAL1 <> 'falha')");
    exec("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (70, 'Falha')");
    exec("insert into TB_CLI_ADICIONAL (ID_CLIENTE, ADICIONAL1) values (70, 'falha')");
    const int id = CopiaClienteParaFornecedor(70, true);
    // Dropped before the results are checked, so that the constraint does not stay behind in the
    // database the tests share.
    conexao.executeImmediate("alter table TB_FOR_ADICIONAL drop constraint CK_TESTE_FALHA");

    EXPECT_EQ(id, 0);
    // The supplier row had been written before the failure, so a count of 0 shows that both
    // inserts are undone together.
    EXPECT_EQ(contagem("TB_FORNECEDOR"), 0);
    EXPECT_EQ(contagem("TB_FOR_ADICIONAL"), 0);
    // The failure reaches the user as a message and the caller as 0, with no success message in
    // between.
    EXPECT_EQ(mensagens(), (QStringList{"Cadastrar o cliente Falha\ncomo um fornecedor ?\r",
                                        "Não foi possível gravar os dados."}));

    // The same for a supplier copied into a customer: a failing further address undoes the customer.
    conexao.executeImmediate(
        "alter table TB_CLI_END_CMPL add constraint CK_TESTE_FALHA check (END_LOGRAD <> 'falha')");
    fornecedor(71, "12345678000199", "");
    // This address is copied into TB_CLI_END_CMPL, where the new constraint refuses it after the
    // customer is already written.
    exec("insert into TB_FOR_END_CMPL (ID_FOR_END_CMPL, ID_FORNECEDOR, ID_TIPOEND, END_LOGRAD) values (9, "
         "71, 1, 'falha')");
    hook->clear();
    const int cliente = CopiaFornecedorParaCliente(71);
    conexao.executeImmediate("alter table TB_CLI_END_CMPL drop constraint CK_TESTE_FALHA");
    EXPECT_EQ(cliente, 0);
    // Counted by name, because customer 70 from the first half is still in TB_CLIENTE.
    EXPECT_EQ(valor("select count(*) from TB_CLIENTE where NOME = 'Fornecedor 71'").toInt(), 0);
    EXPECT_EQ(contagem("TB_CLI_PJ"), 0);
    EXPECT_EQ(mensagens().last(), "Não foi possível gravar os dados.");
}

TEST_F(Copies, SupplierCopyCarriesLineOfBusinessForeignIdAndLeavesEmptyTextsNull)
{
    // A person's document is needed here, since a company copy writes no TB_CLI_ADICIONAL row to
    // read ID_ESTRANG from. END_COMPLE is stored as an empty string, not as null.
    fornecedor(80, "123.456.789-09", "MG-1", "ID_RAMO = 3, END_COMPLE = ''");
    const int id = CopiaFornecedorParaCliente(80);
    ASSERT_GT(id, 0);
    EXPECT_EQ(valor(QString("select ID_RAMO from TB_CLIENTE where ID_CLIENTE = %1").arg(id)).toInt(), 3);
    // valor() is also invalid when there is no row; the ID_RAMO check just before proves that the
    // row exists.
    EXPECT_FALSE(valor(QString("select END_COMPLE from TB_CLIENTE where ID_CLIENTE = %1").arg(id)).isValid());
    EXPECT_EQ(texto(QString("select ID_ESTRANG from TB_CLI_ADICIONAL where ID_CLIENTE = %1").arg(id)), "X-9");
}

TEST_F(Copies, CustomerCopyCarriesLineOfBusinessAndFurtherAddresses)
{
    exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, END_LOGRAD, END_COMPLE, ID_CIDADE, ID_RAMO) "
         "values (90, 'Ana', 'A', 'Rua A', '', 4205407, 2)");
    exec("insert into TB_CLI_PF (ID_CLIENTE, CPF, IDENTIDADE) values (90, '111.444.777-35', 'RG 9')");
    exec("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_CEP, END_LOGRAD, "
         "ID_CIDADE) values (1, 90, 2, '88000-000', 'Entrega', 4205407)");
    // The second address has the lower type and no city, so sorting by type reverses the order of
    // insertion.
    exec("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_CEP, END_LOGRAD) "
         "values (2, 90, 1, '88000-001', 'Cobrança')");
    const int id = CopiaClienteParaFornecedor(90, false);
    ASSERT_GT(id, 0);
    EXPECT_EQ(valor(QString("select ID_RAMO from TB_FORNECEDOR where ID_FORNEC = %1").arg(id)).toInt(), 2);
    EXPECT_FALSE(
        valor(QString("select END_COMPLE from TB_FORNECEDOR where ID_FORNEC = %1").arg(id)).isValid());
    // coalesce turns the missing city into 0; without it the joined text would be null and list()
    // would leave that address out.
    EXPECT_EQ(
        texto(QString("select list(ID_TIPOEND || ':' || END_LOGRAD || ':' || coalesce(ID_CIDADE, 0), ',') "
                      "from (select * from TB_FOR_END_CMPL where ID_FORNECEDOR = %1 order by ID_TIPOEND)")
                  .arg(id)),
        "1:Cobrança:0,2:Entrega:4205407");
}

// A secondary company of a group takes the keys of the shared customer and supplier tables from its ranges,
// so that the copies never collide with another company's rows.
TEST_F(Copies, CopiesTakeTheSharedKeysOfTheCompany)
{
    exec("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (777, '11.222.333/0001-81')");
    {
        // A secondary company of a group that takes its keys from ranges, as the sharing settings write it.
        Ttb_multi_config config(nullptr, &tavil::test::TestDatabase::instance().connection());
        // The settings are stored under kChaveConfiguracao, not under the CNPJ of company 777,
        // while the ranges below carry the company's CNPJ.
        config.setCNPJ(Ttb_multi_config::kChaveConfiguracao);
        config.abrir();
        config.setCNPJ(Ttb_multi_config::kChaveConfiguracao);
        config.setUTILIZA_MULTI_EMPRESA(1);
        config.setBASE_PRINCIPAL(0);
        config.setUseRangeID(1);
        config.gravar();
    }
    // The two ranges do not overlap, and both lie well above 1000, where the fixture restarts the
    // generators. An id taken from a generator would therefore fall outside them.
    exec("insert into TB_RANGE (CNPJ, TABLE_NAME, START_ID, END_ID) values ('11.222.333/0001-81', "
         "'tb_cliente', 5000, 5999)");
    exec("insert into TB_RANGE (CNPJ, TABLE_NAME, START_ID, END_ID) values ('11.222.333/0001-81', "
         "'tb_fornecedor', 7000, 7999)");
    fornecedor(85, "12345678000199", "");
    exec("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (86, 'Bia')");
    exec("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (86, '529.982.247-25')");

    const int cliente = CopiaFornecedorParaCliente(85);
    const int fornec = CopiaClienteParaFornecedor(86, false);
    // The fixture does not empty these three tables, so their rows are removed by hand, before the
    // checks. Left in place, they would change the keys that later tests get.
    exec("delete from TB_RANGE where CNPJ = '11.222.333/0001-81'");
    exec("delete from TB_MULTI_CONFIG where CNPJ = 1");
    exec("delete from TB_EMITENTE where ID_EMITENTE = 777");

    // The lower bound also catches a failed copy, which would give 0.
    EXPECT_GE(cliente, 5000);
    EXPECT_LE(cliente, 5999);
    EXPECT_GE(fornec, 7000);
    EXPECT_LE(fornec, 7999);
}

} // namespace

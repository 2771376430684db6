// The supplier and carrier of a supplier's NF-e found or registered, on the real engine.
#include "backoffice/documents/purchase/imports/fornecedor_xml_compra.h"

#include <gtest/gtest.h>

#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::backoffice;

namespace {

// Runs one statement on the shared test connection. The functions under test get that same
// connection, so rows put in here are there for their lookups.
void executa(const QString &sql)
{
    tavil::platform::db::Query q(tavil::test::TestDatabase::instance().connection(), sql);
    q.execute();
}

// Reads one TB_FORNECEDOR row back as a map keyed by column name. A null column becomes an invalid
// QVariant, so a test can tell null from empty text or zero with isValid(). When no row has the
// id, the map is empty and value() is invalid for any name.
QVariantMap linha(const QString &id)
{
    tavil::platform::db::Query q(
        tavil::test::TestDatabase::instance().connection(),
        QStringLiteral("select NOME, NOME_FANTA, CNPJ, INSC_ESTAD, INSC_MUNIC, END_CEP, "
                       "END_LOGRAD, END_BAIRRO, END_NUMERO, DDD_COMER, FONE_COMER, "
                       "ID_CIDADE, ID_PAIS, OBSERVACAO, ID_RAMO, STATUS "
                       "from TB_FORNECEDOR where ID_FORNEC = :ID"));
    // The model keeps ids as text. An empty or non-numeric id turns into 0 here, so it looks up id
    // 0 instead of failing.
    q.param(QStringLiteral("ID")).setInteger(id.toInt());
    q.open();
    QVariantMap m;
    if (q.eof())
        return m;
    // Text and integer columns are read in separate loops because each needs its own accessor. The
    // null test comes first in both, which keeps a null apart from "" or 0.
    for (const char *c : {"NOME", "NOME_FANTA", "CNPJ", "INSC_ESTAD", "INSC_MUNIC", "END_CEP", "END_LOGRAD",
                          "END_BAIRRO", "END_NUMERO", "DDD_COMER", "FONE_COMER", "OBSERVACAO", "STATUS"})
        m.insert(QString::fromLatin1(c), q.field(c).isNull() ? QVariant() : QVariant(q.field(c).asString()));
    for (const char *c : {"ID_CIDADE", "ID_PAIS", "ID_RAMO"})
        m.insert(QString::fromLatin1(c), q.field(c).isNull() ? QVariant() : QVariant(q.field(c).asInteger()));
    return m;
}

// Gives each test empty supplier tables and a model describing one supplier and one carrier of
// note 123, series 1. Tests change just the fields they are about, call VerificaFornecedor or
// VerificaTransportadora, and look at the id left in the model, the stored row and the recorded
// messages.
class FornecedorXml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Emptied before anything else, because a row left by an earlier test with the same CNPJ
        // would be found and no question would be asked.
        tavil::test::TestDatabase::instance().emptyTables(
            {"TB_ESTOQUE_FORNECEDOR", "TB_FOR_ADICIONAL", "TB_FORNECEDOR"});
        // Answers questions in place of a user and records them. Tests that set no answer rely on
        // the question being taken as a yes.
        hook = tavil::test::RecordingMessageHook::install();
        modelo.Tela.EditNumero = QStringLiteral("123");
        modelo.Tela.EditSerie = QStringLiteral("1");
        modelo.Tela.EditCnpj = QStringLiteral("11.222.333/0001-81");
        modelo.Tela.EditFornecedor = QStringLiteral("EMPRESA DE TESTE LTDA");
        auto &e = modelo.Emitente;
        e.xFant = QStringLiteral("TESTE");
        e.IE = QStringLiteral("110042490114");
        e.IM = QStringLiteral("12345");
        e.EnderEmit.xLgr = QStringLiteral("AVENIDA PAULISTA");
        e.EnderEmit.nro = QStringLiteral("1000");
        e.EnderEmit.xBairro = QStringLiteral("BELA VISTA");
        // The CEP is a number, so its leading zero is lost: 1310100 has seven digits and has to be
        // stored as "01310-100", padded to eight. A value of 0 means no CEP and leaves the column
        // null.
        e.EnderEmit.CEP = 1310100;
        e.EnderEmit.cMun = 3550308;
        // Area code and number come as one run of digits: "1133334444" is stored as DDD "11" and
        // phone "33334444".
        e.EnderEmit.fone = QStringLiteral("1133334444");
        // With the code at 0, the country has to come from the name in xPais. "Brasil" gives 1058,
        // while "Argentina" leaves the column null.
        e.EnderEmit.cPais = 0;
        e.EnderEmit.xPais = QStringLiteral("Brasil");
        modelo.Tela.EditCNPJTransp = QStringLiteral("44.555.666/0001-81");
        modelo.Tela.EditTransportadora = QStringLiteral("TRANSPORTES RAPIDOS");
        modelo.Tela.EditTranspEndereco = QStringLiteral("RUA DA CARGA 5");
        // City and state together pick the row of TB_CIDADE_SIS. The same city name with another
        // state gives no city.
        modelo.sCidadeTransp = QStringLiteral("CIDADE DO TRANSPORTE");
        modelo.UFTransp = QStringLiteral("SP");
    }
    // Its entries pile up over the whole test, so a count covers all calls made so far and not
    // just the last one.
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    TModeloXmlCompra modelo;
};

} // namespace

// Follows the yes answer: one question, a new row, and its id back in the model. The second half
// repeats the call to show that the stored row is now matched by CNPJ.
TEST_F(FornecedorXml, SimCadastraFornecedorComAsColunasDoDocumento)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    VerificaFornecedor(conn, modelo);
    // Fatal, because the row checks further down read by this id.
    ASSERT_FALSE(modelo.IdFornecedorXML.isEmpty());
    const auto entradas = hook->entries();
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_TRUE(entradas[0].question);
    EXPECT_EQ(entradas[0].caption, u"Atenção");
    EXPECT_EQ(entradas[0].text, u"Fornecedor da NFe não encontrado no cadastro através do CNPJ.\rDeseja "
                                u"incluí-lo automaticamente?");
    const QVariantMap l = linha(modelo.IdFornecedorXML);
    EXPECT_EQ(l.value("NOME").toString(), u"EMPRESA DE TESTE LTDA");
    EXPECT_EQ(l.value("NOME_FANTA").toString(), u"TESTE");
    EXPECT_EQ(l.value("CNPJ").toString(), u"11.222.333/0001-81");
    EXPECT_EQ(l.value("INSC_ESTAD").toString(), u"110042490114");
    EXPECT_EQ(l.value("INSC_MUNIC").toString(), u"12345");
    EXPECT_EQ(l.value("END_CEP").toString(), u"01310-100");
    EXPECT_EQ(l.value("END_LOGRAD").toString(), u"AVENIDA PAULISTA");
    EXPECT_EQ(l.value("END_NUMERO").toString(), u"1000");
    EXPECT_EQ(l.value("DDD_COMER").toString(), u"11");
    EXPECT_EQ(l.value("FONE_COMER").toString(), u"33334444");
    EXPECT_EQ(l.value("ID_CIDADE").toInt(), 3550308);
    EXPECT_EQ(l.value("ID_PAIS").toInt(), 1058); // no cPais, xPais "Brasil"
    // The note is built from the number and series on the screen model: "123" and "1" end the text
    // as "123/1".
    EXPECT_EQ(l.value("OBSERVACAO").toString(),
              u"Cadastro incluído automaticamente, através de arquivo XML (NFe). Nota "
              u"fiscal/Série: 123/1");
    // A supplier is registered without a line of business, while a carrier gets 34. The lookups
    // depend on that difference, so a value written here would change who is found.
    EXPECT_FALSE(l.value("ID_RAMO").isValid());

    // Found the next time, without a question.
    TModeloXmlCompra outro = modelo;
    // The copy carries the id over. It is cleared so that the equal id below can come only from
    // the lookup.
    outro.IdFornecedorXML.clear();
    VerificaFornecedor(conn, outro);
    EXPECT_EQ(outro.IdFornecedorXML, modelo.IdFornecedorXML);
    EXPECT_EQ(hook->entries().size(), 1u);
}

// Covers input that can't fill a column, which must end as null and not as zero or a made-up
// value, and then the no answer for both the supplier and the carrier.
TEST_F(FornecedorXml, PaisCepENaoDeixamAsColunasVazias)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    modelo.Emitente.EnderEmit.xPais = QStringLiteral("Argentina");
    modelo.Emitente.EnderEmit.CEP = 0;
    VerificaFornecedor(conn, modelo);
    const QVariantMap l = linha(modelo.IdFornecedorXML);
    EXPECT_FALSE(l.value("ID_PAIS").isValid());
    EXPECT_FALSE(l.value("END_CEP").isValid());

    // The supplier above is now registered and would be found without a question. A new CNPJ is
    // needed for the no answer to be used at all.
    hook->defaultAnswer = tavil::platform::AnswerNo;
    modelo.Tela.EditCnpj = QStringLiteral("99.888.777/0001-00");
    VerificaFornecedor(conn, modelo);
    // The model still held the first supplier's id before this call, so an empty id shows that a
    // refusal also clears an old result.
    EXPECT_TRUE(modelo.IdFornecedorXML.isEmpty());
    VerificaTransportadora(conn, modelo);
    EXPECT_TRUE(modelo.vTransportadora.isEmpty());
}

// A CNPJ match is not enough for a supplier: the row must also be active and not be registered as
// a carrier.
TEST_F(FornecedorXml, SoTransportadoraOuInativoEOferecidoDeNovo)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    // The two rows share the CNPJ but fail for different reasons: 900 is active with line of
    // business 34, while 901 has none but its status is 'I'.
    executa(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, STATUS, NOME, CNPJ, ID_RAMO) "
                           "values (900, 'A', 'COMO TRANSPORTADORA', '11.222.333/0001-81', 34)"));
    executa(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, STATUS, NOME, CNPJ) "
                           "values (901, 'I', 'INATIVO', '11.222.333/0001-81')"));
    hook->defaultAnswer = tavil::platform::AnswerNo;
    VerificaFornecedor(conn, modelo);
    // One question means that neither row was accepted. Had one matched, the count would be 0 and
    // the id filled.
    EXPECT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(modelo.IdFornecedorXML.isEmpty());
    // As a carrier the same CNPJ is found.
    modelo.Tela.EditCNPJTransp = modelo.Tela.EditCnpj;
    // The default answer is still no, so 900 can't be a new registration: it is the existing row,
    // accepted now because the search is for a carrier.
    VerificaTransportadora(conn, modelo);
    EXPECT_EQ(modelo.vTransportadora, u"900");
}

TEST_F(FornecedorXml, TransportadoraCadastradaComCidadeEPais)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    // The fixture does not empty TB_CIDADE_SIS. Matching on the id lets the insert succeed even if
    // an interrupted run left the row behind, and the delete near the end removes it again.
    executa(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) "
                           "values (9999901, 'CIDADE DO TRANSPORTE', 'SP') matching (ID_CIDADE)"));
    VerificaTransportadora(conn, modelo);
    ASSERT_FALSE(modelo.vTransportadora.isEmpty());
    QVariantMap l = linha(modelo.vTransportadora);
    EXPECT_EQ(l.value("NOME").toString(), u"TRANSPORTES RAPIDOS");
    // The model has no trade name for the carrier, so its name fills both columns.
    EXPECT_EQ(l.value("NOME_FANTA").toString(), u"TRANSPORTES RAPIDOS");
    EXPECT_EQ(l.value("CNPJ").toString(), u"44.555.666/0001-81");
    // The carrier's address is a single text and stays whole, with the street number inside
    // END_LOGRAD.
    EXPECT_EQ(l.value("END_LOGRAD").toString(), u"RUA DA CARGA 5");
    EXPECT_EQ(l.value("ID_CIDADE").toInt(), 9999901);
    EXPECT_EQ(l.value("ID_PAIS").toInt(), 1058);
    EXPECT_EQ(l.value("ID_RAMO").toInt(), 34);
    EXPECT_EQ(hook->entries().at(0).text,
              u"Transportador da NFe não encontrado no cadastro através do CNPJ.\rDeseja "
              u"incluí-lo automaticamente?");

    // From abroad: no country, no city.
    modelo.Tela.EditCNPJTransp = QStringLiteral("03.774.819/0001-02");
    modelo.UFTransp = QStringLiteral("EX");
    VerificaTransportadora(conn, modelo);
    l = linha(modelo.vTransportadora);
    EXPECT_FALSE(l.value("ID_PAIS").isValid());
    EXPECT_FALSE(l.value("ID_CIDADE").isValid());
    executa(QStringLiteral("delete from TB_CIDADE_SIS where ID_CIDADE = 9999901"));

    // No carrier CNPJ: nothing asked.
    const auto antes = hook->entries().size();
    // Without a CNPJ there is nothing to search for, so the call must end before the question and
    // leave the message count as it was.
    modelo.Tela.EditCNPJTransp.clear();
    modelo.vTransportadora = QStringLiteral("x");
    VerificaTransportadora(conn, modelo);
    EXPECT_EQ(hook->entries().size(), antes);
}

// The NF-e of a recorded sale on a real database: a fixture sale (two items, CST 00 and 60, three
// instalments, a carrier and a card payment) becomes a signed document valid in the layout and accepted
// by xmlsec1; its key is stable and stored; refusals show their texts and leave nothing half-written; a
// second station issuing the same document gets a message.
#include "fiscal/issuing/gera_nfe.h"

#include <deque>
#include <future>
#include <memory>
#include <thread>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../../backoffice/documents/sale/impostos_fixture.h"
#include "../../platform/xml/certificado_teste.h"
#include "backoffice/documents/sale/imports/pesquisa_devolucao.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/save/grava_referencias_nfvenda.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "platform/xml/schema_validator.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/boleto_numbers.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/parameters/document_routines.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "venda_fixture.h"

using namespace tavil::fiscal;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;

namespace {

// The issuing calls take this identifier, but many SQL statements and chaveGravada() spell the
// same sale as a literal 100, as do the helpers that link or reference it. Changing the constant
// alone would make the tests issue one document and inspect another.
const qint64 kVenda = 100;

// Runs one statement in a transaction of its own and commits it before returning. The commit
// matters because some tests read or issue through a second connection, which sees committed rows
// only. Statements run one after another are therefore not atomic as a group.
void executa(Connection &c, const QString &sql)
{
    Transaction t(c);
    Query q(c, sql, &t);
    q.execute();
    t.commit();
}

// Gives the first field of the first row as text. No row and a null field both come back as an
// empty string, so a test that checks isEmpty() accepts either one. A query of several rows is
// judged by its first row alone.
QString valor(Connection &c, const QString &sql)
{
    Transaction t(c);
    Query q(c, sql, &t);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

// Returns the raw text between the first <nome> and the next </nome>. The opening tag is matched
// with its closing bracket, so an element with attributes, such as <det nItem="3">, is not found
// by its bare name. Nothing is unescaped: a "<" inside a text stays "&lt;". A name that occurs
// both in the lines and in the totals gives the line's value, which is why tests cut out ICMSTot
// first and search inside it.
QString elemento(const QString &xml, const QString &nome)
{
    const QString abre = QLatin1Char('<') + nome + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    if (i < 0)
        return {};
    const qsizetype f = xml.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), i);
    // For <vNF>150.00</vNF> at position 0, the opening tag has 5 characters and the closing one
    // starts at 11, so 11 - 0 - 5 = 6 characters are taken from position 5: "150.00".
    return xml.mid(i + abre.size(), f - i - abre.size());
}

// Fixture of the tests that issue a document. The suite shares one temporary folder and one test
// certificate, while the sale's rows are prepared again before each test. The helpers build on
// each other: recomeca() repeats the preparation and alters it with SQL, emiteDoInicio() adds the
// issue and hands back the live object, emiteValida() issues on the rows as they stand and returns
// the XML, and confereDocumento() adds the signature check. A test that loops over cases has to go
// back through SetUp() itself, or one case's rows would leak into the next.
class NFeVenda : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The folder comes first because the certificate is generated into its path. Both are made
        // once for the suite, so a test may use them but must not change them; the documents to be
        // verified are written to the same folder.
        s_pasta = new QTemporaryDir;
        s_cert = new tavil::testes::CertificadoTeste(tavil::testes::GeraCertificadoTeste(s_pasta->path()));
    }
    static void TearDownTestSuite()
    {
        // Reverse order of creation: the certificate object goes before the folder it was
        // generated in, and deleting the QTemporaryDir removes the files on disk.
        delete s_cert;
        delete s_pasta;
    }

    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        // The shared routines reach the database through this global, so it is set to the test
        // connection before anything else is prepared or issued.
        tavil::shared::ConexaoPrincipal = &tdb.connection();
        // The certificate serial is a global that outlives a test. Clearing it keeps a value set
        // by an earlier issue from being found by the next one, which starts from freshly prepared
        // rows.
        NumeroSerieCertificado.clear();
        // SetUp() is also called by hand from recomeca() and from loops inside tests, so this
        // preparation has to work over whatever rows the previous case left, not just on an empty
        // database.
        tavil::testes::issuing::PreparaVendaExemplo(tdb, *s_cert);
    }

    static void parametro(const QString &chave, const QString &valor)
    {
        Connection &c = tavil::test::TestDatabase::instance().connection();
        // A false result counts as success here. ASSERT_FALSE needs a function that returns void,
        // and on failure it leaves this helper only: the calling test goes on with the parameter
        // unset.
        ASSERT_FALSE(tavil::shared::GravaParametro(c, chave, valor, {}, 0, true));
    }

    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }

    // Runs the statements, builds and signs the fixture sale and checks the document against the layout.
    QString emiteValida(std::initializer_list<const char *> sql, const QString &identificacao = QString(),
                        qint64 id = kVenda)
    {
        // The statements are UTF-8 literals with accented texts such as 'Entregar pela manhã', so
        // they are converted with fromUtf8. They run before the message hook is installed, and the
        // rows already there are kept: this helper does not return to the fixture.
        for (const char *s : sql)
            executa(conexao(), QString::fromUtf8(s));
        auto hook = tavil::test::RecordingMessageHook::install();
        TGeraNFe gera(conexao(), id, TfscModeloDF::moNFe, false);
        // Must be set before Executa(), since the text ends up inside the signed document. With
        // "MD5: 0123ABCD" the additional information carries that text between the configured
        // message and the partition amounts.
        gera.IdentificacaoPrograma = identificacao;
        if (!gera.Executa()) {
            // A function that returns a value cannot use ASSERT_, so a refusal is recorded as a
            // non-fatal failure with the captured messages and an empty string is returned.
            // Callers test xml.isEmpty() with ASSERT_FALSE before their absence checks, because
            // "does not contain" would also hold for an empty text.
            ADD_FAILURE() << qPrintable(hook->texts().join(QLatin1Char('\n')));
            return {};
        }
        const QString xml = gera.XMLAssinado();
        QString erros;
        const QString schema =
            QStringLiteral(TAVIL_SHARED_DIR) + QStringLiteral("/schemas/nfe/PL_009_V4/nfe_v4.00.xsd");
        // Only the schema is checked here, and a violation is recorded without stopping: the XML
        // is still returned, so the caller's own expectations run as well. The signature is left
        // to confereDocumento().
        EXPECT_TRUE(tavil::platform::ValidaSchemaXml(xml, schema, erros)) << qPrintable(erros);
        return xml;
    }
    // The document is valid in the layout and xmlsec1 accepts its signature.
    static void confereDocumento(const QString &xml, const QString &nomeArquivo)
    {
        QString erros;
        const QString schema =
            QStringLiteral(TAVIL_SHARED_DIR) + QStringLiteral("/schemas/nfe/PL_009_V4/nfe_v4.00.xsd");
        EXPECT_TRUE(tavil::platform::ValidaSchemaXml(xml, schema, erros)) << qPrintable(erros);
        const QString arquivo = s_pasta->path() + QLatin1Char('/') + nomeArquivo;
        {
            // The inner block closes the file, and so flushes it, before xmlsec1 opens it from
            // disk. Without the block the external check could read a file that is still partly in
            // memory.
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(xml.toUtf8());
        }
        QString saida;
        // The signature refers to the infNFe element through its Id attribute, so the verification
        // is told that element's name. The tool's output is kept and printed when the signature is
        // not accepted.
        EXPECT_TRUE(tavil::testes::VerificaAssinaturaXmlsec1(arquivo, s_cert->arquivoPEM,
                                                             QStringLiteral("infNFe"), &saida))
            << qPrintable(saida);
    }
    // The document is refused with this message alone and nothing is signed.
    void confereRecusa(qint64 id, const QString &texto)
    {
        auto hook = tavil::test::RecordingMessageHook::install();
        TGeraNFe gera(conexao(), id, TfscModeloDF::moNFe, false);
        EXPECT_FALSE(gera.Executa());
        // Comparing the whole list checks the text, the number of messages and that nothing was
        // shown before or after. A second message added to a refusal therefore breaks the tests
        // that come through here.
        EXPECT_EQ(hook->texts(), QStringList{texto});
        EXPECT_TRUE(gera.XMLAssinado().isEmpty());
    }
    // Starts again from the fixture and runs the statements.
    void recomeca(const QStringList &sql)
    {
        // Calling SetUp() directly is a plain method call; googletest is not involved. It brings
        // the sale back to its prepared rows, so changes made by an earlier case do not add up.
        // The statements then run in list order, each one committed.
        SetUp();
        for (const QString &s : sql)
            executa(conexao(), s);
    }
    // Starts again from the fixture, runs the statements and builds and signs the sale (null, with the
    // messages as the failure, when it is refused).
    std::unique_ptr<TGeraNFe> emiteDoInicio(const QStringList &sql)
    {
        // The object is returned rather than its XML because callers go on to read Componente(),
        // whose invoice tree belongs to it. A null result has already recorded the failure, so a
        // loop just moves on to its next case and the remaining ones still run.
        recomeca(sql);
        auto hook = tavil::test::RecordingMessageHook::install();
        auto gera = std::make_unique<TGeraNFe>(conexao(), kVenda, TfscModeloDF::moNFe, false);
        if (gera->Executa())
            return gera;
        ADD_FAILURE() << qPrintable(hook->texts().join(QLatin1Char('\n')));
        return nullptr;
    }
    // Reads through the test connection in a new transaction, so it shows what the issue has
    // committed. It gives an empty string while the row has no key.
    QString chaveGravada() { return valor(conexao(), "select ID_NFE from TB_NFE where ID_NFVENDA = 100"); }

    static QTemporaryDir *s_pasta;
    static tavil::testes::CertificadoTeste *s_cert;
};

// Static members have to be defined outside the class. They stay null until SetUpTestSuite() runs.
QTemporaryDir *NFeVenda::s_pasta = nullptr;
tavil::testes::CertificadoTeste *NFeVenda::s_cert = nullptr;

} // namespace

TEST_F(NFeVenda, VendaDeExemploViraNFeAssinadaValidaNoSchemaENoXmlsec1)
{
    // The hook is installed before the issue so that messages are collected as texts instead of
    // being shown, and can be printed when an expectation fails.
    auto hook = tavil::test::RecordingMessageHook::install();
    TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
    ASSERT_TRUE(gera.Executa()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // Success alone is not enough: the issue must also have nothing to say, so a warning shown
    // along the way fails this test.
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const QString chave = gera.Chave();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(ChaveAcessoValida(chave));
    // The 35 fixed characters are state 35, year and month 2503, the issuer's 14-digit CNPJ, model
    // 55, series 001, number 000000123 and emission form 1. The other 9 are the 8-digit numeric
    // code and the check digit; the code comes from a secret, so it is not written here.
    EXPECT_TRUE(chave.startsWith(QStringLiteral("35250311222333000181550010000001231")));
    const QString xml = gera.XMLAssinado();
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"NFe") + chave + QLatin1Char('"')));

    confereDocumento(xml, QStringLiteral("nfe.xml"));

    // The groups of the fixture.
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC>"
                                    "<pICMS>18.0000</pICMS><vICMS>18.00</vICMS></ICMS00>")))
        << qPrintable(xml);
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>40.00</vBCSTRet>")));
    EXPECT_EQ(elemento(xml, QStringLiteral("vNF")), QStringLiteral("150.00"));
    // The three instalments of 50.00 add up to the 150.00 of vNF and of the card payment below. A
    // case that changes the invoice's total has to change the recorded payment as well, as the
    // cases of 145 and 155 do.
    EXPECT_EQ(xml.count(QStringLiteral("<dup>")), 3);
    EXPECT_TRUE(xml.contains(QStringLiteral("<nDup>001</nDup><dVenc>2025-04-05</dVenc><vDup>50.00</vDup>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<xNome>TRANSPORTADORA TESTE LTDA</xNome>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<placa>ABC1D23</placa>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<tPag>03</tPag><vPag>150.00</vPag><card><tpIntegra>2</tpIntegra>")));
    // the card's brand and authorisation as its card row keeps them
    EXPECT_TRUE(xml.contains(QStringLiteral("<tBand>02</tBand><cAut>AUT123</cAut></card>")))
        << qPrintable(xml);
    // 1 stands for an operation inside the state. The tests that move the customer to another
    // state expect 2, and those with a party abroad expect 3. In indIEDest, 9 is a recipient who
    // is not an ICMS contributor.
    EXPECT_EQ(elemento(xml, QStringLiteral("idDest")), QStringLiteral("1"));
    EXPECT_EQ(elemento(xml, QStringLiteral("indIEDest")), QStringLiteral("9"));
    // The computed indicator is stored on the sale; the key stays in TB_NFE.
    EXPECT_EQ(valor(conexao(), "select IND_IE_DEST from TB_NFVENDA where ID_NFVENDA = 100"),
              QStringLiteral("9"));
    EXPECT_EQ(chaveGravada(), chave);
    // The layout limits the batch number to 15 digits.
    EXPECT_EQ(gera.NumeroLote().size() <= 15, true);
}

// Issuing twice must not give a sale two identities. The first object lives in its own block, so
// it is gone before the second issue starts and the second can get the key from the database
// alone.
TEST_F(NFeVenda, SegundaExecucaoDaAMesmaChave)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    QString primeira;
    {
        TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
        ASSERT_TRUE(gera.Executa());
        primeira = gera.Chave();
    }
    // Even with the stored key cleared, the code is derived again from the same inputs.
    executa(conexao(), "update TB_NFE set ID_NFE = null");
    TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
    ASSERT_TRUE(gera.Executa());
    EXPECT_EQ(gera.Chave(), primeira);
}

TEST_F(NFeVenda, ChaveAntigaGravadaEReaproveitada)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    // A key of an older program: same issuer, month, model, series, number and emission form.
    const QString corpo = QStringLiteral("3525031122233300018155001000000123187654321");
    int dv = 0;
    ASSERT_TRUE(CalculaDigitoChave(corpo, dv));
    const QString antiga = corpo + QString::number(dv);
    executa(conexao(), QStringLiteral("update TB_NFE set ID_NFE = '%1'").arg(antiga));
    TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
    ASSERT_TRUE(gera.Executa());
    EXPECT_EQ(gera.Chave(), antiga);
    // The XML has to carry the code of the stored key. Were a fresh code written here, cNF and the
    // key in the Id attribute would disagree within one document.
    EXPECT_TRUE(gera.XMLAssinado().contains(QStringLiteral("<cNF>87654321</cNF>")));
}

// The key is stored before the later checks run. A document refused further on keeps its key, so
// the next attempt, after the registration is corrected, goes out under the same one.
TEST_F(NFeVenda, ChaveFicaGravadaQuandoUmPassoSeguintePara)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    // Clearing the NCM of product 12 is what stops the issue, at a point where the key has already
    // been built.
    executa(conexao(), "update TB_EST_PRODUTO set COD_NCM = null where ID_IDENTIFICADOR = 12");
    TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
    EXPECT_FALSE(gera.Executa());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(hook->texts().front(),
              QStringLiteral("NCM dos produto(s) abaixo não definida: \r12 - REFRIGERANTE 2L\r"));
    // A new connection sees committed rows only. Reading the key through it proves that the
    // refusal neither rolled the key back nor left it in an open transaction; reading on the same
    // connection would not show that as clearly.
    auto outra = tavil::test::TestDatabase::instance().connect();
    EXPECT_EQ(valor(*outra, "select ID_NFE from TB_NFE where ID_NFVENDA = 100"), gera.Chave());
    EXPECT_TRUE(ChaveAcessoValida(gera.Chave()));
}

// A goods item's NCM of neither two nor eight characters stops the issue before anything is signed, the
// message naming each product whose NCM the document cannot take; a chapter ("22") and eight digits pass.
TEST_F(NFeVenda, NCMDeOutroTamanhoParaAEmissao)
{
    // Lengths 6, 7 and 1 are refused, 2 and 8 accepted. The refused values get the same "não
    // definida" text as a missing NCM, so the message does not tell a wrong length from an empty
    // field.
    const struct
    {
        const char *ncm;
        bool emite;
    } casos[] = {{"220210", false}, {"2202100", false}, {"2", false}, {"22", true}, {"22021000", true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ncm);
        // Each value starts from the prepared sale, since an accepted case stores a key and issues
        // the document that the next case would otherwise inherit.
        SetUp();
        executa(conexao(),
                QStringLiteral("update TB_EST_PRODUTO set COD_NCM = '%1' where ID_IDENTIFICADOR = 12")
                    .arg(QLatin1String(caso.ncm)));
        auto hook = tavil::test::RecordingMessageHook::install();
        TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
        EXPECT_EQ(gera.Executa(), caso.emite) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        if (caso.emite) {
            // The code goes out as registered: "22" is written as <NCM>22</NCM>, not padded to
            // eight digits.
            EXPECT_TRUE(
                gera.XMLAssinado().contains(QStringLiteral("<NCM>%1</NCM>").arg(QLatin1String(caso.ncm))));
        } else {
            EXPECT_TRUE(gera.XMLAssinado().isEmpty());
            EXPECT_EQ(hook->texts(),
                      QStringList({QStringLiteral(
                          "NCM dos produto(s) abaixo não definida: \r12 - REFRIGERANTE 2L\r")}));
        }
    }
}

namespace {

// The store's sale 101 (number 90 of February 2025, one line 1011; its NF-e `chave` when given).
void vendaDaLoja(Connection &c, const QString &chave)
{
    executa(c,
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, "
                           "STATUS, ENT_SAI, DT_EMISSAO, CFOP) values (101, 90, '1', '55', 1, 'E', 1, "
                           "'2025-02-10', '5102')"));
    executa(c,
            QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, "
                           "UNI_MEDIDA, CFOP, VLR_UNIT, VLR_TOTAL) values (1011, 101, 11, 10, 'UN', '5102', "
                           "5, 50)"));
    // With an empty key no TB_NFE row is written at all, which is the state of a sale that was
    // never sent. Otherwise the row takes the next ID_REGISTRO: max() over an empty table is null,
    // coalesce makes it 0, and the first identifier becomes 1. Status '100' marks the document as
    // processed.
    if (!chave.isEmpty())
        executa(c, QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, STATUS, TIPO) select "
                                  "coalesce(max(ID_REGISTRO), 0) + 1, '%1', 101, '100', '1' from TB_NFE")
                       .arg(chave));
}

// Sale 100 complements ("2"), adjusts ("3") or returns ("4") the store's sale 101, linked by the sale
// invoice's save with the information `infoFisco`.
void vinculaVenda(Connection &c, const QString &finalidade, const QString &chave,
                  const QString &infoFisco = {})
{
    // Sale 101 has to exist and be committed first, because the link written next names it. The
    // link goes through the same routine that saves an invoice, so the test depends on what is
    // really stored and not on hand-written SQL.
    vendaDaLoja(c, chave);
    Transaction t(c);
    tavil::backoffice::sale_save::GravaComplementoNFVenda(t, 100, 101, finalidade, infoFisco);
    t.commit();
}

// References typed by hand on sale 100 ("Documentos sem vínculo"), as the return picker keeps them and the
// sale invoice's save writes them.
void referenciaManual(Connection &c, tavil::backoffice::sale_imports::TVinculoManual v,
                      tavil::backoffice::sale_imports::TTipoVinculoManual tipo)
{
    using namespace tavil::backoffice;
    // The reference passes through the stages of the program in turn: the picker's check, whose
    // empty message means accepted, then the conversion into the invoice's dataset, then the save
    // into sale 100. The record is taken by value, so nothing done to it here reaches the caller's
    // copy.
    EXPECT_TRUE(sale_imports::ConfereVinculoManual(v, tipo).mensagem.isEmpty());
    sale::TDadosNFVenda dados;
    sale_imports::VinculosParaNota(dados, {v});
    Transaction t(c);
    sale_save::GravaReferenciasManuaisNFVenda(t, 100, dados.CDSNFVENDA_VINCULO_MANUAL);
    t.commit();
}

} // namespace

// Each case breaks one thing in an otherwise valid sale and expects one exact text. The texts are
// compared character by character, including the "\r" and "\r\n" breaks, so rewording a message in
// the program means changing it here too.
TEST_F(NFeVenda, RecusasComSeusTextos)
{
    struct Caso
    {
        const char *nome;
        QStringList sql;
        QString texto;
    };
    // A few cases work by contrast. In the stock case, product 11 has 1 in stock for 2 sold while
    // product 12 has 5, so only product 11 may be named. Emission form '3' is refused because the
    // sale has series 1, outside 900 to 999. The delivery customer is given a name and a city but
    // no CEP. The IPI case has a tax per unit with a quantity of zero, which leaves no quantity to
    // apply the unit amount to.
    const QList<Caso> casos = {
        {"processada",
         {"update TB_NFE set STATUS = '100'"},
         QStringLiteral("Selecione uma nota fiscal não processada")},
        {"emitente_sem_municipio", {"update TB_EMITENTE set ID_CIDADE = null"}, kMensagemMunicipioEmitente},
        {"tef_nao_confirmado",
         {"update TB_NFVENDA_FMAPAGTO_NFCE set TRANSACAO_CONFIRMADA = 'N'"},
         QStringLiteral(
             "Essa nota fiscal possui pagamento via TEF vinculado que não foram confirmados. \r\n\r\nUtilize "
             "a opção \"Alterar\" e finalize a nota fiscal informando os pagamentos novamente.")},
        {"csosn_vazio",
         {"update TB_EMITENTE set SIMPLES = 'S'",
          "update TB_PARAMETRO set CONTEUDO = '1' where INFORMACAO = 'EMITENTE_CRT'"},
         QStringLiteral(
             "Seu sistema está configurado como empresa do SIMPLES. Neste caso é necessário, por exigência "
             "da Legislação da NFe que se informe o CSOSN no cadastro dos produtos do estoque \r\rConfira o "
             "campo CSOSN na ficha de cadastro do produto")},
        {"entrega_sem_cep",
         {"insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CIDADE) values (2, 'ENTREGA RJ', 3304557)",
          "update TB_NFVENDA set ENDERECO_ENTREGA = 'S', ID_CLIENTE_ENTREGA = 2, IND_IE_DEST = '9'"},
         QStringLiteral("Verifique e cadastre corretamente o endereço de entrega.")},
        {"scan_fora_da_faixa",
         {"update TB_PARAMETRO set CONTEUDO = '3' where INFORMACAO = 'NFE-EMISSAO'"},
         QStringLiteral("Série fora a faixa permitida, faixa permitida 900 à 999")},
        {"exportacao_sem_local_de_embarque",
         {"insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9999999, 'EXTERIOR', 'EX')",
          "update TB_CLIENTE set ID_CIDADE = 9999999", "update TB_NFVENDA set CFOP = '7102'",
          "insert into TB_NFVENDA_EXPORTACAO (ID_NFVENDA, UF_EMBARQ, LOC_EMBARQ) values (100, 'SP', "
          "'SANTOS')"},
         QStringLiteral("Local do Embarque não definido na Nota Fiscal.")},
        {"cst_de_combustivel_sem_codigo_anp",
         {"update TB_NFV_ITEM set CST_ICMS = '061' where ID_NFVITEM = 2"},
         QStringLiteral("O produto 12 - REFRIGERANTE 2L está com CST que exige código ANP e as devidas "
                        "configurações, porém no estoque não foi informado.\r\rPor favor verifique e faça o "
                        "ajuste.")},
        {"estoque_insuficiente_em_producao",
         {"update TB_PARAMETRO set CONTEUDO = '1' where INFORMACAO = 'NFE-AMBIENTE'",
          "insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO) select coalesce(max(ID_PARAMETRO), "
          "0) + 1, "
          "'VENDAS_ESTOQUE_NEGATIVO', 'N' from TB_PARAMETRO",
          "update TB_EST_PRODUTO set QTD_ATUAL = 1 where ID_IDENTIFICADOR = 11",
          "update TB_EST_PRODUTO set QTD_ATUAL = 5 where ID_IDENTIFICADOR = 12"},
         QStringLiteral("Atenção!\rQuantidade em estoque insuficiente!\r\r11 - CADEIRA DE ESCRITORIO  \r"
                        "Quantidade em estoque: 1,0000\r\rQuantidade comercializada: 2,0000")},
        {"ipi_por_unidade_sem_quantidade",
         {"update TB_NFV_ITEM set CST_IPI = '50', VLR_UNID_IPI = 1, VLR_IPI = 0, QTD_ITEM = 0 where "
          "ID_NFVITEM = 1"},
         QStringLiteral(
             "O item 11 - CADEIRA DE ESCRITORIO tem IPI por unidade com quantidade zero. Verifique a "
             "quantidade do item.")},
    };
    for (const Caso &caso : casos) {
        // The case's name is added to any failure recorded until the end of this iteration, which
        // is how one sees which row of the table went wrong.
        SCOPED_TRACE(caso.nome);
        // The rows are altered before the hook is installed, so the recorded list holds only what
        // the issue itself says.
        recomeca(caso.sql);
        auto hook = tavil::test::RecordingMessageHook::install();
        TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
        EXPECT_FALSE(gera.Executa());
        EXPECT_EQ(hook->texts(), QStringList{caso.texto});
        EXPECT_TRUE(gera.XMLAssinado().isEmpty());
    }
    // The complement of a sale whose NF-e has no key yet (never sent).
    SCOPED_TRACE("referencia_sem_chave");
    // Sale 101 is created without a TB_NFE row, so the complement refers to a document that has no
    // key to be written in refNFe. The issue stops instead of leaving the reference out.
    recomeca({});
    vinculaVenda(conexao(), QStringLiteral("2"), QString());
    auto hook = tavil::test::RecordingMessageHook::install();
    TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
    EXPECT_FALSE(gera.Executa());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Chave inexistente para a NF-e referenciada.")});
}

// One document that brings together groups which affect each other's totals: goods with the
// interstate partition and a service line taxed by ISSQN. The checks below mostly confirm that
// each amount lands in its own total and in no other.
TEST_F(NFeVenda, ServicoPartilhaIntermediadorECompraValidosNoSchema)
{
    // An interstate sale to a final consumer (RJ) through a marketplace, with a service line whose tax is
    // ISSQN with withheld CSLL and IRRF, a public purchase order and a message setting.
    parametro("NFE_DADOS_INTERMEDIADOR", "S");
    // The accent is intended: the expected text further down reads "preferencia".
    parametro("NFE-MENSAGEM2", "Obrigado pela preferência");
    // The partition row is consistent with its rates: the destination rate 20 less the interstate
    // 12 leaves 8% of 100, or 8.00, all of it (100%) for the destination state, and the poverty
    // fund takes 2% of 100, or 2.00.
    const QString xml = emiteValida(
        {
            "update TB_CLIENTE set ID_CIDADE = 3304557 where ID_CLIENTE = 1",
            "update TB_NFVENDA set CFOP = '6102', IND_PRES = '2', IND_INTERMED = '1', ID_INTERMED = 1, "
            "NOTA_EMPENHO_COMPRA = 'EMP-2025-1', PEDIDO_COMPRA = 'PED-9', INF_COMP_FIXA = 'Linha A' || "
            "ascii_char(10) || 'Linha B', INF_COMP_EDIT = 'Entregar pela manhã'",
            "update TB_NFV_ITEM set CFOP = '6102', CST_IPI = '50', ALIQ_IPI = 0, VLR_IPI = 0 where "
            "ID_NFVITEM = 1",
            "update TB_NFV_ITEM set CFOP = '6403' where ID_NFVITEM = 2",
            "insert into TB_NFV_ITEM_ICMS_PARTILHA (ID_NFVITEM, VLR_BC_ICMS_DEST, ALIQ_ICMS_DEST, "
            "ALIQ_INTEREST, "
            "POR_PARTILHA, VLR_ICMS_DEST, VLR_ICMS_REMET, POR_FCP, VLR_FCP, VLR_BC_FCP_UF_DEST) values (1, "
            "100, "
            "20, 12, 100, 8, 0, 2, 2, 100)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) values (3, 'INSTALACAO', 9)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (13, 3)",
            "insert into TB_EST_SERVICO (ID_IDENTIFICADOR, COD_LST) values (13, '7.02')",
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, CFOP, "
            "VLR_UNIT, VLR_TOTAL, CST_PIS, VLR_BC_PIS, ALIQ_PIS, VLR_PIS, CST_COFINS, VLR_BC_COFINS, "
            "ALIQ_COFINS, VLR_COFINS) values (3, 100, 13, 1, 'UN', '6933', 30, 30, '01', 30, 1.65, 0.5, "
            "'01', "
            "30, 7.6, 2.28)",
            "insert into TB_NFV_ITEM_ISS (ID_NFVITEM, ALIQ_ISS, VLR_ISS, VLR_BC_ISS, RET_CSLL, RET_IRRF) "
            "values "
            "(3, 5, 1.5, 30, 0.3, 0.45)",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (5, 'MARKETPLACE SA')",
            "insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (5, '11.444.777/0001-61')",
            "insert into TB_INTERMED_MKTPLACE (ID_INTERMED, ID_CLIENTE, IDENT_USUARIO) values (1, 5, "
            "'loja-teste')",
        },
        QStringLiteral("MD5: 0123ABCD"));
    ASSERT_FALSE(xml.isEmpty());

    EXPECT_EQ(elemento(xml, QStringLiteral("idDest")), QStringLiteral("2"));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>100.00</vBCFCPUFDest><pFCPUFDest>2.0000"
        "</pFCPUFDest><pICMSUFDest>20.0000</pICMSUFDest><pICMSInter>12.00</"
        "pICMSInter><pICMSInterPart>100.0000"
        "</pICMSInterPart><vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>8.00</vICMSUFDest><vICMSUFRemet>0.00"
        "</vICMSUFRemet></ICMSUFDest>")))
        << qPrintable(xml);
    EXPECT_EQ(elemento(xml, QStringLiteral("vICMSUFDest")), QStringLiteral("8.00"));
    // The service line: no ICMS, ISSQN with the list code, PIS and COFINS.
    const QString servico = xml.mid(xml.indexOf(QStringLiteral("<det nItem=\"3\">")));
    EXPECT_TRUE(servico.contains(QStringLiteral("<NCM>00</NCM>")));
    // 30.00 at 5% gives 1.50. The service code is registered as '7.02' and goes out as 07.02, with
    // the item part padded to two digits.
    EXPECT_TRUE(
        servico.contains(QStringLiteral("<ISSQN><vBC>30.00</vBC><vAliq>5.0000</vAliq><vISSQN>1.50"
                                        "</vISSQN><cMunFG>3550308</cMunFG><cListServ>07.02</cListServ>")))
        << qPrintable(servico);
    // The text is cut at </det> so that the absence of ICMS is asked of the service line alone and
    // not of whatever follows it in the document.
    EXPECT_FALSE(servico.left(servico.indexOf(QStringLiteral("</det>"))).contains(QStringLiteral("<ICMS>")));
    // Totals: products and services apart, the service PIS/COFINS in ISSQNtot, the withheld taxes.
    EXPECT_EQ(elemento(xml, QStringLiteral("vProd")).size() > 0, true);
    // vProd, vPIS and others occur in the lines as well, and elemento() returns the first
    // occurrence in the text. Cutting the group out first makes the searches below read the
    // totals.
    const QString icmsTot = elemento(xml, QStringLiteral("ICMSTot"));
    // Goods only: 100 + 50. The service's 30.00 appears in ISSQNtot and joins the goods in vNF,
    // which is 150 + 30 = 180. The partition and fund amounts are not added to vNF.
    EXPECT_EQ(elemento(icmsTot, QStringLiteral("vProd")), QStringLiteral("150.00"));
    EXPECT_EQ(elemento(icmsTot, QStringLiteral("vPIS")), QStringLiteral("1.65"));
    EXPECT_EQ(elemento(icmsTot, QStringLiteral("vFCPUFDest")), QStringLiteral("2.00"));
    EXPECT_EQ(elemento(icmsTot, QStringLiteral("vNF")), QStringLiteral("180.00"));
    const QString issqnTot = elemento(xml, QStringLiteral("ISSQNtot"));
    EXPECT_EQ(elemento(issqnTot, QStringLiteral("vServ")), QStringLiteral("30.00"));
    EXPECT_EQ(elemento(issqnTot, QStringLiteral("vISS")), QStringLiteral("1.50"));
    // The PIS of the two kinds of line is kept apart: 1.65 of the goods in ICMSTot and 0.50 of the
    // service here. Summing all lines into either group would show up in one of these two checks.
    EXPECT_EQ(elemento(issqnTot, QStringLiteral("vPIS")), QStringLiteral("0.50"));
    EXPECT_EQ(elemento(issqnTot, QStringLiteral("dCompet")), QStringLiteral("2025-03-05"));
    // The amounts withheld on the service line become the document's withheld taxes: CSLL 0.30,
    // and IRRF 0.45 with the service's own 30.00 as its base.
    const QString retTrib = elemento(xml, QStringLiteral("retTrib"));
    EXPECT_EQ(elemento(retTrib, QStringLiteral("vRetCSLL")), QStringLiteral("0.30"));
    EXPECT_EQ(elemento(retTrib, QStringLiteral("vBCIRRF")), QStringLiteral("30.00"));
    EXPECT_EQ(elemento(retTrib, QStringLiteral("vIRRF")), QStringLiteral("0.45"));
    // The intermediary, the purchase group and the additional information (the writer leaves accents out).
    EXPECT_TRUE(xml.contains(QStringLiteral("<indIntermed>1</indIntermed>")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<infIntermed><CNPJ>11444777000161</CNPJ><idCadIntTran>loja-teste</idCadIntTran></infIntermed>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<compra><xNEmp>EMP-2025-1</xNEmp><xPed>PED-9</xPed></compra>")));
    // Fixes the order of the parts as well as their text: the fixed complement (its line break
    // turned into "|"), the configured message, the program's identification, the three partition
    // amounts, and the sale's editable complement last. Comparing as std::string makes googletest
    // print both texts readably on a mismatch.
    EXPECT_EQ(elemento(xml, QStringLiteral("infCpl")).toStdString(),
              std::string("Linha A|Linha B|Obrigado pela preferencia|MD5: 0123ABCD|Valor da partilha ICMS da "
                          "UF Remetente: R$ "
                          "0,00|Valor da partilha ICMS da UF Destino: R$ 8,00|Valor do FCP UF Destino: R$ "
                          "2,00|Entregar pela manha|"));
}

// A sale paid with several forms keeps no means code on its payments (the invoice's save writes none): each
// goes out by its payment form's name: the PIX (taken with no integrated authorisation) as the static PIX
// 20 and the cash as 01, none as 99 with no description.
TEST_F(NFeVenda, PagamentosDeVariasFormasSaemPeloNomeDaForma)
{
    // The forms are written by name and code because the expected result depends on them, and the
    // two payments, 100 and 50, together cover the sale's 150. The confirmation flag is cleared to
    // null; a value of 'N' would be refused as an unconfirmed electronic payment.
    const QString xml = emiteValida({
        // the payment forms as the store's set-up gives them
        "update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (1, '01', "
        "'Dinheiro') matching (ID_FMANFCE)",
        "update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (17, '17', "
        "'Pagamento Instantâneo (PIX)') matching (ID_FMANFCE)",
        "delete from TB_NFCE_BANDEIRA",
        "update TB_NFVENDA_FMAPAGTO_NFCE set ID_FMANFCE = 17, VLR_PAGTO = 100, TRANSACAO_CONFIRMADA = null",
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values (2, 100, "
        "1, "
        "50)",
    });
    ASSERT_FALSE(xml.isEmpty());
    // Narrowed to the payment group, so the checks and the text printed on a failure concern the
    // payments only.
    const QString pag = elemento(xml, QStringLiteral("pag"));
    EXPECT_TRUE(pag.contains(QStringLiteral("<tPag>20</tPag><vPag>100.00</vPag>"))) << qPrintable(pag);
    EXPECT_TRUE(pag.contains(QStringLiteral("<tPag>01</tPag><vPag>50.00</vPag>"))) << qPrintable(pag);
    EXPECT_FALSE(pag.contains(QStringLiteral("<tPag>99</tPag>"))) << qPrintable(pag);
}

TEST_F(NFeVenda, CrediarioComBoletoSaiComoBoletoECadaLinhaComSeuIndicador)
{
    // The sale's payment in the store's credit, its three receivables billed by it.
    recomeca({"delete from TB_NFCE_BANDEIRA",
              "update TB_NFVENDA_FMAPAGTO_NFCE set ID_FMANFCE = 5, TRANSACAO_CONFIRMADA = null",
              "insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (100, 1, '1')",
              "insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (100, 2, '1')",
              "insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (100, 3, '1')"});
    // Issues the sale again from the rows as they are, with no return to the fixture, so the
    // second call differs from the first only by the boleto recorded in between. The failure path
    // returns QString() and not {}, since the lambda's return type is deduced and both returns
    // must agree.
    const auto pagamento = [&] {
        auto hook = tavil::test::RecordingMessageHook::install();
        TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
        if (!gera.Executa()) {
            ADD_FAILURE() << qPrintable(hook->texts().join(QLatin1Char('\n')));
            return QString();
        }
        confereDocumento(gera.XMLAssinado(), QStringLiteral("crediario.xml"));
        return elemento(gera.XMLAssinado(), QStringLiteral("pag"));
    };
    // indPag 1 is a payment in instalments, and 05 is store credit.
    EXPECT_EQ(pagamento(),
              QStringLiteral("<detPag><indPag>1</indPag><tPag>05</tPag><vPag>150.00</vPag></detPag>"));

    // A boleto issued for the first receivable: the payment goes as the boleto.
    executa(conexao(), "insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR) values (77, 1)");
    ASSERT_TRUE(tavil::shared::GravaNossoNumero(conexao(), QStringLiteral("990001"), 77, 1));
    // A boleto on one of the three receivables is enough: the whole 150.00 changes from 05 to 15,
    // and the payment is not split between the two codes.
    EXPECT_EQ(pagamento(),
              QStringLiteral("<detPag><indPag>1</indPag><tPag>15</tPag><vPag>150.00</vPag></detPag>"));
    // The test removes the rows it added to these two tables, the boleto before the portfolio it
    // was issued under, so they do not outlast it.
    executa(conexao(), "delete from TB_CTAREC_BOLETO");
    executa(conexao(), "delete from TB_BANCO_CARTEIRA where ID_CTA_CART = 77");
}

TEST_F(NFeVenda, ContribuinteRecebeNotaDoFundoDePobrezaEExportacaoComLocalDeEmbarque)
{
    // The partition row holds a fund amount and nothing else. With the customer outside the
    // country no ICMSUFDest group is written, and the 2.50 is reported as a text note on the item
    // and again at the end of the additional information.
    const QString xml = emiteValida({
        "insert into TB_NFV_ITEM_ICMS_PARTILHA (ID_NFVITEM, VLR_FCP) values (1, 2.5)",
        "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9999999, 'EXTERIOR', 'EX')",
        "update TB_CLIENTE set ID_CIDADE = 9999999",
        // the foreign document as the customer registration's save keeps it
        "insert into TB_CLI_ADICIONAL (ID_CLIENTE, ID_ESTRANG) select ID_CLIENTE, 'P12345' from TB_NFVENDA "
        "where "
        "ID_NFVENDA = 100",
        "update TB_NFVENDA set CFOP = '7102'",
        "update TB_NFV_ITEM set CFOP = '7102'",
        "insert into TB_NFVENDA_EXPORTACAO (ID_NFVENDA, UF_EMBARQ, LOC_EMBARQ, LOC_DESPACHO) values "
        "(100, "
        "'SP', 'PORTO DE SANTOS', 'SANTOS')",
    });
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_FALSE(xml.contains(QStringLiteral("<ICMSUFDest>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<idEstrangeiro>P12345</idEstrangeiro>")))
        << qPrintable(elemento(xml, QStringLiteral("dest")));
    // elemento() returns the text as it stands in the XML, so the angle brackets of the note are
    // still escaped.
    EXPECT_EQ(elemento(xml, QStringLiteral("infAdProd")), QStringLiteral("##FECOP&lt;2.50&gt;##"));
    EXPECT_TRUE(elemento(xml, QStringLiteral("infCpl")).endsWith(QStringLiteral("##FECOP&lt;2.50&gt;##|")))
        << qPrintable(elemento(xml, QStringLiteral("infCpl")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>PORTO DE SANTOS"
                                    "</xLocExporta><xLocDespacho>SANTOS</xLocDespacho></exporta>")));
}

// Optional product groups in one document. The first item carries the barcode, maker, medicine,
// lot, note and serial data, and the second becomes a fuel, so the two sets do not mix.
TEST_F(NFeVenda, GruposDoProdutoLotesObservacoesESeriaisValidosNoSchema)
{
    // The lots split item 1's quantity of 2 into 1.5 and 0.5. Only the first has an expiry date,
    // and that difference decides where each one is written.
    const QString xml = emiteValida({
        "update TB_EST_PRODUTO set COD_BARRA = '7891000315507', COD_CEST = '2000100', IND_ESCALA = 'N', "
        "CNPJ_FABRICANTE = '11.444.777/0001-61', QTD_ATUAL = 0 where ID_IDENTIFICADOR = 11",
        "update TB_ESTOQUE set GRADE_SERIE = 'S', COD_ANVISA = '1234567890123', PMC = 99.9 where "
        "ID_ESTOQUE = 1",
        "update TB_NFV_ITEM set REFERENCIA = 'CAD-01', NPED_COMPRA = 'PC77', ITEM_COMPRA = 3 where "
        "ID_NFVITEM = 1",
        "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_FABRICACAO, DT_VALIDAD) values "
        "(1, 11, "
        "'L001', '2025-01-10', '2026-01-10')",
        "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_FABRICACAO) values (2, 11, "
        "'L002', "
        "'2025-02-01')",
        "insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (1, 1, 1.5)",
        "insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (1, 2, 0.5)",
        "insert into TB_NFV_ITEM_OBSERV (ID_NFVITEM, OBSERVACAO) values (1, 'Cor azul')",
        "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL) values (1, 11, 'SER-1')",
        "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL) values (2, 11, 'SER-2')",
        "insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (1, 1)",
        "insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (2, 1)",
        // Liquefied petroleum gas sold by the 13 kg cylinder.
        "update TB_EST_PRODUTO set ANP = '210203001' where ID_IDENTIFICADOR = 12",
        "insert into TB_EST_PRODUTO_COMBUSTIVEL (ID_IDENTIFICADOR, DESCRICAO_ANP, UNIDADE_TRIBUTAVEL, "
        "QTD_TRIBUTAVEL) values (12, 'GLP', 'KG', 13)",
    });
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(xml.contains(QStringLiteral("<cProd>CAD-01</cProd><cEAN>7891000315507</cEAN>")))
        << qPrintable(xml);
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<CEST>2000100</CEST><indEscala>N</indEscala><CNPJFab>11444777000161"
                                    "</CNPJFab>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cEANTrib>7891000315507</cEANTrib>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<xPed>PC77</xPed><nItemPed>3</nItemPed>")));
    // The lot with both dates gets a rastro group, quantity with three decimals. The one without
    // an expiry date gets none, hence the count of 1; its data goes into the item's text instead,
    // as "Indeterminada".
    EXPECT_TRUE(xml.contains(QStringLiteral("<rastro><nLote>L001</nLote><qLote>1.500</qLote><dFab>2025-01-10"
                                            "</dFab><dVal>2026-01-10</dVal></rastro>")));
    EXPECT_EQ(xml.count(QStringLiteral("<rastro>")), 1);
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<med><cProdANVISA>1234567890123</cProdANVISA><vPMC>99.90</vPMC></med>")));
    // The item's text is put together in a fixed order: the line's note, the lot that has no group
    // of its own, then the serial numbers separated by "|".
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<infAdProd>Cor azul|Lote: L002 | Quantidade: 0,5 | Fabricacao: 01/02/2025 | Validade: "
        "\"Indeterminada\" | SER-1|SER-2</infAdProd>")))
        << qPrintable(elemento(xml, QStringLiteral("infAdProd")));
    // The gas: taxed by the kilogram, 13 kg per cylinder.
    EXPECT_TRUE(xml.contains(QStringLiteral("<uTrib>KG</uTrib><qTrib>13.0000</qTrib><vUnTrib>3.8461538462"
                                            "</vUnTrib>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP>")));
}

// The counterpart of the refusal for a fuel CST without an ANP code: the same '061' is accepted
// once the product has its code and the rate per unit.
TEST_F(NFeVenda, DieselComICMSMonofasicoCobradoAnteriormenteValidoNoSchema)
{
    // 100 units at 0.50 keep the line at 50, so the sale's total, payment and instalments stay as
    // prepared. The ST amounts are zeroed because the tax on this line is a fixed amount per unit,
    // not a substitution base.
    const QString xml = emiteValida({
        "update TB_EST_PRODUTO set ANP = '820101034' where ID_IDENTIFICADOR = 12",
        "insert into TB_EST_PRODUTO_COMBUSTIVEL (ID_IDENTIFICADOR, DESCRICAO_ANP, QTD_TRIB_RET, ADREMRET) "
        "values (12, 'OLEO DIESEL B S10', 1, 1.4567)",
        "update TB_NFV_ITEM set CST_ICMS = '061', QTD_ITEM = 100, VLR_UNIT = 0.5 where ID_NFVITEM = 2",
        "update TB_NFV_ITEM_ST set VLR_BC_ICMS_ST = 0, VLR_ST = 0 where ID_NFVITEM = 2",
    });
    ASSERT_FALSE(xml.isEmpty());
    // The tax is quantity times the fixed rate: 100 x 1.4567 = 145.67. The totals below repeat
    // both figures, the quantity there with two decimals.
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<ICMS61><orig>0</orig><CST>61</CST><qBCMonoRet>100.0000</qBCMonoRet>"
                                    "<adRemICMSRet>1.4567</adRemICMSRet><vICMSMonoRet>145.67</vICMSMonoRet>"
                                    "</ICMS61>")))
        << qPrintable(xml);
    const QString total = elemento(xml, QStringLiteral("ICMSTot"));
    EXPECT_EQ(elemento(total, QStringLiteral("qBCMonoRet")), QStringLiteral("100.00"));
    EXPECT_EQ(elemento(total, QStringLiteral("vICMSMonoRet")), QStringLiteral("145.67"));
    EXPECT_TRUE(xml.contains(QStringLiteral("ICMS monofasico sobre combustiveis cobrado anteriormente")));
}

namespace {

// The sum of an element over the document's lines (before the totals group).
double somaDasLinhas(const QString &xml, const QString &nome)
{
    // The totals group uses some of the same element names, so it is cut off first; otherwise the
    // total would be added to the sum it is compared with.
    const QString linhas = xml.left(xml.indexOf(QStringLiteral("<total>")));
    const QString abre = QLatin1Char('<') + nome + QLatin1Char('>');
    double soma = 0;
    // The closing bracket is part of the searched text, so a search for vFCP does not pick up
    // vFCPST or vFCPSTRet. An element that occurs in no line leaves the sum at 0, which is then
    // compared with a total of "0.00".
    for (qsizetype i = linhas.indexOf(abre); i >= 0; i = linhas.indexOf(abre, i + 1)) {
        const qsizetype inicio = i + abre.size();
        soma += linhas.mid(inicio, linhas.indexOf(QLatin1Char('<'), inicio) - inicio).toDouble();
    }
    return soma;
}

} // namespace

// Each document below is signed, valid in the layout and accepted by xmlsec1; its poverty-fund totals are the
// sums of its lines.
TEST_F(NFeVenda, FundoDePobrezaDasLinhasSomaNosTotais)
{
    struct Caso
    {
        const char *nome;
        QStringList sql;
        QStringList trechos;  // fragments of the document
        QStringList ausentes; // fragments it must not have
        // Expected totals as written in the document. A null vFCP marks a case issued under an
        // older layout setting, for which the 4.00 checks are skipped; vNF is compared in every
        // case.
        const char *vFCP, *vFCPST, *vFCPSTRet, *vNF;
    };
    // First case: the fund is 2% of 100 plus 2% of 50, or 3.00, and its ST part 2% of 70, or 1.40.
    // The ST tax is 70 x 18% - 9 = 3.60. Only ST and its fund raise the invoice: 150 + 3.60 + 1.40
    // = 155, so the payment is changed to 155 too. The withheld 0.80 of the second case leaves vNF
    // at 150. The next three store ST fund amounts on lines whose group cannot carry them and
    // expect neither elements nor totals.
    const QList<Caso> casos = {
        {"fcp_na_00_e_fcp_st_na_10",
         {"insert into TB_NFV_ITEM_FCP (ID_NFVITEM, VLR_BC_FCP, POR_FCP, VLR_FCP) values (1, 100, 2, 2)",
          "update TB_NFV_ITEM set CST_ICMS = '010', VLR_BC_ICMS = 50, ALIQ_ICMS = 18, VLR_ICMS = 9, "
          "CFOP = '5401' where ID_NFVITEM = 2",
          "update TB_NFV_ITEM_ST set MVA = 40, POR_BC_ICMS_ST = 100, VLR_BC_ICMS_ST = 70, ALIQ_ST_DEST = 18, "
          "VLR_ST = 3.6, VLR_ICMS_SUBSTITUTO = null where ID_NFVITEM = 2",
          "insert into TB_NFV_ITEM_FCP (ID_NFVITEM, VLR_BC_FCP, POR_FCP, VLR_FCP, VLR_BC_FCP_ST, POR_FCP_ST, "
          "VLR_FCP_ST) values (2, 50, 2, 1, 70, 2, 1.4)",
          "update TB_NFVENDA_FMAPAGTO_NFCE set VLR_PAGTO = 155 where ID_NFVENDA = 100"},
         {QStringLiteral("<pICMS>18.0000</pICMS><vICMS>18.00</vICMS><pFCP>2.0000</pFCP><vFCP>2.00</vFCP>"
                         "</ICMS00>"),
          QStringLiteral("<vICMS>9.00</vICMS><vBCFCP>50.00</vBCFCP><pFCP>2.0000</pFCP><vFCP>1.00</vFCP>"
                         "<modBCST>4</modBCST>"),
          QStringLiteral("<vICMSST>3.60</vICMSST><vBCFCPST>70.00</vBCFCPST><pFCPST>2.0000</pFCPST>"
                         "<vFCPST>1.40</vFCPST></ICMS10>"),
          QStringLiteral("Valor total FCPST: R$ 1,40|")},
         {},
         "3.00",
         "1.40",
         "0.00",
         "155.00"},
        {"fcp_st_retido_na_60",
         {"insert into TB_NFV_ITEM_FCP (ID_NFVITEM, VLR_BC_FCP_ST_RET, POR_FCP_ST_RET, VLR_FCP_ST_RET) "
          "values (2, 40, 2, 0.8)"},
         {QStringLiteral("<vICMSSTRet>7.20</vICMSSTRet><vBCFCPSTRet>40.00</vBCFCPSTRet><pFCPSTRet>2.0000"
                         "</pFCPSTRet><vFCPSTRet>0.80</vFCPSTRet></ICMS60>")},
         {},
         "0.00",
         "0.00",
         "0.80",
         "150.00"},
        {"linha_00_sem_grupo_de_st_nao_leva_fcp_st",
         {"insert into TB_NFV_ITEM_FCP (ID_NFVITEM, VLR_BC_FCP_ST, POR_FCP_ST, VLR_FCP_ST, "
          "VLR_BC_FCP_ST_RET, POR_FCP_ST_RET, VLR_FCP_ST_RET) values (1, 100, 2, 2, 100, 2, 2)"},
         {},
         {QStringLiteral("<vBCFCPST>"), QStringLiteral("<vBCFCPSTRet>"), QStringLiteral("Valor total FCPST")},
         "0.00",
         "0.00",
         "0.00",
         "150.00"},
        {"fcp_st_gravado_em_linha_00_fica_fora_do_total",
         {"insert into TB_NFV_ITEM_FCP (ID_NFVITEM, VLR_BC_FCP_ST, POR_FCP_ST, VLR_FCP_ST) values (1, 100, "
          "2, 2)"},
         {},
         {QStringLiteral("<vBCFCPST>")},
         "0.00",
         "0.00",
         "0.00",
         "150.00"},
        {"90_sem_base_de_st_nao_leva_fcp_st",
         {"update TB_NFV_ITEM set CST_ICMS = '090', VLR_BC_ICMS = 100, ALIQ_ICMS = 18, VLR_ICMS = 18, "
          "POR_BC_ICMS = 100 where ID_NFVITEM = 1",
          "insert into TB_NFV_ITEM_FCP (ID_NFVITEM, VLR_BC_FCP, POR_FCP, VLR_FCP, VLR_BC_FCP_ST, POR_FCP_ST, "
          "VLR_FCP_ST) values (1, 100, 1, 1, 100, 2, 2)"},
         {QStringLiteral("<vBCFCP>100.00</vBCFCP><pFCP>1.0000</pFCP><vFCP>1.00</vFCP></ICMS90>")},
         {QStringLiteral("<vBCFCPST>")},
         "1.00",
         "0.00",
         "0.00",
         "150.00"},
        {"sem_layout_4_nenhum_valor_do_fundo_e_lido_da_linha",
         {"insert into TB_NFV_ITEM_FCP (ID_NFVITEM, VLR_BC_FCP, POR_FCP, VLR_FCP) values (1, 100, 2, 2)",
          "update TB_PARAMETRO set CONTEUDO = '3.10' where INFORMACAO = 'NFE-VERSAO'"},
         {},
         {QStringLiteral("<pFCP>")},
         nullptr,
         nullptr,
         nullptr,
         "150.00"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto gera = emiteDoInicio(caso.sql);
        if (!gera)
            continue;
        const QString xml = gera->XMLAssinado();
        const QString total = elemento(xml, QStringLiteral("ICMSTot"));
        if (caso.vFCP) {
            // The layout 4.00 document: signed and valid, its totals the sums of its lines.
            confereDocumento(xml, QStringLiteral("fcp_%1.xml").arg(QString::fromLatin1(caso.nome)));
            EXPECT_EQ(elemento(total, QStringLiteral("vFCP")), QString::fromLatin1(caso.vFCP));
            EXPECT_EQ(elemento(total, QStringLiteral("vFCPST")), QString::fromLatin1(caso.vFCPST));
            EXPECT_EQ(elemento(total, QStringLiteral("vFCPSTRet")), QString::fromLatin1(caso.vFCPSTRet));
            // The names agree between lines and totals except for one: the lines' vICMSST is
            // totalled as vST. Both sides are parsed as doubles and compared with googletest's
            // tolerance of a few units in the last place, since the sum is built by repeated
            // addition.
            for (const QString nome : {QStringLiteral("vFCP"), QStringLiteral("vFCPST"),
                                       QStringLiteral("vFCPSTRet"), QStringLiteral("vICMSST")})
                EXPECT_DOUBLE_EQ(
                    somaDasLinhas(xml, nome),
                    elemento(total, nome == QLatin1String("vICMSST") ? QStringLiteral("vST") : nome)
                        .toDouble())
                    << qPrintable(nome);
            // The authority's checks of the totals against the lines find nothing.
            NotaFiscal &nota = gera->Componente().NotasFiscais.Items(0);
            nota.ValidarRegrasdeNegocios();
            // Only these rule numbers are looked for, not an empty error text. The prepared sale
            // has fixed dates from 2025, and the validator also has date rules that may answer
            // depending on the day the test runs.
            for (const char *regra : {"861-", "862-", "859-", "610-", "534-"})
                EXPECT_FALSE(nota.ErroRegrasdeNegocios().contains(QLatin1String(regra)))
                    << qPrintable(nota.ErroRegrasdeNegocios());
        }
        // Outside the block above, so it also covers the case of the older layout, where the
        // invoice total must stay the same although no fund value is written.
        EXPECT_EQ(elemento(total, QStringLiteral("vNF")), QString::fromLatin1(caso.vNF));
        for (const QString &t : caso.trechos)
            EXPECT_TRUE(xml.contains(t)) << qPrintable(t) << "\n" << qPrintable(xml);
        for (const QString &t : caso.ausentes)
            EXPECT_FALSE(xml.contains(t)) << qPrintable(t);
    }
}

// The Simples items marked "Par" (partition) and "ST" (tax passed on), a relief with its indicator and a fuel
// withheld earlier: each document signed and valid in the layout.
TEST_F(NFeVenda, GruposDePartilhaRepasseDesoneracaoECombustivelRetido)
{
    struct Caso
    {
        const char *nome;
        QStringList sql;
        QStringList trechos;
    };
    // The two settings go together: the issuer's own flag and the tax-regime parameter. As a
    // refusal case above shows, with both set the issue requires each product's CSOSN, which the
    // statements added to this list supply.
    const QStringList simples = {"update TB_EMITENTE set SIMPLES = 'S'",
                                 "update TB_PARAMETRO set CONTEUDO = '1' where INFORMACAO = 'EMITENTE_CRT'"};
    // In the partition case the ST base is 100 plus a 40% margin, of which 70% is taken: 98.00.
    // The stored 70% is the part kept, so the document shows a reduction of 30.0000. In the fuel
    // case an ANP code on the CST 60 product is enough to change its group from ICMS60 to ICMSST,
    // with the withheld 40.00 and 7.20 (18% of 40) repeated as the destination's amounts.
    const QList<Caso> casos = {
        {"simples_partilha_e_repasse",
         simples +
             QStringList{"update TB_NFV_ITEM set CSOSN = 'Par', CST_ICMS = '010', POR_BC_ICMS = 100 where "
                         "ID_NFVITEM = 1",
                         "insert into TB_NFV_ITEM_ST (ID_NFVITEM, MVA, POR_BC_ICMS_ST, VLR_BC_ICMS_ST, "
                         "ALIQ_ST_DEST, VLR_ST) "
                         "values (1, 40, 70, 98, 18, 0)",
                         "update TB_NFV_ITEM set CSOSN = 'ST', CST_ICMS = '041' where ID_NFVITEM = 2",
                         "update TB_NFV_ITEM_ST set VLR_BC_ICMS_ST = 0, VLR_ST = 0 where ID_NFVITEM = 2"},
         {QStringLiteral("<ICMSPart><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC>"),
          QStringLiteral("<pRedBCST>30.0000</pRedBCST><vBCST>98.00</vBCST>"),
          QStringLiteral("<pBCOp>100.0000</pBCOp><UFST>SP</UFST></ICMSPart>"),
          QStringLiteral("<ICMSST><orig>0</orig><CST>41</CST><vBCSTRet>0.00</vBCSTRet>"),
          QStringLiteral("<vICMSSTRet>0.00</vICMSSTRet><vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00"
                         "</vICMSSTDest></ICMSST>")}},
        {"desoneracao_abatida_do_total",
         {"update TB_NFVENDA set SUBTRAI_ICMS_DESON = 'S'",
          "update TB_NFV_ITEM set CST_ICMS = '040', VLR_BC_ICMS = 0, ALIQ_ICMS = 0, VLR_ICMS = 0, "
          "VLR_ICM_DESO = 5, ID_MOTIVO_DESO = 9 where ID_NFVITEM = 1"},
         {QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>5.00</vICMSDeson><motDesICMS>9"
                         "</motDesICMS><indDeduzDeson>1</indDeduzDeson></ICMS40>")}},
        {"desoneracao_mantida_no_total",
         {"update TB_NFVENDA set SUBTRAI_ICMS_DESON = 'N'",
          "update TB_NFV_ITEM set CST_ICMS = '040', VLR_BC_ICMS = 0, ALIQ_ICMS = 0, VLR_ICMS = 0, "
          "VLR_ICM_DESO = 5, ID_MOTIVO_DESO = 9 where ID_NFVITEM = 1"},
         {QStringLiteral("<motDesICMS>9</motDesICMS><indDeduzDeson>0</indDeduzDeson></ICMS40>")}},
        {"combustivel_retido_anteriormente",
         {"update TB_EST_PRODUTO set ANP = '320102001' where ID_IDENTIFICADOR = 12",
          "insert into TB_EST_PRODUTO_COMBUSTIVEL (ID_IDENTIFICADOR, DESCRICAO_ANP) values (12, 'GASOLINA "
          "C COMUM')"},
         {QStringLiteral("<ICMSST><orig>0</orig><CST>60</CST><vBCSTRet>40.00</vBCSTRet>"),
          QStringLiteral("<vBCSTDest>40.00</vBCSTDest><vICMSSTDest>7.20</vICMSSTDest></ICMSST>")}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto gera = emiteDoInicio(caso.sql);
        if (!gera)
            continue;
        const QString xml = gera->XMLAssinado();
        // The case's name goes into the file name, so the documents of several cases can stand
        // side by side in the suite's folder.
        confereDocumento(xml, QStringLiteral("grupos_%1.xml").arg(QString::fromLatin1(caso.nome)));
        for (const QString &t : caso.trechos)
            EXPECT_TRUE(xml.contains(t)) << qPrintable(t) << "\n"
                                         << qPrintable(xml.left(xml.indexOf("<total>")));
    }
}

// vNF takes off the relieved ICMS exactly when the lines deduct it (indDeduzDeson "1"), as the invoice's own
// total and the total the views give (V_NFV.TOT_NF) do.
TEST_F(NFeVenda, DesoneracaoDeduzidaSaiDoTotalDaNota)
{
    struct Caso
    {
        const char *nome;
        QStringList sql;
        const char *indicador, *vNF;
    };
    // Shared by both cases so that the setting is the only difference in the tax: item 1 is
    // exempt, with 5.00 relieved under reason 9.
    const QString cst40 = QStringLiteral(
        "update TB_NFV_ITEM set CST_ICMS = '040', VLR_BC_ICMS = 0, ALIQ_ICMS = 0, VLR_ICMS = 0, "
        "VLR_ICM_DESO = 5, ID_MOTIVO_DESO = 9 where ID_NFVITEM = 1");
    // With the deduction the invoice is 150 - 5 = 145, and the recorded payment is lowered to
    // match. Without it the total and the payment stay at 150, although the relieved 5.00 is still
    // reported in both documents.
    const QList<Caso> casos = {
        {"deduzida",
         {"update TB_NFVENDA set SUBTRAI_ICMS_DESON = 'S'", cst40,
          "update TB_NFVENDA_FMAPAGTO_NFCE set VLR_PAGTO = 145"},
         "1",
         "145.00"},
        {"mantida", {"update TB_NFVENDA set SUBTRAI_ICMS_DESON = 'N'", cst40}, "0", "150.00"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto gera = emiteDoInicio(caso.sql);
        if (!gera)
            continue;
        const QString xml = gera->XMLAssinado();
        confereDocumento(xml, QStringLiteral("desoneracao_%1.xml").arg(QString::fromLatin1(caso.nome)));
        EXPECT_EQ(elemento(xml, QStringLiteral("indDeduzDeson")), QString::fromLatin1(caso.indicador));
        const QString total = elemento(xml, QStringLiteral("ICMSTot"));
        EXPECT_EQ(elemento(total, QStringLiteral("vICMSDeson")), QStringLiteral("5.00"));
        EXPECT_EQ(elemento(total, QStringLiteral("vNF")), QString::fromLatin1(caso.vNF));
        // The invoice's total as the browse, the reports and the return search read it is the document's.
        EXPECT_EQ(QString::number(
                      valor(conexao(), "select TOT_NF from V_NFV where ID_NFVENDA = 100").toDouble(), 'f', 2),
                  QString::fromLatin1(caso.vNF));
        NotaFiscal &nota = gera->Componente().NotasFiscais.Items(0);
        // Rule 610 compares the invoice's total with its parts, so it fails when the deduction
        // flag on the lines and vNF do not follow the same choice.
        nota.ValidarRegrasdeNegocios();
        EXPECT_FALSE(nota.ErroRegrasdeNegocios().contains(QLatin1String("610-")))
            << qPrintable(nota.ErroRegrasdeNegocios());
    }
}

// An invoice recorded with an empty SUBTRAI_ICMS_DESON (an earlier installation) and the setting at its
// default ("S" as the back office seeds it, or no row at all): the sale's own tax computation takes the
// relief off the total, the NF-e deducts it the same way, so vNF is that total and rule 610 passes.
TEST_F(NFeVenda, NotaSemIndicacaoDeDeducaoTemOTotalCalculadoNaVenda)
{
    // Joins two parts of the program: the sale's tax computation, run in memory on this object,
    // and the issue, which reads rows. The computed amounts are written into sale 100, and the
    // document must arrive at the same total.
    tavil::test::venda::Nota n;
    n.linhaDesoneradaRJ();
    // The empty string stands for an installation with no row for the setting, which is different
    // from a row with an empty content; the branch below deletes the row for that case.
    for (const char *padrao : {"S", ""}) {
        SCOPED_TRACE(padrao);
        n.ctx.parametros.NFE_SUBTRAIR_ICMS_DESON = QString::fromLatin1(padrao);
        ASSERT_TRUE(n.cab.SUBTRAI_ICMS_DESON.isEmpty());
        const auto r = n.calcula();
        const auto &linha = r.linhas.front();
        // Without this check a line with no relief would satisfy the equality below trivially, and
        // the test would prove nothing about the deduction.
        ASSERT_GT(linha.VLR_ICM_DESO, tavil::platform::Currency());
        const tavil::platform::Currency total = r.cabecalho.VLR_TOTAL;
        ASSERT_EQ(total, linha.VLR_TOTAL - linha.VLR_ICM_DESO);
        // One formatter for the amounts put into the SQL and for those expected in the XML: two
        // decimals and a point, so a difference can only come from the issue.
        const auto texto = [](tavil::platform::Currency v) { return QString::number(v.toDouble(), 'f', 2); };

        // Issued yesterday, so the validator's date rules have nothing to say at any hour.
        recomeca(
            {QStringLiteral("update TB_NFVENDA set SUBTRAI_ICMS_DESON = null, DT_EMISSAO = current_date - 1, "
                            "DT_SAIDA = current_date - 1"),
             QStringLiteral("delete from TB_NFV_ITEM where ID_NFVITEM = 2"),
             QStringLiteral("update TB_NFV_ITEM set QTD_ITEM = 1, VLR_UNIT = 100, VLR_TOTAL = %1, "
                            "CST_ICMS = '040', VLR_BC_ICMS = 0, ALIQ_ICMS = 0, VLR_ICMS = 0, "
                            "VLR_ICM_DESO = %2, ID_MOTIVO_DESO = 9 where ID_NFVITEM = 1")
                 .arg(texto(linha.VLR_TOTAL), texto(linha.VLR_ICM_DESO)),
             QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set VLR_PAGTO = %1").arg(texto(total))});
        // The setting is written after the return to the fixture, so the preparation cannot put
        // another value over it. The condition is false for the empty string, whose first
        // character is the terminator.
        if (*padrao)
            parametro(QStringLiteral("NFE_SUBTRAIR_ICMS_DESON"), QString::fromLatin1(padrao));
        else
            executa(conexao(), "delete from TB_PARAMETRO where INFORMACAO = 'NFE_SUBTRAIR_ICMS_DESON'");
        auto hook = tavil::test::RecordingMessageHook::install();
        TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
        ASSERT_TRUE(gera.Executa()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        const QString xml = gera.XMLAssinado();
        confereDocumento(xml,
                         QStringLiteral("desoneracao_sem_indicacao_%1.xml").arg(QString::fromLatin1(padrao)));
        EXPECT_EQ(elemento(xml, QStringLiteral("indDeduzDeson")), QStringLiteral("1"));
        const QString totais = elemento(xml, QStringLiteral("ICMSTot"));
        EXPECT_EQ(elemento(totais, QStringLiteral("vICMSDeson")), texto(linha.VLR_ICM_DESO));
        EXPECT_EQ(elemento(totais, QStringLiteral("vNF")), texto(total));
        NotaFiscal &nota = gera.Componente().NotasFiscais.Items(0);
        nota.ValidarRegrasdeNegocios();
        // Here the whole error text must be empty, not just free of one rule number; yesterday's
        // issue date makes that possible.
        EXPECT_TRUE(nota.ErroRegrasdeNegocios().isEmpty()) << qPrintable(nota.ErroRegrasdeNegocios());
    }
}

namespace {

// The NF-e row of the purchase entry 200 (its own identifier 300 beside the sales).
const qint64 kCompra = 300;

// From here on two identifiers are in use: the purchase's own tables are addressed with
// ID_NFCOMPRA = 200, while the issue takes 300, the value its TB_NFE row keeps in ID_NFVENDA.
// Mixing them up would alter one document and issue another.
void preparaCompraProdutorPR(Connection &c)
{
    tavil::testes::issuing::PreparaCompraProdutorPR(c);
}

} // namespace

// Covers the ways a referenced document can be recorded and the purpose code each one leads to.
// Some cases write through the program's own save routines, others insert rows directly, among
// them those an earlier installation left behind.
TEST_F(NFeVenda, ReferenciasEFinalidade)
{
    using tavil::backoffice::sale_imports::TVinculoManual;
    using namespace tavil::backoffice::sale_imports;
    const char *chave = "35250211444777000161550010000000101000000101";
    const QString k = QString::fromLatin1(chave);
    // Builds the step that a case stores for later. The inner lambda has to copy v and tipo: they
    // are parameters of the outer one and no longer exist when the test loop calls it.
    const auto manual = [](TVinculoManual v, TTipoVinculoManual tipo) {
        return [v, tipo](Connection &c) { referenciaManual(c, v, tipo); };
    };
    TVinculoManual porChave;
    porChave.CHAVE = k;
    // a consumer sale note (model 02) referenced by a sale of purpose 1
    TVinculoManual modelo02;
    modelo02.FINALIDADE = QStringLiteral("1");
    modelo02.DT_EMISSAO = QDate(2025, 2, 10);
    modelo02.MODELO = QStringLiteral("02");
    modelo02.SERIE = QStringLiteral("2");
    modelo02.NUMERO = QStringLiteral("10");
    modelo02.UF = QStringLiteral("SP");
    modelo02.CNPJ = QStringLiteral("11.444.777/0001-61");
    // Copied from the model 02 record, so the date, state and CNPJ come from there and a change
    // above affects this case too. The typed CNPJ is not what the document shows: the reference to
    // the producer carries the customer's CPF and the digits of his registration.
    TVinculoManual produtor = modelo02;
    produtor.MODELO = QStringLiteral("04");
    produtor.SERIE = QStringLiteral("1");
    produtor.NUMERO = QStringLiteral("77");
    TVinculoManual cupom;
    cupom.SERIE = QStringLiteral("2");
    cupom.NUMERO = QStringLiteral("345");
    struct Caso
    {
        const char *nome;
        QStringList sql;
        // Left empty by the cases that need SQL only. Calling an empty std::function throws, so
        // the loop tests it first.
        std::function<void(Connection &)> grava;
        QStringList trechos;
        // The default lets the sale cases leave the identifier out; the two purchase cases name
        // theirs.
        qint64 id = kVenda;
    };
    // Number formats differ by kind: a date of 2025-02-10 becomes AAMM 2502, and a coupon with
    // register 2 and number 345 becomes 002 and 000345. A coupon typed by hand is written as model
    // 2D, one stored with the mark 'ECF' as 2B. For the purchases the CFOP and the kind of link
    // decide the purpose: 2202 with a returned sale line gives 4, while 2902 with a stored key
    // gives 1 even though the link itself says '4'.
    const QList<Caso> casos = {
        {"return with the key typed by hand",
         {},
         manual(porChave, tvChave),
         {QStringLiteral("<finNFe>4</finNFe>"), QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(k)}},
        {"consumer sale note",
         {},
         manual(modelo02, tvModelo1),
         {QStringLiteral("<finNFe>1</finNFe>"),
          QStringLiteral("<refNF><cUF>35</cUF><AAMM>2502</AAMM><CNPJ>11444777000161</CNPJ><mod>02</mod>"
                         "<serie>2</serie><nNF>10</nNF></refNF>")}},
        {"complementary, with the information to the tax authority",
         {},
         [k](Connection &c) {
             vinculaVenda(c, QStringLiteral("2"), k, QStringLiteral("Complemento de ICMS"));
         },
         {QStringLiteral("<finNFe>2</finNFe>"), QStringLiteral("<indPres>0</indPres>"),
          QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(k),
          QStringLiteral("<infAdFisco>Complemento de ICMS</infAdFisco>")}},
        {"adjustment",
         {},
         [k](Connection &c) { vinculaVenda(c, QStringLiteral("3"), k); },
         {QStringLiteral("<finNFe>3</finNFe>"), QStringLiteral("<indPres>0</indPres>")}},
        {"key of a line's export group",
         {QStringLiteral("insert into TB_NFV_ITEM_EXPORTACAO (ID_NFVITEM, CHNFE) values (1, '%1')").arg(k)},
         {},
         {QStringLiteral("<finNFe>1</finNFe>"), QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(k)}},
        {"key an earlier installation stored on the line",
         {QStringLiteral("update TB_NFV_ITEM set CHNFE = '%1' where ID_NFVITEM = 1").arg(k)},
         {},
         {QStringLiteral("<finNFe>1</finNFe>"), QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(k)}},
        {"sale to a rural producer: the producer's invoice instead of the link",
         {"update TB_CLI_PF set IDENTIDADE = 'PR-1234567890'"},
         manual(produtor, tvModelo1),
         {QStringLiteral(
              "<NFref><refNFP><cUF>35</cUF><AAMM>2502</AAMM><CPF>12345678909</CPF><IE>1234567890</IE>"
              "<mod>04</mod><serie>1</serie><nNF>77</nNF></refNFP></NFref>"),
          QStringLiteral("<indIEDest>1</indIEDest>")}},
        {"fiscal-printer coupon typed by hand",
         {},
         manual(cupom, tvCupom),
         {QStringLiteral(
             "<NFref><refECF><mod>2D</mod><nECF>002</nECF><nCOO>000345</nCOO></refECF></NFref>")}},
        {"an earlier installation's stored reference",
         {"insert into TB_NFV_VINCULO (ID_VINCULO, ID_NFVENDA, CHAVE_NFE, SERIE, NUMERO, FINALIDADE) values "
          "(1, 100, 'ECF', '2', 345, '1')"},
         {},
         {QStringLiteral(
             "<NFref><refECF><mod>2B</mod><nECF>002</nECF><nCOO>000345</nCOO></refECF></NFref>")}},
        // the purchase save's link of the entry's line to the sale line it takes back
        {"the store's entry of a customer's return: the returned sale's key",
         {"update TB_NFC_ITEM set CFOP = '2202'", "insert into TB_NFC_ITEM_DEVOLUCAO (ID_ITEM, TIPO_DOCTO, "
                                                  "ID_NFCITEM, QTD_ITEM) values (1011, 'V', 1, "
                                                  "10)"},
         [k](Connection &c) { vendaDaLoja(c, k); },
         {QStringLiteral("<tpNF>0</tpNF>"), QStringLiteral("<finNFe>4</finNFe>"),
          QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(k)},
         kCompra},
        {"purchase returning goods sent out: a normal entry",
         {"update TB_NFC_ITEM set CFOP = '2902'",
          QStringLiteral(
              "insert into TB_NFC_VINCULO (ID_VINCULO, ID_NFCOMPRA, MODELO, CHAVE_NFE, FINALIDADE) values "
              "(1, 200, '55', '%1', '4')")
              .arg(k)},
         {},
         {QStringLiteral("<tpNF>0</tpNF>"), QStringLiteral("<finNFe>1</finNFe>"),
          QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(k)},
         kCompra},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        SetUp();
        // The order is fixed: the sale is prepared first, then the purchase, then the SQL that
        // alters those rows, and the link last, since it is added to rows that must already be
        // there.
        if (caso.id == kCompra)
            preparaCompraProdutorPR(conexao());
        for (const QString &sql : caso.sql)
            executa(conexao(), sql);
        if (caso.grava)
            caso.grava(conexao());
        const QString xml = emiteValida({}, QString(), caso.id);
        ASSERT_FALSE(xml.isEmpty());
        const QString ide = elemento(xml, QStringLiteral("ide"));
        for (const QString &t : caso.trechos)
            EXPECT_TRUE(xml.contains(t)) << qPrintable(t) << "\n" << qPrintable(ide);
        // Exactly one reference per document: a source read twice, or a second source picked up
        // beside the intended one, would still pass the text checks above but not this count.
        EXPECT_EQ(ide.count(QStringLiteral("<NFref>")), 1) << qPrintable(ide);
    }
}

TEST_F(NFeVenda, VeiculoNovoEArmaValidosNoSchema)
{
    // Item 1 becomes a vehicle through columns of the line itself, while the weapon of item 2 sits
    // in a table of its own. The weights go out without padding: 1000 stays "1000" and 1200.5
    // stays "1200.5".
    const QString xml = emiteValida({
        "update TB_NFV_ITEM set TPOP = '1', CONDVEIC = '1', CHASSI = '9BWZZZ377VT004251', COD_COR_VEICULO = "
        "'01', "
        "DESC_COR_VEICULO = 'BRANCO', POTENCIA_VEICULO = '110', CILINDRADA_VEICULO = '1600', "
        "PESO_LIQ_VEICULO = "
        "1000, PESO_BRUTO_VEICULO = 1200.5, SERIE_VEICULO = '123', TPCOMB = '02', NUMERO_MOTOR = "
        "'MOT123456', "
        "CAPACIDADE_TRACAO = 1.5, DIST_ENTRE_EIXO = 2600, TIPO_PINTURA_VEICULO = 'S', VIN = 'N', "
        "COD_MARCA_MODELO = '123456', CCORDENTRAN = '01', CAP_LOTACAO_VEICULO = 5, ANO_MODELO = '2025', "
        "ANO_FABRICACAO = '2024', TPVEIC = '6', ESPVEIC = '1', TPREST = '0' where ID_NFVITEM = 1",
        // the weapon's row, as the sale's save writes it
        "insert into TB_NFV_ITEM_ARMA (ID_NFVITEM, TIPO, NUMERO_SERIE, NUMERO_SERIE_CANO, DESCRICAO) values "
        "(2, "
        "1, 'ARM123', 'CAN456', 'PISTOLA CAL 380')",
    });
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<veicProd><tpOp>1</tpOp><chassi>9BWZZZ377VT004251</chassi><cCor>01"
                                    "</cCor><xCor>BRANCO</xCor><pot>110</pot><cilin>1600</cilin><pesoL>1000"
                                    "</pesoL><pesoB>1200.5</pesoB>")))
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<CMT>1.5</CMT><dist>2600</dist>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<arma><tpArma>1</tpArma><nSerie>ARM123</nSerie><nCano>CAN456</nCano>"
                                    "<descr>PISTOLA CAL 380</descr></arma>")));
}

TEST_F(NFeVenda, CuponsDaVendaEResponsavelTecnico)
{
    // The installation names the system maker as the technical responsible; the writer pads the cash
    // register to three digits and the COO to six.
    QTemporaryDir programa;
    {
        // The block ends the ini object before the program folder is switched and the issue reads
        // the settings from the file.
        tavil::platform::IniFile ini(programa.path() + QStringLiteral("/tavil.ini"));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("SUPORTE_NFE"), QStringLiteral("RESP_TEC_INFORMAR"),
                                    QStringLiteral("S")));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("SUPORTE_NFE"), QStringLiteral("RESP_TEC_CNPJ"),
                                    QStringLiteral("11.444.777/0001-61")));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("SUPORTE_NFE"), QStringLiteral("RESP_TEC_CONTATO"),
                                    QStringLiteral("Suporte Fiscal")));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("SUPORTE_NFE"), QStringLiteral("RESP_TEC_EMAIL"),
                                    QStringLiteral("fiscal@exemplo.com.br")));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("SUPORTE_NFE"), QStringLiteral("RESP_TEC_FONE"),
                                    QStringLiteral("(11) 3333-4444")));
    }
    // A global of the process, so it has to be put back by the same test.
    tavil::platform::setProgramFolder(programa.path());
    const QString xml = emiteValida({
        "insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, NUM_CAIXA, COO) values (1, '2025-03-04', '1', 4521)",
        "insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, NUM_CAIXA, COO) values (2, '2025-03-04', '2', 88)",
        "insert into TB_CUPOM_NFVENDA (ID_CUPOM, ID_NFVENDA) values (1, 100)",
        "insert into TB_CUPOM_NFVENDA (ID_CUPOM, ID_NFVENDA) values (2, 100)",
    });
    // Reset before the ASSERT below on purpose: a failed ASSERT leaves the test at once, and the
    // folder would then keep pointing at a temporary directory that no longer exists, for all
    // later tests.
    tavil::platform::setProgramFolder(QString());
    ASSERT_FALSE(xml.isEmpty());
    // The two references are checked as one string, so they have to follow one another with
    // nothing in between, register 1 first, then register 2.
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<NFref><refECF><mod>2D</mod><nECF>001</nECF><nCOO>004521</nCOO></refECF>"
                                    "</NFref><NFref><refECF><mod>2D</mod><nECF>002</nECF><nCOO>000088</nCOO>"
                                    "</refECF></NFref>")))
        << qPrintable(elemento(xml, QStringLiteral("ide")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<infRespTec><CNPJ>11444777000161</CNPJ><xContato>Suporte Fiscal"
                                    "</xContato><email>fiscal@exemplo.com.br</email><fone>1133334444</fone>"
                                    "</infRespTec>")))
        << qPrintable(xml);
    // Without the setting the group is not written.
    const QString sem = emiteValida({});
    EXPECT_FALSE(sem.contains(QStringLiteral("<infRespTec>")));
}

TEST_F(NFeVenda, NFCeMontaSuaChaveDoMesmoModoEUsaONomeDigitado)
{
    executa(conexao(), "insert into TB_NFVENDA_NOME (ID_NFVENDA, NOME, CPF_CNPJ, EMAIL) values (100, 'MARIA "
                       "CONSUMIDORA', '987.654.321-00', 'maria@exemplo.com.br')");
    executa(conexao(), "update TB_NFVENDA set NF_MODELO = '65'");
    auto hook = tavil::test::RecordingMessageHook::install();
    TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFCe, false);
    // The set-up gives no security code for the QR code, so the document stops at its XML; the key and
    // the tree are built by then.
    gera.EncaminhaErros = true;
    EXPECT_FALSE(gera.Executa());
    EXPECT_EQ(gera.Erro(),
              QStringLiteral("Informe o CSC e o seu identificador (IdCSC) para gerar o QR Code da NFC-e."));
    const QString chave = gera.Chave();
    EXPECT_TRUE(ChaveAcessoValida(chave));
    // Characters 20 and 21 of the key are the model, and characters 2 to 5 the year and month.
    EXPECT_EQ(chave.mid(20, 2), QStringLiteral("65"));
    // The consumer note is dated on the day it is issued, so its key has today's month. The sale's
    // own date of March 2025, which the model 55 key uses, does not count here.
    EXPECT_EQ(chave.mid(2, 4), QDate::currentDate().toString(QStringLiteral("yyMM")));
    EXPECT_EQ(chaveGravada(), chave);
    const TNFe &nfe = gera.Componente().NotasFiscais.Items(0).NFe();
    // The numeric code takes the 8 characters from position 35. The tree holds it as a number, so
    // the text is converted before comparing and leading zeros do not matter.
    EXPECT_EQ(nfe.Ide.cNF, chave.mid(35, 8).toInt());
    EXPECT_EQ(nfe.Dest.CNPJCPF, QStringLiteral("98765432100"));
    EXPECT_EQ(nfe.Dest.xNome, QStringLiteral("MARIA CONSUMIDORA"));
    EXPECT_EQ(nfe.Dest.email, QStringLiteral("maria@exemplo.com.br"));
}

// Checks where the instalments come from: the sale itself, the coupons it covers, or a pre-billing
// group, and the question asked when the sale invoices documents already issued.
TEST_F(NFeVenda, ParcelasDosCuponsDaPreFaturaEDaNotaDeDocumentosJaEmitidos)
{
    // The reference shared by the pre-billing group's receivables, built with the program's own
    // routine. The receivable in the case below adds an instalment number 1 to it, so the issue
    // has to find it by this prefix.
    const QString preFatura = tavil::shared::MontaDocumentoTitulo(
        100, QStringLiteral("GR"), QStringLiteral("1"), QStringLiteral("NFVENDA"));
    struct Caso
    {
        const char *nome;
        QStringList sql;
        bool preFatura;
        // Replies the hook gives to questions, in order. Empty means that no question is expected.
        std::deque<int> respostas;
        int duplicatas;
        QString primeira;
    };
    // The coupon's single receivable of 150 replaces the sale's three of 50, so one instalment is
    // expected. With CFOP 5929 the program asks first: declining still issues the document, but
    // without any instalment, and accepting brings back the three of 50.
    const QList<Caso> casos = {
        {"the coupons' receivables",
         {"insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, NUM_CAIXA, COO) values (1, '2025-03-04', '1', 10)",
          "insert into TB_CUPOM_NFVENDA (ID_CUPOM, ID_NFVENDA) values (1, 100)",
          "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
          "ID_CLIENTE) "
          "values (10, 'CUP-1', '2025-03-04', '2025-04-20', 150, 1)",
          "insert into TB_CUPOM_CTAREC (ID_CUPOM, ID_CTAREC) values (1, 10)"},
         false,
         {},
         1,
         QStringLiteral("<dup><nDup>001</nDup><dVenc>2025-04-20</dVenc><vDup>150.00</vDup></dup>")},
        {"the pre-billing group's receivables",
         {QStringLiteral(
              "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
              "ID_CLIENTE, INV_REFERENCIA) values (11, 'GR-1', '2025-03-05', '2025-05-10', 150, 1, '%1')")
              .arg(preFatura + QLatin1Char('1'))},
         true,
         {},
         1,
         QStringLiteral("<dup><nDup>001</nDup><dVenc>2025-05-10</dVenc><vDup>150.00</vDup></dup>")},
        {"invoicing issued documents, the user declines",
         {"update TB_NFVENDA set CFOP = '5929'"},
         false,
         {tavil::platform::AnswerNo},
         0,
         QString()},
        {"invoicing issued documents, the user accepts",
         {"update TB_NFVENDA set CFOP = '5929'"},
         false,
         {tavil::platform::AnswerYes},
         3,
         QStringLiteral("<dup><nDup>001</nDup><dVenc>2025-04-05</dVenc><vDup>50.00</vDup></dup>")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        recomeca(caso.sql);
        auto hook = tavil::test::RecordingMessageHook::install();
        // Set before the issue, which asks its question while it runs.
        hook->answers = caso.respostas;
        TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, caso.preFatura);
        ASSERT_TRUE(gera.Executa()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        const QString xml = gera.XMLAssinado();
        confereDocumento(xml, QStringLiteral("parcelas.xml"));
        EXPECT_EQ(xml.count(QStringLiteral("<dup>")), caso.duplicatas)
            << qPrintable(elemento(xml, QStringLiteral("cobr")));
        if (!caso.primeira.isEmpty()) {
            EXPECT_TRUE(xml.contains(caso.primeira)) << qPrintable(elemento(xml, QStringLiteral("cobr")));
        }
        // The list of messages is derived from the replies: a case with a reply must show exactly
        // this question, and a case without one must show nothing, so an unexpected question fails
        // too.
        const QStringList perguntas =
            caso.respostas.empty() ? QStringList()
                                   : QStringList{QStringLiteral("Deseja importar para a NFe as faturas dos "
                                                                "documentos selecionados?")};
        EXPECT_EQ(hook->texts(), perguntas);
    }
}

TEST_F(NFeVenda, RetiradaDownloadDoContadorESuframa)
{
    // The goods are picked up at a supplier's warehouse; the accountant may download the XML; the
    // customer is a company with a SUFRAMA registration and a long e-mail.
    parametro("NFE-CNPJCONTADOR", "11.444.777/0001-61");
    // The customer changes from a person to a company: his row in the persons' table is removed
    // before one is added among the companies, so he is not both at once.
    const QString xml = emiteValida({
        "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, INSC_ESTAD, END_TIPO, END_LOGRAD, END_NUMERO, "
        "END_BAIRRO, END_CEP, ID_CIDADE, ID_PAIS, DDD_COMER, FONE_COMER, EMAIL_CONT) values (9, 'DEPOSITO "
        "CENTRAL LTDA', '11.444.777/0001-61', '110.042.490.114', 'RUA', 'DO DEPOSITO', '50', 'CENTRO', "
        "'01001-000', 3550308, 1058, '11', '22223333', 'deposito@exemplo.com.br')",
        "update TB_NFVENDA set ID_FORNEC_RETIRADA = 9",
        "delete from TB_CLI_PF where ID_CLIENTE = 1",
        "insert into TB_CLI_PJ (ID_CLIENTE, CNPJ, INSC_ESTAD, INSC_SUFRAMA) values (1, '11.222.333/0001-81', "
        "'ISENTO', '123456789')",
        "update TB_CLIENTE set EMAIL_NFE = "
        "'compras.departamento.financeiro.longo@empresa-exemplo-ltda.com.br'",
    });
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<retirada><CNPJ>11444777000161</CNPJ><xNome>DEPOSITO CENTRAL LTDA</xNome><xLgr>RUA DO "
        "DEPOSITO</xLgr>"
        "<nro>50</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>"
        "<CEP>01001000</CEP><cPais>1058</cPais>")))
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<IE>110042490114</IE></retirada>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<autXML><CNPJ>11444777000161</CNPJ></autXML>")));
    EXPECT_EQ(elemento(xml, QStringLiteral("ISUF")), QStringLiteral("123456789"));
    // A state registration of 'ISENTO' gives 2, the exempt contributor, as opposed to the 9 of the
    // unaltered customer.
    EXPECT_EQ(elemento(xml, QStringLiteral("indIEDest")), QStringLiteral("2"));
    // The registered address has 65 characters, and the layout takes at most 60, so the text is
    // cut instead of the document being refused.
    EXPECT_EQ(elemento(xml, QStringLiteral("email")).size(), 60);
}

TEST_F(NFeVenda, SemContadorNemRetiradaNenhumGrupo)
{
    // A setting made of blanks counts as no accountant: it must lead to no group at all, not to
    // one with an empty CNPJ.
    parametro("NFE-CNPJCONTADOR", "   ");
    const QString xml = emiteValida({});
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_FALSE(xml.contains(QStringLiteral("<autXML>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<retirada>")));
}

// An entry document issued by the store itself: its key carries the store's CNPJ and the number
// 124, while the producer, who supplied the goods, appears as the recipient.
TEST_F(NFeVenda, EntradaDeProdutorRuralDoParanaComSuaReferencia)
{
    preparaCompraProdutorPR(conexao());
    executa(conexao(), "insert into TB_NFC_PROD_RURAL (ID_PROD_RURAL, ID_NFCOMPRA, NF_MODELO, NF_SERIE, "
                       "NF_NUMERO, ANO_MES) values (1, 200, '04', '1', 555, '02/2025')");
    executa(conexao(), "insert into TB_NFC_CMPL (ID_CMPL, ID_NFCOMPRA, DESC_CMPL) values (1, 200, 'Produtor "
                       "rural: nota do produtor 555')");
    executa(conexao(),
            "insert into TB_NFC_CMPL (ID_CMPL, ID_NFCOMPRA, DESC_CMPL) values (2, 200, 'Safra 2025')");
    auto hook = tavil::test::RecordingMessageHook::install();
    TGeraNFe gera(conexao(), kCompra, TfscModeloDF::moNFe, false);
    ASSERT_TRUE(gera.Executa()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const QString xml = gera.XMLAssinado();
    confereDocumento(xml, QStringLiteral("entrada.xml"));
    EXPECT_TRUE(gera.Chave().startsWith(QStringLiteral("35250311222333000181550010000001241")));
    // The key of a purchase is kept in the same column as that of a sale, under the identifier
    // 300.
    EXPECT_EQ(valor(conexao(), "select ID_NFE from TB_NFE where ID_NFVENDA = 300"), gera.Chave());
    // An entry NF-e from the producer, interstate, with his invoice as the reference.
    EXPECT_EQ(elemento(xml, QStringLiteral("tpNF")), QStringLiteral("0"));
    EXPECT_EQ(elemento(xml, QStringLiteral("idDest")), QStringLiteral("2"));
    EXPECT_EQ(elemento(xml, QStringLiteral("natOp")), QStringLiteral("COMPRA DE PRODUTOR RURAL"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<dhSaiEnt>2025-03-05T09:00:00")));
    // The producer's invoice takes its state, CPF and registration from the supplier and the rest
    // from the stored row, where '02/2025' becomes AAMM 2502.
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<NFref><refNFP><cUF>41</cUF><AAMM>2502</AAMM><CPF>12345678909</CPF>"
                                    "<IE>9012345678</IE><mod>04</mod><serie>1</serie><nNF>555</nNF>"
                                    "</refNFP></NFref>")))
        << qPrintable(elemento(xml, QStringLiteral("ide")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<dest><CPF>12345678909</CPF>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<xMun>CURITIBA</xMun><UF>PR</UF>")));
    EXPECT_EQ(elemento(xml, QStringLiteral("indIEDest")), QStringLiteral("1"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<CFOP>2102</CFOP>")));
    // CST 41 shares the layout's ICMS40 group, so the group's name and the CST inside it differ.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST></ICMS40>")));
    EXPECT_EQ(elemento(elemento(xml, QStringLiteral("ICMSTot")), QStringLiteral("vNF")),
              QStringLiteral("50.00"));
    // The complement lines of the purchase, without the sale's approximate tax burden.
    EXPECT_EQ(elemento(xml, QStringLiteral("infCpl")),
              QStringLiteral("Produtor rural: nota do produtor 555|Safra 2025|"));
    // The purchase stores no contributor indicator.
    EXPECT_TRUE(valor(conexao(), "select IND_IE_DEST from TB_NFCOMPRA where ID_NFCOMPRA = 200").isEmpty());
}

// The store's entry document built from what the purchase's save writes: each line's CST, ICMS, ST, IPI, PIS
// and COFINS in its tax rows (nothing on the line itself) and the goods' origin of a line without a CST from
// its product.
TEST_F(NFeVenda, EntradaLidaDasLinhasComoACompraAsGrava)
{
    preparaCompraProdutorPR(conexao());
    // The rows agree with one another: IPI is 5% of 100, the ST base (100 + 5) x 1.40 = 147, and
    // the ST tax 147 x 18% - 12 = 14.46. The invoice adds the goods, ST and IPI: 120 + 14.46 + 5 =
    // 139.46, the total checked at the end. PIS and COFINS do not enter it.
    const QString xml = emiteValida(
        {"delete from TB_NFC_ITEM",
         "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, NUM_ITEM, QTD_ITEM, VLR_TOTAL, "
         "VLR_FRETE, UNI_MEDIDA, VLR_DESC, CFOP, VLR_UNIT, EST_BX) values (1, 200, 11, 1, 2, 100, 0, 'UN', "
         "0, "
         "'2102', 50, 'S')",
         "insert into TB_NFC_ITEM_ICMS (ID_NFCITEM, ALIQ_ICMS, CST_ICMS, POR_BC_ICMS, VLR_BC_ICMS, VLR_ICMS, "
         "VLR_BC_ICMS_DG) values (1, 12, '010', 100, 100, 12, 'N')",
         "insert into TB_NFC_ITEM_ST (ID_NFCITEM, ALIQ_ST_DEST, ALIQ_ST_ORIG, MVA, INFORMA_ST, VLR_ST, "
         "VLR_BC_ICMS_ST, POR_BC_ICMS_ST) values (1, 18, 12, 40, 'N', 14.46, 147, 100)",
         "insert into TB_NFC_ITEM_IPI (ID_NFCITEM, ALIQ_IPI, CST_IPI, VLR_IPI, CENQ, IPI_VBC) values (1, 5, "
         "'50', 5, '999', 100)",
         "insert into TB_NFC_ITEM_PIS (ID_NFCITEM, ALIQ_PIS, CST_PIS, POR_BC_PIS, VLR_PIS, VLR_BC_PIS) "
         "values "
         "(1, 1.65, '01', 100, 1.65, 100)",
         "insert into TB_NFC_ITEM_COFINS (ID_NFCITEM, ALIQ_COFINS, CST_COFINS, POR_BC_COFINS, VLR_COFINS, "
         "VLR_BC_COFINS) values (1, 7.6, '01', 100, 7.6, 100)",
         "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, NUM_ITEM, QTD_ITEM, VLR_TOTAL, "
         "VLR_FRETE, UNI_MEDIDA, VLR_DESC, CFOP, VLR_UNIT, EST_BX, CSOSN) values (2, 200, 12, 2, 1, 20, 0, "
         "'UN', 0, '2102', 20, 'S', '102')",
         "insert into TB_NFC_ITEM_ICMS (ID_NFCITEM, ALIQ_ICMS, CST_ICMS, POR_BC_ICMS, VLR_BC_ICMS, VLR_ICMS, "
         "VLR_BC_ICMS_DG) values (2, 0, '240', 100, 0, 0, 'N')",
         "update TB_EST_PRODUTO set ORIGEM = '2' where ID_IDENTIFICADOR = 12"},
        QString(), kCompra);
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<ICMS10><orig>0</orig><CST>10</CST><modBC>0</modBC><vBC>100.00</vBC>"
                                    "<pICMS>12.0000</pICMS><vICMS>12.00</vICMS>")))
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<vBCST>147.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>14.46</vICMSST>")))
        << qPrintable(xml);
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.0000"
                                    "</pIPI><vIPI>5.00</vIPI></IPITrib></IPI>")))
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<vPIS>1.65</vPIS>"))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<vCOFINS>7.60</vCOFINS>"))) << qPrintable(xml);
    // The three-digit '240' is split into origin 2 and CST 40. This line also has a CSOSN, yet its
    // stored CST decides the group.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ICMS40><orig>2</orig><CST>40</CST></ICMS40>")))
        << qPrintable(xml);
    const QString totais = elemento(xml, QStringLiteral("ICMSTot"));
    EXPECT_EQ(elemento(totais, QStringLiteral("vST")), QStringLiteral("14.46"));
    EXPECT_EQ(elemento(totais, QStringLiteral("vIPI")), QStringLiteral("5.00"));
    EXPECT_EQ(elemento(totais, QStringLiteral("vNF")), QStringLiteral("139.46"));
    // A Simples line (no CST of its own) has its product's origin.
    executa(conexao(), "update TB_NFC_ITEM_ICMS set CST_ICMS = null where ID_NFCITEM = 2");
    EXPECT_EQ(valor(conexao(), "select ORIGEM_PRODUTO from V_NFC_ITEM where ID_NFCITEM = 2"),
              QStringLiteral("2"));
}

TEST_F(NFeVenda, EntradaDeProdutorComNFeUsaAChaveDeOrigem)
{
    preparaCompraProdutorPR(conexao());
    executa(conexao(),
            "insert into TB_NFC_PROD_RURAL (ID_PROD_RURAL, ID_NFCOMPRA, NF_MODELO, NF_SERIE, NF_NUMERO, "
            "ANO_MES) values (1, 200, '55', '1', 555, '02/2025')");
    // A producer's document of model 55 is referenced by key and not by number and series. Without
    // the key the issue is refused, unlike the model 04 case, which needs none.
    confereRecusa(kCompra, QStringLiteral("Chave inexistente para a NF-e Produtor referenciada."));
    const QString origem = QStringLiteral("41250212345678000195550010000005551123456780");
    executa(conexao(), QStringLiteral("update TB_NFCOMPRA set NFE_ORIGEM = '%1'").arg(origem));
    // Goes on from the refused attempt without preparing the rows again: storing the original key
    // is all it takes for the same purchase to be issued.
    const QString xml = emiteValida({}, QString(), kCompra);
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<NFref><refNFe>") + origem + QStringLiteral("</refNFe></NFref>")));
}

TEST_F(NFeVenda, ImportacaoPedeOsDadosDaDI)
{
    preparaCompraProdutorPR(conexao());
    executa(conexao(),
            "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9999999, 'EXTERIOR', 'EX')");
    executa(conexao(), "update TB_FORNECEDOR set ID_CIDADE = 9999999, ID_PAIS = 639, INSC_ESTAD = null where "
                       "ID_FORNEC = 8");
    executa(conexao(), "update TB_NFC_ITEM set CFOP = '3102'");
    // The declaration is complete except for the manufacturer's code, so one missing field is
    // enough to refuse the document.
    executa(conexao(),
            "insert into TB_NFC_ITEM_IMPORTACAO (ID_NFCITEM, NUM_DECL, DT_REGDECL, LOC_DESEMB, "
            "UF_DESEMB, DT_DESEMB, COD_EXPORTADOR, ID_VIA_TRANSP, VAFRMM, TPINTERMEDIO, NUM_ADICAO, "
            "SEQ_ADICAO) values (1, '25/0123456-7', '2025-02-20', 'PORTO DE SANTOS', 'SP', "
            "'2025-02-25', 'EXP-01', 1, 10, '1', 1, 1)");
    // The text lists all the required fields, not just the missing one; the other fields it names
    // are filled in here.
    confereRecusa(kCompra,
                  QStringLiteral("Preencha os dados da DI nos itens da Nota Fical de Importação: \r - "
                                 "Número da DI.\r - Local Desembaraço.\r - Código Exportador.\r - Número "
                                 "da adição.\r - Sequencial da adição.\r - Código Fabricante"));
    const QString xml =
        emiteValida({"update TB_NFC_ITEM_IMPORTACAO set COD_FABEST = 'FAB-9'"}, QString(), kCompra);
    // The declaration number goes out with its digits only: '25/0123456-7' becomes 2501234567.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<DI><nDI>2501234567</nDI><dDI>2025-02-20</dDI><xLocDesemb>PORTO DE SANTOS</xLocDesemb><UFDesemb>SP"
        "</UFDesemb><dDesemb>2025-02-25</dDesemb><tpViaTransp>1</tpViaTransp><vAFRMM>10.00</vAFRMM>"
        "<tpIntermedio>1</tpIntermedio><cExportador>EXP-01</cExportador><adi><nAdicao>1</nAdicao><nSeqAdic>1"
        "</nSeqAdic><cFabricante>FAB-9</cFabricante>")))
        << qPrintable(xml);
    EXPECT_EQ(elemento(xml, QStringLiteral("idDest")), QStringLiteral("3"));
    // A line of a CFOP without a declaration is issued without one.
    const QString sem = emiteValida(
        {"update TB_NFC_ITEM set CFOP = '3201'", "delete from TB_NFC_ITEM_IMPORTACAO"}, QString(), kCompra);
    EXPECT_FALSE(sem.contains(QStringLiteral("<DI>")));
}

// Two promises keep the threads in step with no waiting by time: one tells the test that the lock
// attempt is over, the other tells the thread when to let go.
TEST_F(NFeVenda, SegundaEstacaoRecebeMensagemENadaEGravado)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    auto outra = tdb.connect();
    auto hook = tavil::test::RecordingMessageHook::install();
    {
        // The first station issues on a thread (and a connection) of its own, as on another machine.
        std::promise<bool> obtida;
        std::promise<void> termina;
        // The lambda works on the promises and tdb by reference, so the thread has to be joined
        // before this block ends. It opens its own connection, and the lock object lives inside
        // the lambda, so the lock is released when the lambda returns.
        std::thread primeira([&] {
            auto c = tdb.connect();
            TTravaEmissaoNFe trava(*c, kVenda);
            obtida.set_value(trava.obtida());
            termina.get_future().wait();
        });
        // Waits until the first station has tried for the lock. Without this the second one might
        // get there first and the test would depend on timing.
        const bool travada = obtida.get_future().get();
        EXPECT_TRUE(travada);
        // A plain if instead of ASSERT: an early return here would destroy a thread that is still
        // joinable, which ends the whole process, and would leave it waiting for its signal.
        if (travada) {
            // The return value is empty here and also in the successful call below, so it does not
            // tell the two apart. What does is the message and whether a key was stored.
            EXPECT_EQ(GeraTransmiteNFe(*outra, kVenda, TfscModeloDF::moNFe, false), QString());
            EXPECT_EQ(hook->texts(), QStringList{MensagemEmissaoEmAndamento()});
            EXPECT_TRUE(chaveGravada().isEmpty());
            TTravaEmissaoNFe segunda(*outra, kVenda);
            EXPECT_FALSE(segunda.obtida());
        }
        // Signal first, then join: the other way round the test would wait for a thread that is
        // itself waiting for this signal.
        termina.set_value();
        primeira.join();
    }
    // Released: the other station goes on.
    hook = tavil::test::RecordingMessageHook::install();
    EXPECT_EQ(GeraTransmiteNFe(*outra, kVenda, TfscModeloDF::moNFe, false), QString());
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(chaveGravada().size(), 44);
}

TEST(CodigoNumerico, OutroSegredoOutroCodigoEMesmoSegredoMesmoCodigo)
{
    // Two fixed secrets make the outcome the same on every run, with no database involved. The
    // inequalities compare constant results, so they cannot fail now and then by coincidence.
    const QByteArray a(32, 'a');
    const QByteArray b(32, 'b');
    const int ca = CodigoNumericoDocumento(a, 100, 55, 1, 123);
    EXPECT_EQ(CodigoNumericoDocumento(a, 100, 55, 1, 123), ca);
    EXPECT_NE(CodigoNumericoDocumento(b, 100, 55, 1, 123), ca);
    // Only the document's identifier differs here (101 for 100), with the same model, series and
    // number, so the identifier has to take part in the code as well.
    EXPECT_NE(CodigoNumericoDocumento(a, 101, 55, 1, 123), ca);
    EXPECT_TRUE(CodigoNumericoPermitido(ca, 123, 8));
}

TEST(CodigoNumerico, SegredoCriadoUmaVezPorBanco)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    // Emptied first so that the next call has to create the secret and cannot just read one left
    // by an earlier test.
    tdb.emptyTables({"TB_NFE_SEGREDO"});
    const QByteArray s1 = SegredoCodigoNumerico(tdb.connection());
    auto outra = tdb.connect();
    // The second connection must find the committed secret and not create another. Two secrets in
    // one database would give the same document different codes, and so different keys, depending
    // on the station.
    EXPECT_EQ(SegredoCodigoNumerico(*outra), s1);
    EXPECT_EQ(s1.size(), 32);
}

// A setting that cannot be used has to end as one message to the user, with the call returning
// normally and no exception reaching the caller.
TEST_F(NFeVenda, ErroDeConfiguracaoEMostradoENaoLevantado)
{
    parametro("NFE-CONF_AVANCADA", "1");
    parametro("NFE-LIB_OLD_DEFAULT", "0");
    // A text where the other settings have a number; the message is expected to name this
    // parameter, so the user knows which one to correct.
    parametro("NFE-SSL_LIB", "x");
    auto hook = tavil::test::RecordingMessageHook::install();
    EXPECT_EQ(GeraTransmiteNFe(conexao(), kVenda, TfscModeloDF::moNFe, false), QString());
    // ASSERT, because the next line reads the first message and front() on an empty list is
    // undefined.
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().front().contains(QStringLiteral("NFE-SSL_LIB")));
    // The lock was released: the document can be issued again at once.
    TTravaEmissaoNFe trava(conexao(), kVenda);
    EXPECT_TRUE(trava.obtida());
}

TEST_F(NFeVenda, ObservacaoDaLinhaDaEntradaVaiParaOItem)
{
    preparaCompraProdutorPR(conexao());
    executa(conexao(), "insert into TB_NFC_PROD_RURAL (ID_PROD_RURAL, ID_NFCOMPRA, NF_MODELO, NF_SERIE, "
                       "NF_NUMERO, ANO_MES) values (1, 200, '04', '1', 555, '02/2025')");
    executa(conexao(), "insert into TB_NFC_ITEM_OBSERV (ID_NFCITEM, OBSERVACAO) values (1, 'Milho em grao, "
                       "safra 2025')");
    const QString xml = emiteValida({}, QString(), kCompra);
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(xml.contains(QStringLiteral("<infAdProd>Milho em grao, safra 2025</infAdProd>")))
        << qPrintable(elemento(xml, QStringLiteral("det nItem=\"1\"")));
}

// The NFC-e rows of the sales, a sale's complement lines and the kinds of an additional address, as the
// issuing routines read them.
TEST_F(NFeVenda, VisoesDaNFCeDosComplementosEDosTiposDeEndereco)
{
    struct Caso
    {
        const char *nome;
        QStringList sql;
        // Each query gives a single value that valor() can read. Where several rows matter, list()
        // joins them with "|" over an ordered subquery, so their order is checked along with their
        // content.
        const char *consulta;
        QString esperado;
    };
    // The sale is model 55 as prepared, so the first query finds nothing; changing the model to
    // '65' is enough for it to appear with number, series and total. A complement made only of
    // blanks is not counted as a line, which leaves 1 of the 2.
    const QList<Caso> casos = {
        {"nfe_nao_aparece_como_nfce", {}, "select count(*) from V_NFCE", QStringLiteral("0")},
        {"nfce_com_numero_e_total",
         {"update TB_NFVENDA set NF_MODELO = '65'"},
         "select NF_NUMERO || '/' || NF_SERIE || ' ' || cast(VLR_TOTAL as numeric(18,2)) from V_NFCE where "
         "ID_NFVENDA = 100",
         QStringLiteral("123/1 150.00")},
        {"complementos_na_ordem",
         {"update TB_NFVENDA set INF_COMP_FIXA = 'Fixa', INF_COMPLEMENTAR = 'Digitada'"},
         "select list(DESC_CMPL, '|') from (select DESC_CMPL from V_NFV_CMPL where ID_NFVENDA = 100 order by "
         "ID_CMPL)",
         QStringLiteral("Fixa|Digitada")},
        {"complemento_vazio_nao_conta",
         {"update TB_NFVENDA set INF_COMP_FIXA = '  ', INF_COMPLEMENTAR = 'Digitada'"},
         "select count(*) from V_NFV_CMPL where ID_NFVENDA = 100",
         QStringLiteral("1")},
        {"tipos_de_endereco",
         {},
         "select list(DESCRICAO, '|') from (select DESCRICAO from TB_CLI_END_TIPO_SIS order by ID_TIPOEND)",
         QStringLiteral("COBRANCA|ENTREGA")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        recomeca(caso.sql);
        EXPECT_EQ(valor(conexao(), QString::fromLatin1(caso.consulta)), caso.esperado);
    }
}

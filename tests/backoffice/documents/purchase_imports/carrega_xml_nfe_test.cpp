// A supplier's NF-e read into the import model, from documents written and signed here, on the real engine.
#include "backoffice/documents/purchase/imports/carrega_xml_nfe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/documents/purchase/imports/item_xml_compra.h"
#include "fiscal/nfe/xml/nfe_writer.h"
#include "nfe_writer_docs.h"
#include "platform/db/active_transactions.h"
#include "platform/db/query.h"
#include "platform/db/query_pool.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::backoffice;
using namespace tavil::fiscal;
using tavil::platform::Currency;

namespace {

// Both CNPJs are bare digits, as the document carries them. SetUp stores the same numbers with
// their mask (11.222.333/0001-81), so every load that finds the supplier's link has to match one
// form against the other.
const QString kCNPJEmitente = QStringLiteral("11222333000181");
const QString kCNPJLoja = QStringLiteral("99888777000100");

// Takes the amount as text so that a fraction such as 1.65 never passes through a binary double.
// The parser's success flag is not looked at, so a literal has to be well formed.
Currency dec(const char *texto)
{
    Currency c;
    Currency::tryParse(QString::fromLatin1(texto), &c);
    return c;
}

TDateTime dia(int a, int m, int d)
{
    return TDateTime::fromDate(QDate(a, m, d));
}

// The SQL is run as it stands, with values already pasted in by the callers. A text holding an
// apostrophe must come in with it doubled, as the supplier's code 'A-1''X' does in SetUp.
void executa(const QString &sql)
{
    tavil::platform::db::Query q(tavil::test::TestDatabase::instance().connection(), sql);
    q.execute();
}

// One product takes three rows, and the same id serves as ID_ESTOQUE and as ID_IDENTIFICADOR. That
// is why the tests can compare an item's ID_IDENTIFICADOR with the number given here.
void produto(int id, const QString &descricao, const QString &barra,
             const QString &ncm = QStringLiteral("94036000"))
{
    executa(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, UNI_MEDIDA) "
                           "values (%1, '%2', 'A', 'UN')")
                .arg(id)
                .arg(descricao));
    executa(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                .arg(id));
    executa(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, COD_NCM) "
                           "values (%1, 0, '%2', '%3')")
                .arg(id)
                .arg(barra, ncm));
}

// Setting a key twice leaves one row with the last value, because the statement matches on the key
// and employee 0. The coalesce gives the first row of an emptied table the id 0 + 1 = 1.
void parametro(const QString &chave, const QString &valor)
{
    executa(QStringLiteral(
                "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                "values ((select coalesce(max(ID_PARAMETRO), 0) + 1 from TB_PARAMETRO), '%1', '%2', 0) "
                "matching (INFORMACAO, ID_FUNCIONARIO)")
                .arg(chave, valor));
}

// Counts the copies kept under an access key. With several rows `aviso` ends with the last one's
// text, and with no row it is left untouched, so a caller can tell an empty warning from a missing
// row.
int linhasArquivo(const QString &chave, QString *aviso = nullptr)
{
    tavil::platform::db::Query q(tavil::test::TestDatabase::instance().connection(),
                                 QStringLiteral("select AVISO from TB_ARQUIVOS where DESCRICAO = :D"));
    q.param(QStringLiteral("D")).setString(chave);
    int n = 0;
    for (q.open(); !q.eof(); q.next()) {
        ++n;
        if (aviso)
            *aviso = q.field("AVISO").asString();
    }
    return n;
}

// The purchase document of the tests: four items (a linked one with IPI and two lots, one with ST found by
// GTIN on two products, a Simples one with fuel, one with import data), a carrier, two duplicates and two
// payments with change.
std::unique_ptr<TNFe> documentoCompra(double versao = 4.00)
{
    using tavil::testes::nfe::DocumentoBase;
    using tavil::testes::nfe::NovoItem;
    // Starts from the shared base document and replaces only what these tests look at. Its own
    // items are cleared below so that the item numbers run from 1 to 4 in the order they are added
    // here.
    auto nfe = DocumentoBase();
    nfe->infNFe.Versao = versao;
    nfe->Dest.CNPJCPF = kCNPJLoja;
    nfe->Dest.xNome = QStringLiteral("LOJA DE TESTE LTDA");
    nfe->Ide.natOp = QStringLiteral("VENDA");
    nfe->Det.Clear();

    TDetCollectionItem &a = NovoItem(*nfe);
    // The apostrophe is deliberate data: the same code is in the supplier link of SetUp, so the
    // item is linked only if the look-up handles a quote inside the value.
    a.Prod.cProd = QStringLiteral("A-1'X");
    a.Prod.xProd = QStringLiteral("CERVEJA LATA");
    // Written in lower case; the loaded item is expected to show CX, both as its own unit and as
    // the document's.
    a.Prod.uCom = QStringLiteral("cx");
    a.Prod.qCom = 2;
    a.Prod.vUnCom = 10;
    a.Prod.vProd = 20;
    a.Prod.vDesc = dec("1.5");
    auto &icms = a.Imposto.ICMS;
    icms.CST = TfscCSTIcms::cst00;
    icms.vBC = 20;
    icms.pICMS = 18;
    icms.vICMS = dec("3.60");
    a.Imposto.IPI.cEnq = QStringLiteral("999");
    a.Imposto.IPI.CST = TfscCstIpi::ipi50;
    a.Imposto.IPI.vBC = 20;
    a.Imposto.IPI.pIPI = 5;
    a.Imposto.IPI.vIPI = 1;
    a.Imposto.PIS.CST = TfscCstPis::pis01;
    a.Imposto.PIS.vBC = 20;
    a.Imposto.PIS.pPIS = dec("1.65");
    a.Imposto.PIS.vPIS = dec("0.33");
    a.Imposto.COFINS.CST = TfscCstCofins::cof01;
    a.Imposto.COFINS.vBC = 20;
    a.Imposto.COFINS.pCOFINS = dec("7.6");
    a.Imposto.COFINS.vCOFINS = dec("1.52");
    // The loop number goes into the month, so the lots can be told apart: LOTE2 is made on
    // 2024-02-10 and expires on 2026-02-10.
    for (int i = 1; i <= 2; ++i) {
        auto &r = a.Prod.Rastro.New();
        r.nLote = QStringLiteral("LOTE%1").arg(i);
        r.qLote = 1;
        r.dFab = dia(2024, i, 10);
        r.dVal = dia(2026, i, 10);
    }

    // CFOP 5405 is the one that the first test gives a conversion row, so this item shows the
    // converted code while the 5102 item shows the code obtained without a row.
    TDetCollectionItem &b = NovoItem(*nfe, QStringLiteral("5405"));
    // Three characters here are reported as invalid (<, > and &), and each becomes one blank in
    // the loaded description. That is why four blanks stand between GAS and CIA: two replaced
    // characters and the two blanks already there.
    b.Prod.xProd = QStringLiteral("AGUA <GAS> & CIA");
    // Products 20 and 21 of SetUp both have this bar code, which makes the match ambiguous on
    // purpose.
    b.Prod.cEAN = QStringLiteral("7896000000002");
    b.Prod.cEANTrib = QStringLiteral("SEM GTIN");
    auto &st = b.Imposto.ICMS;
    st.CST = TfscCSTIcms::cst10;
    st.vBC = 10;
    st.pICMS = 18;
    st.vICMS = dec("1.80");
    st.modBCST = TfscDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    st.pMVAST = 40;
    // The ST figures agree with each other: base 10 plus the 40% margin is 14, 18% of 14 is 2.52,
    // and less the 1.80 of own ICMS that leaves 0.72.
    st.vBCST = 14;
    st.pICMSST = 18;
    st.vICMSST = dec("0.72");

    TDetCollectionItem &c = NovoItem(*nfe, QStringLiteral("5656"));
    c.Prod.xProd = QStringLiteral("GASOLINA COMUM");
    c.Prod.NCM = QStringLiteral("27101259");
    // A unit that the loaded item does not keep: the test expects UN as the item's unit, with ZZ
    // left only in the field for the document's unit.
    c.Prod.uCom = c.Prod.uTrib = QStringLiteral("zz");
    c.Imposto.ICMS.CST = TfscCSTIcms::cst00; // becomes ICMSSN102 below
    c.Prod.comb.cProdANP = 320102001;
    c.Prod.comb.descANP = QStringLiteral("GASOLINA C COMUM");
    c.Prod.comb.UFcons = QStringLiteral("SP");

    TDetCollectionItem &d = NovoItem(*nfe, QStringLiteral("5102"));
    d.Imposto.ICMS.CST = TfscCSTIcms::cst00;
    TDICollectionItem &di = d.Prod.DI.New();
    di.nDi = QStringLiteral("2412345678");
    di.dDi = dia(2024, 5, 2);
    di.xLocDesemb = QStringLiteral("PORTO DE SANTOS");
    di.UFDesemb = QStringLiteral("SP");
    di.dDesemb = dia(2024, 5, 3);
    di.tpViaTransp = TfscTipoViaTransp::tvMaritima;
    di.vAFRMM = dec("12.5");
    di.tpIntermedio = TfscTipoIntermedio::tiContaPropria;
    di.cExportador = QStringLiteral("EXP001");
    auto &adi = di.adi.New();
    adi.nAdicao = 1;
    adi.nSeqAdi = 2;
    adi.cFabricante = QStringLiteral("FAB01");
    d.Imposto.II.vBc = 10;
    d.Imposto.II.vDespAdu = 2;
    d.Imposto.II.vII = 1;
    d.Imposto.II.vIOF = dec("0.5");

    auto &t = nfe->Total.ICMSTot;
    t.vBC = 30;
    t.vICMS = dec("5.40");
    t.vProd = 50;
    t.vDesc = dec("1.5");
    t.vFrete = 3;
    // Equal to the two duplicates (75 + 75.25) and to the payments less the change (100 + 55.25 -
    // 5). Change one of them and the others need changing too if the document is to stay
    // consistent.
    t.vNF = dec("150.25");
    t.vFCPST = 0;
    nfe->InfAdic.infCpl = QStringLiteral("PEDIDO 77");

    TTransp &tr = nfe->Transp;
    tr.modFrete = TfscModalidadeFrete::mfContaDestinatario;
    tr.Transporta.CNPJCPF = QStringLiteral("44555666000181");
    tr.Transporta.xNome = QStringLiteral("TRANSPORTES RAPIDOS");
    tr.Transporta.xEnder = QStringLiteral("RUA DA CARGA 5");
    tr.Transporta.xMun = QStringLiteral("CAMPINAS");
    tr.Transporta.UF = QStringLiteral("SP");
    auto &vol = tr.Vol.New();
    vol.qVol = 3;
    vol.esp = QStringLiteral("CAIXA");
    vol.marca = QStringLiteral("TAVIL");
    vol.nVol = QStringLiteral("1-3");

    nfe->Cobr.Fat.nFat = QStringLiteral("123");
    nfe->Cobr.Fat.vOrig = 150;
    nfe->Cobr.Fat.vLiq = 150;
    auto &d1 = nfe->Cobr.Dup.New();
    d1.nDup = QStringLiteral("001");
    d1.dVenc = dia(2024, 6, 10);
    d1.vDup = 75;
    auto &d2 = nfe->Cobr.Dup.New();
    d2.nDup = QStringLiteral("002");
    d2.dVenc = dia(2024, 7, 10);
    d2.vDup = dec("75.25");
    nfe->pag.Clear();
    auto &p1 = nfe->pag.New();
    // Only this first payment is given an indPag; the header field is expected to take its value,
    // 1.
    p1.indPag = TfscIndicadorPagamento::ipPrazo;
    p1.tPag = TfscFormaPagamento::fpBoletoBancario;
    p1.vPag = 100;
    auto &p2 = nfe->pag.New();
    p2.tPag = TfscFormaPagamento::fpDinheiro;
    p2.vPag = dec("55.25");
    // The change belongs to the payment group and not to a payment, so the group still has two
    // entries to be read.
    nfe->pag.vTroco = 5;
    // In the older layout the payment indicator sits in the identification group, so it is set
    // there and the payments are removed. The value is ipOutras, unlike the 4.00 document's
    // ipPrazo, so a test can tell which source was read.
    if (versao < 4.00) {
        nfe->Ide.indPag = TfscIndicadorPagamento::ipOutras;
        nfe->pag.Clear();
    }
    return nfe;
}

// Gives the text of the first element with this tag, or an empty string if either end is missing.
// The opening tag is matched literally, so an element with attributes is not found.
QString entre(const QString &xml, const QString &tag)
{
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    const qsizetype f = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), i);
    return i < 0 || f < 0 ? QString() : xml.mid(i + abre.size(), f - i - abre.size());
}

// The certificate is made once and shared by the whole suite, while tables, message hook and
// options are set up again for each test. A test normally builds a document, signs it with
// assinado, wraps it with processado if it needs a protocol, and loads it through carrega into
// `modelo`.
class CarregaXmlNFe : public ::testing::Test
{
protected:
    // The certificate is issued for the issuer's CNPJ, so that the signer and the document's
    // issuer agree. It goes through a PFX file in the temporary folder because CertificadoA1 is
    // loaded from a path.
    static void SetUpTestSuite()
    {
        s_pasta = new QTemporaryDir;
        s_pki = new tavil::test::TestPki;
        const QString arquivo = s_pasta->filePath(QStringLiteral("emitente.pfx"));
        EXPECT_TRUE(
            tavil::test::TestPki::writePfx(s_pki->client(kCNPJEmitente), QStringLiteral("1234"), arquivo));
        s_cert = new tavil::platform::CertificadoA1(
            tavil::platform::CertificadoA1::CarregaPFX(arquivo, QStringLiteral("1234")));
    }
    static void TearDownTestSuite()
    {
        delete s_cert;
        delete s_pki;
        delete s_pasta;
    }

    void SetUp() override
    {
        auto &db = tavil::test::TestDatabase::instance();
        // Covers the tables that the tests seed and TB_ARQUIVOS, which the import fills. A test
        // that starts using another table should add it here, or its rows stay for the tests that
        // follow.
        db.emptyTables({"TB_ESTOQUE_FORNECEDOR", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE",
                        "TB_FOR_ADICIONAL", "TB_FORNECEDOR", "TB_ARQUIVOS", "TB_PARAMETRO", "TB_EMITENTE",
                        "TB_CFOP_CONV"});
        executa(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, STATUS, NOME, CNPJ) "
                               "values (1, 'A', 'FORNECEDOR', '11.222.333/0001-81')"));
        executa(
            QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '99.888.777/0001-00')"));
        // Product 10 is reached by the supplier's code, since the document's first item never uses
        // this bar code. Products 20 and 21 share a bar code and have an NCM other than the
        // document's 94036000, which is what puts an entry in the NCM update list.
        produto(10, QStringLiteral("CERVEJA PILSEN LATA 350ML"), QStringLiteral("7891000100103"));
        produto(20, QStringLiteral("AGUA MINERAL 500ML"), QStringLiteral("7896000000002"),
                QStringLiteral("22011000"));
        produto(21, QStringLiteral("AGUA MINERAL 500ML COM GAS"), QStringLiteral("7896000000002"),
                QStringLiteral("22011000"));
        // The link carries its own CST, CFOP and unit but no PIS value. The first test relies on
        // both: the link's 060 and 1403 win over the document, and its missing CST_PIS empties the
        // item's.
        executa(
            QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                           "COD_NO_FORNECEDOR, UNI_MEDIDA, CST, CFOP, STATUS) "
                           "values (1, 10, 1, 'A-1''X', 'CX', '060', '1403', 'A')"));
        parametro(QStringLiteral("IMP_XML_SUGERIR_ITEM"), QStringLiteral("S"));
        hook = tavil::test::RecordingMessageHook::install();
        opcoes.pastaSchemas = QDir(QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")).absolutePath();
        // The callbacks write into fixture members, so a test can read afterwards what the import
        // reported. They capture `this`, which outlives `opcoes` because the options are a member
        // too.
        opcoes.progresso = [this](int lidos, int total) { progresso.append({lidos, total}); };
        opcoes.mostraCaracteresInvalidos = [this](const QStringList &l) { invalidos = l; };
        opcoes.verificaNFDuplicada = [this](const QString &numero, const QString &serie,
                                            const QString &modelo, const QString &) {
            // Keeps what the import asked about and answers with the flag as it is at the time of
            // the call, so a test can set recusaDuplicada after SetUp. Answering true makes the
            // load end as Cancelado.
            duplicada = {numero, serie, modelo};
            return recusaDuplicada;
        };
    }

    // The document written, its ICMS of the third item turned into ICMSSN102, changed by `muda` and signed.
    static QString assinado(const TNFe &nfe, const std::function<void(QString &)> &muda = {})
    {
        // The writer takes a non-const reference, hence the cast; the callers pass a const
        // document.
        TNFeW w(const_cast<TNFe &>(nfe));
        EXPECT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        QString texto = w.Gerador.ArquivoFormatoXML;
        // The search for ICMS00 starts at the third item, so the first two keep theirs. With fewer
        // than three items nothing is replaced. A third item without ICMS00 would let the match
        // run on to a later item, so give it one; any three-item document signed here gets its
        // last item turned as well.
        const qsizetype det3 = texto.indexOf(QLatin1String("<det nItem=\"3\">"));
        static const QRegularExpression icms00(QStringLiteral("<ICMS00>.*?</ICMS00>"));
        const auto m = icms00.match(texto, det3);
        if (det3 >= 0 && m.hasMatch())
            texto.replace(m.capturedStart(), m.capturedLength(),
                          QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"));
        // Changes made here come before the signature and are covered by it. To get a broken
        // signature, alter the text that this method returns instead.
        if (muda)
            muda(texto);
        return tavil::platform::AssinaXml(texto, QStringLiteral("infNFe"), *s_cert);
    }
    // Wraps a signed document as the authorised form, with a protocol that fits it: the access key
    // is the 44 characters after the seven of Id="NFe, and digVal repeats the signature's own
    // DigestValue. The signed text is joined on and not passed through arg(), so the signature
    // still holds.
    static QString processado(QString nfe)
    {
        // An XML declaration may only stand at the very start of a document, so the inner one has
        // to go before the wrapper adds its own.
        if (nfe.startsWith(QLatin1String("<?xml")))
            nfe = nfe.mid(nfe.indexOf(QLatin1String("?>")) + 2);
        const qsizetype i = nfe.indexOf(QLatin1String("Id=\"NFe"));
        const QString versao =
            nfe.contains(QLatin1String("versao=\"3.10\"")) ? QStringLiteral("3.10") : QStringLiteral("4.00");
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc "
                              "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"%1\">")
                   .arg(versao) +
               nfe +
               QStringLiteral("<protNFe versao=\"%3\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                              "<chNFe>%1</chNFe><dhRecbto>2024-05-10T10:31:00-03:00</dhRecbto>"
                              "<nProt>135240000000001</nProt><digVal>%2</digVal><cStat>100</cStat>"
                              "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
                   .arg(nfe.mid(i + 7, 44), entre(nfe, QStringLiteral("DigestValue")), versao);
    }
    QString grava(const QString &texto, const QString &nome = QStringLiteral("nota.xml"))
    {
        // Loads share one file name by default, and each write truncates the one before. The file
        // is closed when `f` goes out of scope at the return, so the whole text is on disk before
        // the import opens the path.
        const QString caminho = s_pasta->filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
        return caminho;
    }
    // Loads into the fixture's `modelo` without clearing it first. A test that loads a second time
    // has to assign a fresh model or use one of its own.
    TResultadoCargaXml carrega(const QString &texto)
    {
        auto &conn = tavil::test::TestDatabase::instance().connection();
        return CarregaXMLNFe(conn, grava(texto), modelo, opcoes);
    }
    // Texts of all messages shown since the hook was installed, in order. The questions are among
    // them, so a document without a protocol leaves an entry here even when it loads.
    QStringList mensagens() const
    {
        QStringList l;
        for (const auto &e : hook->entries())
            l << e.text;
        return l;
    }

    static QTemporaryDir *s_pasta;
    static tavil::test::TestPki *s_pki;
    static tavil::platform::CertificadoA1 *s_cert;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    TOpcoesCargaXml opcoes;
    TModeloXmlCompra modelo;
    QList<QPair<int, int>> progresso;
    QStringList invalidos;
    QStringList duplicada;
    bool recusaDuplicada = false;
};

QTemporaryDir *CarregaXmlNFe::s_pasta = nullptr;
tavil::test::TestPki *CarregaXmlNFe::s_pki = nullptr;
tavil::platform::CertificadoA1 *CarregaXmlNFe::s_cert = nullptr;

} // namespace

// Follows one authorised document through every part of the model: header, duplicates, payments,
// the four items, the lots, the callbacks and the stored copy. Each item takes a different route
// to its product, and the expected values come from documentoCompra and the rows of SetUp.
TEST_F(CarregaXmlNFe, NfeProcCarregaCabecalhoItensLotesCobrancasEPagamentos)
{
    executa(
        QStringLiteral("insert into TB_CFOP_CONV (ID, CFOP_ORIGEM, CFOP_CONV) values (1, '5405', '1403')"));
    const QString xml = processado(assinado(*documentoCompra()));
    // An assertion that stops the test, because the lines below index into lists that would be
    // empty after a failed load.
    ASSERT_EQ(carrega(xml), TResultadoCargaXml::Carregado) << qPrintable(mensagens().join(u'\n'));
    EXPECT_FALSE(modelo.FImportando);

    const auto &tela = modelo.Tela;
    EXPECT_EQ(tela.EditNumero, u"123");
    EXPECT_EQ(tela.EditSerie, u"1");
    EXPECT_EQ(tela.EditOperacao, u"VENDA");
    EXPECT_EQ(tela.EditEmissao, u"10/05/2024");
    EXPECT_EQ(tela.EditChave.size(), 44);
    EXPECT_EQ(modelo.CabecalhoXML.id_chave, tela.EditChave);
    EXPECT_EQ(tela.EditFornecedor, u"EMPRESA DE TESTE LTDA");
    EXPECT_EQ(tela.EditCnpj, u"11.222.333/0001-81");
    EXPECT_EQ(tela.EditCidadeEnd, u"Sao Paulo"); // the writer drops accents
    EXPECT_EQ(tela.EditCepEnd, u"01310100");
    EXPECT_EQ(tela.EditTransportadora, u"TRANSPORTES RAPIDOS");
    EXPECT_EQ(tela.EditCNPJTransp, u"44.555.666/0001-81");
    EXPECT_EQ(modelo.sCidadeTransp, u"CAMPINAS");
    EXPECT_EQ(modelo.UFTransp, u"SP");
    EXPECT_EQ(tela.EditFrete, u"3.00");
    EXPECT_EQ(tela.EditDesconto, u"1.50");
    EXPECT_EQ(tela.Editcpst, u"0,00");
    EXPECT_EQ(tela.MaskEditTotalNF, u"150.25");
    EXPECT_EQ(tela.maskEditTotalProd, u"50.00");
    EXPECT_TRUE(tela.MaskEditTotalServ.isEmpty());
    EXPECT_EQ(tela.MemoInformacoes, u"PEDIDO 77");
    EXPECT_EQ(modelo.cTotalNF, dec("150.25"));

    EXPECT_EQ(modelo.CabecalhoXML.modFrete, u"1");
    EXPECT_EQ(modelo.CabecalhoXML.qvol, u"3");
    EXPECT_EQ(modelo.CabecalhoXML.esp, u"CAIXA");
    EXPECT_EQ(modelo.CabecalhoXML.marca, u"TAVIL");
    EXPECT_EQ(modelo.CabecalhoXML.nvol, u"1-3");
    EXPECT_EQ(modelo.CabecalhoXML.indPag, u"1"); // the first detPag's
    ASSERT_EQ(modelo.byduplicata(), 2);
    EXPECT_EQ(modelo.CobrancasXML[0].ndup, u"001");
    EXPECT_EQ(modelo.CobrancasXML[0].dvenc, QDate(2024, 6, 10));
    EXPECT_EQ(modelo.CobrancasXML[1].vdup, dec("75.25"));
    ASSERT_EQ(modelo.bypagamento(), 2); // vTroco is no payment
    EXPECT_EQ(modelo.PagamentosXML[0].tpag, u"15");
    EXPECT_EQ(modelo.PagamentosXML[0].vpag, Currency(100));
    EXPECT_EQ(modelo.PagamentosXML[1].tpag, u"01");

    ASSERT_EQ(modelo.CDSITEM.size(), 4);
    const auto &a = modelo.CDSITEM[0];
    EXPECT_EQ(a.NITEM_XML, 1);
    // The three values seen here tell how the product was found: 3 through the supplier's code, 2
    // through the bar code, 1 when nothing matched.
    EXPECT_EQ(a.SITUACAO, 3);
    EXPECT_EQ(a.ID_IDENTIFICADOR, 10);
    EXPECT_EQ(a.COD_NO_FORNECEDOR, u"A-1'X");
    EXPECT_EQ(a.CPROD, u"A-1'X");
    EXPECT_EQ(a.REFERENCIA, u"A-1'X");
    EXPECT_EQ(a.CST, u"060"); // the link's
    EXPECT_EQ(a.CFOP, u"1403");
    EXPECT_EQ(a.UNI_MEDIDA, u"CX");
    EXPECT_EQ(a.UNI_XML, u"CX");
    EXPECT_EQ(a.QTD_ITEM, Currency(2));
    EXPECT_EQ(a.VLR_UNIT, Currency(10));
    EXPECT_EQ(a.VLR_TOTAL, Currency(20));
    EXPECT_EQ(a.VLR_DESC, dec("1.5"));
    EXPECT_EQ(a.CENQ, u"999");
    EXPECT_EQ(a.POR_IPI, Currency(5));
    EXPECT_EQ(a.VLR_IPI, Currency()); // a rate given: the value is left unset
    EXPECT_EQ(a.CST_IPI, u"50");
    // Nothing reduces the base, as vBC equals the item's 20, so the base counts as 100%. The
    // Simples item below has no base and is expected to show an unset value.
    EXPECT_EQ(a.POR_BC_ICMS, Currency(100));
    EXPECT_EQ(a.VLR_BC_ICMS, Currency(20));
    EXPECT_TRUE(a.CST_PIS.isEmpty());        // the link's values replace the document's, empty ones included
    EXPECT_EQ(a.CST_PARAM_VALOR, QString()); // linked by the supplier's code: nothing proposed
    EXPECT_TRUE(a.DI.isEmpty());

    const auto &b = modelo.CDSITEM[1];
    EXPECT_EQ(b.SITUACAO, 2);
    EXPECT_EQ(b.ID_IDENTIFICADOR, 21); // one bar code on two products: the most recent
    EXPECT_EQ(b.DESCRICAO_FORNECEDOR, u"AGUA  GAS    CIA");
    EXPECT_EQ(b.CST, u"010");
    EXPECT_EQ(b.VLR_ICMS_ST_DG, dec("0.72"));
    EXPECT_EQ(b.CFOP_PARAM_VALOR, u"1403"); // the conversion row
    EXPECT_EQ(b.NCM, u"22011000");          // the product's
    EXPECT_EQ(b.NCM_FORNECEDOR, u"94036000");
    EXPECT_EQ(b.CST_PARAM_VALOR, u"010");
    EXPECT_EQ(b.POR_PIS, Currency()); // PIS 07: not taxed
    EXPECT_TRUE(b.CST_PIS.isEmpty());
    // Only the item found by bar code lists its NCM for updating. The product keeps 22011000 on
    // the item, and the document's 94036000 is held here beside the product's id.
    ASSERT_EQ(modelo.cdsNCMAtualiza.size(), 1);
    EXPECT_EQ(modelo.cdsNCMAtualiza[0].id_identificador, 21);
    EXPECT_EQ(modelo.cdsNCMAtualiza[0].ncm, u"94036000");
    // One entry for each of <, > and & in the second item's description; the entry quotes the
    // description as it was before the replacement.
    EXPECT_EQ(invalidos.size(), 3);
    EXPECT_EQ(invalidos.value(0), u"< no produto AGUA <GAS> & CIA");

    const auto &c = modelo.CDSITEM[2];
    EXPECT_EQ(c.CSOSN, u"102");
    EXPECT_EQ(c.POR_BC_ICMS, Currency());
    EXPECT_EQ(c.COD_ANP, 320102001);
    EXPECT_EQ(c.desc_anp, u"GASOLINA C COMUM");
    EXPECT_EQ(c.UNI_MEDIDA, u"UN");
    EXPECT_EQ(c.UNI_XML, u"ZZ");
    EXPECT_EQ(c.SITUACAO, 1);

    const auto &d = modelo.CDSITEM[3];
    EXPECT_TRUE(modelo.aDI);
    EXPECT_EQ(d.DI, u"S");
    EXPECT_EQ(d.NUM_DECL, u"2412345678");
    EXPECT_EQ(d.DT_REGDECL, QDate(2024, 5, 2));
    EXPECT_EQ(d.DT_DESEMB, QDate(2024, 5, 3));
    EXPECT_EQ(d.LOC_DESEMB, u"PORTO DE SANTOS");
    EXPECT_EQ(d.UF_DESEMB, u"SP");
    EXPECT_EQ(d.ID_VIA_TRANSP, u"1");
    EXPECT_EQ(d.VAFRMM, u"12.50");
    EXPECT_EQ(d.TPINTERMEDIO, u"1");
    EXPECT_EQ(d.COD_EXPORTADOR, u"EXP001");
    EXPECT_EQ(d.CNPJ, kCNPJEmitente);
    EXPECT_EQ(d.UF_TERCEIRO, u"SP");
    EXPECT_EQ(d.NUM_ADICAO, u"1");
    EXPECT_EQ(d.SEQ_ADICAO, u"2");
    EXPECT_EQ(d.COD_FABEST, u"FAB01");
    EXPECT_EQ(d.VLR_BCIIMPI, Currency(10));
    EXPECT_EQ(d.VLR_DESPAD, Currency(2));
    EXPECT_EQ(d.VLR_IMPIMP, Currency(1));
    EXPECT_EQ(d.VLR_IMPIOF, dec("0.5"));
    // No conversion row exists for 5102, so the proposed code is the entry counterpart, with the
    // leading 5 turned into 1.
    EXPECT_EQ(d.CFOP_PARAM_VALOR, u"1102");

    ASSERT_EQ(modelo.cdsLotes.size(), 2);
    EXPECT_EQ(modelo.cdsLotes[0].NLOTE, u"LOTE1");
    EXPECT_EQ(modelo.cdsLotes[1].CPROD, u"A-1'X");
    EXPECT_EQ(modelo.cdsLotes[1].NITEM_XML, 1);
    EXPECT_EQ(modelo.cdsLotes[1].DVAL, QDate(2026, 2, 10));
    // Lots are read before a product is settled for certain, so they are tied to it by supplier's
    // code and item number together. Here both lots belong to item 1.
    modelo.VinculaLotesItem(QStringLiteral("A-1'X"), 1, 10);
    EXPECT_EQ(modelo.cdsLotes[0].ID_IDENTIFICADOR, 10);

    // One call for each item, the last with both counts equal.
    EXPECT_EQ(progresso.size(), 4);
    EXPECT_EQ(progresso.last(), qMakePair(4, 4));
    EXPECT_EQ(duplicada, (QStringList{"123", "1", "55"}));
    // Starts as a non-empty text so that the check for an empty warning passes only if a row was
    // really read.
    QString aviso = QStringLiteral("x");
    EXPECT_EQ(linhasArquivo(tela.EditChave, &aviso), 1);
    EXPECT_TRUE(aviso.isEmpty()) << qPrintable(aviso);
    // The only message: several products for an item.
    EXPECT_EQ(mensagens().join(u'|').toStdString(),
              QStringLiteral("Mais de um produto encontrado para os itens: \r\rAGUA  GAS    CIA\r\rO sistema "
                             "selecionou o último item localizado.")
                  .toStdString());
}

// The signed document alone gives the same items, lots and payments as the authorised form.
// Loading the same key again in its other form must leave one stored copy. The missing protocol
// raises the question of an unconfirmed document, which the hook answers yes unless told
// otherwise.
TEST_F(CarregaXmlNFe, NFeSemProtocoloCarregaIgualEMesmaChaveUmaLinha)
{
    const QString nfe = assinado(*documentoCompra());
    ASSERT_EQ(carrega(nfe), TResultadoCargaXml::Carregado) << qPrintable(mensagens().join(u'\n'));
    EXPECT_EQ(modelo.CDSITEM.size(), 4);
    EXPECT_EQ(modelo.cdsLotes.size(), 2);
    EXPECT_EQ(modelo.bypagamento(), 2);
    TModeloXmlCompra outro;
    auto &conn = tavil::test::TestDatabase::instance().connection();
    ASSERT_EQ(CarregaXMLNFe(conn, grava(processado(nfe)), outro, opcoes), TResultadoCargaXml::Carregado);
    EXPECT_EQ(outro.Tela.EditChave, modelo.Tela.EditChave);
    EXPECT_EQ(linhasArquivo(modelo.Tela.EditChave), 1);
}

TEST_F(CarregaXmlNFe, Layout310GuardaIndPag)
{
    const QString xml = assinado(*documentoCompra(3.10));
    ASSERT_EQ(carrega(xml), TResultadoCargaXml::Carregado) << qPrintable(mensagens().join(u'\n'));
    // ipOutras from the identification group. A 1 here would mean that the value was taken from
    // the place used by layout 4.00.
    EXPECT_EQ(modelo.CabecalhoXML.indPag, u"2");
    EXPECT_EQ(modelo.bypagamento(), 0);
    EXPECT_EQ(modelo.CDSITEM.size(), 4);
}

TEST_F(CarregaXmlNFe, RecusasNadaCarregado)
{
    // One refusal per entry. `antes` is run after SetUp has emptied the tables, so what it stores
    // is still there for the load. An empty `mensagem` accepts any text, but there must still be
    // exactly one message.
    struct Caso
    {
        const char *nome;
        std::function<QString()> xml;
        std::function<void()> antes;
        QString mensagem; // the start of the message
    };
    const QList<Caso> casos = {
        {"truncado", [] { return assinado(*documentoCompra()).left(900); }, {}, {}},
        {"versao 2.00",
         [] {
             QString x = assinado(*documentoCompra());
             // Done on the signed text and limited to the infNFe attribute, so the rest of the
             // document stays as written for 4.00.
             return x.replace(QLatin1String("<infNFe versao=\"4.00\""),
                              QLatin1String("<infNFe versao=\"2.00\""));
         },
         {},
         QStringLiteral("Versões da NFe suportadas: 3.10/4.00.\rVersão do arquivo xml selecionado: 2.00")},
        {"quantidade zerada",
         [] {
             auto nfe = documentoCompra();
             // Items counts from zero, so this is the third item. Two good items come before it,
             // which lets the case show that items already read do not stay in the model after a
             // refusal.
             nfe->Det.Items(2).Prod.qCom = 0;
             return assinado(*nfe);
         },
         {},
         QStringLiteral(
             "Foi encontrado um item com quantidade zerada.\rA importação do xml será cancelada.")},
        {"outro destinatario",
         [] {
             // The issuer's own number stands in for a wrong recipient. It is refused only because
             // the parameter below is set to S; the next test loads the same document without it.
             auto nfe = documentoCompra();
             nfe->Dest.CNPJCPF = kCNPJEmitente;
             return assinado(*nfe);
         },
         [] { parametro(QStringLiteral("IMP_XML_COMPRA_MESMO_CNPJ"), QStringLiteral("S")); },
         QStringLiteral("O CNPJ do destinatário no XML é diferente do CNPJ do cadastro do emitente no "
                        "sistema.\r\nA importação será abortada.")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The old hook is let go before SetUp installs another; with a plain assignment the new
        // one would be installed while the old one was still held. SetUp also clears the parameter
        // and the rows of the case before.
        hook.reset();
        SetUp();
        if (caso.antes)
            caso.antes();
        // SetUp does not touch the model, so without this the emptiness checks could see an
        // earlier case's content.
        modelo = TModeloXmlCompra();
        EXPECT_EQ(carrega(caso.xml()), TResultadoCargaXml::Recusado);
        EXPECT_TRUE(modelo.CDSITEM.isEmpty());
        EXPECT_TRUE(modelo.cdsLotes.isEmpty());
        EXPECT_FALSE(modelo.FImportando);
        // the documents carry no protocol: the question of an unverified document, answered yes, comes first
        QStringList m = mensagens();
        m.removeIf([](const QString &t) { return t.startsWith(u"Esta NF-e não pôde ser confirmada"); });
        ASSERT_EQ(m.size(), 1) << qPrintable(m.join(u'\n'));
        if (!caso.mensagem.isEmpty())
            EXPECT_TRUE(m[0].startsWith(caso.mensagem)) << qPrintable(m[0]);
        // Counts the whole table and not one key, since a truncated or refused document may leave
        // no key to ask for.
        tavil::platform::db::Query q(tavil::test::TestDatabase::instance().connection(),
                                     QStringLiteral("select count(*) from TB_ARQUIVOS"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0);
    }
}

TEST_F(CarregaXmlNFe, OutroDestinatarioCarregaSemOParametro)
{
    auto nfe = documentoCompra();
    nfe->Dest.CNPJCPF = kCNPJEmitente;
    EXPECT_EQ(carrega(assinado(*nfe)), TResultadoCargaXml::Carregado);
}

// A broken signature: asked before anything is kept; loaded when the store says yes, its copy kept with
// the finding and as not verified.
TEST_F(CarregaXmlNFe, AssinaturaQuebradaPerguntaCarregaEGuardaOAvisoNaoVerificada)
{
    QString xml = processado(assinado(*documentoCompra()));
    // Altered after signing, so the digest no longer fits the content. Only the first item has a
    // vProd of 20.00; the document's total is 50.00 and stays, so the change can be followed to
    // that item's 21 below.
    xml.replace(QLatin1String("<vProd>20.00</vProd>"), QLatin1String("<vProd>21.00</vProd>"));
    ASSERT_EQ(carrega(xml), TResultadoCargaXml::Carregado);
    ASSERT_FALSE(modelo.Aviso.isEmpty());
    EXPECT_TRUE(modelo.Aviso.startsWith(u"Atenção: "));
    EXPECT_TRUE(modelo.Aviso.contains(u"A assinatura digital não confere"));
    EXPECT_FALSE(modelo.XmlVerificado);
    ASSERT_FALSE(mensagens().isEmpty());
    EXPECT_TRUE(mensagens().front().startsWith(u"Esta NF-e não pôde ser confirmada como documento autorizado "
                                               u"do fornecedor:\r- A assinatura digital não "
                                               u"confere"))
        << qPrintable(mensagens().front());
    QString aviso;
    EXPECT_EQ(linhasArquivo(modelo.Tela.EditChave, &aviso), 1);
    // The same text goes to the model and to the stored copy, so the finding can still be read
    // from the archive later.
    EXPECT_EQ(aviso, modelo.Aviso);
    EXPECT_EQ(modelo.CDSITEM[0].VLR_TOTAL, Currency(21));
    tavil::platform::db::Query q(tavil::test::TestDatabase::instance().connection(),
                                 QStringLiteral("select VERIFICADO from TB_ARQUIVOS where DESCRICAO = :D"));
    q.param(QStringLiteral("D")).setString(modelo.Tela.EditChave);
    q.open();
    EXPECT_EQ(q.field(0).asString(), u"N");

    // answered no: nothing loaded, nothing kept
    executa(QStringLiteral("delete from TB_ARQUIVOS"));
    // The store's refusal is queued for the next question. The table was emptied just before, so
    // the count of zero at the end can only mean that this second load kept nothing.
    hook->answers = {tavil::platform::AnswerNo};
    modelo = TModeloXmlCompra();
    EXPECT_EQ(carrega(xml), TResultadoCargaXml::Recusado);
    EXPECT_TRUE(modelo.CDSITEM.isEmpty());
    // The key is cut from the text itself, as the model of a refused load is not a source to rely
    // on for it.
    EXPECT_EQ(linhasArquivo(xml.mid(xml.indexOf(QLatin1String("Id=\"NFe")) + 7, 44)), 0);
}

// The duplicate check comes after the header is read and before the items. The load therefore ends
// as Cancelado with no item, no stored copy and the importing flag taken down again.
TEST_F(CarregaXmlNFe, DuplicadaCancelaAntesDosItens)
{
    recusaDuplicada = true;
    EXPECT_EQ(carrega(assinado(*documentoCompra())), TResultadoCargaXml::Cancelado);
    EXPECT_TRUE(modelo.CDSITEM.isEmpty());
    EXPECT_FALSE(modelo.FImportando);
    EXPECT_EQ(linhasArquivo(modelo.Tela.EditChave), 0);
}

// A path that leads nowhere has a result of its own, and the user is shown no message.
TEST_F(CarregaXmlNFe, ArquivoInexistenteNadaAcontece)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    EXPECT_EQ(CarregaXMLNFe(conn, s_pasta->filePath(QStringLiteral("nao-existe.xml")), modelo, opcoes),
              TResultadoCargaXml::SemArquivo);
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(CarregaXmlNFe, AProductCommittedWhileTheItemsAreReadIsFoundByTheItemsAfterIt)
{
    // The items' look-ups share one read-only transaction for the run: each still sees what was committed
    // before it ran, also by a statement already run for an earlier item (GTIN look-ups here).
    auto nfe = tavil::testes::nfe::DocumentoBase();
    nfe->Dest.CNPJCPF = kCNPJLoja;
    nfe->Det.Clear();
    // The first and third items share a GTIN, so the third repeats the first's look-up with the
    // same value. Item 1 finds nothing, product 30 then appears with the second GTIN, and product
    // 31 with the shared one before item 3 is read. A cached answer or an old snapshot would leave
    // item 3 unmatched.
    const QStringList gtins{QStringLiteral("7896000000033"), QStringLiteral("7896000000040"),
                            QStringLiteral("7896000000033")};
    for (int n = 0; n < gtins.size(); ++n) {
        auto &d = tavil::testes::nfe::NovoItem(*nfe);
        d.Imposto.ICMS.CST = TfscCSTIcms::cst00;
        // Codes that no supplier link has, so that each item has to go on to the bar code.
        d.Prod.cProd = QStringLiteral("SEM-VINCULO-%1").arg(n + 1);
        d.Prod.xProd = QStringLiteral("ITEM SEM CADASTRO %1").arg(n + 1);
        d.Prod.cEAN = d.Prod.cEANTrib = gtins[n];
    }
    nfe->Total.ICMSTot.vProd = 30;
    nfe->Total.ICMSTot.vNF = 30;
    nfe->pag.Items(0).vPag = 30;
    const QString xml = assinado(*nfe);
    bool escritaAberta = false;
    // Takes the place of the fixture's progress callback and runs after each item, which gives a
    // point between two look-ups at which to commit a product.
    opcoes.progresso = [&](int lidos, int) {
        // Looked at before this callback writes anything, so that the inserts below cannot be
        // taken for a transaction of the import. Once seen, an open write transaction stays
        // recorded.
        escritaAberta = escritaAberta || !tavil::platform::db::ActiveWriteTransactionsOfThisThread().empty();
        if (lidos == 1)
            produto(30, QStringLiteral("PRODUTO NOVO A"), gtins[1]);
        if (lidos == 2)
            produto(31, QStringLiteral("PRODUTO NOVO B"), gtins[0]);
    };
    ASSERT_EQ(carrega(xml), TResultadoCargaXml::Carregado);
    ASSERT_EQ(modelo.CDSITEM.size(), 3);
    EXPECT_EQ(modelo.CDSITEM[0].SITUACAO, 1); // nothing had that GTIN yet
    EXPECT_EQ(modelo.CDSITEM[1].SITUACAO, 2);
    EXPECT_EQ(modelo.CDSITEM[1].ID_IDENTIFICADOR, 30);
    EXPECT_EQ(modelo.CDSITEM[2].SITUACAO, 2);
    EXPECT_EQ(modelo.CDSITEM[2].ID_IDENTIFICADOR, 31);
    EXPECT_EQ(modelo.CDSITEM[2].DESCRICAO_ESTOQUE, u"PRODUTO NOVO B");
    EXPECT_FALSE(escritaAberta);
    // The scope that lets the look-ups reuse their statements must end with the import and not
    // stay active on the shared connection.
    EXPECT_FALSE(
        tavil::platform::db::QueryPoolScope::isActiveOn(tavil::test::TestDatabase::instance().connection()));
}

// Calls the item reader directly on a tree built in memory, with no file, signature or message
// involved. This allows combinations that need not form a complete document.
TEST_F(CarregaXmlNFe, ItensLidosDaArvore)
{
    // Cases read straight from the tree: not-taxed PIS, IPI by value, a service item, invalid characters.
    auto &conn = tavil::test::TestDatabase::instance().connection();
    const TTabelasItemXml tabelas = CarregaTabelasItemXml(conn);
    TCasamentoItensXml casamento(conn, kCNPJEmitente, {false, false, false});
    TContextoItemXml contexto{tabelas, casamento, kCNPJEmitente, QStringLiteral("SP")};

    TNFe nfe;
    auto &a = nfe.Det.New();
    // Numbered by hand, because these items are added straight to the tree.
    a.Prod.nItem = 1;
    a.Prod.xProd = QStringLiteral("A & B");
    a.Prod.qCom = 1;
    a.Prod.vUnCom = 10;
    a.Imposto.PIS.CST = TfscCstPis::pis04;
    a.Imposto.PIS.pPIS = 3; // not read: a not-taxed group has no rate
    // The counterpart of the PIS above: CST 99 has a rate, so the same 3 is read here and ignored
    // there.
    a.Imposto.COFINS.CST = TfscCstCofins::cof99;
    a.Imposto.COFINS.pCOFINS = 3;
    a.Imposto.IPI.cEnq = QStringLiteral("999");
    a.Imposto.IPI.CST = TfscCstIpi::ipi99;
    // An IPI given by value, without a rate. The reader then keeps the 1.2, whereas the first
    // test's item with a 5% rate leaves the value unset.
    a.Imposto.IPI.vIPI = dec("1.2");
    auto &s = nfe.Det.New();
    s.Prod.nItem = 2;
    s.Prod.qCom = 1;
    s.Prod.vUnCom = 100;
    // A service item has the ISSQN group in place of ICMS, so the checks below expect the ISS
    // fields to be filled and the CST and ICMS base to stay empty.
    s.Imposto.ISSQN.cListServ = QStringLiteral("14.01");
    s.Imposto.ISSQN.cMunFG = 3550308;
    s.Imposto.ISSQN.vBC = 100;
    s.Imposto.ISSQN.vAliq = 5;
    s.Imposto.ISSQN.vISSQN = 5;
    auto &z = nfe.Det.New();
    z.Prod.nItem = 3;
    z.Prod.qCom = 0;
    z.Prod.vUnCom = 0; // zero quantity and zero value pass

    TModeloXmlCompra m;
    for (int i = 0; i < nfe.Det.Count(); ++i)
        ASSERT_TRUE(LeItemXmlCompra(nfe.Det.Items(i), contexto, m));
    ASSERT_EQ(m.CDSITEM.size(), 3);
    EXPECT_EQ(m.CDSITEM[0].DESCRICAO_FORNECEDOR, u"A   B");
    // One bad character gives one entry. In the description the & becomes a blank between the two
    // already there, hence three.
    EXPECT_EQ(m.CaracteresInvalidos, QStringList{QStringLiteral("& no produto A & B")});
    EXPECT_EQ(m.CDSITEM[0].POR_PIS, Currency());
    EXPECT_TRUE(m.CDSITEM[0].CST_PIS.isEmpty());
    EXPECT_EQ(m.CDSITEM[0].POR_COFINS, Currency(3));
    EXPECT_EQ(m.CDSITEM[0].CST_COFINS, u"99");
    EXPECT_EQ(m.CDSITEM[0].VLR_IPI, dec("1.2"));
    EXPECT_EQ(m.CDSITEM[0].CST_IPI, u"99");
    const auto &servico = m.CDSITEM[1];
    EXPECT_EQ(servico.LIST_SERV, u"14.01");
    EXPECT_EQ(servico.MUN_OCORRENCIA, u"3550308");
    EXPECT_EQ(servico.ALIQ_ISS, Currency(5));
    EXPECT_EQ(servico.BASEISS, Currency(100));
    EXPECT_EQ(servico.VALOR_ISS, Currency(5));
    EXPECT_TRUE(servico.CST.isEmpty());
    EXPECT_EQ(servico.POR_BC_ICMS, Currency());
    EXPECT_TRUE(servico.CENQ.isEmpty()); // no IPI group

    // Zero quantity with a unit value of 10 is what gets refused, unlike the third item, where
    // both are zero. The reader returns false and adds no row, so the model still has three items.
    auto &q = nfe.Det.New();
    q.Prod.qCom = 0;
    q.Prod.vUnCom = 10;
    EXPECT_FALSE(LeItemXmlCompra(q, contexto, m));
    EXPECT_EQ(m.CDSITEM.size(), 3);
}

// The intake of an outside fiscal XML: documents written by the NF-e writer and signed with a test
// certificate carrying the issuer's CNPJ, then spoiled one way at a time.
#include "fiscal/dfe/entrada_xml.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/dfe/access_key.h"
#include "fiscal/nfe/xml/nfe_writer.h"
#include "nfe_writer_docs.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "standins/test_pki.h"

using namespace tavil::fiscal;

namespace {

// Tests how the intake sorts an outside document into refused (Aceito false, with Erro), taken
// with warnings (Avisos) or, when the authorisation is checked, taken but with Falhas and not
// Verificado. For the NF-e cases, assinado builds, writes and signs a document, processado
// optionally wraps it with a protocol, and a test then edits the resulting text before recebe
// hands its UTF-8 bytes to the intake. Edits made before signing leave the signature valid, and
// edits made after it break it, so the moment of an edit is part of what a case tests. The import
// declaration and CT-e tests write their XML by hand. The certificates and the temporary folder
// are created once and shared by the whole suite.
const QString kCNPJEmitente = QStringLiteral("11222333000181");

QString pastaSchemas()
{
    // The macro is a string literal set by the build, joined to the path at compile time; the
    // absolute path keeps the lookup independent of the test's working directory.
    return QDir(QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")).absolutePath();
}

// Returns the text of the first `tag` element, or an empty string when the opening or closing tag
// is missing. It matches the opening tag literally, so an element with attributes is not found.
// For "<a><b>x</b></a>" and "b", i is 3 and f is 7, so one character is taken from position 6:
// "x".
QString entre(const QString &xml, const QString &tag)
{
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    const qsizetype f = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), i);
    return i < 0 || f < 0 ? QString() : xml.mid(i + abre.size(), f - i - abre.size());
}

// Keeps the key material static because making certificates is needed once, not per test. Tests
// only read the certificates, but they share s_pasta, so a file written there needs a name no
// other test uses.
class EntradaXml : public ::testing::Test
{
protected:
    // The folder and the PKI must exist before the first carrega call, which writes a PFX file
    // into one with a client certificate from the other. The second certificate has another CNPJ,
    // for the case of a signer who is not the issuer.
    static void SetUpTestSuite()
    {
        s_pasta = new QTemporaryDir;
        s_pki = new tavil::test::TestPki;
        s_cert = carrega(kCNPJEmitente, QStringLiteral("emitente.pfx"));
        s_certOutro = carrega(QStringLiteral("99888777000164"), QStringLiteral("outro.pfx"));
    }
    static void TearDownTestSuite()
    {
        delete s_cert;
        delete s_certOutro;
        delete s_pki;
        delete s_pasta;
    }
    // Goes through a real PFX file, so the certificate is loaded by the same CarregaPFX path as
    // one on disk. The caller owns the returned object; TearDownTestSuite deletes it.
    static tavil::platform::CertificadoA1 *carrega(const QString &cnpj, const QString &nome)
    {
        const QString arquivo = s_pasta->filePath(nome);
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(tavil::test::TestPki::writePfx(s_pki->client(cnpj), QStringLiteral("1234"), arquivo));
        return new tavil::platform::CertificadoA1(
            tavil::platform::CertificadoA1::CarregaPFX(arquivo, QStringLiteral("1234")));
    }

    // The base document, written and signed.
    static QString assinado(const tavil::platform::CertificadoA1 *cert = nullptr,
                            const std::function<void(TNFe &)> &muda = {},
                            const std::function<void(QString &)> &mudaTexto = {})
    {
        // `muda` changes the document object before it is written, so its change passes through
        // the writer's own formatting and is covered by the signature.
        auto nfe = tavil::testes::nfe::DocumentoBase();
        if (muda)
            muda(*nfe);
        TNFeW w(*nfe);
        // A failed generation shows the writer's alerts, which name the field at fault;
        // ArquivoFormatoXML is read only after this call has filled it.
        EXPECT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        QString texto = w.Gerador.ArquivoFormatoXML;
        // `mudaTexto` edits the written text for content the writer would not produce itself. It
        // must run before AssinaXml, or the digest would no longer match.
        if (mudaTexto)
            mudaTexto(texto);
        return tavil::platform::AssinaXml(texto, QStringLiteral("infNFe"), cert ? *cert : *s_cert);
    }
    // Reads the 44-digit access key from the Id attribute. The searched prefix Id="NFe is 7
    // characters long, hence the offset; the document must carry that attribute.
    static QString chaveDe(const QString &xml)
    {
        const qsizetype i = xml.indexOf(QLatin1String("Id=\"NFe"));
        return xml.mid(i + 7, 44);
    }
    // An nfeProc of `nfe` with a protocol for `chave` (the document's when empty) and `digVal`.
    static QString processado(QString nfe, const QString &chave = {}, const QString &digVal = {})
    {
        // An XML declaration may stand only at the very start of a document, so the inner one is
        // cut off before the NFe is placed inside nfeProc. The 2 skips the "?>" itself.
        const qsizetype d = nfe.indexOf(QLatin1String("?>"));
        if (nfe.startsWith(QLatin1String("<?xml")))
            nfe = nfe.mid(d + 2);
        const QString ch = chave.isEmpty() ? chaveDe(nfe) : chave;
        // By default the protocol repeats the DigestValue found in the signature, not a digest
        // computed afresh. A document altered after signing therefore still agrees with its
        // protocol, and only its signature fails.
        const QString dv = digVal.isEmpty() ? entre(nfe, QStringLiteral("DigestValue")) : digVal;
        // The arg call at the end binds to the last literal alone, so a percent sign inside `nfe`
        // is never taken for a placeholder.
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                              "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
               nfe +
               QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic>"
                              "<chNFe>%1</chNFe><dhRecbto>2024-05-10T10:31:00-03:00</dhRecbto>"
                              "<nProt>135240000000001</nProt><digVal>%2</digVal><cStat>100</cStat>"
                              "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
                   .arg(ch, dv);
    }
    static TEntradaXml recebe(const QString &xml)
    {
        return RecebeXmlExterno(xml.toUtf8(), TTipoXmlExterno::NFe, pastaSchemas());
    }

    static QTemporaryDir *s_pasta;
    static tavil::test::TestPki *s_pki;
    static tavil::platform::CertificadoA1 *s_cert;
    static tavil::platform::CertificadoA1 *s_certOutro;
};

QTemporaryDir *EntradaXml::s_pasta = nullptr;
tavil::test::TestPki *EntradaXml::s_pki = nullptr;
tavil::platform::CertificadoA1 *EntradaXml::s_cert = nullptr;
tavil::platform::CertificadoA1 *EntradaXml::s_certOutro = nullptr;

} // namespace

// The baseline for the other tests: with no edit there must be no warning at all, bare or wrapped
// in nfeProc, so a warning elsewhere comes from that test's own change.
TEST_F(EntradaXml, DocumentoAssinadoEProcessadoEntramSemAviso)
{
    const QString nfe = assinado();
    for (const QString &xml : {nfe, processado(nfe)}) {
        const TEntradaXml r = recebe(xml);
        ASSERT_TRUE(r.Aceito) << qPrintable(r.Erro);
        EXPECT_TRUE(r.Avisos.isEmpty()) << qPrintable(r.Aviso());
        EXPECT_EQ(r.Aviso(), QString());
        EXPECT_EQ(r.Chave, chaveDe(nfe));
        EXPECT_EQ(r.Versao, QStringLiteral("4.00"));
        EXPECT_EQ(r.CNPJEmitente, kCNPJEmitente);
        // Bytes must equal the input exactly, declaration included, because it is the signed
        // original and not a rewritten copy.
        EXPECT_EQ(r.Bytes, xml.toUtf8());
    }
    EXPECT_EQ(recebe(nfe).Raiz, QStringLiteral("NFe"));
    EXPECT_EQ(recebe(processado(nfe)).Raiz, QStringLiteral("nfeProc"));
}

TEST_F(EntradaXml, DoctypeComEntidadeExternaRecusadoSemLerOArquivo)
{
    // The entity points at a file that really exists, so a parser that expanded it would have
    // content to show and the last check could notice.
    const QString segredo = s_pasta->filePath(QStringLiteral("segredo.txt"));
    QFile f(segredo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CONTEUDO-SECRETO");
    f.close();
    QString nfe = assinado();
    nfe.replace(QLatin1String("<xNome>EMPRESA DE TESTE LTDA</xNome>"), QLatin1String("<xNome>&xxe;</xNome>"));
    // A DOCTYPE has to come after the XML declaration and before the root element; without a
    // declaration it goes at position 0.
    const qsizetype declaracao = nfe.indexOf(QLatin1String("?>"));
    nfe.insert(declaracao < 0 ? 0 : declaracao + 2,
               QStringLiteral("<!DOCTYPE NFe [<!ENTITY xxe SYSTEM \"file://%1\">]>").arg(segredo));
    const TEntradaXml r = recebe(nfe);
    EXPECT_FALSE(r.Aceito);
    EXPECT_TRUE(r.Erro.contains(QLatin1String("DOCTYPE"))) << qPrintable(r.Erro);
    EXPECT_TRUE(r.Texto.isEmpty());
    // The error text is checked too, since a parser message could otherwise carry the expanded
    // content out.
    EXPECT_FALSE(r.Erro.contains(QLatin1String("CONTEUDO-SECRETO")));
}

TEST_F(EntradaXml, RecusasNadaCarregado)
{
    const QString nfe = assinado();
    const QString chave = chaveDe(nfe);
    QString digitoErrado = chave;
    // Raises the last digit by one, with 9 wrapping to 0, so the key differs from the right one in
    // its check digit alone.
    digitoErrado[43] = QChar(u'0' + (chave.at(43).digitValue() + 1) % 10);
    // A key with a valid check digit whose number is not the document's nNF.
    int dig = 0;
    // In the 44-digit key, positions 0 to 24 hold the state, month, CNPJ, model and series, 25 to
    // 33 the number, and 34 to 42 the emission type and numeric code. 25 + 9 + 9 gives the 43
    // digits from which CalculaDigitoChave derives the last one. With a valid digit, the refusal
    // can only come from comparing the key with the document's fields.
    QString outroNumero = chave.left(25) + QStringLiteral("000000124") + chave.mid(34, 9);
    ASSERT_TRUE(CalculaDigitoChave(outroNumero, dig));
    outroNumero += QString::number(dig);
    // Keeps the first 35 digits and changes only the 8-digit numeric code, so the protocol's key
    // is well formed and belongs to the same issuer and number, yet is not the document's.
    QString outraChaveProt = chave.left(35) + QStringLiteral("87654321");
    ASSERT_TRUE(CalculaDigitoChave(outraChaveProt, dig));
    outraChaveProt += QString::number(dig);

    struct Caso
    {
        const char *nome;
        QString xml;
        QString erroContem;
    };
    // QString::replace works in place, so each case edits its own copy of `nfe`. Some edits also
    // break the signature, but the error must name the specific reason, and a refused document
    // carries neither text nor warnings.
    const QList<Caso> casos = {
        {"truncado", nfe.left(nfe.size() / 2), QStringLiteral("não é um XML bem formado")},
        {"digito", QString(nfe).replace(chave, digitoErrado), QStringLiteral("dígito verificador")},
        {"numero", QString(nfe).replace(chave, outroNumero), QStringLiteral("(número)")},
        {"protocolo", processado(nfe, outraChaveProt), QStringLiteral("outra chave de acesso")},
        {"versao", QString(nfe).replace(QLatin1String("versao=\"4.00\""), QLatin1String("versao=\"2.00\"")),
         QStringLiteral("Versões da NFe suportadas: 3.10/4.00.\rVersão do arquivo xml selecionado: 2.00")},
        {"vazio", QString(), QStringLiteral("vazio")},
        {"outra raiz", QStringLiteral("<CTe><infCte/></CTe>"), QStringLiteral("elemento raiz CTe")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TEntradaXml r = recebe(c.xml);
        EXPECT_FALSE(r.Aceito);
        EXPECT_TRUE(r.Erro.contains(c.erroContem)) << qPrintable(r.Erro);
        EXPECT_TRUE(r.Texto.isEmpty());
        EXPECT_TRUE(r.Avisos.isEmpty());
    }
}

TEST_F(EntradaXml, AcimaDe20MBRecusadoNoLimiteAceito)
{
    // The limit counts bytes, not characters, so the document is converted to UTF-8 before the
    // padding is worked out.
    const QByteArray nfe = assinado().toUtf8();
    // Padding after the root element is whitespace, so the document itself is unchanged.
    QByteArray noLimite = nfe + QByteArray(TamanhoMaximoXmlExterno - nfe.size(), ' ');
    // Exactly TamanhoMaximoXmlExterno bytes is still accepted and one byte more is refused, which
    // pins the comparison at the boundary.
    const TEntradaXml limite = RecebeXmlExterno(noLimite, TTipoXmlExterno::NFe, pastaSchemas());
    EXPECT_TRUE(limite.Aceito) << qPrintable(limite.Erro);

    const QByteArray acima = noLimite + ' ';
    const TEntradaXml r = RecebeXmlExterno(acima, TTipoXmlExterno::NFe, pastaSchemas());
    EXPECT_FALSE(r.Aceito);
    EXPECT_TRUE(r.Erro.contains(QLatin1String("20 MB"))) << qPrintable(r.Erro);

    const QString arquivo = s_pasta->filePath(QStringLiteral("grande.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(acima);
    f.close();
    // The file entry point must apply the same limit, and it leaves Bytes empty so that an
    // oversized file is not kept in the result.
    const TEntradaXml doArquivo = RecebeArquivoXmlExterno(arquivo, TTipoXmlExterno::NFe, pastaSchemas());
    EXPECT_FALSE(doArquivo.Aceito);
    EXPECT_TRUE(doArquivo.Erro.contains(QLatin1String("20 MB")));
    EXPECT_TRUE(doArquivo.Bytes.isEmpty());
}

TEST_F(EntradaXml, AvisosQueNaoRecusam)
{
    const QString nfe = assinado();
    QString reindentado = nfe;
    // Whitespace between elements is part of the canonical form that is digested, so mere
    // indentation invalidates the signature although no field has changed.
    reindentado.replace(QLatin1String("><"), QLatin1String(">\n  <"));
    // The base document gets an xFant here so that there are two neighbouring elements to swap;
    // the swap is made on the signed text.
    QString foraDeOrdem = assinado(nullptr, [](TNFe &n) { n.Emit.xFant = QStringLiteral("TESTE"); });
    // xFant moved before xNome: the schema's order is broken (and so is the signature).
    foraDeOrdem.replace(QLatin1String("<xNome>EMPRESA DE TESTE LTDA</xNome><xFant>TESTE</xFant>"),
                        QLatin1String("<xFant>TESTE</xFant><xNome>EMPRESA DE TESTE LTDA</xNome>"));
    struct Caso
    {
        const char *nome;
        QString xml;
        QStringList avisosContem;
    };
    // These findings leave the document accepted. The signer is compared by the CNPJ's root, its
    // first eight digits: 99888777 against the issuer's 11222333. The document signed with that
    // certificate is intact, so the warning concerns who signed and not the content.
    const QList<Caso> casos = {
        {"vProd alterado",
         QString(nfe).replace(QLatin1String("<vProd>10.00</vProd>"), QLatin1String("<vProd>11.00</vProd>")),
         {QStringLiteral("A assinatura digital não confere")}},
        {"certificado de outra raiz",
         assinado(s_certOutro),
         {QStringLiteral("99888777000164, de outra raiz")}},
        {"fora de ordem", foraDeOrdem, {QStringLiteral("schema da versão 4.00"), QStringLiteral("xFant")}},
        {"reindentado", reindentado, {QStringLiteral("A assinatura digital não confere")}},
        {"digVal",
         processado(nfe, {}, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=")),
         {QStringLiteral("digVal do protocolo")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TEntradaXml r = recebe(c.xml);
        ASSERT_TRUE(r.Aceito) << qPrintable(r.Erro);
        // Aviso() puts this prefix before the findings, whereas it gives an empty string when
        // there are none.
        EXPECT_TRUE(r.Aviso().startsWith(QStringLiteral("Atenção: ")));
        for (const QString &a : c.avisosContem)
            EXPECT_TRUE(r.Aviso().contains(a)) << qPrintable(r.Aviso());
        EXPECT_EQ(r.Bytes, c.xml.toUtf8());
    }
}

// Asked to check the authorisation, the intake counts a document as the issuer's authorised one only with a
// signature that verifies and the authority's protocol of its digest; the failures are kept apart from the
// other findings, and nothing unverified is called verified. Without a connection the status query is not
// made, and said so.
TEST_F(EntradaXml, ConferenciaDaAutorizacao)
{
    const QString nfe = assinado();
    const QString autorizada = processado(nfe);
    TConferenciaAutorizacao conferir;
    conferir.Conferir = true;
    TConferenciaAutorizacao producao = conferir;
    // The test documents are issued in homologation (tpAmb 2), so marking the shop as in
    // production is enough to create the conflict.
    producao.LojaEmProducao = true;
    TConferenciaAutorizacao semConexao = conferir;
    // Stands in for the status query and reports a failed connection, so the case needs no
    // network.
    semConexao.ConsultaSituacao = [](const QString &, bool) {
        TSituacaoAutoridade s;
        s.Falha = QStringLiteral("Não foi possível conectar ao servidor.");
        return s;
    };
    struct Caso
    {
        const char *nome;
        QString xml;
        TConferenciaAutorizacao conferencia;
        QString falha; // empty: verified
    };
    // An empty `falha` means the document must come out verified. In "denegada" only the
    // protocol's cStat changes; the signature does not cover it and still verifies. In "vProd
    // alterado" the protocol is built from the altered text, whose DigestValue is untouched, so
    // digVal agrees and only the signature fails. The failed connection in the last case does not
    // undo the verification.
    const QList<Caso> casos = {
        {"autorizada", autorizada, conferir, {}},
        {"sem protocolo", nfe, conferir,
         QStringLiteral("não traz o protocolo de autorização da SEFAZ (protNFe)")},
        {"denegada",
         QString(autorizada)
             .replace(QLatin1String("<cStat>100</cStat>"), QLatin1String("<cStat>110</cStat>")),
         conferir, QStringLiteral("O protocolo da SEFAZ no arquivo não autoriza o uso da NF-e (110 - ")},
        {"digVal", processado(nfe, {}, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=")), conferir,
         QStringLiteral("O digVal do protocolo de autorização difere do resumo da assinatura.")},
        {"vProd alterado",
         processado(QString(nfe).replace(QLatin1String("<vProd>10.00</vProd>"),
                                         QLatin1String("<vProd>11.00</vProd>"))),
         conferir, QStringLiteral("A assinatura digital não confere")},
        {"homologação em produção", autorizada, producao,
         QStringLiteral("A NF-e foi emitida em homologação (tpAmb 2), sem valor fiscal, e esta loja opera em "
                        "produção.")},
        {"sem conexão", autorizada, semConexao, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TEntradaXml r =
            RecebeXmlExterno(c.xml.toUtf8(), TTipoXmlExterno::NFe, pastaSchemas(), c.conferencia);
        // A failed check does not refuse the document: Aceito stays true, so a caller must read
        // Verificado to learn whether the authorisation held.
        ASSERT_TRUE(r.Aceito) << qPrintable(r.Erro);
        EXPECT_EQ(r.Verificado, c.falha.isEmpty()) << qPrintable(r.Falhas.join(u'|'));
        if (!c.falha.isEmpty()) {
            ASSERT_FALSE(r.Falhas.isEmpty());
            EXPECT_TRUE(r.Falhas.join(u'|').contains(c.falha)) << qPrintable(r.Falhas.join(u'|'));
            // A failure belongs to Falhas alone and must not be repeated in Avisos; Aviso() still
            // includes it in the text shown to the user.
            EXPECT_FALSE(r.Avisos.join(u'|').contains(c.falha));
            EXPECT_TRUE(r.Aviso().contains(c.falha));
        } else {
            EXPECT_TRUE(r.Falhas.isEmpty()) << qPrintable(r.Falhas.join(u'|'));
        }
    }
    const TEntradaXml offline =
        RecebeXmlExterno(autorizada.toUtf8(), TTipoXmlExterno::NFe, pastaSchemas(), semConexao);
    // Compares the whole list, so the failed query must be the only warning, with the reason given
    // by the query appended.
    EXPECT_EQ(
        offline.Avisos,
        QStringList{QStringLiteral(
            "A situação da NF-e não pôde ser consultada na SEFAZ: Não foi possível conectar ao servidor.")});
    // not asked: the same findings as warnings, and nothing called verified
    const TEntradaXml semConferir = recebe(nfe);
    EXPECT_FALSE(semConferir.Verificado);
    EXPECT_TRUE(semConferir.Falhas.isEmpty());
    // a CT-e is never checked so
    EXPECT_FALSE(RecebeXmlExterno(autorizada.toUtf8(), TTipoXmlExterno::CTe, QString(), conferir).Verificado);
}

TEST_F(EntradaXml, CodificacoesGuardamOsBytesETextoEmUtf8)
{
    // The writer drops accents from names; a supplier's system may not, so the name is put back signed.
    QString nfe = assinado(nullptr, {}, [](QString &t) {
        t.replace(QLatin1String("EMPRESA DE TESTE LTDA"), QStringLiteral("AÇÚCAR SÃO JOSÉ LTDA"));
    });
    const QByteArray comBom = QByteArray("\xEF\xBB\xBF") + nfe.toUtf8();
    const TEntradaXml bom = RecebeXmlExterno(comBom, TTipoXmlExterno::NFe, pastaSchemas());
    ASSERT_TRUE(bom.Aceito) << qPrintable(bom.Erro);
    EXPECT_TRUE(bom.Avisos.isEmpty()) << qPrintable(bom.Aviso());
    // The byte order mark stays in Bytes, which keeps the file as received, but is dropped from
    // Texto.
    EXPECT_EQ(bom.Bytes, comBom);
    EXPECT_TRUE(bom.Texto.contains(QStringLiteral("AÇÚCAR SÃO JOSÉ LTDA")));
    EXPECT_FALSE(bom.Texto.startsWith(QChar(0xFEFF)));

    // The same document declared and encoded as Windows-1252: same tree, so the signature still holds.
    QString declarado = nfe;
    // The old declaration is removed first, as a document may have only one and it must name the
    // encoding the bytes are really in.
    if (declarado.startsWith(QLatin1String("<?xml")))
        declarado = declarado.mid(declarado.indexOf(QLatin1String("?>")) + 2);
    declarado.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>"));
    QStringEncoder cp1252("windows-1252");
    // Windows-1252 is not among Qt's built-in encodings, so whether it is available depends on how
    // Qt was built.
    ASSERT_TRUE(cp1252.isValid());
    // The accented letters now take one byte each, for example Ç as C7 instead of C3 87.
    // Canonicalisation always digests UTF-8 and leaves out the declaration, so the digest stays
    // the same.
    const QByteArray bytes1252 = cp1252(declarado);
    const TEntradaXml w = RecebeXmlExterno(bytes1252, TTipoXmlExterno::NFe, pastaSchemas());
    ASSERT_TRUE(w.Aceito) << qPrintable(w.Erro);
    EXPECT_TRUE(w.Avisos.isEmpty()) << qPrintable(w.Aviso());
    EXPECT_EQ(w.Bytes, bytes1252);
    EXPECT_TRUE(w.Texto.contains(QStringLiteral("AÇÚCAR SÃO JOSÉ LTDA")));
}

TEST_F(EntradaXml, DeclaracaoDeImportacao)
{
    const QString boa =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ListaDeclaracoes><declaracaoImportacao>"
                       "<numeroDI>2412345678</numeroDI><adicao><numeroAdicao>001</numeroAdicao>"
                       "<mercadoria><descricaoMercadoria>PARAFUSO</descricaoMercadoria></mercadoria></adicao>"
                       "</declaracaoImportacao></ListaDeclaracoes>");
    // The schema folder is left empty for this type, and the unsigned document must still give no
    // warning.
    const TEntradaXml r = RecebeXmlExterno(boa.toUtf8(), TTipoXmlExterno::DeclaracaoImportacao, {});
    ASSERT_TRUE(r.Aceito) << qPrintable(r.Erro);
    EXPECT_TRUE(r.Avisos.isEmpty());
    EXPECT_EQ(r.Raiz, QStringLiteral("ListaDeclaracoes"));

    // Each entry gets one step further than the one before: wrong root, no numeroDI, a number but
    // no adicao. The last shows that a DOCTYPE is refused even when its entity is purely internal.
    const QList<QPair<QString, QString>> recusas = {
        {QStringLiteral("<NFe/>"), QStringLiteral("não é uma declaração de importação")},
        {QStringLiteral("<ListaDeclaracoes><declaracaoImportacao/></ListaDeclaracoes>"),
         QStringLiteral("numeroDI")},
        {QStringLiteral(
             "<ListaDeclaracoes><declaracaoImportacao><numeroDI>1</numeroDI></declaracaoImportacao>"
             "</ListaDeclaracoes>"),
         QStringLiteral("nenhuma adição")},
        {QStringLiteral("<!DOCTYPE ListaDeclaracoes [<!ENTITY a \"b\">]><ListaDeclaracoes/>"),
         QStringLiteral("DOCTYPE")},
    };
    for (const auto &[xml, erro] : recusas) {
        SCOPED_TRACE(qPrintable(xml));
        const TEntradaXml e = RecebeXmlExterno(xml.toUtf8(), TTipoXmlExterno::DeclaracaoImportacao, {});
        EXPECT_FALSE(e.Aceito);
        EXPECT_TRUE(e.Erro.contains(erro)) << qPrintable(e.Erro);
    }
}

TEST(EntradaXmlCTe, ChaveVersaoEProtocoloDoCTe)
{
    // Model 57, series 1, number 77 of the issuer 11222333000181 in São Paulo.
    QString chave = QStringLiteral("3524051122233300018157001000000077112345678");
    int dig = 0;
    ASSERT_TRUE(CalculaDigitoChave(chave, dig));
    chave += QString::number(dig);
    // Captures `chave` by reference and must be called after the check digit has been appended.
    // Only the version and nCT vary, so nCT can be made to disagree with the key.
    const auto cte = [&](const QString &versao, const QString &nCT) {
        return QStringLiteral(
                   "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte versao=\"%1\" "
                   "Id=\"CTe%2\"><ide><cUF>35</cUF><mod>57</mod><serie>1</serie><nCT>%3</nCT></ide>"
                   "<emit><CNPJ>11222333000181</CNPJ></emit></infCte></CTe>")
            .arg(versao, chave, nCT);
    };
    const QString pasta = QDir(QStringLiteral(TAVIL_SHARED_DIR "/schemas/cte/PL_CTe_400")).absolutePath();
    const TEntradaXml bom = RecebeXmlExterno(cte(QStringLiteral("4.00"), QStringLiteral("77")).toUtf8(),
                                             TTipoXmlExterno::CTe, pasta);
    // The document is unsigned and lacks most of what the schema requires, yet both are only
    // warnings. The nCT "77" also has to match the key's zero-padded "000000077".
    ASSERT_TRUE(bom.Aceito) << qPrintable(bom.Erro);
    EXPECT_EQ(bom.Chave, chave);
    EXPECT_TRUE(bom.Aviso().contains(QStringLiteral("O documento não está assinado.")))
        << qPrintable(bom.Aviso());
    EXPECT_TRUE(bom.Aviso().contains(QStringLiteral("schema da versão 4.00"))) << qPrintable(bom.Aviso());

    // Replaces the 8 digits from position 35, the numeric code 12345678, so the protocol names a
    // different key for the same issuer, series and number.
    const QString outraChave = QString(chave).replace(35, 8, QStringLiteral("87654321"));
    const QString proc =
        QStringLiteral("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">") +
        cte(QStringLiteral("4.00"), QStringLiteral("77")) +
        QStringLiteral("<protCTe versao=\"4.00\"><infProt><chCTe>%1</chCTe></infProt></protCTe>"
                       "</cteProc>")
            .arg(outraChave);
    // The first case sets nCT to 78 against 77 in the key, the second uses an unsupported version,
    // and the third is a valid CT-e paired with the protocol of another key.
    const QList<QPair<QString, QString>> recusas = {
        {cte(QStringLiteral("4.00"), QStringLiteral("78")), QStringLiteral("(número)")},
        {cte(QStringLiteral("2.00"), QStringLiteral("77")),
         QStringLiteral("Versões do CT-e suportadas: 3.00/4.00.\rVersão do arquivo xml selecionado: 2.00")},
        {proc, QStringLiteral("outra chave de acesso")},
    };
    for (const auto &[xml, erro] : recusas) {
        const TEntradaXml r = RecebeXmlExterno(xml.toUtf8(), TTipoXmlExterno::CTe, pasta);
        EXPECT_FALSE(r.Aceito);
        EXPECT_TRUE(r.Erro.contains(erro)) << qPrintable(r.Erro);
    }
}

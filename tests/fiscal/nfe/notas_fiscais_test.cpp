// The document list: several documents in one text, files in UTF-8 or a Latin encoding, one file per
// document on saving, batch verification, the TXT batch and the print hooks; and the write -> read ->
// write round trip of signed and authorised documents.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "fiscal/nfe/xml/nfe_xml_texto.h"
#include "nota_fiscal_fixture.h"

using namespace tavil::fiscal;
using namespace tavil::testes;

namespace {

// Reads the raw bytes with no text translation, so CRLF and encoding reach the caller as stored. A
// failed open is recorded as a test failure and the function goes on to return an empty array, so
// the caller's comparison runs against nothing.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

void grava(const QString &caminho, const QByteArray &dados)
{
    // WriteOnly replaces any earlier content. The ASSERT leaves this helper only; the calling test
    // carries on after it. The file is closed when f goes out of scope, so its bytes are on disk
    // by the time the caller loads it.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// A signed document of the test company; with `autorizada` it comes back as nfeProc with its protocol.
QString documentoAssinado(ComponenteTeste &t, int modelo, int numero, bool autorizada = false)
{
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), modelo, numero);
    // Signing has to come before the protocol is filled, because digVal below is copied from the
    // digest that Assinar leaves in the tree.
    nota.Assinar();
    if (!autorizada)
        return nota.XMLAssinado();
    // A reference into the note's own tree: what is set through p is what the GerarXML call at the
    // end writes.
    TProcNFe &p = nota.NFe().procNFe;
    p.tpAmb = TfscTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    p.chNFe = nota.NumID();
    p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 21, 5));
    p.nProt = QStringLiteral("135240000012345");
    p.digVal = nota.NFe().Signature.DigestValue;
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    p.Versao = QStringLiteral("4.00");
    // The text is written again because the protocol entered the tree after signing. The result
    // carries both the signature and the protocol.
    return nota.GerarXML();
}

} // namespace

TEST(NotasFiscais, SeveralDocumentsInOneTextSavedOnePerFile)
{
    ComponenteTeste t;
    const QString a = documentoAssinado(t, 65, 1);
    const QString b = documentoAssinado(t, 55, 2);
    const QString c = documentoAssinado(t, 55, 3, true);
    ASSERT_TRUE(c.contains(QLatin1String("<nfeProc")));
    // The separators differ on purpose: a line feed, then CRLF with two spaces, then a trailing
    // line feed. The comparisons with a, b and c below show that none of this white space ends up
    // in a document's text.
    const QString texto = a + QStringLiteral("\n") + b + QStringLiteral("\r\n  ") + c + QStringLiteral("\n");

    TNotasFiscais lista(t.componente);
    ASSERT_TRUE(lista.LoadFromString(texto));
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Items(0).NFe().Ide.nNF, 1);
    EXPECT_EQ(lista.Items(0).NFe().Ide.modelo, 65);
    EXPECT_EQ(lista.Items(1).NFe().Ide.nNF, 2);
    EXPECT_EQ(lista.Items(2).NFe().procNFe.cStat, 100);
    EXPECT_EQ(lista.Items(2).NFe().procNFe.nProt, QStringLiteral("135240000012345"));
    EXPECT_TRUE(lista.Items(2).Confirmada());
    // Each keeps its own text as written.
    EXPECT_EQ(lista.Items(0).XMLOriginal(), a);
    EXPECT_EQ(lista.Items(1).XMLOriginal(), b);
    EXPECT_EQ(lista.Items(2).XMLOriginal(), c);
    // For an authorised document the signed text is the whole text with its protocol, not just the
    // inner NFe element.
    EXPECT_EQ(lista.Items(2).XMLAssinado(), c);

    QString erros;
    EXPECT_TRUE(lista.VerificarAssinatura(erros)) << erros.toStdString();
    // Validar reports a refusal by throwing, unlike VerificarAssinatura, which returns false and
    // fills a string.
    EXPECT_NO_THROW(lista.Validar());

    ASSERT_TRUE(lista.GravarXML());
    const QDir pasta(t.componente.Configuracoes.Arquivos.PathNFe);
    // Three files need three different names. The names come from NumID, and the documents are
    // numbered 1, 2 and 3, so none overwrites another.
    EXPECT_EQ(pasta.entryList(QDir::Files).size(), 3);
    for (int i = 0; i < 3; ++i) {
        const NotaFiscal &n = lista.Items(i);
        EXPECT_EQ(n.NomeArq(), pasta.filePath(n.NumID() + QStringLiteral("-nfe.xml")));
        EXPECT_EQ(le(n.NomeArq()), n.XMLOriginal().toUtf8()); // the signed bytes untouched
    }

    // Appending keeps the items already there; a text without any NF-e adds nothing.
    EXPECT_TRUE(lista.LoadFromString(QStringLiteral("<?xml version=\"1.0\"?><outro><a/></outro>")));
    // LoadFromString answered true although the count did not move, while the empty list below
    // gets false. A true result is therefore no proof that the call added a document; compare
    // Count before and after for that.
    EXPECT_EQ(lista.Count(), 3);
    TNotasFiscais vazia(t.componente);
    EXPECT_FALSE(vazia.LoadFromString(QStringLiteral("<outro/>")));
    // An NFe element that opens and never closes throws, where a text with no NFe at all only
    // returns false.
    EXPECT_THROW(vazia.LoadFromString(QStringLiteral("<NFe><infNFe>")), EFscException);

    // A malformed document after a good one: the good one stays in the list.
    TNotasFiscais parcial(t.componente);
    EXPECT_THROW(parcial.LoadFromString(a + QStringLiteral("<NFe><infNFe>")), EFscException);
    // Loading is not all or nothing: documents read before the exception stay, so a caller that
    // catches it and loads the corrected text again would hold the first one twice.
    EXPECT_EQ(parcial.Count(), 1);
}

TEST(NotasFiscais, DocumentsInsideAnotherWrapper)
{
    ComponenteTeste t;
    // An XML declaration is allowed only at the very start of a text, so it must come off before
    // the document is placed inside the wrapper.
    const QString a = RemoveDeclaracao(documentoAssinado(t, 55, 7));
    const QString b = RemoveDeclaracao(documentoAssinado(t, 55, 8));
    TNotasFiscais lista(t.componente);
    ASSERT_TRUE(lista.LoadFromString(
        QStringLiteral("<enviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                       "<idLote>1</idLote><indSinc>1</indSinc>") +
        a + b + QStringLiteral("</enviNFe>")));
    ASSERT_EQ(lista.Count(), 2);
    // Items follow the order of the text: 7 at index 0, 8 at index 1. The wrapper's idLote and
    // indSinc produce no item.
    EXPECT_EQ(lista.Items(1).NFe().Ide.nNF, 8);
    QString erros;
    EXPECT_TRUE(lista.VerificarAssinatura(erros)) << erros.toStdString();
}

TEST(NotasFiscais, FilesInUTF8AndInALatinEncoding)
{
    ComponenteTeste t;
    // Must be set before the first document is written, since the checks below look for "São
    // Paulo" and "Loja Ação" with their accents.
    t.componente.Configuracoes.Geral.RetirarAcentos = false; // the documents keep their accents
    TNotasFiscais lista(t.componente);
    // An item that already has a file name, there to show that LoadFromFile names the items it
    // adds and leaves earlier ones alone.
    lista.Add().setNomeArq(QStringLiteral("/ja/existia.xml"));

    // Without a declaration the bytes are UTF-8.
    const QString semDeclaracao = RemoveDeclaracao(documentoAssinado(t, 55, 40));
    const QString arquivo1 = t.pasta.path() + QStringLiteral("/sem-declaracao.xml");
    grava(arquivo1, semDeclaracao.toUtf8());
    ASSERT_TRUE(lista.LoadFromFile(arquivo1));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.Items(0).NomeArq(), QStringLiteral("/ja/existia.xml"));
    EXPECT_EQ(lista.Items(1).NomeArq(), arquivo1);
    EXPECT_EQ(lista.Items(1).NFe().Emit.EnderEmit.xMun, QStringLiteral("São Paulo"));
    // The file had no declaration, yet the text held in the list starts with the UTF-8 one,
    // followed by the file's content unchanged.
    EXPECT_EQ(lista.Items(1).XMLOriginal(), kDeclaracaoUTF8 + semDeclaracao);

    // A supplier's file declared and written in ISO-8859-1: read by its declaration; the signature still
    // verifies once the text is held in UTF-8 form.
    const QString latino = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + semDeclaracao;
    QStringEncoder latin1(QStringConverter::Latin1);
    const QByteArray bytes = latin1.encode(latino);
    // The letter ã is the single byte E3 in Latin-1 and the pair C3 A3 in UTF-8. Without this
    // check the test could pass on bytes that never needed the declaration to be read correctly.
    ASSERT_FALSE(bytes.contains("S\xC3\xA3o")); // not UTF-8
    const QString arquivo2 = t.pasta.path() + QStringLiteral("/latino.xml");
    grava(arquivo2, bytes);
    ASSERT_TRUE(lista.LoadFromFile(arquivo2));
    ASSERT_EQ(lista.Count(), 3);
    NotaFiscal &n = lista.Items(2);
    EXPECT_EQ(n.NFe().Emit.xFant, QStringLiteral("Loja Ação"));
    EXPECT_TRUE(n.XMLOriginal().startsWith(kDeclaracaoUTF8));
    EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao().toStdString();
    // After saving under an explicit name and folder, NomeArq leads to the file just written,
    // which is how it is read back below.
    ASSERT_TRUE(n.GravarXML(QStringLiteral("latino-salvo.xml"), t.pasta.path()));
    NotaFiscal salvo(t.componente);
    salvo.LerXML(DecodificaXml(le(n.NomeArq())));
    EXPECT_TRUE(salvo.VerificarAssinatura()) << salvo.ErroValidacao().toStdString();

    // Streams read the same way.
    QBuffer buffer;
    // QBuffer ignores setData once it is open, so the data goes in first.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TNotasFiscais outra(t.componente);
    ASSERT_TRUE(outra.LoadFromStream(buffer));
    EXPECT_EQ(outra.Items(0).NFe().Emit.xFant, QStringLiteral("Loja Ação"));
}

TEST(NotasFiscais, BatchVerificationGoesOnAfterAFailure)
{
    ComponenteTeste t;
    TNotasFiscais lista(t.componente);
    QString erros;
    // An empty list counts as a failure with its own message, not as a batch in which everything
    // verified.
    EXPECT_FALSE(lista.VerificarAssinatura(erros));
    EXPECT_EQ(erros, QStringLiteral("Nenhuma NFCe carregada"));

    QString alterado = documentoAssinado(t, 55, 51);
    // Changing the quantity after signing breaks the digest. This relies on the fixture writing a
    // quantity of 1.0000: with another value nothing would be replaced and note 51 would verify.
    alterado.replace(QLatin1String("<qCom>1.0000</qCom>"), QLatin1String("<qCom>3.0000</qCom>"));
    const QString texto = documentoAssinado(t, 55, 50) + alterado + documentoAssinado(t, 55, 52);
    ASSERT_TRUE(lista.LoadFromString(texto));
    ASSERT_EQ(lista.Count(), 3);
    // erros still holds the message from the empty list. The startsWith check below shows that the
    // call replaces the old content and does not append to it.
    EXPECT_FALSE(lista.VerificarAssinatura(erros));
    // The message names the document by its number, 51, not by its position in the list, 1.
    EXPECT_TRUE(erros.startsWith(QStringLiteral("Falha na validação da assinatura da nota: 51\n")))
        << erros.toStdString();
    EXPECT_TRUE(erros.endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(lista.Items(0).ErroValidacao().isEmpty());
    EXPECT_TRUE(lista.Items(2).ErroValidacao().isEmpty()); // verified, and passed
}

TEST(NotasFiscais, RegenerateFlagTxtBatchAndPrintHooks)
{
    ComponenteTeste t;
    // The lambda runs at once. Indentation is a setting of the component that the list below
    // shares, so it is switched off again before loading; otherwise the regenerated text would be
    // indented too.
    const QString indentado = [&] {
        t.componente.Configuracoes.Geral.IdentarXML = true;
        NotaFiscal n(t.componente);
        PreencheNota(n.NFe(), 55, 60);
        const QString xml = n.GerarXML();
        t.componente.Configuracoes.Geral.IdentarXML = false;
        return xml;
    }();
    TNotasFiscais lista(t.componente);
    // With true as second argument the text is written anew from the tree under the current
    // settings, so it differs from the input and has no line breaks. Without it the list keeps the
    // text as loaded.
    ASSERT_TRUE(lista.LoadFromString(indentado, true));
    EXPECT_NE(lista.Items(0).XMLOriginal(), indentado);
    EXPECT_FALSE(lista.Items(0).XMLOriginal().contains(QLatin1Char('\n')));

    lista.Add();
    PreencheNota(lista.Items(1).NFe(), 55, 61);
    const QString txt = t.pasta.path() + QStringLiteral("/lote.txt");
    ASSERT_TRUE(lista.GravarTXT(txt));
    // The header carries the number of documents in the batch, here the loaded one plus the added
    // one, and ends in CRLF.
    EXPECT_TRUE(le(txt).startsWith("NOTA FISCAL|2\r\n"));
    TNotasFiscais vazia(t.componente);
    EXPECT_FALSE(vazia.GravarTXT(txt));

    // The message is compared as well as the type, so the exception is caught by hand; ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        lista.Imprimir();
        ADD_FAILURE();
    } catch (const EFscNFeException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Componente DANFE não associado."));
    }
    EXPECT_THROW(lista.Items(5), std::out_of_range);
    // Insert puts a new item in front and moves the others up, from two items to three. Deleting
    // index 0 brings note 60 back to the front.
    lista.Insert(0);
    EXPECT_EQ(lista.Count(), 3);
    lista.Delete(0);
    EXPECT_EQ(lista.Items(0).NFe().Ide.nNF, 60);
}

TEST(NotasFiscais, WriteReadWriteGivesTheSameBytes)
{
    ComponenteTeste t;
    // One combination to round-trip. In the table below autorizada appears only together with
    // assinar, as a protocol belongs to a signed document.
    struct Caso
    {
        int modelo;
        bool assinar;
        bool autorizada;
        TfscTipoEmissao tpEmis;
    };
    const Caso casos[] = {
        {55, false, false, TfscTipoEmissao::teNormal}, {65, false, false, TfscTipoEmissao::teNormal},
        {55, true, false, TfscTipoEmissao::teNormal},  {65, true, false, TfscTipoEmissao::teNormal},
        {65, true, false, TfscTipoEmissao::teOffLine}, {55, true, true, TfscTipoEmissao::teNormal},
    };
    // Incremented before use, so the six cases get numbers 71 to 76.
    int numero = 70;
    for (const Caso &c : casos) {
        NotaFiscal origem(t.componente);
        PreencheNota(origem.NFe(), c.modelo, ++numero, c.tpEmis);
        if (c.assinar)
            origem.Assinar();
        if (c.autorizada) {
            // Only some protocol fields are filled; the receipt date and digest are left as they
            // were, so the round trip also covers a partly filled protocol.
            origem.NFe().procNFe.nProt = QStringLiteral("135240000099999");
            origem.NFe().procNFe.cStat = 100;
            origem.NFe().procNFe.chNFe = origem.NumID();
            origem.NFe().procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
            origem.NFe().procNFe.Versao = QStringLiteral("4.00");
        }
        const QString primeira = origem.GerarXML();
        NotaFiscal copia(t.componente);
        copia.LerXML(primeira);
        // The copy is written from the tree that LerXML built, not echoed from its input. A field
        // lost in reading, or a number or date formatted differently, shows up as a difference
        // here.
        EXPECT_EQ(copia.GerarXML(), primeira) << "model " << c.modelo << " number " << numero;
        if (c.assinar) {
            EXPECT_TRUE(copia.VerificarAssinatura()) << copia.ErroValidacao().toStdString();
        }
        if (c.autorizada) {
            EXPECT_EQ(copia.NFe().procNFe.nProt, QStringLiteral("135240000099999"));
        }
    }
}

TEST(NotasFiscais, IniDocumentAndBusinessRules)
{
    ComponenteTeste t;
    TNotasFiscais lista(t.componente);
    EXPECT_EQ(lista.GerarIni(), QString());
    for (int i = 0; i < 2; ++i) {
        PreencheNota(lista.Add().NFe(), 55, 90 + i);
        lista.Items(i).GerarXML();
    }
    const QString ini = lista.GerarIni();
    EXPECT_TRUE(ini.contains(QLatin1String("[Identificacao]"), Qt::CaseInsensitive)) << ini.toStdString();

    TNotasFiscais outra(t.componente);
    ASSERT_TRUE(outra.LoadFromIni(ini));
    // Two notes, 90 and 91, went into GerarIni, and one comes back.
    ASSERT_EQ(outra.Count(), 1);
    EXPECT_EQ(outra.Items(0).NFe().Ide.nNF, 90); // item 0 only
    EXPECT_EQ(outra.Items(0).NumID(), lista.Items(0).NumID());
    // Loading from INI leaves the item with its XML text as well as its tree, with no separate
    // GerarXML call here.
    EXPECT_FALSE(outra.Items(0).XMLOriginal().isEmpty());

    // Two documents with the same finding report it once, and the answer is false.
    TNotasFiscais iguais(t.componente);
    for (int i = 0; i < 2; ++i) {
        PreencheNota(iguais.Add().NFe(), 55, 99);
        iguais.Items(i).GerarXML();
    }
    QString erros;
    EXPECT_FALSE(iguais.ValidarRegrasdeNegocios(erros));
    ASSERT_FALSE(iguais.Items(0).ErroRegrasdeNegocios().isEmpty());
    // The expected text is one copy of the finding plus a line feed. Reporting it per document
    // would give it twice.
    EXPECT_EQ(erros, iguais.Items(0).ErroRegrasdeNegocios() + QLatin1Char('\n'));
}

// The batch sent to the authority: its header, then each document's NFe element from its first "<NFe" to the
// first "</NFe>" after it, whether the note signed it itself (NF-e, NFC-e with its QR code group), read it
// from a text or holds the authorised file.
TEST(NotasFiscais, TheBatchHoldsEachDocumentsSignedElementAsItStands)
{
    ComponenteTeste t(TfscModeloDF::moNFe);
    TNotasFiscais notas(t.componente);
    // Each reference is used up before the next Add, so the test does not depend on references
    // staying valid while the list grows.
    NotaFiscal &nfe = notas.Add();
    PreencheNota(nfe.NFe(), 55, 71);
    nfe.Assinar();
    NotaFiscal &nfce = notas.Add();
    PreencheNota(nfce.NFe(), 65, 72);
    nfce.Assinar();
    notas.Add().LerXML(documentoAssinado(t, 55, 73));
    notas.Add().LerXML(documentoAssinado(t, 55, 74, true));
    // The 6 is the length of the closing NFe tag. With the opening at 10 and the closing tag at
    // 90, mid takes 86 characters, 10 to 95, closing tag included. The search is case-sensitive,
    // so the nfeProc wrapper of the authorised document is not mistaken for the start.
    const auto elemento = [](const QString &xml) {
        const qsizetype inicio = xml.indexOf(QLatin1String("<NFe"));
        const qsizetype fim = xml.indexOf(QLatin1String("</NFe>"), inicio);
        return xml.mid(inicio, fim + 6 - inicio);
    };
    // The batch id passed as 1&2 must come out escaped, while the indSinc fragment is passed as
    // ready markup and goes in untouched.
    QString esperado = QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                      "<idLote>1&amp;2</idLote><indSinc>1</indSinc>");
    for (int i = 0; i < notas.Count(); ++i) {
        const QString e = elemento(notas.Items(i).XMLAssinado());
        EXPECT_TRUE(e.startsWith(QLatin1String("<NFe xmlns=")) &&
                    e.endsWith(QLatin1String("</Signature></NFe>")))
            << i;
        esperado += e;
    }
    esperado += QStringLiteral("</enviNFe>");
    EXPECT_EQ(notas
                  .TextoDoLote(QStringLiteral("http://www.portalfiscal.inf.br/nfe"), QStringLiteral("4.00"),
                               QStringLiteral("1&2"), QStringLiteral("<indSinc>1</indSinc>"))
                  .toStdString(),
              esperado.toStdString());
    // a note holding no NFe element adds nothing
    notas.Add().setXMLAssinado(QStringLiteral("<outro/>"));
    // The four earlier notes are still in the list, so the text ends with the fourth one's closing
    // tag directly followed by the batch's own. Empty arguments are accepted.
    EXPECT_TRUE(notas.TextoDoLote({}, {}, {}, {}).endsWith(QLatin1String("</NFe></enviNFe>")));
}

// A written text holds a signature exactly when the writer wrote the Signature group.
TEST(NotasFiscais, AWrittenTextIsSignedOnlyWithItsSignatureGroup)
{
    ComponenteTeste t(TfscModeloDF::moNFe);
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), 55, 75);
    nota.NFe().Emit.xFant = QStringLiteral("Signature"); // the name in a text is no signature
    nota.GerarXML();
    EXPECT_FALSE(TemAssinatura(nota.XMLOriginal()));
    NotaFiscal lida(t.componente);
    lida.LerXML(documentoAssinado(t, 55, 76));
    lida.GerarXML(); // written again with the signature it read
    EXPECT_TRUE(TemAssinatura(lida.XMLOriginal()));
    // Writing again also renews the signed text: both accessors give the same new text, not the
    // one that was read.
    EXPECT_EQ(lida.XMLAssinado(), lida.XMLOriginal());
}

// A stored alert template is used only when it holds a placeholder; any other text (even one with a
// lone "%") gives way to the default, so the alerts still name the tag and the problem.
TEST(NotasFiscais, AnAlertTemplateWithoutPlaceholdersGivesWayToTheDefault)
{
    // A template to store and how the first alert must then begin. The first has a percent sign
    // but no placeholder, the second is empty, the third has both placeholders.
    struct Caso
    {
        QString formato;
        QString inicio;
    } casos[] = {
        {QStringLiteral("Erro de 100%"), QStringLiteral("TAG:<emit> ID:C03/xNome(")},
        {QString(), QStringLiteral("TAG:<emit> ID:C03/xNome(")},
        {QStringLiteral("%TAG% falhou: %MSG%"), QStringLiteral("xNome falhou: ")},
    };
    for (const Caso &c : casos) {
        ComponenteTeste t;
        t.componente.Configuracoes.Geral.FormatoAlerta = c.formato;
        NotaFiscal nota(t.componente);
        PreencheNota(nota.NFe(), 55, 7);
        // Clearing the name after the fixture filled it, and before GerarXML, is what raises the
        // alert.
        nota.NFe().Emit.xNome.clear();
        nota.GerarXML();
        // In the third case %TAG% becomes xNome, so the alert starts with "xNome falhou: " and the
        // problem text takes the place of %MSG%.
        EXPECT_TRUE(nota.Alertas().startsWith(c.inicio))
            << c.formato.toStdString() << " -> " << nota.Alertas().toStdString();
        EXPECT_TRUE(nota.Alertas().contains(QStringLiteral("Nenhum valor informado")))
            << nota.Alertas().toStdString();
    }
}

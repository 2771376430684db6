// One document of the list: generating, signing (with the NFC-e QR code), schema validation against the
// official package, signature verification, file names and saving, and the print and mail hooks.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <openssl/evp.h>

#include "../../platform/xml/arvore_igual.h"
#include "../../platform/xml/canonico_igual.h"
#include "fiscal/dfe/processed_wrappers.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/nfe/qrcode/nfce_qrcode.h"
#include "fiscal/nfe/xml/nfe_xml_texto.h"
#include "nota_fiscal_fixture.h"
#include "platform/xml/arvore_direta.h"
#include "platform/xml/canonico_texto.h"
#include "platform/xml/xml_fragmento.h"

using namespace tavil::fiscal;
using namespace tavil::testes;

namespace {

// SHA-1 in upper-case hexadecimal, computed with OpenSSL directly (not through the code under test).
QString sha1Hex(const QByteArray &dados)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(dados.constData(), std::size_t(dados.size()), md, &n, EVP_sha1(), nullptr);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(md), int(n)).toHex().toUpper());
}

QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

void gravaArquivo(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

} // namespace

TEST(NotaFiscal, CreationDefaults)
{
    ComponenteTeste t;
    t.componente.Configuracoes.Geral.FormaEmissao = TfscTipoEmissao::teOffLine;
    NotaFiscal nota(t.componente);
    EXPECT_EQ(nota.NFe().Ide.modelo, 65);
    EXPECT_DOUBLE_EQ(nota.NFe().infNFe.Versao, 4.0);
    EXPECT_EQ(nota.NFe().Ide.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(nota.NFe().Ide.tpEmis, TfscTipoEmissao::teOffLine);
    EXPECT_EQ(nota.NFe().Ide.verProc, QStringLiteral("FscNFe"));
    EXPECT_EQ(nota.NFe().Emit.EnderEmit.nro, QStringLiteral("SEM NUMERO"));
    EXPECT_TRUE(nota.XMLOriginal().isEmpty());
    EXPECT_TRUE(nota.NomeArq().isEmpty());
}

TEST(NotaFiscal, SignedNFCeWithQRCodeOnlineValidatesAndVerifies)
{
    ComponenteTeste t;
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), 65, 123);
    nota.Assinar();

    const TNFe &nfe = nota.NFe();
    const QString chave = nota.NumID();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(nota.XMLOriginal(), nota.XMLAssinado());
    EXPECT_FALSE(nfe.Signature.DigestValue.isEmpty());
    EXPECT_EQ(nfe.Signature.URI, QStringLiteral("#NFe") + chave);

    // Version 2, online: key|2|environment|token id, hashed with the CSC.
    const QString p = chave + QStringLiteral("|2|2|1");
    const QString esperado =
        kURLQRCode + QStringLiteral("?p=") + p + QLatin1Char('|') + sha1Hex((p + kCSC).toLatin1());
    EXPECT_EQ(nfe.infNFeSupl.qrCode, esperado);
    EXPECT_EQ(nfe.infNFeSupl.urlChave,
              QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"));

    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
    EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();

    // The independent tool agrees.
    const QString arquivo = t.pasta.path() + QStringLiteral("/nfce.xml");
    gravaArquivo(arquivo, nota.XMLAssinado().toUtf8());
    QString saida;
    EXPECT_TRUE(
        VerificaAssinaturaXmlsec1(arquivo, t.certificado.arquivoPEM, QStringLiteral("infNFe"), &saida))
        << saida.toStdString();

    // The text carries infNFeSupl between infNFe and the signature.
    TNFe relido;
    relido.SetXMLString(nota.XMLAssinado());
    EXPECT_EQ(relido.infNFeSupl.qrCode, esperado);
    EXPECT_EQ(relido.Signature.SignatureValue, nfe.Signature.SignatureValue);
}

// The QR group is put into the signed text: infNFe and Signature are the bytes the signer produced.
TEST(NotaFiscal, QRCodeGroupLeavesTheSignedBytesAlone)
{
    ComponenteTeste t;
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), 65, 124);
    nota.Assinar();

    // The same document signed directly, without the QR group (the signature is deterministic).
    NotaFiscal outra(t.componente);
    PreencheNota(outra.NFe(), 65, 124);
    const QString semQR = outra.GerarXML();
    TSignature assinatura;
    XmlDocPtr arvore;
    const QString antes =
        t.ssl->Assinar(semQR, QStringLiteral("NFe"), QStringLiteral("infNFe"), assinatura, arvore);

    const auto trecho = [](const QString &xml, const QString &abre, const QString &fecha) {
        const int i = xml.indexOf(abre);
        const int f = xml.indexOf(fecha);
        return (i < 0 || f < 0) ? QString() : xml.mid(i, f + fecha.size() - i);
    };
    const QString depois = nota.XMLAssinado();
    ASSERT_FALSE(trecho(antes, QStringLiteral("<infNFe "), QStringLiteral("</infNFe>")).isEmpty());
    EXPECT_EQ(trecho(antes, QStringLiteral("<infNFe "), QStringLiteral("</infNFe>")),
              trecho(depois, QStringLiteral("<infNFe "), QStringLiteral("</infNFe>")));
    EXPECT_EQ(trecho(antes, QStringLiteral("<Signature"), QStringLiteral("</Signature>")),
              trecho(depois, QStringLiteral("<Signature"), QStringLiteral("</Signature>")));
    const int supl = depois.indexOf(QLatin1String("<infNFeSupl>"));
    EXPECT_GT(supl, depois.indexOf(QLatin1String("</infNFe>")));
    EXPECT_LT(supl, depois.indexOf(QLatin1String("<Signature")));

    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
    const QString arquivo = t.pasta.path() + QStringLiteral("/nfce-qr.xml");
    gravaArquivo(arquivo, depois.toUtf8());
    QString saida;
    EXPECT_TRUE(
        VerificaAssinaturaXmlsec1(arquivo, t.certificado.arquivoPEM, QStringLiteral("infNFe"), &saida))
        << saida.toStdString();
}

TEST(NotaFiscal, SignedNFCeWithQRCodeInOfflineContingency)
{
    ComponenteTeste t;
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), 65, 124, TfscTipoEmissao::teOffLine);
    nota.NFe().Dest.idEstrangeiro = QStringLiteral("AB123");
    nota.Assinar();
    const TNFe &nfe = nota.NFe();
    const QString chave = nota.NumID();
    ASSERT_EQ(chave.mid(34, 1), QStringLiteral("9"));
    // key|2|environment|day|vNF|hex(digest)|token id, the hexadecimal in lower case in state 35.
    const QString p = chave + QStringLiteral("|2|2|15|10.00|") +
                      QString::fromLatin1(nfe.Signature.DigestValue.toLatin1().toHex()) +
                      QStringLiteral("|1");
    EXPECT_EQ(nfe.infNFeSupl.qrCode,
              kURLQRCode + QStringLiteral("?p=") + p + QLatin1Char('|') + sha1Hex((p + kCSC).toLatin1()));
    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
    EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();
}

TEST(NotaFiscal, QRCodeVersion1UsesTheForeignIdentifier)
{
    ComponenteTeste t;
    t.componente.Configuracoes.Geral.VersaoQRCode = TfscVersaoQrCode::veqr100;
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), 65, 125);
    nota.NFe().Dest.CNPJCPF = QStringLiteral("123.456.789-09");
    nota.NFe().Dest.idEstrangeiro = QStringLiteral(" X99 ");
    nota.Assinar();
    const TNFe &nfe = nota.NFe();
    const QString dhEmi = QString::fromLatin1(QByteArray("2024-03-15T10:20:30-03:00").toHex());
    const QString digest = QString::fromLatin1(nfe.Signature.DigestValue.toLatin1().toHex());
    const QString p = QStringLiteral("chNFe=") + nota.NumID() +
                      QStringLiteral("&nVersao=100&tpAmb=2&cDest=X99&dhEmi=") + dhEmi +
                      QStringLiteral("&vNF=10.00&vICMS=1.80&digVal=") + digest + QStringLiteral("&cIdToken=");
    EXPECT_EQ(nfe.infNFeSupl.qrCode, kURLQRCode + QLatin1Char('?') + p +
                                         QStringLiteral("000001&cHashQRCode=") +
                                         sha1Hex((p + QStringLiteral("000001") + kCSC).toLatin1()));
}

// The totals in the QR code are the texts the document carries: rounded half away from zero on the
// decimal value (1.005 is "1.01", as in vNF), not on its nearest binary fraction.
TEST(NotaFiscal, QRCodeTotalsAreRoundedAsTheDocumentsTotals)
{
    using tavil::platform::Currency;
    using tavil::platform::TDateTime;
    TParametrosQRCode p;
    p.URLQRCode = kURLQRCode;
    p.Versao = TfscVersaoQrCode::veqr100;
    p.IdCSC = QStringLiteral("1");
    p.CSC = kCSC;
    p.Fuso = TFusoHorario::Manual(QStringLiteral("-03:00"));
    const QString chave = QStringLiteral("35240312345678000195650010000001251000001259");
    const QString v1 =
        MontaURLQRCode(p, 35, TfscTipoAmbiente::taHomologacao, chave, {}, TDateTime(45366.5),
                       Currency::fromRaw(10050), Currency::fromRaw(2850), QStringLiteral("abc="));
    EXPECT_TRUE(v1.contains(QStringLiteral("&vNF=1.01&vICMS=0.29&"))) << v1.toStdString();

    p.Versao = TfscVersaoQrCode::veqr200;
    const QString offline = QStringLiteral("35240312345678000195650010000001259000001252");
    const QString v2 = MontaURLQRCode(p, 35, TfscTipoAmbiente::taHomologacao, offline, {}, TDateTime(45366.5),
                                      Currency::fromRaw(10050), Currency(), QStringLiteral("abc="));
    EXPECT_TRUE(v2.contains(QStringLiteral("|1.01|"))) << v2.toStdString();
}

TEST(NotaFiscal, TamperedDocumentIsRefused)
{
    ComponenteTeste t;
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), 55, 200);
    nota.Assinar();
    ASSERT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();
    EXPECT_TRUE(nota.NFe().infNFeSupl.qrCode.isEmpty()); // an NF-e has no supplement
    EXPECT_FALSE(nota.XMLAssinado().contains(QLatin1String("infNFeSupl")));

    QString alterado = nota.XMLAssinado();
    ASSERT_TRUE(alterado.contains(QLatin1String("<vNF>10.00</vNF>")));
    alterado.replace(QLatin1String("<vNF>10.00</vNF>"), QLatin1String("<vNF>15.00</vNF>"));
    NotaFiscal outra(t.componente);
    outra.LerXML(alterado);
    EXPECT_EQ(outra.NFe().Total.ICMSTot.vNF, Currency(15));
    EXPECT_FALSE(outra.VerificarAssinatura());
    EXPECT_TRUE(
        outra.ErroValidacao().startsWith(QStringLiteral("Falha na validação da assinatura da nota: 200\n")))
        << outra.ErroValidacao().toStdString();

    // The signature of another element does not stand for infNFe either.
    QString outroId = nota.XMLAssinado();
    outroId.replace(QStringLiteral("Id=\"NFe"), QStringLiteral("Id=\"NFx"));
    NotaFiscal terceira(t.componente);
    terceira.setXMLOriginal(outroId);
    EXPECT_FALSE(terceira.VerificarAssinatura());

    // No NFe element at all.
    NotaFiscal vazia(t.componente);
    vazia.setXMLOriginal(QStringLiteral("<outro/>"));
    EXPECT_FALSE(vazia.VerificarAssinatura());
    EXPECT_TRUE(vazia.ErroValidacao().endsWith(QStringLiteral("NFe não encontrada no XML")));
}

// An NCM of three digits, and one of nine (which the schema library's pattern engine lets pass and the
// authority refuses): both refused, the field named.
TEST(NotaFiscal, SchemaValidationFailure)
{
    for (auto [ncm, exibir] :
         {std::pair{"123", true}, {"123", false}, {"123456789", true}, {"123456789", false}}) {
        SCOPED_TRACE(ncm);
        ComponenteTeste t;
        t.componente.Configuracoes.Geral.ExibirErroSchema = exibir;
        NotaFiscal nota(t.componente);
        PreencheNota(nota.NFe(), 55, 321);
        nota.NFe().Det.Items(0).Prod.NCM = QString::fromLatin1(ncm); // not a valid NCM pattern
        nota.Assinar();
        try {
            nota.Validar();
            ADD_FAILURE() << "validated";
        } catch (const EFscNFeException &e) {
            EXPECT_TRUE(nota.ErroValidacao().startsWith(
                QStringLiteral("Falha na validação dos dados da nota: 321\n")));
            EXPECT_TRUE(nota.ErroValidacaoCompleto().startsWith(nota.ErroValidacao() + QLatin1Char('\n')));
            EXPECT_TRUE(nota.ErroValidacaoCompleto().contains(QLatin1String("NCM")))
                << nota.ErroValidacaoCompleto().toStdString();
            EXPECT_EQ(e.mensagem(), exibir ? nota.ErroValidacaoCompleto() : nota.ErroValidacao());
        }
    }
}

// Right after signing, validation works on the signer's tree: it finds what validating the signed text
// read again finds, and a text put in its place afterwards is the one validated.
TEST(NotaFiscal, ValidationAfterSigningMatchesTheSignedText)
{
    ComponenteTeste t;
    t.componente.Configuracoes.Geral.ExibirErroSchema = true;
    auto erroDe = [](NotaFiscal &n) {
        try {
            n.Validar();
            return QString();
        } catch (const EFscNFeException &e) {
            // the validator's findings (the writer's alerts before them belong to the note that wrote it)
            return e.mensagem().mid(e.mensagem().indexOf(QLatin1String("\nLinha ")));
        }
    };
    for (const char *ncm : {"94036000", "123"}) {
        NotaFiscal nota(t.componente);
        PreencheNota(nota.NFe(), 55, 321);
        nota.NFe().Det.Items(0).Prod.NCM = QString::fromLatin1(ncm);
        nota.Assinar();
        const QString naArvore = erroDe(nota);
        NotaFiscal relida(t.componente);
        relida.setXMLOriginal(nota.XMLAssinado());
        relida.NFe().Ide.nNF = 321;
        EXPECT_EQ(naArvore.toStdString(), erroDe(relida).toStdString()) << ncm;
        EXPECT_EQ(naArvore.isEmpty(), QByteArray(ncm) != "123") << naArvore.toStdString();
        EXPECT_EQ(erroDe(nota), naArvore) << ncm; // again (the tree is kept while the signed text stands)
    }

    NotaFiscal valida(t.componente);
    PreencheNota(valida.NFe(), 55, 322);
    valida.Assinar();
    NotaFiscal invalida(t.componente);
    PreencheNota(invalida.NFe(), 55, 322);
    invalida.NFe().Det.Items(0).Prod.NCM = QStringLiteral("123");
    invalida.Assinar();
    valida.setXMLAssinado(invalida.XMLAssinado());
    EXPECT_FALSE(erroDe(valida).isEmpty()); // the text now held, not the tree signed before
}

// Every valid document of the writer's table and one with accents, "&", "<", ">", quotes, apostrophes and
// runs of blanks in its texts.
namespace {
QList<nfe::CasoDocumento> documentosComMarcacao()
{
    QList<nfe::CasoDocumento> casos = nfe::DocumentosValidos();
    casos.append({QStringLiteral("textos com marcação"), [] {
                      auto doc = nfe::DocumentoBase(55);
                      doc->Emit.xFant = QStringLiteral("Pão & Cia <Centro> \"Ótimo\"  d'Ávila");
                      TDetCollectionItem &d = doc->Det.Items(0);
                      d.Prod.xProd = QStringLiteral("AÇÚCAR & CAFÉ <1kg>  \"ESPECIAL\" D'OESTE");
                      d.infAdProd = QStringLiteral("Lote 5 > 4 & < 6;   açaí 'orgânico'");
                      doc->InfAdic.infCpl = QStringLiteral("Obs: a < b && c > d   \"fim\"");
                      return doc;
                  }});
    return casos;
}
} // namespace

// The signer builds the tree of what the writer wrote straight from its text: for every document of the
// table, with accents written and taken out, it is the parser's tree of that text (the signed bytes are
// that tree written out), and so is the tree of the signed text; an indented text (and what is signed of
// it) is left to the parser.
TEST(NotaFiscal, TheWritersTextBuildsTheParsersTree)
{
    auto doParser = [](const QString &texto) {
        const QByteArray utf8 = texto.toUtf8();
        return XmlDocPtr(xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, nullptr,
                                       tavil::platform::kOpcoesLeituraAssinatura));
    };
    for (bool retirarAcentos : {true, false}) {
        for (bool identar : {false, true}) {
            SCOPED_TRACE(retirarAcentos ? "acentos retirados" : "acentos escritos");
            SCOPED_TRACE(identar ? "identado" : "numa linha");
            ComponenteTeste t(TfscModeloDF::moNFe);
            t.componente.Configuracoes.Geral.RetirarAcentos = retirarAcentos;
            t.componente.Configuracoes.Geral.IdentarXML = identar;
            int comoDespejado = 0;
            for (const nfe::CasoDocumento &caso : documentosComMarcacao()) {
                SCOPED_TRACE(caso.nome.toStdString());
                NotaFiscal nota(t.componente);
                nota.NFe().Assign(*caso.monta());
                const QString escrito = nota.GerarXML();
                nota.Assinar();
                for (const QString &texto : {escrito, nota.XMLAssinado()}) {
                    const XmlDocPtr direta(tavil::platform::MontaArvoreDireta(texto));
                    const XmlDocPtr lida = doParser(texto);
                    ASSERT_TRUE(lida);
                    if (identar) { // (line breaks: left to the parser)
                        EXPECT_FALSE(direta);
                        continue;
                    }
                    tavil::platform::FormaDoTexto forma;
                    const XmlDocPtr comForma(tavil::platform::MontaArvoreDireta(texto, &forma));
                    ASSERT_TRUE(direta) << texto.toStdString();
                    EXPECT_EQ(ArvoreDiferente(direta.get(), lida.get()), "");
                    // What the signer takes as the tree written out is that.
                    if (forma.comoDespejado) {
                        EXPECT_EQ(
                            texto.sliced(forma.inicioRaiz, forma.fimRaiz - forma.inicioRaiz).toStdString(),
                            tavil::platform::DespejaNo(xmlDocGetRootElement(lida.get())).toStdString());
                    }
                    comoDespejado += forma.comoDespejado;
                    EXPECT_EQ(tavil::platform::DespejaNo(xmlDocGetRootElement(direta.get())),
                              tavil::platform::DespejaNo(xmlDocGetRootElement(lida.get())));
                }
            }
            if (!identar) { // (most documents of the table are in that form)
                EXPECT_GT(comoDespejado, 0);
            }
        }
    }
}

// The canonical form of infNFe that signing takes from the writer's text is the library's canonical form of
// the parser's tree of that text, for every document of the table (NF-e and NFC-e) with accents written and
// taken out, and so it is of the signed text (the signature beside infNFe left out); the documents left to
// the tree are those with an element without content, a quote or an apostrophe inside infNFe.
TEST(NotaFiscal, TheCanonicalFormTakenFromTheTextIsTheLibrarys)
{
    for (bool retirarAcentos : {true, false}) {
        SCOPED_TRACE(retirarAcentos ? "acentos retirados" : "acentos escritos");
        ComponenteTeste t(TfscModeloDF::moNFe);
        t.componente.Configuracoes.Geral.RetirarAcentos = retirarAcentos;
        int doTexto = 0;
        for (const nfe::CasoDocumento &caso : documentosComMarcacao()) {
            SCOPED_TRACE(caso.nome.toStdString());
            NotaFiscal nota(t.componente);
            nota.NFe().Assign(*caso.monta());
            const QString escrito = nota.GerarXML();
            nota.Assinar();
            for (const QString &texto : {escrito, nota.XMLAssinado()}) {
                bool doTextoAqui = false;
                EXPECT_EQ(tavil::testes::CanonicoDoTextoDiferente(texto, "infNFe", doTextoAqui), "");
                doTexto += doTextoAqui;
            }
        }
        EXPECT_GT(doTexto, 0);
    }
}

// Built, signed, validated and read on the one tree signing made: the same signed bytes and the same
// document read as when the signed text is read as a text, for every valid document of the writer's
// table and one with accents, "&", "<", ">", quotes, apostrophes and runs of blanks in its texts, with the
// accents written and taken out. (An NFC-e's text gains its QR group after signing: it is read as a text.)
TEST(NotaFiscal, ReadingOnTheSignersTreeGivesWhatReadingTheSignedTextGives)
{
    for (bool retirarAcentos : {true, false}) {
        SCOPED_TRACE(retirarAcentos ? "acentos retirados" : "acentos escritos");
        ComponenteTeste t(TfscModeloDF::moNFe);
        t.componente.Configuracoes.Geral.RetirarAcentos = retirarAcentos;
        for (const nfe::CasoDocumento &caso : documentosComMarcacao()) {
            SCOPED_TRACE(caso.nome.toStdString());
            const auto modelo = caso.monta();
            QString assinado[2];
            QString escrito[2];
            for (int arvore = 0; arvore < 2; ++arvore) {
                NotaFiscal nota(t.componente);
                nota.NFe().Assign(*modelo);
                nota.GerarXML();
                nota.Assinar();
                ASSERT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
                assinado[arvore] = nota.XMLAssinado();
                NotaFiscal lida(t.componente);
                if (arvore)
                    lida.LerXMLAssinado(nota);
                else
                    lida.LerXML(nota.XMLAssinado());
                EXPECT_EQ(nota.XMLAssinado(), assinado[arvore]); // the signer's text is left as it was
                EXPECT_EQ(lida.XMLAssinado(), assinado[arvore]);
                EXPECT_EQ(lida.NFe().Det.Count(), modelo->Det.Count());
                // What was read, written again (signature included), shows every field read.
                escrito[arvore] = lida.GerarXML();
                // The note that handed its tree over still validates and verifies, now from its text.
                EXPECT_NO_THROW(nota.Validar());
                EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();
            }
            // Signing is the same either way (the key signs deterministically): byte for byte.
            EXPECT_EQ(assinado[1].toStdString(), assinado[0].toStdString());
            EXPECT_EQ(escrito[1].toStdString(), escrito[0].toStdString());
            if (caso.nome == QLatin1String("textos com marcação")) {
                EXPECT_TRUE(assinado[1].contains(QLatin1String("&amp;"))) << assinado[1].toStdString();
                EXPECT_EQ(assinado[1].contains(QStringLiteral("AÇÚCAR")), !retirarAcentos);
            }
        }
    }
}

// A document the schema refuses is refused on the signer's tree, again on it, and from the text once a
// reader took the tree, always with the same findings.
TEST(NotaFiscal, TheSchemaRefusesOnTheSignersTreeAsOnTheText)
{
    ComponenteTeste t(TfscModeloDF::moNFe);
    t.componente.Configuracoes.Geral.ExibirErroSchema = true;
    auto erroDe = [](NotaFiscal &n) {
        try {
            n.Validar();
            return QString();
        } catch (const EFscNFeException &e) {
            return e.mensagem();
        }
    };
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), 55, 323);
    nota.NFe().Det.Items(0).Prod.NCM = QStringLiteral("123");
    nota.Assinar();
    const QString naArvore = erroDe(nota);
    EXPECT_TRUE(naArvore.contains(QLatin1String("NCM"))) << naArvore.toStdString();
    EXPECT_EQ(erroDe(nota), naArvore);
    NotaFiscal lida(t.componente);
    lida.LerXMLAssinado(nota);
    EXPECT_EQ(lida.NFe().Det.Items(0).Prod.NCM, QStringLiteral("123"));
    EXPECT_EQ(erroDe(nota), naArvore); // now from the text
    NotaFiscal doTexto(t.componente);
    doTexto.setXMLOriginal(nota.XMLAssinado());
    doTexto.NFe().Ide.nNF = 323;
    // (the writer's alerts at the head of the message belong to the note that wrote it)
    const auto achados = [](const QString &erro) {
        return erro.mid(erro.indexOf(QLatin1String("\nLinha ")));
    };
    EXPECT_EQ(achados(erroDe(doTexto)).toStdString(), achados(naArvore).toStdString());
}

TEST(NotaFiscal, CertificateOfAnotherCompanyIsRefused)
{
    ComponenteTeste t;
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), 55, 1);
    nota.NFe().Emit.CNPJCPF = QStringLiteral("44555666000181");
    try {
        nota.Assinar();
        ADD_FAILURE() << "signed";
    } catch (const EFscNFeException &e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
    }
    EXPECT_FALSE(TemAssinatura(nota.XMLOriginal()));
    nota.NFe().Emit.CNPJCPF = QStringLiteral("11.222.333/0001-99"); // invalid check digits
    try {
        nota.Assinar();
        ADD_FAILURE() << "signed";
    } catch (const EFscNFeException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Erro CNPJ Documento: CNPJ 11222333000199 inválido."));
    }
    EXPECT_FALSE(TemAssinatura(nota.XMLOriginal()));
}

TEST(NotaFiscal, FileNamesAndSaving)
{
    ComponenteTeste t;
    NotaFiscal nota(t.componente);
    EXPECT_THROW(nota.CalcularNomeArquivoCompleto(), EFscNFeException); // no identifier yet
    PreencheNota(nota.NFe(), 55, 10);
    nota.GerarXML();
    const QString chave = nota.NumID();
    const QString pastaNFe = t.componente.Configuracoes.Arquivos.PathNFe + QLatin1Char('/');
    EXPECT_EQ(nota.CalcularNomeArquivoCompleto(), pastaNFe + chave + QStringLiteral("-nfe.xml"));
    EXPECT_EQ(nota.CalcularNomeArquivoCompleto({}, QStringLiteral(" /tmp/x ")),
              QStringLiteral("/tmp/x/") + chave + QStringLiteral("-nfe.xml"));
    EXPECT_EQ(nota.CalcularNomeArquivoCompleto(QStringLiteral("/a/b.xml"), QStringLiteral("/c")),
              QStringLiteral("/a/b.xml"));

    ASSERT_TRUE(nota.GravarXML());
    EXPECT_EQ(nota.NomeArq(), pastaNFe + chave + QStringLiteral("-nfe.xml"));
    EXPECT_EQ(leArquivo(nota.NomeArq()), nota.XMLOriginal().toUtf8());
    EXPECT_TRUE(nota.XMLOriginal().startsWith(kDeclaracaoUTF8));

    // A new number renames the file in the same folder.
    const QString outraPasta = t.pasta.path() + QStringLiteral("/outra");
    nota.setNomeArq(outraPasta + QStringLiteral("/qualquer.xml"));
    nota.NFe().Ide.nNF = 11;
    nota.GerarXML();
    EXPECT_NE(nota.NumID(), chave);
    EXPECT_EQ(nota.NomeArq(), outraPasta + QLatin1Char('/') + nota.NumID() + QStringLiteral("-nfe.xml"));

    QBuffer buffer;
    buffer.setData("antigo");
    EXPECT_TRUE(nota.GravarStream(buffer));
    EXPECT_EQ(buffer.data(), nota.XMLOriginal().toUtf8());

    // A folder that cannot be created fails the save without raising.
    gravaArquivo(t.pasta.path() + QStringLiteral("/arquivo"), "x");
    EXPECT_FALSE(nota.GravarXML(QStringLiteral("n.xml"), t.pasta.path() + QStringLiteral("/arquivo/sub")));
    EXPECT_TRUE(t.componente.UltimoErro.startsWith(QStringLiteral("Erro ao salvar.")));
}

TEST(NotaFiscal, SigningSavesWhenTheSettingsAskForIt)
{
    ComponenteTeste t;
    t.componente.Configuracoes.Arquivos.Salvar = true;
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), 55, 30);
    nota.Assinar();
    const QString esperado = nota.CalcularNomeArquivoCompleto();
    EXPECT_EQ(leArquivo(esperado), nota.XMLAssinado().toUtf8());
    EXPECT_TRUE(nota.NomeArq().isEmpty());
}

TEST(NotaFiscal, UTF8FormAndSignedText)
{
    ComponenteTeste t;
    NotaFiscal nota(t.componente);
    nota.setXMLOriginal(QStringLiteral("<a/>"));
    EXPECT_EQ(nota.XMLOriginal(), kDeclaracaoUTF8 + QStringLiteral("<a/>"));
    nota.setXMLOriginal(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>ç</a>"));
    EXPECT_EQ(nota.XMLOriginal(), kDeclaracaoUTF8 + QStringLiteral("<a>ç</a>"));
    const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>ç</a>");
    nota.setXMLOriginal(utf8);
    EXPECT_EQ(nota.XMLOriginal(), utf8);
}

TEST(NotaFiscal, StatusAndHooks)
{
    ComponenteTeste t;
    NotaFiscal nota(t.componente);
    for (int c : {100, 110, 150, 301, 302, 303, 101, 135, 151, 155, 104, 0}) {
        nota.NFe().procNFe.cStat = c;
        const bool confirmada = c == 100 || c == 110 || c == 150 || c == 301 || c == 302 || c == 303;
        EXPECT_EQ(nota.Confirmada(), confirmada) << c;
        EXPECT_EQ(nota.Processada(), confirmada) << c;
        EXPECT_EQ(nota.Cancelada(), c == 101 || c == 135 || c == 151 || c == 155) << c;
    }
    try {
        nota.Imprimir();
        ADD_FAILURE();
    } catch (const EFscNFeException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Componente DANFCe não associado."));
    }
    EXPECT_THROW(nota.EnviarEmail(QStringLiteral("a@b"), QStringLiteral("s"), {}, false), EFscNFeException);

    struct Danfe : TNFeDANFE
    {
        QStringList chamadas;
        TfscTipoImpressao TipoDANFE() const override { return TfscTipoImpressao::tiNFCe; }
        void ImprimirDANFE(const TNFe *n) override { chamadas << QStringLiteral("imp:%1").arg(n != nullptr); }
        void ImprimirDANFECancelado(const TNFe *) override {}
        void ImprimirDANFEResumido(const TNFe *) override {}
        void ImprimirDANFEPDF(const TNFe *n) override
        {
            chamadas << QStringLiteral("pdf:%1").arg(n != nullptr);
        }
        void ImprimirDANFEPDF(QIODevice &d, const TNFe *) override { d.write("%PDF"); }
        void ImprimirDANFEResumidoPDF(const TNFe *) override {}
        void ImprimirDANFEResumidoPDF(QIODevice &, const TNFe *) override {}
        QString ArquivoPDF() const override { return QStringLiteral("/tmp/danfe.pdf"); }
    } danfe;
    struct Correio : TNFeMail
    {
        TNFeEmail ultimo;
        void Enviar(const TNFeEmail &m) override { ultimo = m; }
    } correio;
    t.componente.DANFE = &danfe;
    t.componente.MAIL = &correio;
    PreencheNota(nota.NFe(), 65, 5);
    nota.Imprimir();
    QBuffer pdf;
    pdf.open(QIODevice::ReadWrite);
    pdf.write("velho");
    EXPECT_TRUE(nota.ImprimirPDF(pdf));
    EXPECT_EQ(pdf.data(), QByteArray("%PDF"));
    nota.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Sua NFC-e"),
                     {QStringLiteral("Olá")}, true, {}, {QStringLiteral("/tmp/outro.txt")});
    EXPECT_EQ(danfe.chamadas, (QStringList{QStringLiteral("imp:1"), QStringLiteral("pdf:1")}));
    EXPECT_EQ(correio.ultimo.Para, QStringLiteral("cliente@exemplo.com.br"));
    EXPECT_EQ(correio.ultimo.NomeAnexoXML, nota.NumID() + QStringLiteral("-nfe.xml"));
    EXPECT_EQ(correio.ultimo.XML, nota.XMLOriginal().toUtf8());
    EXPECT_EQ(correio.ultimo.Anexos,
              (QStringList{QStringLiteral("/tmp/outro.txt"), QStringLiteral("/tmp/danfe.pdf")}));
    // New documents take the DANFE's print layout.
    NotaFiscal nova(t.componente);
    EXPECT_EQ(nova.NFe().Ide.tpImp, TfscTipoImpressao::tiNFCe);
}

// A note signed once keeps its signature while its text stands: signing it again (as sending does) makes
// no new signature and saves nothing again; a new text (written again from a changed tree, or set from
// outside) is signed anew, and the signature stays valid in every case.
TEST(NotaFiscal, SigningAgainKeepsTheSignatureOfAnUnchangedText)
{
    for (const int modelo : {55, 65}) {
        SCOPED_TRACE(modelo);
        ComponenteTeste t(modelo == 55 ? TfscModeloDF::moNFe : TfscModeloDF::moNFCe);
        t.componente.Configuracoes.Arquivos.Salvar = true;
        NotaFiscal nota(t.componente);
        PreencheNota(nota.NFe(), modelo, 40);
        nota.GerarXML();
        const quint64 antes = TDFeSSLXmlSec::AssinaturasFeitas();
        nota.Assinar();
        EXPECT_EQ(TDFeSSLXmlSec::AssinaturasFeitas(), antes + 1);
        const QString assinado = nota.XMLAssinado();
        const QString arquivo = nota.CalcularNomeArquivoCompleto();
        ASSERT_EQ(leArquivo(arquivo), assinado.toUtf8());
        ASSERT_TRUE(QFile::remove(arquivo));

        nota.Assinar();
        EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
        EXPECT_EQ(TDFeSSLXmlSec::AssinaturasFeitas(), antes + 1);
        EXPECT_EQ(nota.XMLAssinado(), assinado);
        EXPECT_EQ(nota.XMLOriginal(), assinado);
        EXPECT_FALSE(QFile::exists(arquivo)); // saved once, under the same name
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();

        // A changed tree, written again, is signed again.
        nota.NFe().Emit.xFant = QStringLiteral("Loja Alterada");
        nota.GerarXML();
        nota.Assinar();
        EXPECT_EQ(TDFeSSLXmlSec::AssinaturasFeitas(), antes + 2);
        EXPECT_NE(nota.XMLAssinado(), assinado);
        EXPECT_TRUE(nota.XMLAssinado().contains(QLatin1String("Loja Alterada")));
        EXPECT_EQ(nota.XMLAssinado().count(QLatin1String("</Signature>")), 1);
        EXPECT_LE(nota.XMLAssinado().count(QLatin1String("</infNFeSupl>")), 1);
        EXPECT_EQ(leArquivo(arquivo), nota.XMLAssinado().toUtf8());
        EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();

        // A signed text set from outside is not this note's signature: signing writes and signs again.
        const QString segundo = nota.XMLAssinado();
        nota.setXMLAssinado(assinado);
        nota.Assinar();
        EXPECT_EQ(TDFeSSLXmlSec::AssinaturasFeitas(), antes + 3);
        EXPECT_EQ(nota.XMLAssinado(), segundo);
        nota.LerXML(segundo);
        nota.Assinar();
        EXPECT_EQ(TDFeSSLXmlSec::AssinaturasFeitas(), antes + 4);
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();
    }
}

// The processed file joins the signed bytes and the protocol; the note holds it as its XML and signed XML,
// as reading the whole file would give, without a new signature.
TEST(NotaFiscal, TheProtocolJoinsTheSignedBytesAsReadingTheFileWouldGive)
{
    for (const int modelo : {55, 65}) {
        SCOPED_TRACE(modelo);
        ComponenteTeste t(modelo == 55 ? TfscModeloDF::moNFe : TfscModeloDF::moNFCe);
        NotaFiscal nota(t.componente);
        PreencheNota(nota.NFe(), modelo, 3);
        nota.GerarXML();
        nota.Assinar();
        const QString assinado = nota.XMLAssinado();
        TProcNFe dados;
        dados.Versao = QStringLiteral("4.00");
        const QString protocolo = ProtocoloAutorizado(nota);
        const quint64 antes = TDFeSSLXmlSec::AssinaturasFeitas();
        QStringList alertas;
        ASSERT_TRUE(nota.JuntaProtocolo(dados, protocolo, alertas))
            << alertas.join(QLatin1Char('\n')).toStdString();
        const QString processado = nota.XMLOriginal();
        EXPECT_TRUE(
            processado.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc")));
        EXPECT_TRUE(
            processado.contains(RemoveDeclaracao(assinado) + protocolo + QLatin1String("</nfeProc>")));
        EXPECT_EQ(nota.XMLAssinado(), processado);
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();
        EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
        // what a note given the whole file holds
        NotaFiscal lida(t.componente);
        lida.setXMLOriginal(processado);
        EXPECT_EQ(lida.XMLAssinado(), processado);
        EXPECT_EQ(TDFeSSLXmlSec::AssinaturasFeitas(), antes);

        // A signed text set from outside is read to be joined, with the same result.
        NotaFiscal deFora(t.componente);
        deFora.NFe().Assign(nota.NFe());
        deFora.setXMLAssinado(assinado);
        ASSERT_TRUE(deFora.JuntaProtocolo(dados, protocolo, alertas));
        EXPECT_EQ(deFora.XMLOriginal(), processado);
        EXPECT_EQ(deFora.XMLAssinado(), processado);
        EXPECT_EQ(TDFeSSLXmlSec::AssinaturasFeitas(), antes);

        // A protocol that is not one element (here with a declaration of its own) makes a file that is not
        // well-formed: it is not held as signed, as reading it whole finds (asked for its signed text, the
        // note tries to sign it, which the signer refuses).
        NotaFiscal outra(t.componente);
        PreencheNota(outra.NFe(), modelo, 3);
        outra.GerarXML();
        outra.Assinar();
        ASSERT_TRUE(
            outra.JuntaProtocolo(dados, QStringLiteral("<?xml version=\"1.0\"?>") + protocolo, alertas));
        EXPECT_FALSE(TemAssinatura(outra.XMLOriginal()));
        EXPECT_ANY_THROW(outra.XMLAssinado());

        // Without the signed text or the protocol, nothing is made and the note is unchanged.
        NotaFiscal semProtocolo(t.componente);
        PreencheNota(semProtocolo.NFe(), modelo, 1);
        semProtocolo.GerarXML();
        semProtocolo.Assinar();
        const QString antesDoProtocolo = semProtocolo.XMLOriginal();
        EXPECT_FALSE(semProtocolo.JuntaProtocolo(dados, QString(), alertas));
        EXPECT_FALSE(alertas.isEmpty());
        EXPECT_EQ(semProtocolo.XMLOriginal(), antesDoProtocolo);
    }
}

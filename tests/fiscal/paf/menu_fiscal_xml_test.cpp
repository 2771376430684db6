/*
 * Checks how a finished PAF text file is wrapped in the menuFiscal XML and signed with the store's
 * certificate. The text is read as lines, encoded in Base64 inside a CDATA section, placed in the
 * envelope with its number, date and time, and then signed and saved. The signature is judged by
 * the external xmlsec1 program, so the signing code is not checked against itself. Failure cases
 * confirm that no XML remains when the key, the text file or the namespace cannot be used.
 */
#include "fiscal/paf/menu_fiscal_xml.h"

#include "paf_test_apoio.h"
#include "standins/test_pki.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace tavil::fiscal::paf;
using paf_teste::ler;
using tavil::platform::CertificadoA1;
using tavil::platform::ErroAssinaturaXml;

namespace {

const QString kNamespace = QStringLiteral("http://www.sef.sc.gov.br/nfce");
// Day, month, hour, minute and second are all below 10, so a lost leading zero would show up in
// the expected text.
const QDateTime kMomento(QDate(2024, 3, 5), QTime(9, 8, 7));

// The QFile closes when the function returns, so the bytes are on disk before the next step reads
// them. A failed open ends this helper but not the calling test.
void grava(const QString &nome, const QByteArray &bytes)
{
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives true just when xmlsec1 ends normally with code 0, trusting the given authority. Error
// output is merged into saida so that a failed check can print the reason; on a timeout or a
// failed start saida keeps its earlier content.
bool verifica(const QString &xml, const QString &pem, QString *saida)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("xmlsec1", {"--verify", "--trusted-pem", pem, xml});
    if (!p.waitForFinished(30000))
        return false;
    *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The store's NFC-e certificate: a throw-away RSA-2048 company certificate packed as a PFX.
struct Certificado
{
    // The PFX and PEM files live in this folder, which is removed with the struct, so the struct
    // must outlive any use of those paths.
    QTemporaryDir dir;
    tavil::test::TestPki pki;
    QString pemAutoridade;
    CertificadoA1 a1;
    Certificado()
    {
        const auto cliente = pki.client("11222333000181");
        const QString pfx = dir.filePath("nfce.pfx");
        // EXPECT is used because the fatal ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(tavil::test::TestPki::writePfx(cliente, "segredo", pfx));
        pemAutoridade = dir.filePath("ac.pem");
        EXPECT_TRUE(tavil::test::TestPki::writeFile(pki.authority().certificatePEM, pemAutoridade));
        a1 = CertificadoA1::CarregaPFX(pfx, "segredo");
    }
};

} // namespace

TEST(MenuFiscalXml, SixLinesWithTheFileInBase64)
{
    // The five bytes of abc plus CR LF encode to YWJjDQo=, followed by a line end of its own
    // inside the CDATA section.
    const QByteArray x = MontaMenuFiscalXml("II", "abc\r\n", kMomento, kNamespace);
    EXPECT_EQ(x,
              "<menuFiscal xmlns=\"http://www.sef.sc.gov.br/nfce\">\r\n"
              "<arquivo nroArquivo=\"II\" data=\"05032024\" hora=\"090807\" arqBD=\"Banco de dados local\" "
              "arqSist=\"PAF-NFC-e Local\">\r\n"
              "<![CDATA[YWJjDQo=\r\n"
              "]]>\r\n"
              "</arquivo>\r\n"
              "</menuFiscal>\r\n");
    EXPECT_TRUE(MontaMenuFiscalXml("", "", kMomento, kNamespace).contains("nroArquivo=\"\""));
    EXPECT_TRUE(MontaMenuFiscalXml("", "", kMomento, kNamespace).contains("<![CDATA[\r\n]]>"));
    // The raw byte C7 gives xw==, which shows that the file's bytes are encoded as they are;
    // converting them to UTF-8 first would give w4c=.
    EXPECT_TRUE(MontaMenuFiscalXml("III", "\xC7", kMomento, kNamespace).contains("<![CDATA[xw==\r\n"));
}

// The text file is taken line by line, each line ended by CR LF, whatever ended it on disk.
TEST(MenuFiscalXml, TheTextFileIsTakenAsItsLinesEachEndedByCrLf)
{
    // CR LF counts as one line end, so it is not doubled, while an empty line in the middle is
    // kept. An empty file has no lines and gains no ending.
    const struct
    {
        QByteArray arquivo, texto;
    } casos[] = {
        {"", ""},
        {"abc", "abc\r\n"},
        {"abc\r\n", "abc\r\n"},
        {"U1\nU2\n", "U1\r\nU2\r\n"},
        {"U1\rU2", "U1\r\nU2\r\n"},
        {"U1\r\n\r\nU2\r\n", "U1\r\n\r\nU2\r\n"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LeArquivoTexto(c.arquivo), c.texto) << c.arquivo.toStdString();

    // a line without its end on disk is signed with it: "abc" gives YWJjDQo=
    Certificado c;
    const QString txt = c.dir.filePath("1.txt");
    const QString xml = c.dir.filePath("1.xml");
    grava(txt, "abc");
    GravaXML("", xml, txt, c.a1, kNamespace, kMomento);
    const QByteArray assinado = ler(xml);
    EXPECT_TRUE(assinado.contains("<![CDATA[YWJjDQo=")) << assinado.constData();
    QString saida;
    EXPECT_TRUE(verifica(xml, c.pemAutoridade, &saida)) << saida.toStdString();
}

TEST(MenuFiscalXml, EachFileSignedAndCheckedByXmlsec)
{
    Certificado c;
    ASSERT_TRUE(c.a1.chavePrivada());
    for (const QString numero : {"II", "VI", "III"}) {
        const QString txt = c.dir.filePath(numero + ".txt");
        const QString xml = c.dir.filePath(numero + ".xml");
        grava(txt, "U1" + numero.toLatin1() + "\r\n");
        GravaXML(numero, xml, txt, c.a1, kNamespace, kMomento);
        const QByteArray assinado = ler(xml);
        EXPECT_TRUE(assinado.contains("nroArquivo=\"" + numero.toLatin1() + "\"")) << assinado.constData();
        EXPECT_TRUE(assinado.contains("rsa-sha256")) << assinado.constData();
        EXPECT_TRUE(assinado.contains("<Reference URI=\"\">")) << assinado.constData();
        // The signature is the last child of the root, and the file still ends with CR LF.
        EXPECT_TRUE(assinado.endsWith("</Signature></menuFiscal>\r\n")) << assinado.constData();
        QString saida;
        EXPECT_TRUE(verifica(xml, c.pemAutoridade, &saida)) << saida.toStdString();

        QByteArray alterado = assinado;
        // The CDATA marker has 9 characters, so adding 10 reaches the second Base64 character. For
        // text starting with U1 that is the T of VT, which becomes A. The XML stays well formed
        // and its length is unchanged, so the check has to fail on the content.
        const qsizetype p = alterado.indexOf("<![CDATA[") + 10;
        alterado[p] = alterado[p] == 'A' ? 'B' : 'A';
        const QString xmlAlterado = c.dir.filePath(numero + "_alterado.xml");
        grava(xmlAlterado, alterado);
        EXPECT_FALSE(verifica(xmlAlterado, c.pemAutoridade, &saida)) << saida.toStdString();
    }
}

TEST(MenuFiscalXml, NonRsaKeyIsRefusedAndLeavesNoXml)
{
    QTemporaryDir dir;
    const QString key = dir.filePath("ec.key"), crt = dir.filePath("ec.crt"), pfx = dir.filePath("ec.pfx");
    // Builds an elliptic-curve certificate with the openssl program, because the shared helper
    // struct supplies an RSA one.
    ASSERT_EQ(QProcess::execute("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                                            "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out",
                                            crt, "-subj", "/CN=EMPRESA TESTE:11222333000181", "-days", "2"}),
              0);
    ASSERT_EQ(QProcess::execute("openssl", {"pkcs12", "-export", "-inkey", key, "-in", crt, "-out", pfx,
                                            "-passout", "pass:segredo"}),
              0);
    // Loading the PFX is expected to work; the key type is refused later, when GravaXML signs.
    const CertificadoA1 ec = CertificadoA1::CarregaPFX(pfx, "segredo");
    const QString txt = dir.filePath("RegistrosPAFNFCe.txt");
    const QString xml = dir.filePath("RegistrosPAFNFCe.xml");
    grava(txt, "U1\r\n");
    // An XML from an earlier run is already there. After the refusal it must be gone, so that it
    // cannot be mistaken for the signature of the current text, while the text file itself stays
    // as it was.
    grava(xml, "antigo");
    try {
        GravaXML("II", xml, txt, ec, kNamespace, kMomento);
        FAIL() << "sem erro";
    } catch (const ErroAssinaturaXml &e) {
        EXPECT_TRUE(e.mensagem().contains("dgstSHA256")) << e.mensagem().toStdString();
    }
    EXPECT_EQ(ler(txt), "U1\r\n");
    EXPECT_FALSE(QFile::exists(xml));
}

TEST(MenuFiscalXml, MissingTextFileOrNamespaceStopsBeforeTheXml)
{
    Certificado c;
    const QString xml = c.dir.filePath("x.xml");
    EXPECT_THROW(GravaXML("II", xml, c.dir.filePath("nao_existe.txt"), c.a1, kNamespace, kMomento),
                 std::runtime_error);
    const QString txt = c.dir.filePath("x.txt");
    grava(txt, "U1\r\n");
    // A namespace made of blanks counts as missing. Here the text file exists, so the error can
    // come just from the namespace.
    EXPECT_THROW(GravaXML("II", xml, txt, c.a1, " ", kMomento), std::runtime_error);
    // Checked after both failures, since the two calls share the same target.
    EXPECT_FALSE(QFile::exists(xml));
}

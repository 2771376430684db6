// The authorised-document file: the wrapper of each model valid against its schema, the protocol taken
// from a receipt answer, from a situation answer and from the fields, and the alerts of missing parts.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include "cte_documentos.h"
#include "fiscal/cte/model/cte_proc.h"
#include "fiscal/cte/xml/cte_reader.h"
#include "schema_check.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_docs;
using tavil::platform::TDateTime;

namespace {

// Drives TProcCTe::GerarXML from the outside: a fresh object gets a document, as text or as a
// path, and then a protocol as text, as the path of an answer, or field by field. One call to
// GerarXML leaves its results in the object, and the tests compare the protocol text, the joined
// file and the alert list. Answers and documents go through real files in a temporary directory,
// which must outlive the call. Where the joined file matters it is also checked against its schema
// or read back with LerCTeXml.
constexpr const char *kPacote = "cte/PL_CTe_400";

// The document element of a wrapped fixture (the road CT-e comes in its cteProc).
QString documentoDe(const QString &xml, const QString &tag)
{
    // The space after the tag makes the search stop at the whole element name and at an opening
    // tag that carries attributes. The element must be present, since neither search result is
    // tested.
    const qsizetype ini = xml.indexOf(QLatin1Char('<') + tag + QLatin1Char(' '));
    const QString fim = QStringLiteral("</") + tag + QLatin1Char('>');
    // The length runs from the opening tag to the end of the first closing tag, so an element with
    // another of the same name inside it would be cut short.
    return xml.mid(ini, xml.indexOf(fim) + fim.size() - ini);
}

// Writes the text as UTF-8 and returns its full path. The QFile is closed, and so flushed, when it
// goes out of scope at the return, so GerarXML finds the complete content. Reusing a name in the
// same directory overwrites the earlier file.
QString grava(const QTemporaryDir &pasta, const char *nome, const QString &texto)
{
    const QString caminho = QDir(pasta.path()).filePath(QString::fromLatin1(nome));
    QFile f(caminho);
    // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
    return caminho;
}

// Looks for the identifier between "ID:" and "/", so asking for XR0 would not match an alert that
// reads "ID:XR04/". The rest of the alert text is left free to change.
bool temAlerta(const TProcCTe &p, const char *id)
{
    for (const QString &a : p.Gerador.ListaDeAlertas) {
        if (a.contains(QStringLiteral("ID:%1/").arg(QString::fromLatin1(id))))
            return true;
    }
    return false;
}

} // namespace

TEST(ArquivoAutorizadoCTe, CadaModeloNoSeuEnvoltorioValido)
{
    // The wrapper name is not given to TProcCTe anywhere; each row states what GerarXML must work
    // out from the document alone, and the schema that goes with it.
    const struct
    {
        const char *nome;
        QString documento;
        QString chave;
        const char *envoltorio;
        const char *schema;
    } casos[] = {
        {"CT-e", documentoDe(RodoviarioEmCteProc(), QStringLiteral("CTe")), kChaveRodo, "cteProc",
         "procCTe_v4.00.xsd"},
        {"CT-e OS", CTeOSPassageiros(), kChaveOS, "cteOSProc", "procCTeOS_v4.00.xsd"},
        {"GTV-e", GTVe(), kChaveGTVe, "GTVeProc", "procGTVe_v4.00.xsd"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TProcCTe p;
        // The version is set by hand and comes out as the versao attribute of the wrapper checked
        // below.
        p.Versao = QStringLiteral("4.00");
        p.XML_CTe = c.documento;
        // With the protocol given as text no answer path is needed. Its key must be the document's
        // own, hence one key for each row.
        p.XML_prot = Protocolo(c.chave);
        ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
        const QString &xml = p.Gerador.ArquivoFormatoXML;
        // Fixes the exact head: no line break after the declaration, and versao before xmlns.
        EXPECT_TRUE(
            xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") +
                           QString::fromLatin1(c.envoltorio) +
                           QStringLiteral(" versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\">")));
        // The protocol must be the last child, directly before the closing tag of the wrapper.
        EXPECT_TRUE(xml.endsWith(QStringLiteral("</protCTe></") + QString::fromLatin1(c.envoltorio) +
                                 QLatin1Char('>')));
        // erroSchemaEm gives an empty string for a valid file, so comparing with QString() prints
        // the schema error when there is one.
        EXPECT_EQ(erroSchemaEm(xml, kPacote, c.schema), QString());
        // The test never sets chCTe; GerarXML fills it from the document, without the "CTe" prefix
        // that the Id carries.
        EXPECT_EQ(p.chCTe, c.chave);

        // And it reads back with its protocol.
        TCTe cte;
        LerCTeXml(cte, xml);
        EXPECT_EQ(cte.infCTe.Id, QStringLiteral("CTe") + c.chave);
        EXPECT_EQ(cte.procCTe.cStat, 100);
    }
}

TEST(ArquivoAutorizadoCTe, ProtocoloDoReciboComTresProtocolos)
{
    // The wanted key sits second of three, so taking the first or the last protocol of the receipt
    // would give a number ending in 1 or 3 instead of 2.
    QTemporaryDir pasta;
    TProcCTe p;
    p.Versao = QStringLiteral("4.00");
    p.PathCTe = grava(pasta, "cte.xml", CTeOSPassageiros());
    p.PathRetConsReciCTe =
        grava(pasta, "recibo.xml",
              QStringLiteral("<retConsReciCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                             "versao=\"4.00\"><cStat>104</cStat>") +
                  Protocolo(kChaveGTVe, 100, QStringLiteral("135240000000001")) +
                  Protocolo(kChaveOS, 100, QStringLiteral("135240000000002")) +
                  Protocolo(kChaveRodo, 100, QStringLiteral("135240000000003")) +
                  QStringLiteral("</retConsReciCTe>"));
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(p.Gerador.ListaDeAlertas.isEmpty()); // the group passed over left no alert
    // The number is also copied back to the field, not only into the protocol text.
    EXPECT_EQ(p.nProt, QStringLiteral("135240000000002"));
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<nProt>135240000000002</nProt>")));
    EXPECT_FALSE(p.XML_prot.contains(QStringLiteral("135240000000001")));
    EXPECT_EQ(erroSchemaEm(p.Gerador.ArquivoFormatoXML, kPacote, "procCTeOS_v4.00.xsd"), QString());
}

TEST(ArquivoAutorizadoCTe, ProtocoloDaSituacao)
{
    QTemporaryDir pasta;
    // Both cases below use this one document file; only the answer and the TProcCTe change.
    const QString cte = grava(pasta, "cte.xml", GTVe());
    {
        SCOPED_TRACE("cancelado: o grupo do cancelamento");
        TProcCTe p;
        p.Versao = QStringLiteral("4.00");
        p.PathCTe = cte;
        // The answer holds two groups with the same key: the authorisation ending in 077 with
        // status 100 and the cancellation ending in 099 with status 101. The outer status 101 goes
        // with the second one.
        p.PathRetConsSitCTe = grava(
            pasta, "sit101.xml",
            QStringLiteral(
                "<retConsSitCTe versao=\"4.00\"><cStat>101</cStat><protCTe versao=\"4.00\"><infProt "
                "Id=\"ID135240000000077\"><tpAmb>2</tpAmb><chCTe>") +
                kChaveGTVe +
                QStringLiteral(
                    "</chCTe><nProt>135240000000077</nProt><cStat>100</cStat></infProt></protCTe>"
                    "<infCanc Id=\"ID135240000000099\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><chCTe>") +
                kChaveGTVe +
                QStringLiteral(
                    "</chCTe><dhRecbto>2024-03-08T09:00:00-03:00</dhRecbto><nProt>135240000000099</nProt>"
                    "<cStat>101</cStat><xMotivo>Cancelamento &amp; homologado</xMotivo></infCanc>"
                    "</retConsSitCTe>"));
        ASSERT_TRUE(p.GerarXML());
        // The protocol is written anew as protCTe/infProt, although the data came from infCanc,
        // and it takes the Id of the cancellation.
        EXPECT_TRUE(p.XML_prot.startsWith(
            QStringLiteral("<protCTe versao=\"4.00\"><infProt Id=\"ID135240000000099\"><tpAmb>2</tpAmb>")));
        // infCanc has no digVal, so the element is written empty and keeps its place between nProt
        // and cStat.
        EXPECT_TRUE(p.XML_prot.contains(
            QStringLiteral("<nProt>135240000000099</nProt><digVal></digVal><cStat>101</cStat>")));
        // The text is escaped once, as in the answer; a second pass would give "&amp;amp;".
        EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<xMotivo>Cancelamento &amp; homologado</xMotivo>")));
        EXPECT_FALSE(p.XML_prot.contains(QStringLiteral("infFisco"))); // no cMsg in the answer
        EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<GTVeProc ")));
    }
    {
        SCOPED_TRACE("autorizado: infProt, com a mensagem do fisco");
        TProcCTe p;
        p.Versao = QStringLiteral("4.00");
        p.PathCTe = cte;
        // A sparse answer on purpose: no versao, no Id and no tpAmb, to show what is written for
        // each of them.
        p.PathRetConsSitCTe = grava(
            pasta, "sit100.xml",
            QStringLiteral(
                "<retConsSitCTe><cStat>100</cStat><protCTe><infProt><nProt>135240000000077</nProt>"
                "<cStat>100</cStat><cMsg>12</cMsg><xMsg>Aviso</xMsg></infProt></protCTe></retConsSitCTe>"));
        ASSERT_TRUE(p.GerarXML());
        // The version comes from p.Versao, the missing Id drops the attribute altogether, and the
        // missing tpAmb leaves an empty element.
        EXPECT_TRUE(
            p.XML_prot.startsWith(QStringLiteral("<protCTe versao=\"4.00\"><infProt><tpAmb></tpAmb>")));
        // In the answer cMsg and xMsg are inside infProt; in the protocol they move to an infFisco
        // group of their own after it.
        EXPECT_TRUE(p.XML_prot.endsWith(
            QStringLiteral("</infProt><infFisco><cMsg>12</cMsg><xMsg>Aviso</xMsg></infFisco></protCTe>")));
    }
}

TEST(ArquivoAutorizadoCTe, ProtocoloDosCamposComTextoEscapado)
{
    QTemporaryDir pasta;
    TProcCTe p;
    p.Versao = QStringLiteral("4.00");
    // Neither a protocol text nor an answer path is set, so the protocol is built from the fields
    // that follow.
    p.PathCTe = grava(pasta, "cte.xml", Dutoviario());
    p.Id = QStringLiteral("CTe135240000000055");
    p.tpAmb = TfscTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("SP-CTe");
    p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 3, 5), QTime(10, 21, 0));
    p.digVal = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado <teste> & cia");
    p.cMsg = 7;
    p.xMsg = QStringLiteral("Mensagem");
    ASSERT_TRUE(p.GerarXML());
    // The key comes from the document, not from the Id field set above, which carries a different
    // number.
    EXPECT_EQ(p.chCTe, kChaveRodo);
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<xMotivo>Autorizado &lt;teste&gt; &amp; cia</xMotivo>")));
    // The date set above has no offset; the -03:00 is added when it is written.
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<dhRecbto>2024-03-05T10:21:00-03:00</dhRecbto>")));
    EXPECT_TRUE(
        p.XML_prot.contains(QStringLiteral("<infFisco><cMsg>7</cMsg><xMsg>Mensagem</xMsg></infFisco>")));
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<nProt></nProt>"))); // emptied at the start of this mode
    // The file opens: the reader takes the motive back as it was.
    TCTe cte;
    LerCTeXml(cte, p.Gerador.ArquivoFormatoXML);
    EXPECT_EQ(cte.procCTe.xMotivo, QStringLiteral("Autorizado <teste> & cia"));
}

TEST(ArquivoAutorizadoCTe, PartesQueFaltamViramAlertas)
{
    {
        SCOPED_TRACE("arquivo do CT-e inexistente");
        TProcCTe p;
        // The document is needed before any protocol, so its absence alone ends the call with no
        // output.
        p.PathCTe = QStringLiteral("/nao/existe/cte.xml");
        EXPECT_FALSE(p.GerarXML());
        EXPECT_TRUE(temAlerta(p, "XR04"));
        EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.isEmpty());
    }
    QTemporaryDir pasta;
    const QString cte = grava(pasta, "cte.xml", GTVe());
    {
        SCOPED_TRACE("recibo inexistente");
        TProcCTe p;
        p.PathCTe = cte;
        // The directory exists and only the file is missing, which must give an alert other than
        // the one for a missing document.
        p.PathRetConsReciCTe = QDir(pasta.path()).filePath(QStringLiteral("falta.xml"));
        EXPECT_FALSE(p.GerarXML());
        EXPECT_TRUE(temAlerta(p, "XR06"));
    }
    {
        SCOPED_TRACE("recibo sem o protocolo da chave");
        TProcCTe p;
        p.PathCTe = cte;
        // The receipt is readable and has a protocol, but for another key; it must not be joined
        // to this document.
        p.PathRetConsReciCTe = grava(pasta, "outro.xml",
                                     QStringLiteral("<retConsReciCTe>") + Protocolo(kChaveOS) +
                                         QStringLiteral("</retConsReciCTe>"));
        EXPECT_FALSE(p.GerarXML());
        EXPECT_TRUE(temAlerta(p, "XR01"));
        EXPECT_TRUE(p.XML_prot.isEmpty());
    }
    {
        SCOPED_TRACE("as duas respostas: nenhum protocolo");
        TProcCTe p;
        p.PathCTe = cte;
        p.PathRetConsReciCTe = grava(pasta, "r.xml", QStringLiteral("<a/>"));
        p.PathRetConsSitCTe = grava(pasta, "s.xml", QStringLiteral("<a/>"));
        // A true result therefore means that no alert was raised, not that a file was made; a
        // caller has to look at ArquivoFormatoXML as well.
        EXPECT_TRUE(p.GerarXML()); // no alert, and no file either
        EXPECT_TRUE(p.XML_prot.isEmpty());
        EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.isEmpty());
    }
}

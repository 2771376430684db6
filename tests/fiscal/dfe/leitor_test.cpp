/*
 * Checks how TLeitor reads values out of fiscal XML, from the parsing of the text to the
 * conversion of a field. A test hands the reader a document, picks a current group with rExtrai or
 * setGrupo, and then reads fields and attributes of that group, so the order of these calls
 * decides what a read returns. Two documents with the same values in different notations go
 * through le, which gathers them in a Lido that mesmoConteudo compares. Smaller documents cover
 * item numbers, stop tags, entities, malformed text and conversions, and the single pass of
 * rCampos is held against the field-by-field calls.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/xml_documento.h"
#include "platform/core/datetime.h"

using namespace tavil::fiscal;
using tavil::platform::TDateTime;
using T = TfscTipoCampo;

namespace {

// The values are picked to need work when read: escaped characters, accents, a hyphen in CEP, a
// single-quoted attribute, and vProd once as 10.50 and once as 1.234,56. Changing a value here
// means changing kVariado and the expectations of PlainDocumentValues too. No blank may come
// between nfeProc, NFe and infNFe, since ATreeGivenReadsAsItsText walks there by first child.
const char *kPlano = R"(<?xml version="1.0" encoding="UTF-8"?>
<nfeProc versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe"><NFe><infNFe versao="4.00" Id="NFe35240311222333000181550010000001231123456786">
<ide><cUF>35</cUF><nNF>123</nNF><dhEmi>2024-03-15T10:20:30-03:00</dhEmi></ide>
<emit><CNPJ>11222333000181</CNPJ><xNome>A &amp; B Comércio</xNome><xFant>Loja &lt;1&gt;</xFant><enderEmit><CEP>01310-100</CEP></enderEmit></emit>
<dest><CPF>12345678909</CPF><xNome>Maria</xNome></dest>
<det nItem="1"><prod><xProd>Caneta</xProd><vProd>10.50</vProd></prod></det>
<det nItem="2"><prod><xProd>Lápis</xProd><vProd>1.234,56</vProd></prod></det>
<infAdic><obsCont xCampo='Pedido'><xTexto>42</xTexto></obsCont></infAdic>
</infNFe></NFe></nfeProc>)";

// The same values written with CDATA, comments, character references, prefixes and other spacing.
const char *kVariado = R"(<?xml version="1.0"?>
<!-- a comment before the root holding <xNome>Errado</xNome> -->
<p:nfeProc xmlns:p="http://www.portalfiscal.inf.br/nfe" versao="4.00"><p:NFe><p:infNFe Id="NFe35240311222333000181550010000001231123456786" versao="4.00">
<p:ide><p:cUF><!-- 99 -->35</p:cUF><p:nNF>1<!-- x -->23</p:nNF><p:dhEmi>2024-03-15T10:20:30-03:00</p:dhEmi></p:ide>
<p:emit><p:CNPJ> 11222333000181 </p:CNPJ><p:xNome><![CDATA[A & B Com]]>&#233;rcio</p:xNome><p:xFant><![CDATA[Loja <1>]]></p:xFant><p:enderEmit><p:CEP>01310&#45;100</p:CEP></p:enderEmit></p:emit>
<p:dest><p:CPF>12345678909</p:CPF><p:xNome>Ma<![CDATA[ria]]></p:xNome></p:dest>
<p:det nItem="1"><p:prod><p:xProd>Can&#101;ta</p:xProd><p:vProd>10,50</p:vProd></p:prod></p:det>
<p:det nItem="2"><p:prod><p:xProd>L&#xE1;pis</p:xProd><p:vProd>1234.56</p:vProd></p:prod></p:det>
<p:infAdic><p:obsCont xCampo="Pedido"><p:xTexto><![CDATA[42]]></p:xTexto></p:obsCont></p:infAdic>
</p:infNFe></p:NFe></p:nfeProc>)";

// Numbers start at 0 and texts empty, so a value that was never read differs from the expected one
// instead of being undefined. dhEmi keeps the date as the double the reader returns;
// TDateTime(dhEmi) turns it back into a date.
struct Lido
{
    QString id, versaoInfNFe, xNome, xFant, cnpj, cpfDest, xNomeDest, xProd1, xProd2, xCampo, xTexto;
    int cUF = 0, nNF = 0, cep = 0;
    double vProd1 = 0, vProd2 = 0, dhEmi = 0;
    int itens = 0;
};

// Reads a document of the kPlano shape. With a tree given, the reader takes ownership of it and
// the text must describe the same content; without one, the reader parses the text itself.
Lido le(const QString &xml, XmlDocPtr arvore = nullptr)
{
    TLeitor l;
    if (arvore)
        l.setArquivo(xml, std::move(arvore));
    else
        l.setArquivo(xml);
    Lido r;
    // Everything below depends on this level 1 group, so the parser's error is printed when it is
    // not found.
    EXPECT_FALSE(l.rExtrai(1, QStringLiteral("infNFe")).isEmpty()) << l.ErroXML().toStdString();
    r.id = l.rAtributo(QStringLiteral("Id=")).toString();
    r.versaoInfNFe = l.rAtributo(QStringLiteral("versao="), QStringLiteral("infNFe")).toString();
    // Level 2 groups are looked for within infNFe, not within the level 2 group taken before: emit
    // is found after ide, and dest after emit. The call also moves the current group, so it must
    // come before the reads of its fields.
    l.rExtrai(2, QStringLiteral("ide"));
    r.cUF = l.rCampo(T::tcInt, QStringLiteral("cUF")).toInt();
    r.nNF = l.rCampo(T::tcInt, QStringLiteral("nNF")).toInt();
    r.dhEmi = l.rCampo(T::tcDatHor, QStringLiteral("dhEmi")).toDouble();
    l.rExtrai(2, QStringLiteral("emit"));
    r.cnpj = l.rCampoCNPJCPF();
    r.xNome = l.rCampo(T::tcStr, QStringLiteral("xNome")).toString();
    r.xFant = l.rCampo(T::tcStr, QStringLiteral("xFant")).toString();
    r.cep = l.rCampo(T::tcInt, QStringLiteral("CEP")).toInt();
    // emit and dest both hold an xNome, so without this change of group the next reads would
    // return the issuer's name again.
    l.rExtrai(2, QStringLiteral("dest"));
    r.cpfDest = l.rCampoCNPJCPF();
    r.xNomeDest = l.rCampo(T::tcStr, QStringLiteral("xNome")).toString();
    // Items are counted from 1 and the loop ends at the first empty group. With two det elements,
    // i = 3 finds nothing and itens stays at 2. That failed search leaves level 1 in place, which
    // is why obsCont is still found afterwards.
    for (int i = 1; !l.rExtrai(2, QStringLiteral("det"), {}, i).isEmpty(); ++i) {
        // The first item has its own fields and later ones share the second pair, the last one
        // winning. With three items xProd2 and vProd2 hold the third, while itens still tells how
        // many there were.
        ++r.itens;
        const QString xProd = l.rCampo(T::tcStr, QStringLiteral("xProd")).toString();
        const double vProd = l.rCampo(T::tcDe2, QStringLiteral("vProd")).toDouble();
        (i == 1 ? r.xProd1 : r.xProd2) = xProd;
        (i == 1 ? r.vProd1 : r.vProd2) = vProd;
    }
    l.rExtrai(2, QStringLiteral("obsCont"));
    r.xCampo = l.rAtributo(QStringLiteral("xCampo")).toString();
    r.xTexto = l.rCampo(T::tcStr, QStringLiteral("xTexto")).toString();
    return r;
}

// Uses EXPECT throughout, so one run reports all the fields that differ. The prices may differ by
// a rounding step of the double, but dhEmi must match exactly.
void mesmoConteudo(const Lido &a, const Lido &b)
{
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.versaoInfNFe, b.versaoInfNFe);
    EXPECT_EQ(a.cUF, b.cUF);
    EXPECT_EQ(a.nNF, b.nNF);
    EXPECT_EQ(a.dhEmi, b.dhEmi);
    EXPECT_EQ(a.cnpj, b.cnpj);
    EXPECT_EQ(a.xNome, b.xNome);
    EXPECT_EQ(a.xFant, b.xFant);
    EXPECT_EQ(a.cep, b.cep);
    EXPECT_EQ(a.cpfDest, b.cpfDest);
    EXPECT_EQ(a.xNomeDest, b.xNomeDest);
    EXPECT_EQ(a.itens, b.itens);
    EXPECT_EQ(a.xProd1, b.xProd1);
    EXPECT_EQ(a.xProd2, b.xProd2);
    EXPECT_DOUBLE_EQ(a.vProd1, b.vProd1);
    EXPECT_DOUBLE_EQ(a.vProd2, b.vProd2);
    EXPECT_EQ(a.xCampo, b.xCampo);
    EXPECT_EQ(a.xTexto, b.xTexto);
}

} // namespace

TEST(TLeitor, PlainDocumentValues)
{
    const Lido r = le(QString::fromUtf8(kPlano));
    EXPECT_EQ(r.id, QStringLiteral("NFe35240311222333000181550010000001231123456786"));
    EXPECT_EQ(r.versaoInfNFe, QStringLiteral("4.00"));
    EXPECT_EQ(r.cUF, 35);
    EXPECT_EQ(r.nNF, 123);
    // The offset -03:00 does not shift the value: the time read is the one written, 10:20:30.
    EXPECT_EQ(TDateTime(r.dhEmi), TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)));
    EXPECT_EQ(r.cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(r.xNome, QStringLiteral("A & B Comércio"));
    EXPECT_EQ(r.xFant, QStringLiteral("Loja <1>"));
    // tcInt keeps the digits and drops the rest, so 01310-100 becomes 01310100 and then 1310100,
    // without the leading zero.
    EXPECT_EQ(r.cep, 1310100);
    EXPECT_EQ(r.cpfDest, QStringLiteral("12345678909"));
    EXPECT_EQ(r.xNomeDest, QStringLiteral("Maria"));
    EXPECT_EQ(r.itens, 2);
    EXPECT_EQ(r.xProd2, QStringLiteral("Lápis"));
    EXPECT_DOUBLE_EQ(r.vProd1, 10.5);
    EXPECT_DOUBLE_EQ(r.vProd2, 1234.56);
    EXPECT_EQ(r.xCampo, QStringLiteral("Pedido"));
    EXPECT_EQ(r.xTexto, QStringLiteral("42"));
}

TEST(TLeitor, CdataCommentsEntitiesAndNamespacesReadTheSame)
{
    // kVariado splits values over several nodes: nNF is 1, a comment and 23, and must read 123;
    // xNome is a CDATA section followed by a character reference and more text. The p: prefix must
    // not matter in the names asked for, and the xNome in the comment before the root must not be
    // found.
    mesmoConteudo(le(QString::fromUtf8(kPlano)), le(QString::fromUtf8(kVariado)));
}

// A tree made elsewhere of the text is read as the text would be, even when other code added elements
// whose names are not the document dictionary's copies (an item added after parsing).
TEST(TLeitor, ATreeGivenReadsAsItsText)
{
    XmlDocPtr doc = LeXmlSeguro(QString::fromUtf8(kPlano));
    ASSERT_TRUE(doc);
    // Goes from the root nfeProc to NFe and on to infNFe by first child. The next assertion stops
    // the test if a text node ever gets in between.
    xmlNode *infNFe = xmlDocGetRootElement(doc.get())->children->children;
    ASSERT_TRUE(xmlStrEqual(infNFe->name, BAD_CAST "infNFe"));
    // xmlNewNode makes its own copy of the name instead of taking it from the document's
    // dictionary. A reader that compared names by pointer alone would miss this det, and the
    // assertion below makes sure the case is really set up that way.
    xmlNode *det = xmlNewNode(infNFe->ns, BAD_CAST "det");
    ASSERT_FALSE(xmlDictOwns(doc->dict, det->name));
    xmlNewProp(det, BAD_CAST "nItem", BAD_CAST "3");
    xmlNode *prod = xmlNewChild(det, infNFe->ns, BAD_CAST "prod", nullptr);
    // xmlNewTextChild takes the text literally and escapes it on output. xmlNewChild would expect
    // an already escaped value, and the bare & would not be valid there.
    xmlNewTextChild(prod, infNFe->ns, BAD_CAST "xProd", BAD_CAST "Borracha & cia");
    // From here the document owns det and frees it. The item lands after infAdic, away from the
    // other two, and must still be counted as the third.
    xmlAddChild(infNFe, det);
    // The text is made while the test still owns the tree, because the last line of the test moves
    // doc into the reader.
    const QString texto = salvaDocumento(doc.get(), true, true);
    ASSERT_TRUE(texto.contains(QLatin1String("Borracha &amp; cia"))) << texto.toStdString();

    const Lido doTexto = le(texto);
    // Shows that the added item reached the text. Without this check, two readings that both
    // missed it would compare as equal.
    EXPECT_EQ(doTexto.itens, 3);
    mesmoConteudo(le(texto, std::move(doc)), doTexto);
}

TEST(TLeitor, CdataCannotMoveAValueIntoAnotherField)
{
    // A text search would find the xNome inside the CDATA of xFant first.
    TLeitor l;
    l.setArquivo(
        QStringLiteral("<emit><xFant><![CDATA[<xNome>Falso</xNome>]]></xFant><!-- <xNome>Outro</xNome> -->"
                       "<xNome>Verdadeiro</xNome></emit>"));
    l.rExtrai(1, QStringLiteral("emit"));
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("xNome")).toString(), QStringLiteral("Verdadeiro"));
    // The content of a CDATA section comes back as plain characters, angle brackets included, and
    // not as elements.
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("xFant")).toString(), QStringLiteral("<xNome>Falso</xNome>"));
}

TEST(TLeitor, DoctypeEntitiesAreNotExpanded)
{
    QTemporaryDir dir;
    // The file really exists and holds a known word, so an external entity that was expanded would
    // show up in the values read.
    const QString segredo = dir.filePath(QStringLiteral("segredo.txt"));
    QFile f(segredo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SEGREDO");
    f.close();
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE emit [<!ENTITY ext SYSTEM \"file://%1\">"
                       "<!ENTITY int \"INTERNO\">]><emit><xNome>A&ext;B</xNome><xFant>&int;</xFant>"
                       "<IE>123</IE></emit>")
            .arg(segredo);
    TLeitor l;
    l.setArquivo(xml);
    // A DOCTYPE does not make the reader refuse the document; its fields can still be read.
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("emit")).isEmpty()) << l.ErroXML().toStdString();
    // The reference is dropped and the text around it kept, so A&ext;B reads AB. A field made of
    // nothing but a reference reads empty.
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("xNome")).toString(), QStringLiteral("AB"));
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("xFant")).toString(), QString());
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("IE")).toString(), QStringLiteral("123"));
    // Looks at the text of the whole group, since the content could appear there even when the
    // field reads well.
    EXPECT_FALSE(l.Grupo().contains(QStringLiteral("SEGREDO")));
}

TEST(TLeitor, GroupsByLevelAndItem)
{
    TLeitor l;
    l.setArquivo(
        QStringLiteral("<cobr><fat><nFat>1</nFat></fat><dup><nDup>001</nDup></dup><dup><nDup>002</nDup></dup>"
                       "<dup><nDup>003</nDup></dup></cobr>"));
    for (int i = 1; i <= 3; ++i) {
        const TLeitorGrupo g = l.rExtrai(1, QStringLiteral("dup"), {}, i);
        ASSERT_FALSE(g.isEmpty());
        // A group's text includes its own tags. For i = 2 it is the dup holding 002, and the field
        // read next comes from that same element.
        EXPECT_EQ(g.texto(), QStringLiteral("<dup><nDup>00%1</nDup></dup>").arg(i));
        EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("nDup")).toString(), QStringLiteral("00%1").arg(i));
    }
    EXPECT_TRUE(l.rExtrai(1, QStringLiteral("dup"), {}, 4).isEmpty());
    // A search that fails also clears the current group, so a later read cannot return values of
    // the item before it. That is why nFat below reads empty although the document has it.
    EXPECT_TRUE(l.Grupo().isEmpty());
    EXPECT_TRUE(l.rExtrai(1, QStringLiteral("ide")).isEmpty());
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("nFat")).toString(), QString());

    l.setArquivo(QString::fromUtf8(kPlano));
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("infNFe")).isEmpty());
    // The tag asked for may carry an attribute to choose the element by its value and not by its
    // position. The third argument then gives the bare element name.
    const TLeitorGrupo item2 = l.rExtrai(2, QStringLiteral("det nItem=\"2\""), QStringLiteral("det"));
    ASSERT_FALSE(item2.isEmpty());
    // Field names match in any case: XPROD finds xProd.
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("XPROD")).toString(), QStringLiteral("Lápis"));
    // The namespace is declared on the root, so it is repeated on the group's own tag to let the
    // extracted text stand by itself.
    EXPECT_TRUE(item2.texto().startsWith(
        QStringLiteral("<det xmlns=\"http://www.portalfiscal.inf.br/nfe\" nItem=\"2\">")));
    EXPECT_THROW(l.rExtrai(11, QStringLiteral("x")), std::out_of_range);
}

// Whole-document groups come in document order whatever is asked before them: a name nested in an
// earlier group is found first, a document with many names keeps each one's first element, and a name
// asked for through a text changed after use is read as the new name.
TEST(TLeitor, WholeDocumentGroupsInDocumentOrder)
{
    QString muitos;
    for (int i = 0; i < 600; ++i)
        muitos += QStringLiteral("<n%1>%1</n%1>").arg(i);
    TLeitor l;
    // x occurs nested near the start, again after the 600 names, and once as X; n7 is repeated
    // near the end. A search that looked at the upper level first would return 2 for the first x
    // instead of 1.
    l.setArquivo(QStringLiteral("<r><a><x>1</x></a>") + muitos +
                 QStringLiteral("<x>2</x><n7>b</n7><X>3</X></r>"));
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("x")).isEmpty());
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("x")).toString(), QStringLiteral("1"));
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("x"), {}, 2).isEmpty());
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("x")).toString(), QStringLiteral("2"));
    EXPECT_TRUE(l.rExtrai(1, QStringLiteral("x"), {}, 3).isEmpty()); // names of groups keep their case
    // Takes names from both ends and the middle of the long run. For 7 the answer must be 7, the
    // first n7, and not the b of the repeated one.
    for (int i : {0, 7, 311, 599}) {
        const QString nome = QStringLiteral("n%1").arg(i);
        ASSERT_FALSE(l.rExtrai(1, nome).isEmpty()) << i;
        EXPECT_EQ(l.rCampo(T::tcStr, nome).toString(), QString::number(i));
    }
    // The name is built at run time so that its buffer can be changed in place. A result
    // remembered by the address of the text, and not by its content, would give n5 again when n6
    // is asked for.
    QString nome = QStringLiteral("n");
    nome += QLatin1Char('5');
    ASSERT_FALSE(l.rExtrai(1, nome).isEmpty());
    nome[1] = QLatin1Char('6');
    ASSERT_FALSE(l.rExtrai(1, nome).isEmpty());
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("n6")).toString(), QStringLiteral("6"));
    nome = QStringLiteral("n600");
    // The names stop at n599. n60 exists, so this also shows that the beginning of a name is not
    // enough for a match.
    EXPECT_TRUE(l.rExtrai(1, nome).isEmpty());
}

TEST(TLeitor, StopTagAndAttributes)
{
    TLeitor l;
    l.setArquivo(QStringLiteral(
        "<transp><modFrete>9</modFrete><locColeta><xLgr>Rua A</xLgr></locColeta><xLgr>Rua B</xLgr>"
        "<obsCont xCampo='aspas simples'/></transp>"));
    l.rExtrai(1, QStringLiteral("transp"));
    // The search ends at the stop tag. Both xLgr lie inside or after locColeta, so nothing is
    // found, while modFrete comes before it and is read in the next line.
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("xLgr"), QStringLiteral("locColeta")).toString(), QString());
    EXPECT_EQ(l.rCampo(T::tcInt, QStringLiteral("modFrete"), QStringLiteral("locColeta")).toInt(), 9);
    // Without a stop tag the first in document order wins, even nested in another element: Rua A
    // and not Rua B.
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("xLgr")).toString(), QStringLiteral("Rua A"));
    // With no element named, an attribute of an element inside the group is found as well,
    // whichever quotes it is written with.
    EXPECT_EQ(l.rAtributo(QStringLiteral("xCampo")).toString(), QStringLiteral("aspas simples"));
    EXPECT_EQ(l.rAtributo(QStringLiteral("ausente")).toString(), QString());

    // versao of infNFe, not of the root.
    l.setArquivo(QStringLiteral(
        "<nfeProc versao=\"9.99\"><NFe><infNFe versao=\"4.00\" Id=\"NFe1\"/>"
        "<Signature><SignedInfo><Reference URI=\"#NFe1\"/></SignedInfo></Signature></NFe></nfeProc>"));
    // Makes the whole document the current group. The root's versao is then found first, and
    // infNFe has to be named to get 4.00.
    l.setGrupo(l.Arquivo());
    EXPECT_EQ(l.rAtributo(QStringLiteral("versao=")).toString(), QStringLiteral("9.99"));
    EXPECT_EQ(l.rAtributo(QStringLiteral("versao="), QStringLiteral("infNFe")).toString(),
              QStringLiteral("4.00"));
    // The element name may stand before the attribute in a single text, and the element may lie
    // several levels down.
    EXPECT_EQ(l.rAtributo(QStringLiteral("Reference URI=")).toString(), QStringLiteral("#NFe1"));
}

TEST(TLeitor, ConversionsByKind)
{
    struct Caso
    {
        T tipo;
        const char *valor;
        QVariant esperado;
    };
    // Dates are expected as the double inside a TDateTime, because that is the form in which
    // ConverteCampoLido returns them.
    auto dia = [](int a, int m, int d, int h = 0, int mi = 0, int s = 0) {
        return QVariant(TDateTime::fromDateTime(QDate(a, m, d), QTime(h, mi, s)).value());
    };
    // tcInt reads digits alone, so -5 gives 5, and 99999999999, too large for 32 bits, gives 0
    // where tcInt64 keeps it. For decimals the last separator marks the fraction when both kinds
    // occur: 1.234,56 and 1,234.56 are both 1234.56. A single point is never a thousands mark, so
    // 1.000 is 1. Empty dates give 0, and a date and time may be joined without a blank.
    const Caso casos[] = {
        {T::tcInt, "01310-100", 1310100},
        {T::tcInt, "", 0},
        {T::tcInt, "-5", 5},
        {T::tcInt, "99999999999", 0},
        {T::tcInt64, "99999999999", Q_INT64_C(99999999999)},
        {T::tcDe2, "10.50", 10.5},
        {T::tcDe2, "10,50", 10.5},
        {T::tcDe2, "1.234,56", 1234.56},
        {T::tcDe2, "1,234.56", 1234.56},
        {T::tcDe2, "1.000", 1.0},
        {T::tcDe2, "abc", 0.0},
        {T::tcDat, "2024-03-15", dia(2024, 3, 15)},
        {T::tcDat, "", 0.0},
        {T::tcDatHor, "2024-03-15T10:20:30-03:00", dia(2024, 3, 15, 10, 20, 30)},
        {T::tcDatHor, "2024-03-15T10:20", dia(2024, 3, 15, 10, 20, 0)},
        {T::tcDatHor, "15/03/2024 10:20:30", dia(2024, 3, 15, 10, 20, 30)},
        {T::tcDatHor, "15/03/202410:20:30", dia(2024, 3, 15, 10, 20, 30)},
        {T::tcDatCFe, "20240315", dia(2024, 3, 15)},
        {T::tcDatHorCFe, "20240315102030", dia(2024, 3, 15, 10, 20, 30)},
        {T::tcDatVcto, "05/03/2024", dia(2024, 3, 5)},
        {T::tcDatBol, "05032024", dia(2024, 3, 5)},
        {T::tcHor, "10:20:30", QVariant(TDateTime::fromTime(QTime(10, 20, 30)).value())},
        {T::tcHorCFe, "102030", QVariant(TDateTime::fromTime(QTime(10, 20, 30)).value())},
        {T::tcEsp, " 0012 ", QStringLiteral("0012")},
    };
    for (const Caso &c : casos) {
        const QVariant v = ConverteCampoLido(c.tipo, QString::fromUtf8(c.valor), QStringLiteral("x"));
        // The type of the expected value chooses the comparison: doubles allow for rounding in the
        // last bits, other types must be equal.
        if (c.esperado.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado.toDouble()) << c.valor;
        else
            EXPECT_EQ(v, c.esperado) << c.valor;
    }
    // A date that is present but impossible raises an error, here month 13 and then letters for
    // the month, unlike an empty one, which reads as 0.
    EXPECT_THROW(ConverteCampoLido(T::tcDatHor, QStringLiteral("2024-13-15T10:20:30"), QStringLiteral("x")),
                 EConversaoErro);
    EXPECT_THROW(ConverteCampoLido(T::tcDat, QStringLiteral("2024-xx-15"), QStringLiteral("x")),
                 EConversaoErro);
    // Caught by hand because the message matters too: it gives the tag in upper case and ends with
    // the refused text.
    try {
        ConverteCampoLido(T::tcBoolStr, QStringLiteral("true"), QStringLiteral("ativo"));
        FAIL();
    } catch (const EFscException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Tag <ATIVO> com conteúdo inválido. true"));
    }
    // Positions count from 1: the last ab in xabyab starts at the fifth character. 0 means not
    // found.
    EXPECT_EQ(TLeitor::PosLast(QStringLiteral("ab"), QStringLiteral("xabyab")), 5);
    EXPECT_EQ(TLeitor::PosLast(QStringLiteral("q"), QStringLiteral("xab")), 0);
}

TEST(TLeitor, FileDecodingAndMalformedText)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("latin1.xml"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte E3 is ã in ISO-8859-1 and is not valid UTF-8 in this place, so the encoding named
    // in the declaration has to be followed. The escape ends before the o, which is no hexadecimal
    // digit.
    f.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a><b>Jo\xE3o</b></a>\n");
    f.close();
    TLeitor l;
    ASSERT_TRUE(l.CarregarArquivo(caminho));
    // The file was written with a bare line feed, yet the loaded text ends its line with carriage
    // return and line feed.
    EXPECT_TRUE(l.Arquivo().endsWith(QStringLiteral("</a>\r\n")));
    l.rExtrai(1, QStringLiteral("a"));
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("b")).toString(), QStringLiteral("João"));
    // A missing file is reported by an exception and not by a false result.
    EXPECT_THROW(l.CarregarArquivo(dir.filePath(QStringLiteral("nao-existe.xml"))), EFscException);

    TLeitor ruim;
    // Text that is not well formed does not throw. It shows as an empty group and a message in
    // ErroXML, and fields read as 0 or empty.
    ruim.setArquivo(QStringLiteral("<a><b>1</a>"));
    EXPECT_TRUE(ruim.rExtrai(1, QStringLiteral("a")).isEmpty());
    EXPECT_FALSE(ruim.ErroXML().isEmpty());
    EXPECT_EQ(ruim.rCampo(T::tcInt, QStringLiteral("b")).toInt(), 0);
}

TEST(TLeitor, NestedEntityBombIsNotExpanded)
{
    QString dtd = QStringLiteral("<!ENTITY l0 \"lol\">");
    // Each level refers ten times to the one below, so l1 stands for 10 copies of lol and l10 for
    // 10 to the 10th power, about 30 billion characters if expanded.
    for (int i = 1; i <= 10; ++i)
        dtd += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">")
                   .arg(i)
                   .arg(i - 1);
    TLeitor l;
    l.setArquivo(
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE r [%1]><r><a>&l10;</a><b>ok</b></r>").arg(dtd));
    l.rExtrai(1, QStringLiteral("r"));
    // Checks bounds and not an exact text: what matters is that neither the field nor the group
    // grows with the entities.
    EXPECT_TRUE(l.rCampo(T::tcStr, QStringLiteral("a")).toString().size() < 100);
    EXPECT_TRUE(l.Grupo().size() < 10000);
}

// One pass over a group finds each field where rCampo finds it (the first in document order, in any
// case, the group itself included) and converts it the same way; absent fields read empty or 0.
TEST(TLeitor, FieldsOfAGroupInOnePass)
{
    TLeitor l;
    // Sets several traps: VBC in another case and with blanks, a pICMS nested before the group's
    // own, and a second orig outside ICMS that must not be found.
    l.setArquivo(QStringLiteral(
        "<NFe><ICMS><ICMS00><orig>0</orig><VBC> 10.50 </VBC><x><pICMS>18.0000</pICMS></x>"
        "<pICMS>12</pICMS><dFab>2024-02-03</dFab><qtd>7</qtd><obs><a>1</a></obs></ICMS00></ICMS>"
        "<orig>9</orig></NFe>"));
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("ICMS")).isEmpty());
    static const TNomesCampos nomes{"orig", "vBC", "pICMS", "dFab", "qtd", "obs", "vICMS", "ICMS"};
    // One slot for each name, in the order of the table. The array is used again below with a
    // table of one name, which fills achados[0].
    xmlNode *achados[8];
    l.rCampos(nomes, achados);
    const char *tags[] = {"orig", "vBC", "pICMS", "dFab", "qtd", "obs", "vICMS", "ICMS"};
    for (int i = 0; i < nomes.size(); ++i) {
        const QString tag = QString::fromLatin1(tags[i]);
        const TCampoLido c(achados[i], tags[i]);
        // Index 6 is vICMS, the one name the group lacks. Its slot is null, and TCampoLido accepts
        // that and reads as empty or 0.
        EXPECT_EQ(c.presente(), i != 6) << tags[i];
        EXPECT_EQ(c.texto(), l.rCampo(T::tcStr, tag).toString()) << tags[i];
        EXPECT_EQ(c.inteiro(), l.rCampo(T::tcInt, tag).toInt()) << tags[i];
        EXPECT_EQ(c.real(T::tcDe2), l.rCampo(T::tcDe2, tag).toDouble()) << tags[i];
        EXPECT_EQ(c.decimal(T::tcDe4), ConverteDecimalLido(T::tcDe4, l.rCampo(T::tcStr, tag).toString(), tag))
            << tags[i];
    }
    EXPECT_EQ(TCampoLido(achados[1], "vBC").decimal(T::tcDe2), tavil::platform::Currency::fromDouble(10.5));
    EXPECT_EQ(TCampoLido(achados[2], "pICMS").texto(),
              QStringLiteral("18.0000")); // the nested one comes first
    EXPECT_EQ(TCampoLido(achados[3], "dFab").data(T::tcDat),
              TDateTime::fromDateTime(QDate(2024, 2, 3), QTime()));
    EXPECT_EQ(TCampoLido(achados[5], "obs").bruto(), QStringLiteral("<a>1</a>"));
    EXPECT_EQ(TCampoLido(achados[6], "vICMS").texto(), QString());
    EXPECT_EQ(TCampoLido(achados[6], "vICMS").decimal(T::tcDe2), tavil::platform::Currency());
    // Asking for the group again gives the same node of the same tree, so the pointers can be
    // compared.
    EXPECT_EQ(achados[7], l.rExtrai(1, QStringLiteral("ICMS")).no()); // the group itself

    // A field beyond the money range fails as the field-by-field reading does.
    l.setArquivo(QStringLiteral("<a><v>99999999999999999999</v></a>"));
    // rCampos works on the current group, so after setArquivo one has to be set again before the
    // fields are read.
    l.setGrupo(l.Arquivo());
    static const TNomesCampos v{"v"};
    l.rCampos(v, achados);
    EXPECT_THROW(TCampoLido(achados[0], "v").decimal(T::tcDe2), EConversaoErro);

    // Decimals as the layouts write them and in every other form read the same as the general
    // conversion, rounding half to even past the fourth decimal.
    const char *decimais[] = {"0",
                              "0.00",
                              "12.5",
                              "-12.5",
                              "1234567.89",
                              "0.00005",
                              "0.00015",
                              "0.000051",
                              "-0.00025",
                              "9.99995",
                              "12345678901234.5678",
                              "123456789012345",
                              "1,5",
                              " 2.5 ",
                              "1.234,56",
                              "1e3",
                              "-",
                              ".5",
                              "5.",
                              "abc",
                              "-0.0001",
                              "3.14159265358979"};
    for (const char *d : decimais) {
        l.setArquivo(QStringLiteral("<a><v>%1</v></a>").arg(QString::fromLatin1(d)));
        l.setGrupo(l.Arquivo());
        l.rCampos(v, achados);
        tavil::platform::Currency geral;
        bool geralFalhou = false;
        // The general conversion decides what is expected, failure included: where it throws, the
        // field must throw too, and otherwise both must give the same amount.
        try {
            geral = ConverteDecimalLido(T::tcDe2, QString::fromLatin1(d), QStringLiteral("v"));
        } catch (const EConversaoErro &) {
            geralFalhou = true;
        }
        if (geralFalhou)
            EXPECT_THROW(TCampoLido(achados[0], "v").decimal(T::tcDe2), EConversaoErro) << d;
        else
            EXPECT_EQ(TCampoLido(achados[0], "v").decimal(T::tcDe2), geral) << d;
    }
    // Relies on the loop having left its last text, 3.14159265358979, in the reader, so a new
    // entry must not go at the end of the list. The raw value counts ten-thousandths, and tcDe2
    // still keeps four decimals: 3.1416 is 31416.
    EXPECT_EQ(TCampoLido(achados[0], "v").decimal(T::tcDe2), tavil::platform::Currency::fromRaw(31416));
    l.setArquivo(QStringLiteral("<a><v>0.00015</v></a>"));
    l.setGrupo(l.Arquivo());
    l.rCampos(v, achados);
    // 0.00015 is 1.5 ten-thousandths, halfway between 1 and 2, and goes to the even 2.
    EXPECT_EQ(TCampoLido(achados[0], "v").decimal(T::tcDe4), tavil::platform::Currency::fromRaw(2));

    // Without a current group nothing is found; a name given twice is a fault of the table.
    TLeitor vazio;
    vazio.rCampos(nomes, achados);
    // The array still held nodes from the documents above, so eight nulls show that rCampos clears
    // the slots it does not fill.
    EXPECT_EQ(std::count(achados, achados + 8, nullptr), 8);
    // Names are matched in any case, so vBC and VBC would claim the same field, and the table
    // refuses them when it is built.
    EXPECT_THROW(TNomesCampos({"vBC", "VBC"}), std::logic_error);
}

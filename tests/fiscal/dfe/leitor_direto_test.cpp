// The reader's direct path on the document it parsed (names compared by the dictionary's copies, the whole
// document's first elements known, a group's own attribute read in place) against the general match, which
// the same reader takes on a group given as text and with a stop tag that never comes.
#include <gtest/gtest.h>

#include <functional>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/xml_documento.h"

using namespace tavil::fiscal;
using T = TfscTipoCampo;

namespace {

// Each document holds groups named g (one or more) with fields in the forms that matter.
const char *kDocumentos[] = {
    // plain, with blanks and control characters to trim
    "<r><g nItem=\"1\"><vBC> 10.50 </vBC><xNome>\t Ana \r\n</xNome><CST>00</CST><q>3</q></g></r>",
    // accents, entities, character references, CDATA, comments
    "<r><g nItem=\"2\"><xNome>Jos&#233; &amp; Cia &lt;SP&gt; a&#xE7;&#xFA;car</xNome>"
    "<vBC><![CDATA[7.25]]></vBC><CST>1<!-- x -->0</CST><q><!-- 9 -->4</q></g></r>",
    // a field holding elements, a nested field before the group's own, repeated fields
    "<r><g><obs><a>1</a><b>x &amp; y</b></obs><x><vBC>1.11</vBC></x><vBC>2.22</vBC><vBC>3.33</vBC>"
    "<xNome>A</xNome><xNome>B</xNome></g></r>",
    // decimals with signs, exponents, blanks, commas, beyond the money range
    "<r><g><vBC>-12.5</vBC><vICMS>1e3</vICMS><q> -7 </q></g><g><vBC>1.234,56</vBC><vICMS> 2,5 </vICMS></g>"
    "<g><vBC>99999999999999999999</vBC><vICMS>+3.5</vICMS><q>12a</q></g><g><vBC>.5</vBC><vICMS>5.</vICMS></"
    "g></r>",
    // names in other cases: the field asked as vBC is VBC here; xNome comes in two forms
    "<r><g><VBC>4.00</VBC><xnome>um</xnome><XNOME>dois</XNOME><cst>41</cst></g><g><vbc>5</vbc></g>"
    "<g><XNOME>tres</XNOME><xNome>quatro</xNome><VBC>8</VBC><vBC>9</vBC></g></r>",
    // a name that is only an attribute's, prefixes and namespaces
    "<r xmlns=\"urn:a\" xmlns:p=\"urn:b\"><g CST=\"9\" Id=\"NFe1\"><p:vBC>6.5</p:vBC><p:xNome>P</p:xNome>"
    "<q>1</q></g></r>",
    // items out of order, with gaps and without numbers; absent fields
    "<r><g nItem=\"3\"><q>30</q></g><g><q>0</q></g><g nItem=\"1\"><vBC>1</vBC></g><g nItem=\" 7 \"/></r>",
    // empty fields and a group with text around its fields
    "<r><g>antes<vBC/><xNome></xNome><CST>  </CST>depois</g></r>",
};

const char *kNomes[] = {"vBC", "xNome", "CST", "q", "obs", "vICMS", "Id", "nItem", "g", "ausente"};

// What a field reads as, by every conversion a reader applies.
QString leituras(const TCampoLido &c)
{
    QStringList r{c.presente() ? QStringLiteral("presente") : QStringLiteral("ausente"), c.bruto(),
                  c.texto()};
    const auto tenta = [&r](const std::function<QString()> &f) {
        try {
            r << f();
        } catch (const EConversaoErro &e) {
            r << QStringLiteral("erro ") + e.mensagem();
        }
    };
    tenta([&] { return QString::number(c.inteiro()); });
    tenta([&] { return QString::number(c.decimal(T::tcDe2).raw()); });
    tenta([&] { return QString::number(c.decimal(T::tcDe4).raw()); });
    tenta([&] { return QString::number(c.real(T::tcDe10), 'g', 17); });
    return r.join(QLatin1Char('|'));
}

QString campo(TLeitor &l, const QString &tag, const QString &parada)
{
    QStringList r;
    for (T tipo : {T::tcStr, T::tcInt, T::tcDe2}) {
        try {
            r << l.rCampo(tipo, tag, parada).toString();
        } catch (const EConversaoErro &e) {
            r << QStringLiteral("erro ") + e.mensagem();
        }
    }
    // money read by the reader itself, against the text it finds converted
    try {
        r << QString::number(l.rDecimal(T::tcDe4, tag).raw());
    } catch (const EConversaoErro &e) {
        r << QStringLiteral("erro ") + e.mensagem();
    }
    try {
        r << QString::number(
            ConverteDecimalLido(T::tcDe4, l.rCampo(T::tcStr, tag, parada).toString(), tag).raw());
    } catch (const EConversaoErro &e) {
        r << QStringLiteral("erro ") + e.mensagem();
    }
    return r.join(QLatin1Char('|'));
}

} // namespace

TEST(TLeitorDireto, ReadsAsTheGeneralMatch)
{
    static const TNomesCampos tabela{"vBC",   "xNome", "CST",   "q", "obs",
                                     "vICMS", "Id",    "nItem", "g", "ausente"};
    constexpr int n = int(std::size(kNomes));
    int grupos = 0;
    // (one reader reads every document in turn: nothing kept of one document serves the next)
    TLeitor direto;
    for (const char *documento : kDocumentos) {
        const QString texto = QString::fromUtf8(documento);
        direto.setArquivo(texto);
        // The whole document, then each group g in turn.
        for (int item = 0;; ++item) {
            if (item == 0)
                direto.setGrupo(direto.Arquivo());
            else if (direto.rExtrai(1, QStringLiteral("g"), {}, item).isEmpty())
                break;
            ++grupos;
            const QString onde = texto + QStringLiteral(" grupo ") + QString::number(item);
            // The general match: the same group parsed from its own text.
            TLeitor geral;
            geral.setArquivo(QStringLiteral("<outro/>"));
            geral.setGrupo(direto.Grupo());
            xmlNode *achadosDireto[n];
            xmlNode *achadosGeral[n];
            xmlNode *achadosAntes[n];
            direto.rCampos(tabela, achadosAntes); // a table read once is matched by name, then resolved
            direto.rCampos(tabela, achadosDireto);
            geral.rCampos(tabela, achadosGeral);
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(achadosAntes[i], achadosDireto[i]) << onde.toStdString() << " " << kNomes[i];
                EXPECT_EQ(leituras(TCampoLido(achadosDireto[i], kNomes[i])),
                          leituras(TCampoLido(achadosGeral[i], kNomes[i])))
                    << onde.toStdString() << " " << kNomes[i];
                const QString nome = QString::fromLatin1(kNomes[i]);
                EXPECT_EQ(campo(direto, nome, {}), campo(direto, nome, QStringLiteral("paradaQueNaoVem")))
                    << onde.toStdString() << " " << kNomes[i];
                EXPECT_EQ(campo(direto, nome, {}), campo(geral, nome, {}))
                    << onde.toStdString() << " " << kNomes[i];
            }
            for (const char *atributo : {"nItem", "nItem=", "Id", "CST", "xmlns", "g CST="}) {
                const QString a = QString::fromLatin1(atributo);
                const QString lido = direto.rAtributo(a).toString();
                // (a group given as text declares the namespaces it uses on itself)
                if (a != QLatin1String("xmlns"))
                    EXPECT_EQ(lido, geral.rAtributo(a).toString()) << onde.toStdString() << " " << atributo;
                if (item > 0)
                    EXPECT_EQ(lido, direto.rAtributo(a, QStringLiteral("g")).toString())
                        << onde.toStdString() << " " << atributo;
            }
        }
    }
    EXPECT_EQ(grupos, 24);
}

TEST(TLeitorDireto, TellsWhenTheDocumentHasNoneOfSomeNames)
{
    static const TNomesCampos raros{"IPI", "ISSQN"};
    TLeitor l;
    EXPECT_FALSE(l.NenhumNoDocumento(raros)); // nothing read yet
    const struct
    {
        const char *texto;
        bool nenhum;
    } casos[] = {
        {"<r><det><ICMS/></det></r>", true},
        {"<r><det><ICMS/></det><det><IPI/></det></r>", false},  // one item has it
        {"<r><det><ipi/></det></r>", false},                    // in another case
        {"<r><det IPI=\"1\"><IPIx/><xISSQN/></det></r>", true}, // an attribute's name, longer names
        {"<r xmlns:p=\"urn:p\"><p:ISSQN/></r>", false},         // with a prefix
        {"<r><det><ICMS/></det></r>", true},
    };
    for (const auto &c : casos) {
        l.setArquivo(QString::fromLatin1(c.texto));
        l.setGrupo(l.Arquivo());
        EXPECT_EQ(l.NenhumNoDocumento(raros), c.nenhum) << c.texto;
        if (c.nenhum) {
            EXPECT_TRUE(l.rExtrai(1, QStringLiteral("IPI")).isEmpty()) << c.texto;
            EXPECT_TRUE(l.rExtrai(1, QStringLiteral("ISSQN")).isEmpty()) << c.texto;
        }
    }
}

TEST(TLeitorDireto, WholeDocumentReadsFindTheFirstInDocumentOrder)
{
    // The first of each name in the whole document, the nested ones included, in any case.
    TLeitor l;
    l.setArquivo(QStringLiteral("<r><a><b><Reference URI=\"#x\"/><DigestValue> d1 </DigestValue></b></a>"
                                "<Reference URI=\"#y\"/><digestvalue>d2</digestvalue><Reference/>"
                                "<c><SignatureValue>s</SignatureValue></c></r>"));
    l.setGrupo(l.Arquivo());
    EXPECT_EQ(l.rAtributo(QStringLiteral("Reference URI=")).toString(), QStringLiteral("#x"));
    EXPECT_EQ(l.rAtributo(QStringLiteral("Nada URI=")).toString(), QString());
    static const TNomesCampos nomes{"DigestValue", "SignatureValue", "X509Certificate"};
    xmlNode *achados[3];
    l.rCampos(nomes, achados);
    EXPECT_EQ(TCampoLido(achados[0], "DigestValue").texto(), QStringLiteral("d1")); // two forms: the first
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("DigestValue")).toString(), QStringLiteral("d1"));
    EXPECT_EQ(TCampoLido(achados[1], "SignatureValue").texto(), QStringLiteral("s"));
    EXPECT_FALSE(achados[2]);

    // A name the dictionary holds only as an attribute's is no element.
    l.setArquivo(QStringLiteral("<r><a URI=\"u\"><uri>v</uri></a></r>"));
    l.setGrupo(l.Arquivo());
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("URI")).toString(), QStringLiteral("v"));
    EXPECT_EQ(l.rAtributo(QStringLiteral("a URI=")).toString(), QStringLiteral("u"));
}

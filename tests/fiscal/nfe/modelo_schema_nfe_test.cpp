// The schema model's checks on the documents the writer and signer make: it proves them valid, and it
// never proves valid what the schema library refuses (faulty documents of each kind), whose verdict and
// findings then stay the library's, save that a definite violation the model finds refuses the document
// with its finding first.

#include <gtest/gtest.h>

#include <random>

#include "../../platform/xml/veredito_biblioteca.h"
#include "fiscal/dfe/xml_documento.h"
#include "nota_fiscal_fixture.h"
#include "platform/xml/modelo_schema.h"
#include "platform/xml/schema_validator.h"

using namespace tavil::testes;
using tavil::platform::ModeloSchema;

namespace {

const QString kSchemaNFe = kSchemas + QStringLiteral("/nfe_v4.00.xsd");

int validaPelaBibliotecaArvore(xmlDoc *doc, QString *achados = nullptr)
{
    return ValidaPelaBiblioteca(doc, kSchemaNFe, achados);
}

bool validoPelaBiblioteca(const QByteArray &xml, QString *achados = nullptr)
{
    XmlDocPtr doc = LeXmlSeguro(QString::fromUtf8(xml));
    return doc && validaPelaBibliotecaArvore(doc.get(), achados) == 0;
}

const ModeloSchema &modelo()
{
    static std::unique_ptr<ModeloSchema> m = ModeloSchema::Compila(kSchemaNFe);
    return *m;
}

QByteArray notaAssinada(TfscModeloDF modelo, int numero)
{
    ComponenteTeste t(modelo);
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), modelo == TfscModeloDF::moNFe ? 55 : 65, numero);
    nota.Assinar();
    return nota.XMLAssinado().toUtf8();
}

bool aceita(const QByteArray &xml)
{
    XmlDocPtr doc = LeXmlSeguro(QString::fromUtf8(xml));
    return doc && modelo().Aceita(doc.get());
}

} // namespace

TEST(ModeloSchemaNFe, TheSchemaCompilesAndWhatTheWriterSignsIsProvedValid)
{
    ASSERT_NE(ModeloSchema::Compila(kSchemaNFe), nullptr);
    for (TfscModeloDF m : {TfscModeloDF::moNFe, TfscModeloDF::moNFCe}) {
        const QByteArray xml = notaAssinada(m, 41);
        QString achados;
        ASSERT_TRUE(validoPelaBiblioteca(xml, &achados)) << achados.toStdString();
        EXPECT_TRUE(aceita(xml)) << xml.toStdString();
    }
}

namespace {

// A change of the signed text: the first `de` becomes `para`.
struct Defeito
{
    const char *nome;
    const char *de;
    const char *para;
};

} // namespace

// Each kind of fault the schema refuses (a pattern, an enumeration, a length, a fixed value, the order of the
// elements, a missing or unknown element, an element too many, attributes, a unique value, a built-in type,
// text where only elements go, another namespace): the library refuses it, the model does not prove it valid,
// and the validation answers with the library's findings.
TEST(ModeloSchemaNFe, WhatTheSchemaRefusesIsNeverProvedValid)
{
    const QByteArray nfe = notaAssinada(TfscModeloDF::moNFe, 42);
    const QByteArray nfce = notaAssinada(TfscModeloDF::moNFCe, 43);
    const Defeito defeitos[] = {
        {"padrão", "<NCM>", "<NCM>X"},
        {"padrão do identificador", " Id=\"NFe", " Id=\"NF"},
        {"enumeração", "<tpAmb>2</tpAmb>", "<tpAmb>3</tpAmb>"},
        {"enumeração de atributo", "#enveloped-signature\"", "#outra\""},
        {"comprimento", "<xFant>",
         "<xFant>NOME FANTASIA MUITO MAIS LONGO DO QUE OS SESSENTA CARACTERES QUE O CAMPO ADMITE "},
        {"comprimento vazio", "<xFant>Loja Acao</xFant>", "<xFant></xFant>"},
        {"valor fixo", "xmldsig#rsa-sha1\"", "xmldsig#rsa-sha256\""},
        {"ordem", "<tpNF>1</tpNF><idDest>1</idDest>", "<idDest>1</idDest><tpNF>1</tpNF>"},
        {"elemento desconhecido no começo", "<natOp>", "<extra/><natOp>"},
        {"elemento desconhecido", "</ide>", "<outro>1</outro></ide>"},
        {"elemento faltando", "<serie>1</serie>", ""},
        {"elemento a mais", "<serie>1</serie>", "<serie>1</serie><serie>1</serie>"},
        {"atributo obrigatório faltando", " versao=\"4.00\" Id=", " Id="},
        {"atributo desconhecido", "<ide>", "<ide outro=\"1\">"},
        {"atributo num elemento simples", "<mod>", "<mod a=\"1\">"},
        {"atributo de outro espaço", "<ide>", "<ide xmlns:x=\"urn:x\" x:a=\"1\">"},
        {"tipo base64", "<DigestValue>", "<DigestValue>A"},
        {"texto entre elementos", "<ide>", "<ide>texto"},
        {"conteúdo vazio", "xmldsig#sha1\"/>", "xmldsig#sha1\">x</DigestMethod>"},
        {"outro espaço de nomes", "<ide>", "<ide xmlns=\"urn:outro\">"},
        {"elemento no lugar de texto", "<natOp>", "<natOp><b/>"},
        {"raiz desconhecida", "<NFe xmlns", "<NFex xmlns"},
    };
    for (const QByteArray &original : {nfe, nfce}) {
        for (const Defeito &d : defeitos) {
            QByteArray xml = original;
            const qsizetype onde = xml.indexOf(d.de);
            ASSERT_GE(onde, 0) << d.nome << "\n" << xml.toStdString();
            xml.replace(onde, qsizetype(qstrlen(d.de)), d.para);
            QString achados;
            ASSERT_FALSE(validoPelaBiblioteca(xml, &achados)) << d.nome << "\n" << xml.toStdString();
            EXPECT_FALSE(aceita(xml)) << d.nome;
            QString mensagem;
            EXPECT_FALSE(tavil::platform::ValidaSchemaXml(QString::fromUtf8(xml), kSchemaNFe, mensagem))
                << d.nome;
            EXPECT_FALSE(mensagem.isEmpty()) << d.nome;
            EXPECT_TRUE(mensagem.contains(achados.left(achados.indexOf(QLatin1Char('\n'))).trimmed()))
                << d.nome << ": " << mensagem.toStdString() << " / " << achados.toStdString();
        }
    }
}

// A value that breaks its field's pattern, length or enumeration, as written, is a definite violation: the
// model names the field, and the validation refuses it even where the schema library lets it pass (nine
// digits in the NCM, whose pattern is "[0-9]{2}|[0-9]{8}").
TEST(ModeloSchemaNFe, ADefiniteViolationIsNamedAndRefusedWhateverTheLibrarySays)
{
    const QByteArray nfe = notaAssinada(TfscModeloDF::moNFe, 45);
    struct Caso
    {
        const char *de, *para, *campo;
        bool bibliotecaRecusa;
    };
    const Caso casos[] = {
        {"<NCM>94036000</NCM>", "<NCM>940360001</NCM>", "NCM", false},
        {"<NCM>94036000</NCM>", "<NCM>9403X000</NCM>", "NCM", true},
        {"<tpAmb>2</tpAmb>", "<tpAmb>3</tpAmb>", "tpAmb", true},
        {"<xFant>Loja Acao</xFant>", "<xFant></xFant>", "xFant", true},
    };
    for (const Caso &c : casos) {
        QByteArray xml = nfe;
        ASSERT_GE(xml.indexOf(c.de), 0) << c.de << "\n" << xml.toStdString();
        xml.replace(xml.indexOf(c.de), qsizetype(qstrlen(c.de)), c.para);
        EXPECT_EQ(!validoPelaBiblioteca(xml), c.bibliotecaRecusa) << c.para;
        XmlDocPtr doc = LeXmlSeguro(QString::fromUtf8(xml));
        ASSERT_TRUE(doc);
        QString achado;
        EXPECT_EQ(modelo().Verifica(doc.get(), &achado), ModeloSchema::Veredito::Violacao) << c.para;
        EXPECT_TRUE(achado.startsWith(QStringLiteral("Campo '%1'").arg(QLatin1String(c.campo))))
            << achado.toStdString();
        QString mensagem;
        EXPECT_FALSE(tavil::platform::ValidaSchemaXml(QString::fromUtf8(xml), kSchemaNFe, mensagem))
            << c.para;
        EXPECT_TRUE(mensagem.contains(QLatin1String(c.campo))) << mensagem.toStdString();
    }
}

// Two items of the same number break the items' unique key; two transforms of the same algorithm the
// signature's.
TEST(ModeloSchemaNFe, AnItemNumberTakenTwiceIsRefused)
{
    ComponenteTeste t(TfscModeloDF::moNFe);
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), 55, 44);
    nfe::NovoItem(nota.NFe());
    nota.Assinar();
    QByteArray xml = nota.XMLAssinado().toUtf8();
    QString achados;
    ASSERT_TRUE(validoPelaBiblioteca(xml, &achados)) << achados.toStdString();
    EXPECT_TRUE(aceita(xml));
    for (auto [de, para] : {std::pair{"nItem=\"2\"", "nItem=\"1\""},
                            std::pair{"#enveloped-signature\"", "REC-xml-c14n-20010315\""}}) {
        QByteArray errado = xml;
        ASSERT_GE(errado.indexOf(de), 0) << de;
        errado.replace(errado.indexOf(de), qsizetype(qstrlen(de)), para);
        EXPECT_FALSE(validoPelaBiblioteca(errado)) << para;
        EXPECT_FALSE(aceita(errado)) << para;
    }
}

namespace {

// The NCM of the tree's first item with one more digit.
void NonoDigitoNoNCM(xmlDoc *doc)
{
    std::vector<xmlNode *> pendentes{xmlDocGetRootElement(doc)};
    while (!pendentes.empty()) {
        xmlNode *no = pendentes.back();
        pendentes.pop_back();
        if (no->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(no->name, BAD_CAST "NCM")) {
            xmlChar *v = xmlNodeGetContent(no);
            const std::string novo = std::string(reinterpret_cast<const char *>(v)) + "1";
            xmlFree(v);
            xmlNodeSetContent(no, BAD_CAST novo.c_str());
            return;
        }
        for (xmlNode *f = no->last; f; f = f->prev)
            pendentes.push_back(f);
    }
}

} // namespace

// The writer's whole set of valid documents, signed: the library and the model find each valid; and of
// each, many faulty copies (one to three random changes each, and the copy whose NCM takes a ninth digit),
// compared with the library both ways. What the model proves valid the library finds valid; what the
// library refuses the validation refuses; what the library takes the validation takes, except where the
// model found a definite violation: that is a broken pattern (the library's pattern engine lets some values
// of an alternation pass, as nine digits pass the NCM's "[0-9]{2}|[0-9]{8}"; lengths and enumerations it
// checks as the model does), and the copy is refused with the model's finding.
TEST(ModeloSchemaNFe, TheWritersDocumentsAndTheirFaultyCopiesGetTheLibrarysVerdict)
{
    ComponenteTeste t(TfscModeloDF::moNFe);
    std::mt19937 g(4215);
    const auto confere = [](xmlDoc *doc, const std::string &onde) {
        return ConfereVereditos(modelo(), doc, kSchemaNFe, onde);
    };
    for (const nfe::CasoDocumento &caso : nfe::DocumentosValidos()) {
        NotaFiscal nota(t.componente);
        nota.NFe().Assign(*caso.monta());
        nota.Assinar();
        const QByteArray xml = nota.XMLAssinado().toUtf8();
        const std::string nome = caso.nome.toStdString();
        {
            XmlDocPtr doc = LeXmlSeguro(xml);
            ASSERT_TRUE(doc) << nome;
            EXPECT_TRUE(modelo().Aceita(doc.get())) << nome;
            EXPECT_EQ(validaPelaBibliotecaArvore(doc.get()), 0) << nome;
        }
        if (xml.contains("<NCM>")) {
            XmlDocPtr doc = LeXmlSeguro(xml);
            NonoDigitoNoNCM(doc.get());
            EXPECT_EQ(confere(doc.get(), nome + " / NCM"), ModeloSchema::Veredito::Violacao) << nome;
        }
        for (int n = 0; n < 60; ++n) {
            XmlDocPtr doc = LeXmlSeguro(xml);
            for (unsigned k = 1 + g() % 3; k > 0; --k)
                MudaArvore(doc.get(), g);
            confere(doc.get(), nome + " / " + std::to_string(n));
        }
    }
}

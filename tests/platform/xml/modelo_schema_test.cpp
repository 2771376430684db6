// The schema model on small schema sets of the NF-e package (an event's details, the service status query):
// what it proves valid the library finds valid, on valid documents and on many faulty copies of them (where
// it finds a definite violation the validation refuses, else the library's verdict stands); and a
// schema using what the model does not take gives no model.

#include <gtest/gtest.h>

#include <random>

#include <QFile>
#include <QTemporaryDir>

#include "platform/xml/modelo_schema.h"
#include "platform/xml/schema_validator.h"
#include "platform/xml/xml_fragmento.h"
#include "veredito_biblioteca.h"

using tavil::platform::ModeloSchema;
using tavil::testes::MudaArvore;
using tavil::testes::ValidaPelaBiblioteca;

namespace {

const QString kPacote = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4/");

struct Caso
{
    const char *schema;
    const char *documento;
};

const Caso kCasos[] = {
    {"e110111_v1.00.xsd",
     "<detEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><descEvento>Cancelamento"
     "</descEvento><nProt>135240000012345</nProt><xJust>Erro na digitação do pedido</xJust></detEvento>"},
    {"e110110_v1.00.xsd",
     "<detEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><descEvento>Carta de Correcao"
     "</descEvento><xCorrecao>Endereço do destinatário corrigido</xCorrecao><xCondUso>A Carta de Correcao e "
     "disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e pode ser "
     "utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao "
     "esteja "
     "relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, "
     "aliquota, "
     "diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais "
     "que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida."
     "</xCondUso></detEvento>"},
    {"consStatServ_v4.00.xsd", "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                               "versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
                               "<xServ>STATUS</xServ></consStatServ>"},
};

tavil::platform::XmlDocPtr le(const QByteArray &xml)
{
    return tavil::platform::LeXmlDeFora(xml);
}

} // namespace

TEST(ModeloSchema, OnEachSchemaWhatTheModelProvesValidTheLibraryFindsValid)
{
    std::mt19937 g(215);
    for (const Caso &c : kCasos) {
        const QString schema = kPacote + QLatin1String(c.schema);
        const std::unique_ptr<ModeloSchema> modelo = ModeloSchema::Compila(schema);
        ASSERT_NE(modelo, nullptr) << c.schema;
        {
            auto doc = le(c.documento);
            ASSERT_TRUE(doc) << c.schema;
            EXPECT_TRUE(modelo->Aceita(doc.get())) << c.schema;
            QString achados;
            EXPECT_EQ(ValidaPelaBiblioteca(doc.get(), schema, &achados), 0)
                << c.schema << achados.toStdString();
        }
        for (int n = 0; n < 300; ++n) {
            auto doc = le(c.documento);
            for (unsigned k = 1 + g() % 3; k > 0; --k)
                MudaArvore(doc.get(), g);
            tavil::testes::ConfereVereditos(*modelo, doc.get(), schema,
                                            std::string(c.schema) + " / " + std::to_string(n));
        }
    }
}

TEST(ModeloSchema, ASchemaUsingWhatTheModelDoesNotTakeGivesNoModel)
{
    // the events' envelope leaves each event's details open (any element)
    EXPECT_EQ(ModeloSchema::Compila(kPacote + QStringLiteral("envEvento_v1.00.xsd")), nullptr);
    EXPECT_EQ(ModeloSchema::Compila(kPacote + QStringLiteral("nao_existe.xsd")), nullptr);
}

// A file included without a namespace of its own takes its includer's (its elements are then in that
// namespace): the model does not take such a set, and the validation is the library's.
TEST(ModeloSchema, AnIncludedFileWithoutTheIncludersNamespaceIsLeftToTheLibrary)
{
    QTemporaryDir pasta;
    const auto grava = [&](const char *nome, const char *texto) {
        QFile f(pasta.filePath(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    grava("a.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:a\" "
                   "elementFormDefault=\"qualified\"><xs:include schemaLocation=\"b.xsd\"/>"
                   "<xs:element name=\"r\" type=\"xs:string\"/></xs:schema>");
    grava("b.xsd",
          "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" elementFormDefault=\"qualified\">"
          "<xs:element name=\"c\" type=\"xs:string\"/></xs:schema>");
    const QString schema = pasta.filePath(QStringLiteral("a.xsd"));
    EXPECT_EQ(ModeloSchema::Compila(schema), nullptr);
    for (const char *documento : {"<c xmlns=\"urn:a\">x</c>", "<c>x</c>", "<r xmlns=\"urn:a\">x</r>"}) {
        auto doc = le(documento);
        QString mensagem;
        EXPECT_EQ(tavil::platform::ValidaSchemaXml(QString::fromUtf8(documento), schema, mensagem),
                  ValidaPelaBiblioteca(doc.get(), schema) == 0)
            << documento;
    }
}

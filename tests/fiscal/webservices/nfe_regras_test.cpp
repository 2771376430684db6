/*
 * Checks the fixed rules of TFscNFe without calling an authority: how status codes are classed,
 * which version, model and state use the authorization service, which schema a document or service
 * maps to, how the contingency key is composed and where an NFC-e consultation address comes from.
 * Static functions are driven by tables of cases whose values are streamed on failure. The schema
 * and address lookups use a component whose configuration must be set before the call, since paths
 * and names depend on it.
 */
#include <gtest/gtest.h>

#include "fiscal/nfe/model/nfe_document_tree.h"
#include "fixture_webservices.h"

namespace tavil::testes {
namespace {

using fiscal::TfscModeloDF;
using fiscal::TFscNFe;
using fiscal::TfscVersaoDF;
using fiscal::TSchemaNFe;

TEST(NFeRegrasTest, StatusCodeRules)
{
    struct Caso
    {
        int cStat;
        bool confirmada, processada, cancelada;
    };
    // A document can be processed without being authorized for use: 110, 301, 302 and 303 are
    // denials, yet they class with 100 and 150. No code here is both confirmed and cancelled, and
    // 0, 104 and 107 fall in no group.
    const Caso casos[] = {{100, true, true, false},  {110, true, true, false},   {150, true, true, false},
                          {301, true, true, false},  {302, true, true, false},   {303, true, true, false},
                          {101, false, false, true}, {135, false, false, true},  {151, false, false, true},
                          {155, false, false, true}, {104, false, false, false}, {107, false, false, false},
                          {0, false, false, false}};
    for (const Caso &c : casos) {
        EXPECT_EQ(TFscNFe::CstatConfirmada(c.cStat), c.confirmada) << c.cStat;
        EXPECT_EQ(TFscNFe::CstatProcessado(c.cStat), c.processada) << c.cStat;
        EXPECT_EQ(TFscNFe::CstatCancelada(c.cStat), c.cancelada) << c.cStat;
    }
}

TEST(NFeRegrasTest, EhAutorizacao)
{
    struct Caso
    {
        TfscVersaoDF versao;
        TfscModeloDF modelo;
        int uf;
        bool esperado;
    };
    // The first row is the exception: NFC-e in layout 3.10 for state 13. Each of the next three
    // rows changes one value of it, model, version or state, and the answer turns true. Layouts
    // below 3.10 give false.
    const Caso casos[] = {{TfscVersaoDF::ve310, TfscModeloDF::moNFCe, 13, false},
                          {TfscVersaoDF::ve310, TfscModeloDF::moNFe, 13, true},
                          {TfscVersaoDF::ve400, TfscModeloDF::moNFCe, 13, true},
                          {TfscVersaoDF::ve310, TfscModeloDF::moNFCe, 35, true},
                          {TfscVersaoDF::ve300, TfscModeloDF::moNFe, 35, false},
                          {TfscVersaoDF::ve200, TfscModeloDF::moNFe, 35, false}};
    for (const Caso &c : casos)
        EXPECT_EQ(TFscNFe::EhAutorizacao(c.versao, c.modelo, c.uf), c.esperado)
            << int(c.versao) << int(c.modelo) << c.uf;
}

TEST(NFeRegrasTest, SchemaNames)
{
    struct Caso
    {
        const char *xml;
        TSchemaNFe esperado;
    };
    // The element inside the document decides the schema, and an unknown root falls back to
    // schNfe. For events the code in tpEvento decides, with surrounding blanks ignored; 210200 and
    // 210240 share one schema.
    const Caso casos[] = {
        {"<NFe><infNFe Id=\"x\"/></NFe>", TSchemaNFe::schNfe},
        {"<cancNFe><infCanc/></cancNFe>", TSchemaNFe::schcancNFe},
        {"<inutNFe><infInut/></inutNFe>", TSchemaNFe::schInutNFe},
        {"<qualquer/>", TSchemaNFe::schNfe},
        {"<evento><infEvento><tpEvento> 110111 </tpEvento></infEvento></evento>",
         TSchemaNFe::schEnvEventoCancNFe},
        {"<evento><infEvento><tpEvento>210200</tpEvento></infEvento></evento>",
         TSchemaNFe::schEnvConfRecebto},
        {"<evento><infEvento><tpEvento>210240</tpEvento></infEvento></evento>",
         TSchemaNFe::schEnvConfRecebto},
        {"<evento><infEvento><tpEvento>110140</tpEvento></infEvento></evento>", TSchemaNFe::schEnvEPEC},
        {"<evento><infEvento><tpEvento>110110</tpEvento></infEvento></evento>", TSchemaNFe::schEnvCCe},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TFscNFe::IdentificaSchema(QString::fromUtf8(c.xml)), c.esperado) << c.xml;

    TFscNFe nfe;
    // Set before the file lookups below, whose expected results are full paths starting with this
    // folder.
    nfe.Config().Dados.Arquivos.PathSchemas = kSchemasNFe;
    EXPECT_EQ(nfe.NomeSchemaDoServico(QStringLiteral("NfeStatusServico")), QStringLiteral("consStatServ"));
    EXPECT_EQ(nfe.NomeSchemaDoServico(QStringLiteral("NfeAutorizacao")), QStringLiteral("Nfe"));
    // The file name compares without regard to case.
    EXPECT_EQ(nfe.GerarNomeArqSchema(fiscal::TLayOut::LayNfeAutorizacao, 4.0),
              kSchemasNFe + QStringLiteral("/nfe_v4.00.xsd"));
    // An unknown service name gives an empty string, not an exception.
    EXPECT_EQ(nfe.NomeSchemaDoServico(QStringLiteral("Desconhecido")), QString());
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEPEC, 1),
              kSchemasNFe + QStringLiteral("/e110140NFe_v1.00.xsd"));
    // Only the EPEC file name follows the model: it changes from NFe to NFCe, while the correction
    // letter's name carries no model at all.
    nfe.Configuracoes.Geral.ModeloDF = TfscModeloDF::moNFCe;
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEPEC, 1),
              kSchemasNFe + QStringLiteral("/e110140NFCe_v1.00.xsd"));
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvCCe, 1),
              kSchemasNFe + QStringLiteral("/e110110_v1.00.xsd"));
    // Version 1 is written as 1.00 in the name; version 0 has no file and yields an empty result.
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvCCe, 0), QString());
}

TEST(NFeRegrasTest, ContingencyKeyHas36Digits)
{
    struct Caso
    {
        const char *nome;
        std::function<void(fiscal::TNFe &)> monta;
        QString chave;
    };
    // The first key splits as 35, 2, 11222333000181, 00000000123456, 1, 2, 05 and 9: state,
    // emission type, recipient, total in cents, ICMS present, ICMS-ST absent, day, check digit.
    // The weighted modulo-11 sum is 321, which leaves 2, and 11 - 2 = 9.
    const Caso casos[] = {
        {"saída para SP em contingência",
         [](fiscal::TNFe &n) {
             n.Ide.tpNF = fiscal::TfscTipoNFe::tnSaida;
             n.Ide.tpEmis = fiscal::TfscTipoEmissao::teContingencia;
             n.Ide.dEmi = platform::TDateTime::fromDate(QDate(2024, 3, 5));
             n.Dest.EnderDest.UF = QStringLiteral("SP");
             n.Dest.EnderDest.cMun = 3550308;
             // The issuer's town lies in another state, so the leading 35 can only come from the
             // recipient.
             n.Emit.EnderEmit.cMun = 4106902;
             n.Dest.CNPJCPF = QStringLiteral("11222333000181");
             // Plain half-up rounding would give 1234,57 and end the amount in 57; the key expects
             // 56.
             n.Total.ICMSTot.vNF = platform::Currency::fromRaw(12345650); // 1234,5650: cents tie to even
             n.Total.ICMSTot.vICMS = platform::Currency(10);
         },
         QStringLiteral("352112223330001810000000012345612059")},
        {"destinatário no exterior, emissão normal",
         [](fiscal::TNFe &n) {
             // A recipient abroad gives state 99 and fourteen zeros in place of the document
             // "123". Normal emission gives 0 as the type, and with no ICMS set both tax flags are
             // 2.
             n.Ide.tpNF = fiscal::TfscTipoNFe::tnSaida;
             n.Ide.tpEmis = fiscal::TfscTipoEmissao::teNormal;
             n.Ide.dEmi = platform::TDateTime::fromDate(QDate(2024, 1, 31));
             n.Dest.EnderDest.UF = QStringLiteral("EX");
             n.Dest.CNPJCPF = QStringLiteral("123");
             n.Total.ICMSTot.vNF = platform::Currency(1);
         },
         QStringLiteral("990000000000000000000000000010022310")},
    };
    for (const Caso &c : casos) {
        // A new document per case, because monta fills only the fields its case needs and relies
        // on defaults for the others.
        fiscal::TNFe nfe;
        c.monta(nfe);
        const QString chave = TFscNFe::GerarChaveContingencia(nfe);
        EXPECT_EQ(chave.size(), 36) << c.nome;
        EXPECT_EQ(chave, c.chave) << c.nome;
    }
}

TEST(NFeRegrasTest, NFCeAddressesComeFromTheServiceTable)
{
    TFscNFe nfe;
    QTemporaryDir dir;
    // No such file is created in the new directory, so the address expected below cannot have been
    // read from it.
    nfe.Config().Arquivos.IniServicos = dir.filePath(QStringLiteral("nenhum.ini"));
    EXPECT_EQ(nfe.GetURLConsultaNFCe(12, fiscal::TfscTipoAmbiente::taProducao, 4.0),
              QStringLiteral("www.sefaznet.ac.gov.br/nfce/consulta"));
}

} // namespace
} // namespace tavil::testes

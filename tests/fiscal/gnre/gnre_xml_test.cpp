// The guide writer against golden files (one folder per case holding guia.xml), the reader back into an
// equal guide, the schema package on the batch of the layout 2.00 cases, the INI form and the codes.
#include <functional>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/gnre/fsc_gnre.h"
#include "fiscal/gnre/gnre_guias.h"
#include "fiscal/gnre/gnre_ini.h"
#include "fiscal/gnre/gnre_lote.h"
#include "fiscal/gnre/gnre_reader.h"
#include "fiscal/gnre/gnre_writer.h"
#include "gnre_casos.h"
#include "platform/xml/schema_validator.h"

namespace tavil::testes::gnre {
namespace {

using namespace fiscal::gnre;

// TAVIL_SHARED_DIR has to be defined as a string literal by the build, because it is joined to the
// path by literal concatenation at compile time.
const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/gnre/v2.13");
const QString kNS = QStringLiteral("http://www.gnre.pe.gov.br");

// One row of the writer test: how to fill a new guide, the version to write it in, and what is
// expected of the result.
struct CasoGuia
{
    // Names the golden folder and also labels the failures of the row, so it must be unique among
    // the cases.
    const char *pasta;
    TVersaoGNRE versao;
    std::function<void(TGNRE &)> preenche;
    // Set only for complete layout 2.00 guides, as the test validates against the 2.00 batch
    // schema alone.
    bool validaSchema;
    // Checked both ways: true demands no alert at all, false demands at least one.
    bool semAlertas;
};

// Covers a full guide, one for a CPF, an untouched new guide, and layout 1.00 without a due date.
// A new row needs its own guia.xml, which the test can record itself.
const CasoGuia kCasos[] = {
    {"v200_cnpj_valores", TVersaoGNRE::ve200, preencheGuiaCNPJ, true, true},
    {"v200_cpf", TVersaoGNRE::ve200,
     [](TGNRE &g) {
         g.c01_UfFavorecida = QStringLiteral("RJ");
         g.c02_receita = 100102;
         g.c27_tipoIdentificacaoEmitente = 2;
         g.c03_idContribuinteEmitente = QStringLiteral("52998224725");
         g.c16_razaoSocialEmitente = QStringLiteral("Joao da Silva");
         g.c20_ufEnderecoEmitente = QStringLiteral("SP");
         g.c28_tipoDocOrigem = 10;
         g.c04_docOrigem = QStringLiteral("000123");
         // Raw units are ten-thousandths, so 875000 is 87.50. No principal amount is set in this
         // case, and the total therefore ends up in valorGNRE.
         g.c10_valorTotal = Currency::fromRaw(875000);
         g.c14_dataVencimento = TDateTime::fromDate(QDate(2026, 12, 30));
         g.referencia.periodo = 0;
         g.referencia.mes = QStringLiteral("11");
         g.referencia.ano = 2026;
         g.tipoGNRE = TTipoGNRE::tgSimples;
         g.camposExtras.New() = {107, QString(), QStringLiteral("Chave da NF-e")};
     },
     true, true},
    {"v200_guia_nova", TVersaoGNRE::ve200, [](TGNRE &) {}, false, false},
    {"v100_sem_vencimento", TVersaoGNRE::ve100,
     [](TGNRE &g) {
         // The shared guide has to be filled first, because the lines after it clear or replace
         // some of its values.
         preencheGuiaCNPJ(g);
         g.c14_dataVencimento = {};
         g.ValorFECP = {};
         g.referencia.mes = QStringLiteral("07");
         g.c42_identificadorGuia = QStringLiteral("1234");
         g.camposExtras.New() = {17, QStringLiteral("T"), QStringLiteral("Pedido 99")};
     },
     false, false},
};

// Writes the guide with a new writer on each call. The version must be set before GerarXml. The
// alert list is replaced, not extended, so one list can serve several calls without old alerts
// showing up again.
QString escreve(TGNRE &g, TVersaoGNRE versao, QStringList *alertas = nullptr)
{
    TGNREW w(g);
    w.Versao = versao;
    w.GerarXml();
    if (alertas)
        *alertas = w.Gerador.ListaDeAlertas;
    return w.Gerador.ArquivoFormatoXML;
}

TEST(GnreGuiaXml, WriterMatchesGoldenAndReadsBackIntoAnEqualGuide)
{
    for (const CasoGuia &caso : kCasos) {
        SCOPED_TRACE(caso.pasta);
        TGNRE g;
        caso.preenche(g);
        QStringList alertas;
        const QString xml = escreve(g, caso.versao, &alertas);
        // With this variable set, the golden file is rewritten before it is compared. Such a run
        // records the present output instead of checking it, and the changed files must be read
        // through by hand.
        if (qEnvironmentVariableIsSet("TAVIL_GRAVAR_GOLDEN")) {
            QDir().mkpath(pastaGolden(QString::fromLatin1(caso.pasta)));
            // The file object lives only in this block, so it is flushed and closed before the
            // golden text is read below.
            QFile f(pastaGolden(QString::fromLatin1(caso.pasta)) + QStringLiteral("guia.xml"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(xml.toUtf8());
        }
        EXPECT_EQ(xml, leGolden(QString::fromLatin1(caso.pasta), QStringLiteral("guia.xml")));
        EXPECT_EQ(alertas.isEmpty(), caso.semAlertas) << alertas.join(QLatin1Char('\n')).toStdString();

        // Reading starts from a new guide, so a value the writer drops shows up as a difference
        // unless it equals the default. Diferencas names the unequal fields in the failure
        // message.
        TGNRE lida;
        TGNRER r(lida);
        r.Leitor.setArquivo(xml);
        ASSERT_TRUE(r.LerXml());
        EXPECT_TRUE(lida == g) << lida.Diferencas(g).join(QLatin1Char(',')).toStdString();

        if (caso.validaSchema) {
            QString mensagem;
            // A guide is written without a namespace of its own, so it is wrapped in a batch of
            // one, which receives the namespace, before validation.
            EXPECT_TRUE(platform::ValidaSchemaXml(MontarLoteGNRE({xml}, caso.versao, kNS),
                                                  kSchemas + QStringLiteral("/lote_gnre_v2.00.xsd"),
                                                  mensagem))
                << mensagem.toStdString();
        }
    }
}

// States a few values outright, so that golden files recorded again with wrong output still fail
// here.
TEST(GnreGuiaXml, GoldenFactsOfTheCases)
{
    const QString valores = leGolden(QStringLiteral("v200_cnpj_valores"), QStringLiteral("guia.xml"));
    EXPECT_TRUE(valores.contains(QLatin1String("<valorGNRE>102.00</valorGNRE>")));
    // The detail code is padded with zeros to six digits: 55 is written as 000055.
    EXPECT_TRUE(valores.contains(QLatin1String("<detalhamentoReceita>000055</detalhamentoReceita>")));
    EXPECT_TRUE(valores.contains(QLatin1String("<CNPJ>11222333000181</CNPJ>")));
    EXPECT_TRUE(valores.startsWith(QLatin1String("<TDadosGNRE versao=\"2.00\">")));
    const QString cpf = leGolden(QStringLiteral("v200_cpf"), QStringLiteral("guia.xml"));
    EXPECT_TRUE(cpf.contains(QLatin1String("<CPF>52998224725</CPF>")));
    EXPECT_TRUE(cpf.contains(QLatin1String("<valorGNRE>87.50</valorGNRE>")));
    const QString nova = leGolden(QStringLiteral("v200_guia_nova"), QStringLiteral("guia.xml"));
    EXPECT_TRUE(nova.contains(QLatin1String("<documentoOrigem tipo=\"00\">0</documentoOrigem>")));
    EXPECT_TRUE(nova.contains(QLatin1String("<referencia><periodo>0</periodo></referencia>")));
    const QString v1 = leGolden(QStringLiteral("v100_sem_vencimento"), QStringLiteral("guia.xml"));
    EXPECT_TRUE(v1.startsWith(QLatin1String("<TDadosGNRE>")));
    // In layout 1.00 a missing due date stays in the text as an empty element instead of being
    // left out.
    EXPECT_TRUE(v1.contains(QLatin1String("<c14_dataVencimento/>")));
    EXPECT_TRUE(v1.contains(QLatin1String("<mes>07</mes>")));
}

TEST(GnreGuiaXml, ValorGNREAndItsEdges)
{
    TGNRE g;
    preencheGuiaCNPJ(g);
    g.c06_valorPrincipal = {};
    // The same guide gives 102.00 while its principal amount is filled. Once that is cleared,
    // valorGNRE becomes 152.00.
    EXPECT_TRUE(escreve(g, TVersaoGNRE::ve200).contains(QLatin1String("<valorGNRE>152.00</valorGNRE>")));

    QStringList alertas;
    // The number with right check digits ends in 81. A wrong one raises an alert but doesn't stop
    // the writing.
    g.c03_idContribuinteEmitente = QStringLiteral("11222333000100"); // wrong check digits
    escreve(g, TVersaoGNRE::ve200, &alertas);
    EXPECT_TRUE(alertas.join(QString()).contains(QStringLiteral("Conteúdo inválido")));

    TGNRE mes;
    mes.referencia.mes = QStringLiteral("7");
    EXPECT_TRUE(escreve(mes, TVersaoGNRE::ve100).contains(QLatin1String("<mes>07</mes>")));
    // A period of 0 is still written, as the golden of the new guide shows. A period of -1
    // together with an empty month removes the whole reference group.
    mes.referencia.periodo = -1;
    mes.referencia.mes.clear();
    EXPECT_FALSE(escreve(mes, TVersaoGNRE::ve200).contains(QLatin1String("<referencia>")));

    TGNRE controle;
    controle.numeroControle = QStringLiteral("1234567890123456");
    // This guide is nearly empty and raises other alerts, so the check looks for the name of the
    // one tag instead of an empty list.
    escreve(controle, TVersaoGNRE::ve200, &alertas);
    EXPECT_FALSE(alertas.join(QString()).contains(QLatin1String("numeroControle")))
        << "the layout's bound (1 to 20 digits) holds the portal's 16-digit control numbers";
}

TEST(GnreGuiaXml, ValorTipo21ReplacesValorGNREOnReading)
{
    TGNRE g;
    TGNRER r(g);
    // The item of type 21 comes before valorGNRE in the text and still wins, so the total isn't
    // simply the last amount read: 150.00 stays and 102.00 is ignored.
    r.Leitor.setArquivo(
        QStringLiteral("<TDadosGNRE versao=\"2.00\"><ufFavorecida>MG</ufFavorecida><itensGNRE><item>"
                       "<valor tipo=\"21\">150.00</valor></item></itensGNRE><valorGNRE>102.00</valorGNRE>"
                       "</TDadosGNRE>"));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(g.c10_valorTotal, Currency(150));
}

TEST(GnreGuiaIni, RoundTripDiffersOnlyInParcelaMultaFECPAndControlNumber)
{
    TGNRE g;
    preencheGuiaCNPJ(g);
    g.referencia.parcela = 3;
    g.MultaFECP = Currency(5);
    g.numeroControle = QStringLiteral("1234567890123456");
    g.camposExtras.New() = {17, QStringLiteral("T"), QStringLiteral("Pedido 99")};
    g.camposExtras.New() = {18, QStringLiteral("N"), QStringLiteral("12,5")};
    const QString ini = GerarGNReIni(g);
    EXPECT_FALSE(ini.contains(QLatin1String("\r\n\r\n")));
    EXPECT_TRUE(ini.contains(QLatin1String("[CampoExtra2]")));

    TGNRE lida;
    LerGNReIni(lida, ini);
    // The list is compared exactly, order included. Carrying one more of these fields in the INI
    // form, or losing another, means changing this expectation.
    EXPECT_EQ(lida.Diferencas(g),
              (QStringList{QStringLiteral("referencia.parcela"), QStringLiteral("MultaFECP"),
                           QStringLiteral("numeroControle")}));
    // The 3 set above is not carried over, and the guide read back has parcel 1.
    EXPECT_EQ(lida.referencia.parcela, 1);
}

TEST(GnreGuiaIni, BadTextChangesNothing)
{
    TGNRE g;
    preencheGuiaCNPJ(g);
    try {
        LerGNReIni(g, QStringLiteral("<xml>nada</xml>"));
        FAIL() << "no exception";
    } catch (const fiscal::EFscException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("String INI informada não é válida."));
    }
    // The revenue code filled in before the call serves as the witness that the text was refused
    // before the guide was touched.
    EXPECT_EQ(g.c02_receita, 100102);
}

TEST(GnreCodigos, Conversions)
{
    bool ok = false;
    EXPECT_EQ(ServicoParaLayOutGNRE(ok, QStringLiteral("gnreretrecepcao")), TLayOutGNRE::LayGNRERetRecepcao);
    EXPECT_TRUE(ok);
    // An unknown code still returns a usable value, tgSimples, and only the flag tells that it
    // failed. Callers must test the flag. It was true after the previous call, so the conversion
    // has to reset it.
    EXPECT_EQ(TextoParaTipoGNRE(ok, QStringLiteral("3")), TTipoGNRE::tgSimples);
    EXPECT_FALSE(ok);
    EXPECT_EQ(SchemaGNREParaTexto(LayOutGNREParaSchema(TLayOutGNRE::LayGNREConsultaConfigUF)),
              QStringLiteral("consReciGNRE"));
    // Code 301 counts as processed but not as confirmed, so the two questions can't stand in for
    // each other.
    EXPECT_TRUE(TFscGNRE::CstatProcessado(301));
    EXPECT_FALSE(TFscGNRE::CstatConfirmada(301));
    EXPECT_EQ(TFscGNRE::IdentificaSchema(QStringLiteral("<TDadosGNRE/>")), TSchemaGNRE::schErro);
}

// Gives each test a new component that writes into a temporary folder of its own, set to layout
// 2.00, so the tests never pass a version.
class GuiaComComponente : public ::testing::Test
{
public:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written when
        // the folder couldn't be created.
        ASSERT_TRUE(dir.isValid());
        auto &c = gnre.Config();
        c.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("docs"));
        c.Dados.Arquivos.PathSchemas = kSchemas;
        gnre.Configuracoes().Arquivos.PathGNRE = dir.filePath(QStringLiteral("gnre"));
        gnre.Configuracoes().Geral.VersaoDF = TVersaoGNRE::ve200;
    }
    // Declared before the component and so destroyed after it, which keeps the folder in place as
    // long as the component exists.
    QTemporaryDir dir;
    TFscGNRE gnre;
};

TEST_F(GuiaComComponente, DefaultFileNameTakesTheDigitsOfTheIdentifierOnly)
{
    Guia &g = gnre.Guias().Add();
    preencheGuiaCNPJ(g.GNRE());
    // Only 1234 is left of this identifier. The dots, the slash and the letters don't reach the
    // file name, and the file stays under the configured folder.
    g.GNRE().c42_identificadorGuia = QStringLiteral("../AB-1234");
    ASSERT_TRUE(g.GravarXML());
    EXPECT_TRUE(g.NomeArq.endsWith(QLatin1String("/1234-gnre.xml")));
    EXPECT_TRUE(QFile::exists(g.NomeArq));
    EXPECT_TRUE(g.NomeArq.startsWith(dir.filePath(QStringLiteral("gnre"))));

    g.GNRE().c42_identificadorGuia = QStringLiteral("sem digitos");
    // The first save left its name here. Clearing it makes the second save build a name from the
    // identifier, which now has no digits and must be refused.
    g.NomeArq.clear();
    try {
        g.GravarXML();
        FAIL() << "no exception";
    } catch (const EFscGNREException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("ID Inválido. Impossível Salvar XML"));
    }
}

TEST_F(GuiaComComponente, AlertsFollowTheConfiguredTemplateOrTheDefaultWhenItHasNoPlaceholder)
{
    Guia &g = gnre.Guias().Add();
    preencheGuiaCNPJ(g.GNRE());
    g.GNRE().c03_idContribuinteEmitente = QStringLiteral("11222333000100"); // check digits wrong
    auto &geral = gnre.Config().Dados.Geral;
    const struct
    {
        QString formato;
        QString inicio;
        QString fim;
    } casos[] = {
        {QStringLiteral("%TAG%: %MSG%"), QStringLiteral("CNPJ: Conteúdo inválido"), {}},
        // The default template: the level of the tag, then its ID, name, description and message.
        {QStringLiteral("Alerta sem marcadores"), QStringLiteral("TAG:"),
         QStringLiteral(" ID:/CNPJ(CNPJ(MF) Emitente) - Conteúdo inválido.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formato.toStdString());
        // The template is changed between runs on the same guide, so GerarXML has to be called
        // again for the alerts to take the new form.
        geral.FormatoAlerta = c.formato;
        g.GerarXML();
        EXPECT_TRUE(g.Alertas().startsWith(c.inicio)) << g.Alertas().toStdString();
        EXPECT_TRUE(g.Alertas().endsWith(c.fim)) << g.Alertas().toStdString();
    }
}

TEST_F(GuiaComComponente, PreparedTextCarriesTheUtf8DeclarationAndValidatesAgainstTheSchemaPackage)
{
    Guia &g = gnre.Guias().Add();
    preencheGuiaCNPJ(g.GNRE());
    // Nothing has been generated yet: asking for the text is enough to prepare it, and XMLOriginal
    // then gives the same text.
    const QString preparado = g.XMLAssinado();
    EXPECT_TRUE(preparado.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><TDadosGNRE")));
    EXPECT_EQ(g.XMLOriginal(), preparado);
    EXPECT_NO_THROW(g.Validar());

    g.GNRE().c01_UfFavorecida.clear();
    // Drops the text prepared above. Validation then has to build it again from the guide, now
    // without its favoured state, instead of checking the earlier valid text.
    g.SetXMLAssinado({});
    try {
        g.Validar();
        FAIL() << "no exception";
    } catch (const EFscGNREException &e) {
        // The message names the guide by its revenue code. Only its beginning is compared, so the
        // validator's own wording can vary.
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Falha na validação dos dados da nota: 100102")));
    }
}

TEST_F(GuiaComComponente, LoadFromStringSplitsPiecesAndABatchGivesOneGuide)
{
    TGNRE a;
    preencheGuiaCNPJ(a);
    const QString guia = escreve(a, TVersaoGNRE::ve200);
    const QString proc = QStringLiteral("<GNREProc><guias>") + guia + QStringLiteral("</guias></GNREProc>");
    // Two wrapped guides in one text, parted by a line break, must give two entries.
    EXPECT_TRUE(gnre.Guias().LoadFromString(proc + QLatin1Char('\n') + proc));
    EXPECT_EQ(gnre.Guias().Count(), 2);
    EXPECT_TRUE(gnre.Guias()[1].GNRE() == a);

    gnre.Guias().Clear();
    // A bare guide without a wrapper around it is refused. The list was cleared first so that the
    // count below belongs to the batch alone.
    EXPECT_FALSE(gnre.Guias().LoadFromString(guia));
    // The batch holds the same guide twice and is accepted, but only one entry comes out of it,
    // unlike the two wrapped pieces above.
    EXPECT_TRUE(gnre.Guias().LoadFromString(MontarLoteGNRE({guia, guia}, TVersaoGNRE::ve200, kNS)));
    ASSERT_EQ(gnre.Guias().Count(), 1);
    EXPECT_TRUE(gnre.Guias()[0].GNRE() == a)
        << gnre.Guias()[0].GNRE().Diferencas(a).join(QLatin1Char(',')).toStdString();
}

} // namespace
} // namespace tavil::testes::gnre

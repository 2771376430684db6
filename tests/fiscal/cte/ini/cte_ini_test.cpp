// The CT-e INI text: a road CT-e, a CT-e OS and a GTV-e written as INI, read back and written as XML
// again to the same, schema-valid document; the text's own form (CR LF, no empty line, values in the
// fixed Brazilian form whatever the locale); the failures; the document list's INI operations.
#include "fiscal/cte/ini/cte_ini.h"

#include <clocale>
#include <cstdlib>
#include <functional>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cte_documentos.h"
#include "cte_writer_apoio.h"
#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/xml/cte_reader.h"
#include "fiscal/cte/xml/cte_writer.h"
#include "fiscal/dfe/fsc_exception.h"
#include "platform/core/convert_error.h"
#include "schema_check.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using cte_apoio::textosIguais;

namespace {

// One document to be carried through the INI text and back. The same modelo configures the writing
// and the reading of the INI, and schema names the XSD both XML texts must satisfy.
struct CasoIda
{
    const char *nome;
    // Kept as a function, so the fixture's XML is built when a test loads the case and not while
    // the table is set up.
    std::function<QString()> texto;
    TModeloCTe modelo;
    const char *schema; // of the written document (the authorised file when it has a protocol)
};

// The list is built on the first call and shared by the tests. Its order is part of the contract:
// GruposPeloModeloConfigurado takes the road, OS and GTV-e documents by index 0, 1 and 2, and
// other tests rely on index 0 being the road CT-e.
const std::vector<CasoIda> &casos()
{
    static const std::vector<CasoIda> lista = {
        {"rodoviario", cte_docs::RodoviarioEmCteProc, TModeloCTe::moCTe, "procCTe_v4.00.xsd"},
        {"os", cte_docs::CTeOSPassageiros, TModeloCTe::moCTeOS, "cteOS_v4.00.xsd"},
        {"gtve", cte_docs::GTVe, TModeloCTe::moGTVe, "GTVe_v4.00.xsd"},
    };
    return lista;
}

// Both directions need a configuration, since neither function is told the model otherwise. The
// layout is 4.00; a test that needs another one changes the copy it got, as the railway case does
// with ve200.
TConfigCTeIni config(TModeloCTe modelo)
{
    TConfigCTeIni c;
    c.ModeloDF = modelo;
    c.VersaoDF = TVersaoCTe::ve400;
    return c;
}

// The tree is taken by non-const reference because generating the XML also completes it, which
// carrega relies on. A failed generation is reported with the writer's alerts and the test goes on
// with whatever text there is.
QString xmlDe(TCTe &cte)
{
    TCTeW w(cte);
    EXPECT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
    return w.Gerador.ArquivoFormatoXML;
}

QString xmlDe(TCTe &cte);

// The document of the fixture, read from its XML and written again (the writer completes the tree as
// every generated document is).
void carrega(TCTe &cte, const CasoIda &caso)
{
    LerCTeXml(cte, cte_apoio::comCNPJValidos(caso.texto()));
    // Called for its effect on the tree; the returned text is dropped.
    xmlDe(cte);
}

// The fields the text does not carry, taken from the original (signature and supplement).
void completa(TCTe &destino, const TCTe &origem)
{
    // Without these two copies the XML written from the INI would lack both parts and could not
    // equal the original's.
    destino.signature = origem.signature;
    destino.infCTeSupl = origem.infCTeSupl;
}

// Switches the locale in the three places it can be read from, the LC_ALL variable, the C library
// and Qt's default, and puts all of them back at the end of the scope. The change covers the whole
// process while the object lives.
class LocaleDoProcesso
{
public:
    // The initialisers save the old state before the body changes it. setlocale with a null name
    // only asks for the current one, and the QByteArray copies the answer, because a later
    // setlocale may overwrite that string.
    explicit LocaleDoProcesso(const char *nome)
        : m_qt(QLocale()), m_c(std::setlocale(LC_ALL, nullptr)), m_env(std::getenv("LC_ALL"))
    {
        ::setenv("LC_ALL", nome, 1);
        std::setlocale(LC_ALL, nome);
        // Qt wants the name without its encoding: "pt_BR.UTF-8" is cut at the dot to "pt_BR",
        // while "C" has no dot and stays whole.
        QLocale::setDefault(QLocale(QString::fromLatin1(nome).section(QLatin1Char('.'), 0, 0)));
    }
    ~LocaleDoProcesso()
    {
        // getenv gives null for a variable that was not set, which becomes an empty array here, so
        // the variable is removed again instead of being left behind empty.
        if (m_env.isEmpty())
            ::unsetenv("LC_ALL");
        else
            ::setenv("LC_ALL", m_env.constData(), 1);
        std::setlocale(LC_ALL, m_c.constData());
        QLocale::setDefault(m_qt);
    }

private:
    QLocale m_qt;
    QByteArray m_c;
    QByteArray m_env;
};

} // namespace

TEST(CTeIni, XmlIniArvoreXmlDaOMesmoDocumentoValido)
{
    for (const CasoIda &caso : casos()) {
        SCOPED_TRACE(caso.nome);
        TCTe original;
        carrega(original, caso);
        const QString xmlOriginal = xmlDe(original);
        // The original is checked against the schema before any INI is made, so a bad fixture
        // stops the test here and is not mistaken for a loss in the INI text.
        ASSERT_EQ(erroSchemaEm(xmlOriginal, "cte/PL_CTe_400", caso.schema).toStdString(), "");

        const QString ini = GerarCTeIni(original, config(caso.modelo));
        TCTe lido;
        LerCTeIni(lido, ini, config(caso.modelo));
        // Must come before the XML is written again, as the comparison below covers the whole
        // document.
        completa(lido, original);
        const QString xmlLido = xmlDe(lido);
        EXPECT_TRUE(textosIguais(xmlLido, xmlOriginal));
        EXPECT_EQ(erroSchemaEm(xmlLido, "cte/PL_CTe_400", caso.schema).toStdString(), "");

        // INI -> tree -> INI: the same text, CR LF lines, no empty line.
        EXPECT_TRUE(textosIguais(GerarCTeIni(lido, config(caso.modelo)), ini));
        EXPECT_TRUE(ini.endsWith(QLatin1String("\r\n")));
        EXPECT_FALSE(ini.contains(QLatin1String("\r\n\r\n")));
        // Equal counts mean that each line feed belongs to a CR LF pair; one bare line feed would
        // make the first count larger.
        EXPECT_EQ(ini.count(QLatin1Char('\n')), ini.count(QLatin1String("\r\n")));
    }
}

// Looks for section headings, since the configured model and the document's content decide which
// groups are written.
TEST(CTeIni, GruposPeloModeloConfigurado)
{
    const auto ini = [](const CasoIda &caso) {
        TCTe cte;
        carrega(cte, caso);
        return GerarCTeIni(cte, config(caso.modelo));
    };
    const QString rodo = ini(casos()[0]);
    const QString os = ini(casos()[1]);
    const QString gtve = ini(casos()[2]);
    // Nested groups carry one three-digit counter per level: [infNFe001] is the first NF-e,
    // [infUnidTransp001001] its first transport unit and [infUnidCarga001001002] the second load
    // unit inside that one. autXML counts with two digits.
    for (const char *secao : {"[vPrest]", "[ICMS00]", "[infNFe001]", "[infUnidTransp001001]",
                              "[lacUnidTransp001001001]", "[infUnidCarga001001002]", "[Rodo]", "[occ001]",
                              "[procCTe]", "[autXML01]", "[PASS002]", "[ObsCont002]"})
        EXPECT_TRUE(rodo.contains(QLatin1String(secao))) << secao;
    EXPECT_TRUE(rodo.contains(QLatin1String("cStat=100\r\n")));
    EXPECT_TRUE(rodo.contains(QLatin1String("dhEmi=05/03/2024 10:20:30\r\n")));
    EXPECT_FALSE(rodo.contains(QLatin1String("[infPercurso001]")));
    for (const char *secao : {"[infPercurso001]", "[toma]", "[infTribFed]", "[infServico]", "[RodoOS]",
                              "[veic001]", "[prop001]", "[infFretamento]", "[ICMSSN]", "[infSeg001]"})
        EXPECT_TRUE(os.contains(QLatin1String(secao))) << secao;
    // Each insurance item once.
    EXPECT_FALSE(os.contains(QLatin1String("[Seg001]")));
    for (const char *secao : {"[origem]", "[destino]", "[detGTV]", "[infEspecie003]", "[infVeiculo001]"})
        EXPECT_TRUE(gtve.contains(QLatin1String(secao))) << secao;
    // The GTV-e must leave out the groups of values, taxes and protocol altogether, not write them
    // empty.
    for (const char *secao : {"[vPrest]", "[Imp]", "[ICMS00]", "[procCTe]"})
        EXPECT_FALSE(gtve.contains(QLatin1String(secao))) << secao;
    EXPECT_TRUE(gtve.contains(QLatin1String("dhSaidaOrig=07/03/2024 15:00:00\r\n")));
}

TEST(CTeIni, ValoresNaFormaBrasileiraEmQualquerLocale)
{
    for (const char *nome : {"C", "pt_BR.UTF-8"}) {
        SCOPED_TRACE(nome);
        LocaleDoProcesso locale(nome);
        TCTe cte;
        carrega(cte, casos()[0]);
        // Set after loading, so the expected texts do not depend on the fixture's amounts. 1234.5
        // must come out as 1234,5: a decimal comma, no thousands separator and no padding zero.
        cte.vPrest.vTPrest = tavil::platform::Currency::fromDouble(1234.5);
        // A zero amount is written as 0 and its key is not left out.
        cte.vPrest.vRec = tavil::platform::Currency();
        const QString ini = GerarCTeIni(cte, config(TModeloCTe::moCTe));
        EXPECT_TRUE(ini.contains(QLatin1String("vTPrest=1234,5\r\n")));
        EXPECT_TRUE(ini.contains(QLatin1String("vRec=0\r\n")));
        EXPECT_TRUE(ini.contains(QLatin1String("qtdRat=10,12\r\n")));
        TCTe lido;
        // Read back under the same locale that was active when writing, so a parser that followed
        // the process locale would show up here as well.
        LerCTeIni(lido, ini, config(TModeloCTe::moCTe));
        EXPECT_EQ(lido.vPrest.vTPrest, tavil::platform::Currency::fromDouble(1234.5));
        EXPECT_DOUBLE_EQ(lido.infCTeNorm.infDoc.infNFe.Items(0).infUnidTransp.Items(0).qtdRat, 10.12);
    }
}

TEST(CTeIni, ChaveInvalidaNaoEscreve)
{
    TCTe cte; // filled by code, its XML never generated
    // A number alone gives the document no access key: infCTe.Id is still empty, and the INI is
    // refused.
    cte.ide.nCT = 1;
    try {
        GerarCTeIni(cte, config(TModeloCTe::moCTe));
        FAIL() << "sem exceção";
    } catch (const EFscCTeException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("CTe Inconsistente para gerar INI. Chave Inválida."));
    }
    // Takes the first 43 digits of a good key and puts 9 in the 44th place, where an access key
    // has its check digit. The length is right, so the refusal has to come from the digit.
    cte.infCTe.Id = QStringLiteral("CTe") + cte_docs::kChaveRodo.left(43) + QLatin1Char('9');
    EXPECT_THROW(GerarCTeIni(cte, config(TModeloCTe::moCTe)), EFscCTeException);
}

TEST(CTeIni, MilChavesDeNFeFalhamNomeandoOGrupo)
{
    TCTe cte;
    LerCTeXml(cte, cte_docs::RodoviarioComNotas(999));
    // 999 is the last number that fits the three-digit counter of the section names, so this many
    // keys still have to be written and read back in full.
    const QString ini = GerarCTeIni(cte, config(TModeloCTe::moCTe));
    EXPECT_TRUE(ini.contains(QLatin1String("[infNFe999]")));
    TCTe lido;
    LerCTeIni(lido, ini, config(TModeloCTe::moCTe));
    EXPECT_EQ(lido.infCTeNorm.infDoc.infNFe.Count(), 999);

    // The thousandth key no longer fits the counter. Writing must fail, and the message must give
    // both the group and the count.
    cte.infCTeNorm.infDoc.infNFe.New().chave = cte_docs::kChaveNFe1;
    try {
        GerarCTeIni(cte, config(TModeloCTe::moCTe));
        FAIL() << "sem exceção";
    } catch (const EFscCTeException &e) {
        EXPECT_TRUE(e.mensagem().contains(QLatin1String("infNFe"))) << qPrintable(e.mensagem());
        EXPECT_TRUE(e.mensagem().contains(QLatin1String("1000"))) << qPrintable(e.mensagem());
    }
}

TEST(CTeIni, TextoOuArquivo)
{
    TCTe cte;
    // The inner handler checks the message and rethrows, so that EXPECT_THROW still sees the
    // exception and checks its type.
    EXPECT_THROW(
        {
            try {
                LerCTeIni(cte, QString());
            } catch (const EFscException &e) {
                EXPECT_EQ(e.mensagem(), QStringLiteral("String INI informada não é válida."));
                throw;
            }
        },
        EFscException);
    // This text holds none of the characters "[", "]" and "=", so it does not pass for INI
    // content.
    EXPECT_THROW(LerCTeIni(cte, QStringLiteral("<CTe>x</CTe>")), EFscException);
    try {
        LerCTeIni(cte, QStringLiteral("/nao/existe.ini"));
        FAIL() << "sem exceção";
    } catch (const EFscException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Arquivo: /nao/existe.ini não encontrado."));
    }

    // A text naming a file that exists is still read as text when it holds "[", "]" and "=".
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("cte.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes C3 81 are the UTF-8 form of Á. The escape ends by itself before the G, which is
    // not a hexadecimal digit.
    f.write("[ide]\r\nnCT=77\r\nnatOp=FRETE FR\xC3\x81GIL\r\n");
    // Closing flushes the bytes to the disk before the file is read by its name.
    f.close();
    TCTe doArquivo;
    LerCTeIni(doArquivo, arquivo);
    EXPECT_EQ(doArquivo.ide.nCT, 77);
    EXPECT_EQ(doArquivo.ide.natOp, QStringLiteral("FRETE FRÁGIL"));
    TCTe doTexto;
    // The path stands in a comment line of the text. The file says nCT=77 and the text says 5, so
    // the value read tells which of the two was used. The lines end in a bare LF, which reading
    // accepts.
    LerCTeIni(doTexto, QStringLiteral("[ide]\nnCT=5\n; ") + arquivo + QStringLiteral("\n"));
    EXPECT_EQ(doTexto.ide.nCT, 5);
}

TEST(CTeIni, DataIlegivelParaALeituraNomeandoSecaoEChave)
{
    TCTe cte;
    try {
        // 31 February has the right form but is no date. [emit] comes after it in the text, which
        // lets the checks below tell where reading stopped.
        LerCTeIni(cte, QStringLiteral("[ide]\r\nnCT=9\r\ndhEmi=31/02/2024\r\n[emit]\r\nCNPJ=1\r\n"));
        FAIL() << "sem exceção";
    } catch (const tavil::platform::EConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Data inválida na seção [ide], chave dhEmi: \"31/02/2024\""));
    }
    // What was read before the failure stays; nothing after it is read.
    EXPECT_EQ(cte.ide.nCT, 9);
    EXPECT_TRUE(cte.emit.CNPJ.isEmpty());
    EXPECT_THROW(LerCTeIni(cte, QStringLiteral("[compl]\r\nTipoHora=4\r\nhIni=25:00\r\n")),
                 tavil::platform::EConvertError);
    TCTe ferrov;
    // The railway group is read here with layout 2.00 configured, and the wagon number 12A must
    // fail as a number instead of being cut to 12.
    TConfigCTeIni v2 = config(TModeloCTe::moCTe);
    v2.VersaoDF = TVersaoCTe::ve200;
    EXPECT_THROW(LerCTeIni(ferrov, QStringLiteral("[ferrov]\r\ntpTraf=1\r\n[detVag001]\r\nnVag=12A\r\n"), v2),
                 tavil::platform::EConvertError);
}

// The document list: an INI text becomes a new document with its XML generated; the first document
// is written back.
TEST(CTeIni, ListaDeDocumentosLeEEscreveIni)
{
    TFscCTe componente;
    componente.Configuracoes().GeralCTe.VersaoDF = TVersaoCTe::ve400;
    componente.Configuracoes().GeralCTe.SetModeloDF(TModeloCTe::moCTe);
    // An empty list gives an empty text and raises nothing.
    EXPECT_TRUE(componente.Conhecimentos().GerarIni().isEmpty());

    TCTe original;
    carrega(original, casos()[0]);
    const QString ini = GerarCTeIni(original, config(TModeloCTe::moCTe));
    ASSERT_TRUE(componente.Conhecimentos().LoadFromIni(ini));
    ASSERT_EQ(componente.Conhecimentos().Count(), 1);
    Conhecimento &item = componente.Conhecimentos().Items(0);
    EXPECT_EQ(item.NumID(), cte_docs::kChaveRodo);
    // Loading has already generated the item's XML; the test does not ask for it separately.
    EXPECT_TRUE(item.XML().contains(QLatin1String("<infNFe><chave>") + cte_docs::kChaveNFe1));
    EXPECT_TRUE(textosIguais(componente.Conhecimentos().GerarIni(), ini));

    // A failing text leaves its added document in the list.
    EXPECT_THROW(componente.Conhecimentos().LoadFromIni(QStringLiteral("[ide]\r\ndhEmi=x\r\n")),
                 tavil::platform::EConvertError);
    EXPECT_EQ(componente.Conhecimentos().Count(), 2);

    // Without "mod" the configured model's code is used.
    componente.Configuracoes().GeralCTe.SetModeloDF(TModeloCTe::moCTeOS);
    Conhecimento &os = componente.Conhecimentos().Add();
    os.LerArqIni(QStringLiteral("[ide]\r\nnCT=1\r\n"));
    // 67 is the model code of the CT-e OS, taken from the configuration because the text above
    // names no model.
    EXPECT_EQ(os.CTe().ide.modelo, 67);
}

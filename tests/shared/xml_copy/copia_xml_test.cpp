// The fiscal XML copy's core over the fixture XML tree: the status descriptions, the dialog's rules, the
// summary of March's NFC-e against its golden file, zips and folders, what each status brings, the
// e-mail at the SMTP sink and the write errors.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "copia_xml_fixture.h"
#include "platform/archive/zip_reader.h"
#include "shared/xml_copy/copia_xml.h"
#include "shared/xml_copy/status_documento.h"
#include "standins/smtp_sink.h"
#include "support/recording_message_hook.h"
#include "support/smtp_sink_parameters.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::copia_xml;
using shared::TCopiaXml;
using shared::TModelosCopiaXml;

namespace {

// The names are sorted so that a comparison does not depend on the order in which entries were
// added; the expected list must be sorted too.
QStringList NomesNoZip(const QString &zip)
{
    QStringList nomes;
    for (const platform::archive::ZipEntry &e : platform::archive::listZip(zip))
        nomes << e.name;
    nomes.sort();
    return nomes;
}

// Lists files only, by name, and gives an empty list for a folder that does not exist. In name
// order "AD4224..." comes before "ADC4224...", because a digit sorts before a letter.
QStringList NomesNaPasta(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

// The file names of a summary's document lines (those after the 30-character status).
QStringList ArquivosDoResumo(const QStringList &linhas)
{
    // A document line starts with its zero-padded number, while titles and column headings start
    // with a space, a letter or an asterisk, so the first character tells them apart. The name is
    // whatever follows the last space, which works as long as file names contain none: "000000101
    // ... 4224...-nfe.xml" gives "4224...-nfe.xml".
    QStringList nomes;
    for (const QString &l : linhas)
        if (!l.isEmpty() && l.front().isDigit())
            nomes << l.section(QLatin1Char(' '), -1);
    return nomes;
}

TModelosCopiaXml Modelos(bool nfe, bool nfce, bool sat, bool cte)
{
    TModelosCopiaXml m;
    m.nfe = nfe;
    m.nfce = nfce;
    m.cfeSat = sat;
    m.cte = cte;
    return m;
}

} // namespace

// The same status reads differently by model: "06000" is Autorizado for 59 and Outros for 55, and
// an empty status is Pendente for 55 but Outros for 59. Spaces around the code are ignored, as "
// 100 " shows.
TEST(DescricaoStatusDocumento, GivesTheCodeAndItsMeaningInThirtyCharacters)
{
    struct Caso
    {
        const char *status, *modelo, *esperado;
    };
    // The last row is exactly 30 characters of unknown text: it fills the column, so it comes back
    // in capitals with no description and no padding.
    const Caso casos[] = {
        {"100", "55", "100 - Autorizado"},
        {"150", "55", "150 - Autorizado"},
        {"101", "55", "101 - Cancelado"},
        {"151", "55", "151 - Cancelado"},
        {"155", "55", "155 - Cancelado"},
        {"135", "55", "135 - Cancelado"},
        {"102", "55", "102 - Inutilizado/Denegado"},
        {"110", "55", "110 - Inutilizado/Denegado"},
        {"301", "55", "301 - Inutilizado/Denegado"},
        {"302", "55", "302 - Inutilizado/Denegado"},
        {"303", "55", "303 - Inutilizado/Denegado"},
        {"", "55", "Pendente"},
        {" 100 ", "55", "100 - Autorizado"},
        {"204", "55", "204 - Outros"},
        {"06000", "59", "06000 - Autorizado"},
        {"07000", "59", "07000 - Cancelado"},
        {"00000", "59", "00000 - Pendente"},
        {"", "59", "Outros"},
        {"100", "59", "100 - Outros"},
        {"06000", "55", "06000 - Outros"},
        {"abcdefghijklmnopqrstuvwxyz0123", "55", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
    };
    for (const Caso &c : casos) {
        const QString d =
            shared::DescricaoStatusDocumento(QString::fromLatin1(c.status), QString::fromLatin1(c.modelo));
        // The width is checked before trimming because the summary's columns rely on it; the text
        // is then compared without the padding.
        EXPECT_EQ(d.size(), 30) << c.status;
        EXPECT_EQ(d.trimmed(), QString::fromLatin1(c.esperado)) << c.status << " " << c.modelo;
    }
}

// The table follows three rules. The number range needs at most one box among NF-e, NFC-e and CF-e
// SAT; the series needs that and no SAT; the authorisation date needs neither SAT nor CT-e. NF-e
// with NFC-e therefore keeps only the date, and with no box ticked all three are available.
TEST(RegrasCopiaXml, TheModelBoxesChooseWhatIsAvailable)
{
    struct Caso
    {
        TModelosCopiaXml modelos;
        bool serie, numero, dataAutorizacao;
    };
    const Caso casos[] = {
        {Modelos(true, false, false, false), true, true, true},
        {Modelos(false, true, false, false), true, true, true},
        {Modelos(false, false, true, false), false, true, false},
        {Modelos(false, false, false, true), true, true, false},
        {Modelos(true, false, false, true), true, true, false}, // CT-e does not count
        {Modelos(true, true, false, false), false, false, true},
        {Modelos(true, false, true, false), false, false, false},
        {Modelos(false, true, true, true), false, false, false},
        {Modelos(false, false, false, false), true, true, true},
    };
    // The cases have no name, so the failure message carries the row's index, counted from zero.
    int i = 0;
    for (const Caso &c : casos) {
        const shared::TDisponiveisCopiaXml d = shared::DisponiveisCopiaXml(c.modelos);
        EXPECT_EQ(d.serie, c.serie) << i;
        EXPECT_EQ(d.numero, c.numero) << i;
        EXPECT_EQ(d.dataAutorizacao, c.dataAutorizacao) << i;
        ++i;
    }
    // The suffix goes between the base name and the extension; a chosen name without an extension
    // gets .txt after the suffix.
    EXPECT_EQ(shared::ArquivoResumoCopiaXml(QStringLiteral("/s/ResumoXMLs.txt"), QStringLiteral(" - 1 - 9")),
              QStringLiteral("/s/ResumoXMLs - 1 - 9.txt"));
    EXPECT_EQ(shared::ArquivoResumoCopiaXml(QStringLiteral("/s/Resumo"), QStringLiteral(" - 1 - 9")),
              QStringLiteral("/s/Resumo - 1 - 9.txt"));
    EXPECT_EQ(shared::SufixoPeriodoCopiaXml(QDate(2024, 3, 1), QDate(2024, 3, 31)),
              QStringLiteral(" - 01-03-2024 a 31-03-2024"));
}

// googletest builds a new object for every test, so each one starts from freshly filled tables and
// an empty output folder. Members are built in the order they are declared, so the environment is
// ready before the hook and the connection reference.
class CopiaXml : public ::testing::Test
{
protected:
    Ambiente amb;
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    platform::db::Connection &conexao = test::TestDatabase::instance().connection();
};

// Covers the whole default path: run, output names, summary text, zip contents, wait notices and
// the absence of messages.
TEST_F(CopiaXml, MarchsNFCeGoIntoOneZipBesideTheSummary)
{
    TCopiaXml copia(conexao, amb.Opcoes(Modelos(false, true, false, false)));
    QStringList aguarde;
    // The callback has to be set before Executa. Showing is recorded by its text and hiding as
    // "-", so one list keeps both the calls and their order.
    copia.Aguarde = [&](bool mostra, const QString &m) { aguarde << (mostra ? m : QStringLiteral("-")); };
    copia.Executa();
    const QString zip = amb.pastaSaida() + QStringLiteral("/NFCes - 01-03-2024 a 31-03-2024.zip");
    const QString resumo = amb.pastaSaida() + QStringLiteral("/ResumoXMLs - 01-03-2024 a 31-03-2024.txt");
    EXPECT_EQ(copia.Saidas(), QStringList{zip});
    EXPECT_EQ(copia.ArquivoResumo(), resumo);
    EXPECT_EQ(Texto(resumo), Texto(QStringLiteral(GOLDEN_DIR "/ResumoXMLs - 01-03-2024 a 31-03-2024.txt")));
    // The golden file fixes what the summary says, and this ties the zip to the summary: an entry
    // missing from either side, or a duplicate, makes the sorted lists differ.
    QStringList esperados = ArquivosDoResumo(Linhas(resumo));
    esperados.sort();
    EXPECT_EQ(NomesNoZip(zip), esperados);
    // the entries hold the files' bytes
    const QString nome = kNFCeAutorizada + QStringLiteral("-nfe.xml");
    // Texto decodes the file and toUtf8 encodes it again, which gives back the original bytes as
    // long as the file is valid UTF-8 without a byte order mark.
    EXPECT_EQ(platform::archive::readZipEntry(zip, nome),
              Texto(amb.pastaXml() + QStringLiteral("logNFCe/NFCe/") + nome).toUtf8());
    EXPECT_EQ(aguarde, (QStringList{QStringLiteral("Aguarde, copiando XMLs"), QStringLiteral("-")}));
    // Two entries are expected, the zip and the summary, so a working file left behind would be
    // noticed.
    EXPECT_EQ(QDir(amb.pastaSaida()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// With compacta off, the outputs are folders named like the zips but without the extension, one
// for each kind chosen.
TEST_F(CopiaXml, CopyModeMakesOneFolderPerKind)
{
    shared::TOpcoesCopiaXml o = amb.Opcoes(Modelos(true, true, true, true));
    o.compacta = false;
    o.enviaEmail = true; // no e-mail without zips
    TCopiaXml copia(conexao, o);
    copia.Executa();
    const QString sufixo = QStringLiteral(" - 01-03-2024 a 31-03-2024");
    QStringList pastas;
    // The order of this list is the order Saidas() is expected to report, and the indexes below
    // depend on it: 2 is CF-e SAT and 3 is CT-e.
    for (const char *tipo : {"NFes", "NFCes", "CFeSat", "CTes"})
        pastas << amb.pastaSaida() + QLatin1Char('/') + QString::fromLatin1(tipo) + sufixo;
    EXPECT_EQ(copia.Saidas(), pastas);
    // Three CF-e exist but two files are expected: the authorised one and the cancellation of 302.
    // The cancelled sale's own XML and the pending 303 bring nothing.
    EXPECT_EQ(NomesNaPasta(pastas[2]),
              (QStringList{QStringLiteral("AD") + kCFeAutorizado + QStringLiteral(".xml"),
                           QStringLiteral("ADC") + kCFeCancelamento + QStringLiteral(".xml")}));
    EXPECT_EQ(NomesNaPasta(pastas[3]).size(), 4);
    EXPECT_TRUE(QDir(amb.pastaSaida()).entryList({QStringLiteral("*.zip")}).isEmpty());
    // every file listed is in its folder, and nothing else
    QStringList listados = ArquivosDoResumo(Linhas(copia.ArquivoResumo()));
    QStringList copiados;
    for (const QString &p : pastas)
        copiados << NomesNaPasta(p);
    // The summary goes by document and the folders by name, so both lists are sorted before
    // comparing. They stay lists, not sets, so a file listed twice but copied once would fail.
    listados.sort();
    copiados.sort();
    EXPECT_EQ(listados, copiados);
    // a second run overwrites the copies
    TCopiaXml outra(conexao, o);
    outra.Executa();
    // The count staying at two shows that the second run reused the same names and did not add
    // renamed copies.
    EXPECT_EQ(NomesNaPasta(pastas[2]).size(), 2);
}

// Documents 101 to 104 differ in status, and the status decides which files of the tree are taken
// for each.
TEST_F(CopiaXml, EachNFeStatusBringsItsFiles)
{
    shared::TOpcoesCopiaXml o = amb.Opcoes(Modelos(true, false, false, false));
    TCopiaXml copia(conexao, o);
    copia.Executa();
    const QStringList linhas = Linhas(copia.ArquivoResumo());
    // An assertion that stops the test, because indexing linhas[1] in a shorter list would be out
    // of bounds. The first four lines are the section's heading.
    ASSERT_GE(linhas.size(), 4);
    EXPECT_EQ(linhas[1], QStringLiteral("       Relação de Nota Fiscais Eletrônicas       "));
    // Columns are fixed: the number padded to nine digits, the series to three and the status to
    // 30 characters. "100 - Autorizado" has 16 characters, so 14 spaces follow before the file
    // name.
    const QStringList esperados = {
        // authorised: its XML and its correction letter
        QStringLiteral("000000101  001    100 - Autorizado              ") + kNFeAutorizada +
            QStringLiteral("-nfe.xml"),
        QStringLiteral("000000101  001    100 - Autorizado              110110") + kNFeAutorizada +
            QStringLiteral("01-ProcEventoNFe.xml"),
        // cancelled: its XML and every cancellation file
        QStringLiteral("000000102  001    101 - Cancelado               NFe") + kNFeCancelada +
            QStringLiteral("-nfe.xml"),
        QStringLiteral("000000102  001    101 - Cancelado               110111") + kNFeCancelada +
            QStringLiteral("01-ProcEventoNFe.xml"),
        QStringLiteral("000000102  001    101 - Cancelado               ") + kNFeCancelada +
            QStringLiteral("-ped-can.xml"),
        // denied (110): nothing; voided: the voiding request
        QStringLiteral("000000104  001    102 - Inutilizado/Denegado    ") + kNFeInutilizada +
            QStringLiteral("-ped-inu.xml"),
    };
    // Comparing everything from the fifth line on checks the order of the files and also that
    // nothing follows the last document.
    EXPECT_EQ(linhas.mid(4), esperados);
    EXPECT_FALSE(Texto(copia.ArquivoResumo()).contains(kNFeDenegada));
}

// The CF-e section has no series column, so its heading and its lines are laid out differently
// from those of the other two kinds.
TEST_F(CopiaXml, NFeWithCTeGivesBothSectionsAndCFeTakesOnlyTheCancellationOfACancelledOne)
{
    TCopiaXml copia(conexao, amb.Opcoes(Modelos(true, false, true, true)));
    copia.Executa();
    const QStringList linhas = Linhas(copia.ArquivoResumo());
    // Filtering by the words common to the titles leaves one line for each section, in the order
    // written; NFC-e was not chosen and must not show up.
    const QStringList titulos = linhas.filter(QStringLiteral("Relação de"));
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("       Relação de Nota Fiscais Eletrônicas       "),
                                    QStringLiteral("  Relação de Cupons Fiscais Eletrônicos - SAT  "),
                                    QStringLiteral("* Relação de Conhecimentos de Frete Eletrônicos *")}));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Número     Status/Descrição              Nome do arquivo")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("000000302  07000 - Cancelado             ADC") +
                                kCFeCancelamento + QStringLiteral(".xml")));
    // Looks for the cancelled sale's own key, not its cancellation's. The two keys differ, so the
    // ADC line above does not match here.
    EXPECT_FALSE(Texto(copia.ArquivoResumo()).contains(kCFeCancelado));
    EXPECT_TRUE(linhas.contains(QStringLiteral("000000401  001    100 - Autorizado              110110") +
                                kCTeAutorizado + QStringLiteral("01-ProcEventoCTe.xml")));
    // Only chosen kinds have an output, so CT-e is at index 2 here, while with all four kinds it
    // is at index 3.
    EXPECT_EQ(copia.Saidas().size(), 3);
    EXPECT_EQ(NomesNoZip(copia.Saidas()[2]).size(), 4);
}

// Runs several copies over one environment, each with its own TCopiaXml. The steps that change the
// database and the tree come last, so the earlier counts do not see them.
TEST_F(CopiaXml, ANumberRangeAndASeriesAreBound)
{
    shared::TOpcoesCopiaXml o = amb.Opcoes(Modelos(false, true, false, false));
    // In number mode the range also takes the period's place in the output names: " - 202 - 206"
    // instead of the dates.
    o.porNumero = true;
    o.numeroInicial = QStringLiteral("202");
    o.numeroFinal = QStringLiteral("206");
    o.serie = QStringLiteral("1");
    TCopiaXml copia(conexao, o);
    copia.Executa();
    EXPECT_EQ(copia.Saidas(), QStringList{amb.pastaSaida() + QStringLiteral("/NFCes - 202 - 206.zip")});
    EXPECT_EQ(copia.ArquivoResumo(), amb.pastaSaida() + QStringLiteral("/ResumoXMLs - 202 - 206.txt"));
    const QStringList nomes = ArquivosDoResumo(Linhas(copia.ArquivoResumo()));
    // Both the size and the absence of 201 matter: 201 lies just below the range, so a lower bound
    // that was not applied would bring its file in.
    EXPECT_EQ(nomes.size(), 6);
    EXPECT_FALSE(nomes.contains(kNFCeAutorizada + QStringLiteral("-nfe.xml")));
    // a quote in the series is a character of the value; a series that cannot be one is refused
    o.serie = QStringLiteral("1'");
    // The odd series matches no document, so the run ends without an exception and leaves neither
    // summary text nor outputs.
    TCopiaXml outra(conexao, o);
    outra.Executa();
    EXPECT_TRUE(outra.Resumo().isEmpty());
    EXPECT_TRUE(outra.Saidas().isEmpty());
    o.serie = QStringLiteral("1') or ('1' = '1");
    TCopiaXml recusada(conexao, o);
    // The refusal comes from Executa, not from the constructor, so the object can be built with
    // such options.
    EXPECT_THROW(recusada.Executa(), shared::ErroCopiaXml);
    // the authorisation date moves 204 (issued in April, authorised in March) into March
    amb.Sql(QStringLiteral("update TB_NFE set EMISSAO = '2024-03-31' where ID_REGISTRO = 204"));
    // 204 has no file of its own, so 201's XML is copied under 204's key. The content does not
    // matter here, because the check looks only for the number in the summary.
    QFile::copy(
        amb.pastaXml() + QStringLiteral("logNFCe/NFCe/") + kNFCeAutorizada + QStringLiteral("-nfe.xml"),
        amb.pastaXml() + QStringLiteral("logNFCe/42240411222333000181650010000002041000002047-nfe.xml"));
    shared::TOpcoesCopiaXml p = amb.Opcoes(Modelos(false, true, false, false));
    p.dataAutorizacao = true;
    TCopiaXml autorizacao(conexao, p);
    autorizacao.Executa();
    EXPECT_TRUE(Texto(autorizacao.ArquivoResumo()).contains(QStringLiteral("000000204")));
}

// The mail settings come from two places, the ini file in the program folder and the parameter
// table, and both must be in place before Executa.
TEST_F(CopiaXml, TheEmailCarriesTheSummaryAndTheZipsToTheCopyAddress)
{
    test::SmtpSink sink(test::SmtpSink::Modo::StartTls);
    ASSERT_TRUE(sink.isRunning());
    QFile ini(amb.programa() + QStringLiteral("/tavil.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The sink speaks TLS with its own certificate, so the ini names the sink's CA bundle. The
    // path is written in the file system's encoding, since the file is written as raw bytes.
    ini.write("[SMTP]\nCA=" + QFile::encodeName(sink.caBundle()) +
              "\n[CONFIG]\nSITE_FABRICANTE=https://fabricante.test\n");
    ini.close();
    for (const auto &[chave, valor] : test::ParametrosSmtpSink(sink.port()))
        amb.Parametro(chave, valor);
    amb.Parametro(QStringLiteral("NFE-CC_EMAIL"), QStringLiteral("contador@escritorio.com.br"));
    shared::TOpcoesCopiaXml o = amb.Opcoes(Modelos(true, true, false, false));
    o.enviaEmail = true;
    TCopiaXml copia(conexao, o);
    copia.Executa();
    const auto m = sink.mensagens();
    // Stops here when no message arrived, because m[0] would not exist, and prints the recorded
    // dialog texts, which may hold the reason.
    ASSERT_EQ(m.size(), 1u) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m[0].para, std::vector<QByteArray>{"contador@escritorio.com.br"});
    const QByteArray dados = m[0].dados;
    EXPECT_TRUE(dados.contains("Arquivos XMLs"));
    for (const char *anexo : {"ResumoXMLs - 01-03-2024 a 31-03-2024.txt",
                              "NFes - 01-03-2024 a 31-03-2024.zip", "NFCes - 01-03-2024 a 31-03-2024.zip"})
        EXPECT_TRUE(dados.contains(anexo)) << anexo;
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// NF-e is copied before NFC-e, so blocking only the NFC-e output shows what happens to a kind
// already finished when a later one fails.
TEST_F(CopiaXml, AWriteErrorNamesItsCauseAndLeavesNoZipOfTheKind)
{
    // a folder where the NFC-e zip goes: the zip cannot be written
    const QString zip = amb.pastaSaida() + QStringLiteral("/NFCes - 01-03-2024 a 31-03-2024.zip");
    ASSERT_TRUE(QDir().mkpath(zip));
    const QString zipNFe = amb.pastaSaida() + QStringLiteral("/NFes - 01-03-2024 a 31-03-2024.zip");
    TCopiaXml copia(conexao, amb.Opcoes(Modelos(true, true, false, false)));
    QStringList aguarde;
    copia.Aguarde = [&](bool mostra, const QString &) {
        aguarde << (mostra ? QStringLiteral("+") : QStringLiteral("-"));
    };
    try {
        copia.Executa();
        // Reached only if Executa returns normally. A plain try block is used because the text of
        // the exception has to be checked: it must name the path that could not be written.
        ADD_FAILURE() << "no error";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(zip)) << e.what();
    }
    EXPECT_TRUE(QFileInfo(zip).isDir());
    EXPECT_TRUE(QFileInfo(zipNFe).isFile()); // the kind written before the error stays
    // A failed run leaves no summary, even though one zip was completed.
    EXPECT_FALSE(QFileInfo::exists(copia.ArquivoResumo()));
    // The notice is hidden once even when the run ends by an exception; otherwise it would stay on
    // the screen.
    EXPECT_EQ(aguarde, (QStringList{QStringLiteral("+"), QStringLiteral("-")}));

    // copy mode: a file where the kind's folder goes
    QDir(zip).removeRecursively();
    shared::TOpcoesCopiaXml o = amb.Opcoes(Modelos(false, true, false, false));
    o.compacta = false;
    // Opening for writing creates an empty file under the exact name the folder would have,
    // without .zip, so the folder cannot be made.
    QFile bloqueio(amb.pastaSaida() + QStringLiteral("/NFCes - 01-03-2024 a 31-03-2024"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    TCopiaXml pastas(conexao, o);
    EXPECT_THROW(pastas.Executa(), shared::ErroCopiaXml);
}

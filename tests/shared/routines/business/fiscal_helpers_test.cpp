/*
 * Tests the access key rules, the XML folder with its backup and restore, the event generator and
 * the certificate warning. The FiscalHelpers fixture points two process-wide settings,
 * ConexaoPrincipal and the program folder, at the test database and a temporary directory, which
 * is where the routines under test look for parameters, tavil.ini and archives. Tests prepare rows
 * with SQL or GravaParametro and files with grava or zipCru, call the routine, then check its
 * result, the stored parameters and the disk. The two key tests work on text alone and use no
 * fixture.
 */
#include "shared/routines/business/access_key_check.h"
#include "shared/routines/business/fiscal_events.h"
#include "shared/routines/business/xml_backup.h"

#include "platform/archive/zip_reader.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/system/process_helpers.h"
#include "shared/routines/text/check_digits.h"

#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace tavil::shared;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

namespace {

Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

QString parametro(const QString &chave)
{
    return LeParametro(conexao(), chave);
}

// Creates missing parent folders first, because QFile does not. The file is flushed and closed
// when f goes out of scope, so a routine called right after grava reads the full content.
void grava(const QString &arquivo, const QByteArray &conteudo = "<xml/>")
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// A test with its own program folder and the main connection set.
class FiscalHelpers : public ::testing::Test
{
protected:
    // Tables are emptied before the test rather than after it, so rows left by an earlier test
    // cannot change the result. The directory is checked before its path is published.
    void SetUp() override
    {
        ConexaoPrincipal = &conexao();
        tavil::test::TestDatabase::instance().emptyTables({"TB_PARAMETRO", "TB_NFE_CANC", "TB_NFE_CCE"});
        ASSERT_TRUE(programa.isValid());
        tavil::platform::setProgramFolder(programa.path());
    }
    // Runs before programa is destroyed, so the program folder is reset while the directory still
    // exists and no later test inherits its path.
    void TearDown() override
    {
        tavil::platform::setProgramFolder(QString());
        ConexaoPrincipal = nullptr;
    }
    QTemporaryDir programa;
};

// 43 digits completed with their check digit.
QString comDigito(const QString &corpo)
{
    return corpo + DigitoModulo11(corpo);
}

} // namespace

TEST(AccessKey, Rules)
{
    const QString cnpj = QStringLiteral("11222333000181");
    // The body has 43 digits: state 2, year 2, month 2, CNPJ 14, model 2 and 21 more. The year
    // therefore starts at index 2, the month at 4, the CNPJ at 6 and the model at 20.
    const QString boa = comDigito(QStringLiteral("35") + QStringLiteral("24") + QStringLiteral("05") + cnpj +
                                  QStringLiteral("55") + QStringLiteral("001000000123112345678"));
    ASSERT_EQ(boa.size(), 44);
    // Overwrites part of the key and works out the check digit again. Without the new digit, month
    // 13 would be refused for its last digit and the case would prove nothing about the month
    // rule.
    const auto troca = [&boa](int posicao, const QString &texto) {
        QString chave = boa.left(43);
        chave.replace(posicao, texto.size(), texto);
        return comDigito(chave.left(43));
    };
    QString digitoErrado = boa;
    // Swaps the last digit for another digit, 9 for 0 or 4 for 5, so length and content stay valid
    // and just the check digit is wrong.
    digitoErrado[43] = QLatin1Char(boa.at(43) == QLatin1Char('9') ? '0' : char(boa.at(43).toLatin1() + 1));
    struct Caso
    {
        const char *nome;
        QString chave;
        bool valida;
    };
    // Year 50 passes and 51 fails, which fixes the upper limit. In the CPF case the 14 places hold
    // 000 followed by an 11-digit CPF. The invalid CNPJ differs from the good one in its final
    // digit alone.
    const Caso casos[] = {
        {"válida", boa, true},
        {"43 caracteres", boa.left(43), false},
        {"45 caracteres", boa + QLatin1Char('0'), false},
        {"ano 09", troca(2, QStringLiteral("09")), false},
        {"ano 51", troca(2, QStringLiteral("51")), false},
        {"ano 50", troca(2, QStringLiteral("50")), true},
        {"mês 00", troca(4, QStringLiteral("00")), false},
        {"mês 13", troca(4, QStringLiteral("13")), false},
        {"modelo 01", troca(20, QStringLiteral("01")), false},
        {"modelo 65", troca(20, QStringLiteral("65")), true},
        {"modelo 57", troca(20, QStringLiteral("57")), true},
        {"dígito errado", digitoErrado, false},
        {"CPF nas posições 10-20", troca(6, QStringLiteral("00052998224725")), true},
        {"CNPJ inválido", troca(6, QStringLiteral("11222333000182")), false},
        {"letras no ano e mês", troca(2, QStringLiteral("A1B2")), false},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(ValidaChaveAcesso(caso.chave), caso.valida) << caso.nome;
}

TEST(ChaveNomeArquivo, TakesOnlyFortyFourDigitsWithAnOptionalPrefix)
{
    const QString chave = QStringLiteral("35240311222333000181590000000770000770001234");
    // The entries with a wildcard and with a parent folder step are exactly 44 characters long, so
    // a length test cannot refuse them; the characters must be digits. A known prefix is dropped,
    // also in small letters, while XYZ makes the whole entry invalid.
    const struct
    {
        QString entrada, esperado;
    } casos[] = {
        {chave, chave},
        {QStringLiteral(" ") + chave + QStringLiteral(" "), chave},
        {QStringLiteral("CFe") + chave, chave},
        {QStringLiteral("nfe") + chave, chave},
        {QStringLiteral("CTe") + chave, chave},
        {QStringLiteral("XYZ") + chave, QString()},
        {chave.left(43), QString()},
        {chave + QLatin1Char('5'), QString()},
        {chave.left(40) + QStringLiteral("*.xm"), QString()},
        {QStringLiteral("../") + chave.left(41), QString()},
        {QString(), QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(tavil::shared::ChaveNomeArquivo(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST_F(FiscalHelpers, RemovedXmlFolderWarnsOnceAndClearsTheSetting)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    EXPECT_EQ(PastaXML(), programa.path() + QLatin1Char('/'));

    QTemporaryDir xml;
    GravaParametro(conexao(), QStringLiteral("CAMINHO_XML"), xml.path(), QString());
    EXPECT_EQ(PastaXML(), xml.path() + QLatin1Char('/'));
    const QString removida = xml.path();
    xml.remove();
    // The first call finds the configured folder gone, shows the message and empties CAMINHO_XML.
    // The second call meets an empty setting and takes the program folder silently, which is why
    // two calls leave a single message.
    EXPECT_EQ(PastaXML(), programa.path() + QLatin1Char('/'));
    EXPECT_EQ(PastaXML(), programa.path() + QLatin1Char('/'));
    EXPECT_EQ(parametro(QStringLiteral("CAMINHO_XML")), QString());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(
        hook->texts().first(),
        QStringLiteral(
            "O diretório configurado para salvar os arquivos XMLs não existe ou não está acessível."
            "\r\nCaminho atual: \"") +
            removida +
            QStringLiteral("\"\r\r\nAs configurações padrões serão restauradas e os XMLs serão salvos na "
                           "pasta onde o sistema se encontra instalado!"));
}

TEST_F(FiscalHelpers, XmlBackupZipsTheMatchingFilesWithRelativeNames)
{
    QTemporaryDir xml;
    const QString base = xml.path() + QLatin1Char('/');
    grava(base + QStringLiteral("log/123-nfe.xml"));            // "Log/*-nfe.xml" in another case
    grava(base + QStringLiteral("LOG/nfe/a.XML"));              // "Log/nfe/*.xml"
    grava(base + QStringLiteral("lognfce/NFCE/9-NFE.xml"));     // "LOGNFCe/nfce/*-nfe.xml"
    grava(base + QStringLiteral("log/outro.txt"));              // no pattern
    grava(base + QStringLiteral("log/fundo/profundo-nfe.xml")); // folders are not entered
    QDir().mkpath(base + QStringLiteral("log/pasta-nfe.xml"));  // a folder matching a pattern

    // Without a folder set: nothing.
    CopiaSegurancaXML();
    const QString zip = programa.path() + QStringLiteral("/COPIAS/XML.zip");
    EXPECT_FALSE(QFile::exists(zip));

    GravaParametro(conexao(), QStringLiteral("CAMINHO_XML"), xml.path(), QString());
    CopiaSegurancaXML();
    QStringList nomes;
    for (const auto &entrada : tavil::platform::archive::listZip(zip))
        nomes << entrada.name;
    // Entry names keep the case found on disk, not the case of the pattern. Capitals sort before
    // small letters, so LOG comes ahead of log.
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("LOG/nfe/a.XML"), QStringLiteral("log/123-nfe.xml"),
                                  QStringLiteral("lognfce/NFCE/9-NFE.xml")}));

    // "dia.cop" overrides the list; a line without ".xml" adds nothing; no match adds nothing.
    grava(programa.path() + QStringLiteral("/dia.cop"),
          "Log\\outro.txt\r\nLog\\*-nfe.XML\r\nLOG\\nada\\*.xml\r\nlognfce\\nfce\\*.xml\r\n");
    // Of the four lines, the first names an existing file without .xml, the second writes the
    // extension as .XML and adds nothing although 123-nfe.xml would fit it, and the third matches
    // nothing. The last one remains, with its backslashes read as folder separators. The single
    // entry also shows that a new archive replaces the old one.
    CopiaSegurancaXML();
    nomes.clear();
    for (const auto &entrada : tavil::platform::archive::listZip(zip))
        nomes << entrada.name;
    EXPECT_EQ(nomes, QStringList{QStringLiteral("lognfce/NFCE/9-NFE.xml")});

    // Only patterns that match nothing: no archive is written, the old one stays.
    grava(programa.path() + QStringLiteral("/dia.cop"), "nada/*.xml\n");
    // The previous archive is deleted first, so its absence afterwards proves that this call wrote
    // none.
    QFile::remove(zip);
    CopiaSegurancaXML();
    EXPECT_FALSE(QFile::exists(zip));
    EXPECT_TRUE(QDir(programa.path() + QStringLiteral("/COPIAS")).exists());
}

namespace {

// One entry for zipCru. With link set, dados holds the path the symbolic link points to.
struct Entrada
{
    const char *nome;
    QByteArray dados;
    bool link = false;
};

void zipCru(const QString &caminho, const std::vector<Entrada> &entradas)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    for (const Entrada &e : entradas) {
        // The final 0 leaves the memory with the caller, and libzip reads it when zip_close writes
        // the archive. The byte arrays in entradas must therefore stay alive and unchanged until
        // then.
        zip_source_t *fonte = zip_source_buffer(z, e.dados.constData(), zip_uint64_t(e.dados.size()), 0);
        const zip_int64_t indice = zip_file_add(z, e.nome, fonte, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(indice, 0);
        // For Unix entries the upper 16 bits of the attributes hold the file mode. S_IFLNK | 0777
        // is 0xA1FF, so 0xA1FF0000 is stored and a reader sees a symbolic link.
        if (e.link)
            zip_file_set_external_attributes(z, zip_uint64_t(indice), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

} // namespace

TEST_F(FiscalHelpers, RestoreWritesOnlyXmlFilesInsideTheFolder)
{
    EXPECT_EQ(RestauraCopiaXML().restaurados, 0);

    QTemporaryDir fora;
    const QString pasta = programa.path();
    QDir().mkpath(pasta + QStringLiteral("/sub"));
    // Seven entries go in and two come out, with the missing folders created and the upper-case
    // .XML accepted. Five are ignored: a parent step, a name without the extension, an absolute
    // path, a link, and Log/../../fora.xml, which begins inside the folder but resolves to its
    // parent.
    zipCru(pasta + QStringLiteral("/XML.ZIP"),
           {{"Log/nfe/1-nfe.xml", "<a/>"},
            {"LOGNFCe/2-nfe.XML", "<b/>"},
            {"../tavilstore1", "ELF"},
            {"tavilstore1", "ELF"},
            {"/tmp/absoluto.xml", "<c/>"},
            {"link.xml", QFile::encodeName(fora.path() + QStringLiteral("/alvo.xml")), true},
            {"Log/../../fora.xml", "<d/>"}});
    const ResultadoRestauracaoXML resultado = RestauraCopiaXML();
    EXPECT_EQ(resultado.restaurados, 2);
    EXPECT_EQ(resultado.ignorados, 5);
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/Log/nfe/1-nfe.xml")));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/LOGNFCe/2-nfe.XML")));
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/tavilstore1")));
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("/link.xml")));
    EXPECT_FALSE(QFile::exists(QFileInfo(pasta).absolutePath() + QStringLiteral("/tavilstore1")));
    EXPECT_FALSE(QFile::exists(QFileInfo(pasta).absolutePath() + QStringLiteral("/fora.xml")));
    EXPECT_TRUE(QDir(fora.path()).isEmpty());
}

TEST_F(FiscalHelpers, EventGeneratorFollowsTheHighestRecordedEvent)
{
    for (int id = 1; id <= 12; ++id)
        conexao().executeImmediate(
            QStringLiteral("insert into TB_NFE_CANC (ID_CANCELA) values (%1)").arg(id));
    for (int id = 1; id <= 15; ++id)
        conexao().executeImmediate(
            QStringLiteral("insert into TB_NFE_CCE (ID_CORRECAO) values (%1)").arg(id));
    // A generator behind the stored events is raised to the highest of them.
    conexao().executeImmediate(QStringLiteral("ALTER SEQUENCE GEN_TB_NFE_CCE_ID RESTART WITH 3"));
    SincronizaGeradorCCe();
    // A step of 0 reads the generator without moving it, and a step of 1 takes the next number.
    // After the raise to 15 that is 16, which no row in TB_NFE_CCE uses yet.
    EXPECT_EQ(GeraNovoCodigo(conexao(), QStringLiteral("GEN_TB_NFE_CCE_ID"), 0), 15);
    EXPECT_EQ(GeraNovoCodigo(conexao(), QStringLiteral("GEN_TB_NFE_CCE_ID"), 1), 16);

    // One ahead of them (a value another station took and has not stored yet) is never lowered.
    conexao().executeImmediate(QStringLiteral("ALTER SEQUENCE GEN_TB_NFE_CCE_ID RESTART WITH 40"));
    SincronizaGeradorCCe();
    EXPECT_EQ(GeraNovoCodigo(conexao(), QStringLiteral("GEN_TB_NFE_CCE_ID"), 0), 40);
}

TEST_F(FiscalHelpers, CertificateWarningOnceADay)
{
    grava(programa.path() + QStringLiteral("/tavil.ini"),
          "[CERTIFICADO]\nENDERECO_CONTADOR=https://parceiro.example/api/\nPALAVRA_ACESSO=segredo\n");
    QDate hoje(2025, 1, 2);
    QStringList perguntas;
    QList<QUrl> abertos;
    bool comprar = true;
    AcoesAvisoCertificado acoes;
    acoes.perguntaComprar = [&](const QString &mensagem) {
        perguntas << mensagem;
        return comprar;
    };
    acoes.abreEndereco = [&](const QUrl &url) { abertos << url; };
    acoes.hoje = [&] { return hoje; };

    // Far from expiry: nothing, nothing stored.
    AvisaVencimentoCertificado(QStringLiteral("11222333000181"), QStringLiteral("NF-e"), QDate(2025, 3, 1),
                               acoes);
    // 1 March is 58 days after 2 January and too far away to warn. 20 January, used from here on,
    // is 18 days away and does warn. A day without a warning is not recorded.
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(parametro(QStringLiteral("MENSAGEM_VALIDADE_CERTIFICADO")), QString());

    const QDate validade(2025, 1, 20);
    AvisaVencimentoCertificado(QStringLiteral("11222333000181"), QStringLiteral("NF-e"), validade, acoes);
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(
        perguntas.first(),
        QStringLiteral("O sistema identificou que seu certificado possui a data de vencimento dia 20/01/2025."
                       "\r\rApós essa data não será possível assinar o documento de NF-e com esse certificado"
                       " ou enviar NF-e feita em contingência.\r\r Clique em Comprar e você será direcionado "
                       "para o Parceiro Certificador."));
    ASSERT_EQ(abertos.size(), 1);
    const QUrl url = abertos.first();
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.host(), QStringLiteral("parceiro.example"));
    EXPECT_EQ(url.path(), QStringLiteral("/api/certificado/contador"));
    const QUrlQuery consulta(url);
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("word")), QStringLiteral("segredo"));
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("cnpj_cpf")), QStringLiteral("11222333000181"));
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("produto")), QStringLiteral("tavil-pro"));
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("expira_em")), QStringLiteral("2025-01-20"));
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("modelo_atual")), QStringLiteral("A1"));
    // The count fixes the whole query: an extra parameter would pass the single checks above and
    // fail here.
    EXPECT_EQ(consulta.queryItems().size(), 5);
    EXPECT_EQ(parametro(QStringLiteral("MENSAGEM_VALIDADE_CERTIFICADO")), QStringLiteral("02/01/2025"));

    // The same day: nothing more.
    AvisaVencimentoCertificado(QStringLiteral("11222333000181"), QStringLiteral("NF-e"), validade, acoes);
    EXPECT_EQ(perguntas.size(), 1);

    // Next day, "Cancelar", NFS-e: no contingency phrase, nothing opened, the day stored.
    hoje = QDate(2025, 1, 3);
    comprar = false;
    AvisaVencimentoCertificado(QStringLiteral("11222333000181"), QStringLiteral("NFS-e"), validade, acoes);
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_FALSE(perguntas.last().contains(QStringLiteral("contingência")));
    EXPECT_TRUE(perguntas.last().contains(QStringLiteral("documento de NFS-e com esse certificado.\r\r")));
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(parametro(QStringLiteral("MENSAGEM_VALIDADE_CERTIFICADO")), QStringLiteral("03/01/2025"));

    // A last warning of 31/12 shows again on 02/01 of the next year.
    GravaParametro(conexao(), QStringLiteral("MENSAGEM_VALIDADE_CERTIFICADO"), QStringLiteral("31/12/2024"),
                   QString());
    // Compared as text, 31/12/2024 would come after 02/01/2025 and the warning would stay hidden.
    // The third question shows that last year's day does not hold it back.
    hoje = QDate(2025, 1, 2);
    AvisaVencimentoCertificado(QStringLiteral("1"), QStringLiteral("NF-e"), validade, acoes);
    EXPECT_EQ(perguntas.size(), 3);
}

TEST_F(FiscalHelpers, CertificateCounterNeedsASecureAddress)
{
    EXPECT_FALSE(EnderecoContadorCertificado(QStringLiteral("1"), QDate(2025, 1, 1)).isValid());
    grava(programa.path() + QStringLiteral("/tavil.ini"),
          "[CERTIFICADO]\nENDERECO_CONTADOR=http://inseguro.example\n");
    EXPECT_FALSE(EnderecoContadorCertificado(QStringLiteral("1"), QDate(2025, 1, 1)).isValid());
}

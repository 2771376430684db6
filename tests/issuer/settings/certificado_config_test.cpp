// The certificate settings: what "&OK" and SaveCertInfo write, and that the NF-e set-up reads them back.
#include "fiscal/certificates/certificado_config.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/core/convert_error.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/stored_secrets_update.h"
#include "shared/routines/text/stored_secret.h"
#include "support/test_database.h"

using namespace tavil::fiscal;
using namespace tavil::test::emissor;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;

namespace {

// Saves certificate settings as parameter rows and checks them both in their stored form and as
// read back by LeConfigCertificado and the NF-e set-up. The tests share one database, so those
// that write call prepara first; this helper lists the key names, which shows whether a row exists
// whatever its value. The last test also changes process-wide state, the program folder and the
// main connection, to play two stations over one database, and restores it on leaving.
QStringList chaves()
{
    Transaction t(conexao());
    Query q(conexao(), QStringLiteral("select INFORMACAO from TB_PARAMETRO order by INFORMACAO"), &t);
    q.open();
    QStringList r;
    while (!q.eof()) {
        r << q.field(0).asString();
        q.next();
    }
    return r;
}

// Leaves no parameters and a single issuer. Its CNPJ matters beyond identification: the digits
// become part of a key name when a shared certificate is saved.
void prepara()
{
    auto &tdb = tavil::test::TestDatabase::instance();
    tdb.emptyTables({"TB_PARAMETRO", "TB_EMITENTE"});
    exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '11.222.333/0001-81')"));
}

} // namespace

TEST(CertificadoConfig, PfxFileWithOpenSslIsReadBackByTheNFeSetUp)
{
    prepara();
    QTemporaryDir pasta;
    const QString pfx = pasta.filePath(QStringLiteral("a1.pfx"));
    QFile f(pfx);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content is not a real certificate; the validation and set-up exercised here accept the
    // file all the same.
    f.write("pfx");
    f.close();

    TConfigCertificado c;
    // Repository 1 goes with a file and its password; the store certificate of the next test goes
    // with repository 0 and a serial number.
    c.repositorio = 1;
    c.caminho = pfx;
    c.senha = QStringLiteral("segredo");
    c.sslLib = int(TSSLLib::libOpenSSL);
    c.cryptLib = int(TSSLCryptLib::cryOpenSSL);
    c.httpLib = int(TSSLHttpLib::httpOpenSSL);
    c.xmlSignLib = int(TSSLXmlSignLib::xsLibXml2);
    c.sslType = int(TSSLType::LT_TLSv1_2);
    c.timeout = 2000;
    ASSERT_FALSE(ValidaConfigCertificado(c, true).has_value());
    // The last argument is the serial number, empty here because the certificate comes from a
    // file.
    ASSERT_TRUE(GravaConfigCertificado(conexao(), QStringLiteral("NFE"), c, QString()));
    // The password row must hold the marked form, not the typed text, and LeSenhaParametro must
    // bring the typed text back.
    EXPECT_NE(valor(QStringLiteral("NFE-CERT-SENHA")), QStringLiteral("segredo"));
    EXPECT_TRUE(valor(QStringLiteral("NFE-CERT-SENHA")).startsWith(tavil::shared::kMarcaSegredo));
    EXPECT_EQ(tavil::shared::LeSenhaParametro(valor(QStringLiteral("NFE-CERT-SENHA"))),
              QStringLiteral("segredo"));
    EXPECT_EQ(valor(QStringLiteral("NFE-LIB_OLD_DEFAULT")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("COMPARTILHA-INFO-CERT")), QStringLiteral("0"));
    // Sharing was left at its default, so the save may not touch the keys of another module.
    EXPECT_FALSE(chaves().contains(QStringLiteral("NFCE-CERT-CAMINHO")));

    const TConfigCertificado lido = LeConfigCertificado(conexao(), QStringLiteral("NFE"));
    EXPECT_EQ(lido.repositorio, 1);
    EXPECT_EQ(lido.caminho, pfx);
    EXPECT_EQ(lido.senha, QStringLiteral("segredo"));
    EXPECT_EQ(lido.httpLib, int(TSSLHttpLib::httpOpenSSL));
    EXPECT_EQ(lido.timeout, 2000);

    // With the advanced flag of the settings window the NF-e component signs with that file.
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-CONF_AVANCADA"),
                                               QStringLiteral("1"), {}, 0, true));
    TFscNFe nfe;
    // The set-up receives only the connection, so the path and library checked below must come
    // from the saved rows, not from c.
    ConfiguraComponenteNFe(nfe, TfscModeloDF::moNFe, conexao());
    EXPECT_EQ(nfe.Configuracoes.Certificados.ArquivoPFX, pfx);
    EXPECT_EQ(nfe.Config().Geral.SSLHttpLib, TSSLHttpLib::httpOpenSSL);
}

TEST(CertificadoConfig, SharedStoreCertificateGoesToEveryModule)
{
    prepara();
    TConfigCertificado c;
    c.compartilha = true;
    c.sslLib = int(TSSLLib::libCapicom);
    // The serial number travels beside the settings, not inside them; path and password stay
    // empty.
    ASSERT_TRUE(GravaConfigCertificado(conexao(), QStringLiteral("NFCE"), c, QStringLiteral("0A1B")));
    for (const char *m : {"NFE", "MDFE", "CTE", "NFCE"}) {
        EXPECT_EQ(valor(QLatin1String(m) + QStringLiteral("-CERT-REPOSITORIO")), QStringLiteral("0")) << m;
        // The path is empty for a store certificate, so its key is looked up by name: valor would
        // give the same empty text for a missing row.
        EXPECT_TRUE(chaves().contains(QLatin1String(m) + QStringLiteral("-CERT-CAMINHO"))) << m;
    }
    EXPECT_EQ(valor(QStringLiteral("NFE-NUMSERIE")), QStringLiteral("0A1B"));
    EXPECT_EQ(valor(QStringLiteral("MDFE-NUMSERIE")), QStringLiteral("0A1B"));
    // Key names are not uniform across modules: NFCE gets no serial key of this pattern and CTE
    // uses underscores, so they cannot be derived from one template.
    EXPECT_FALSE(chaves().contains(QStringLiteral("NFCE-NUMSERIE")));
    EXPECT_EQ(valor(QStringLiteral("CTE_CERT_NUMSERIE")), QStringLiteral("0A1B"));
    EXPECT_EQ(valor(QStringLiteral("NUMEROSERIE_CERTIFICADO")), QStringLiteral("0A1B"));
    // The key ends in the issuer's CNPJ without punctuation: 11.222.333/0001-81 gives
    // 11222333000181.
    EXPECT_EQ(valor(QStringLiteral("NUMCERTIFICADO11222333000181")), QStringLiteral("0A1B"));
    // Libraries are stored as the enumerator's integer; libCapicom is 2.
    EXPECT_EQ(valor(QStringLiteral("NFCE-SSL_LIB")), QStringLiteral("2"));
    EXPECT_FALSE(chaves().contains(QStringLiteral("NFE-SSL_LIB"))); // libraries of the dialog's module only

    // Not shared: the dialog's module alone.
    prepara();
    // Only the flag differs from the first save. The tables were emptied before it, since rows
    // left by the shared save would make the absence checks fail.
    c.compartilha = false;
    ASSERT_TRUE(GravaConfigCertificado(conexao(), QStringLiteral("NFCE"), c, QStringLiteral("0A1B")));
    EXPECT_FALSE(chaves().contains(QStringLiteral("NFE-CERT-REPOSITORIO")));
    EXPECT_FALSE(chaves().contains(QStringLiteral("NUMEROSERIE_CERTIFICADO")));
    EXPECT_TRUE(chaves().contains(QStringLiteral("NFCE-CERT-REPOSITORIO")));
}

TEST(CertificadoConfig, RefusalsAndUnreadableNumbers)
{
    TConfigCertificado c;
    c.repositorio = 1;
    c.caminho = QStringLiteral("/nao/existe.pfx");
    c.senha = QStringLiteral("x");
    c.sslLib = 1;
    // Path, password and library are all set, yet the path is refused because no file exists
    // there.
    EXPECT_EQ(ValidaConfigCertificado(c, true)->campo, TCampoCertificado::Caminho);
    QTemporaryDir pasta;
    c.caminho = pasta.filePath(QStringLiteral("a.pfx"));
    QFile f(c.caminho);
    // Opening for writing creates an empty file, which is enough to get past the path check and
    // reach the password check.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    c.senha.clear();
    EXPECT_EQ(ValidaConfigCertificado(c, true)->mensagem, QStringLiteral("Senha não informada."));
    // Repository 0 drops the need for a password, so the cleared one is no longer the complaint;
    // the library choice is.
    c.repositorio = 0;
    c.sslLib = 0;
    EXPECT_EQ(ValidaConfigCertificado(c, true)->mensagem,
              QStringLiteral("Configuração inválida! Selecione outra opção."));
    // The same settings pass with false as the second argument, so that flag decides whether this
    // combination is refused.
    EXPECT_FALSE(ValidaConfigCertificado(c, false).has_value());

    prepara();
    // Written directly as a parameter row, because a save from TConfigCertificado, where the
    // library is an integer, could not produce this text. GravaParametro gives a false result on
    // success.
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-SSL_LIB"),
                                               QStringLiteral("abc"), {}, 0, true));
    // Unreadable text raises an error; it does not quietly become a default library.
    EXPECT_THROW(LeConfigCertificado(conexao(), QStringLiteral("NFE")), tavil::platform::EConvertError);
}

// A till without the installation's key file: once the database holds secrets in the current form, saving the
// certificate's password there is refused with how to bring the key, nothing is written and no key of the
// till's own is made; with the key copied, the save goes through and reads at the first station.
TEST(CertificadoConfig, AStationWithoutTheInstallationsKeyRefusesToSaveASecret)
{
    prepara();
    // Two folders play the program folders of two stations, while the database stays the same for
    // both.
    QTemporaryDir primeira, segunda;
    tavil::shared::ConexaoPrincipal = &conexao();
    tavil::shared::InstalaVerificacaoBancoPrincipal();
    // Restores the process-wide state in a destructor because a failed ASSERT returns at once and
    // would skip clean-up written at the end. Being declared after the two folders, it is
    // destroyed first, so the program folder is reset before the directories are removed.
    struct Volta
    {
        ~Volta()
        {
            tavil::platform::setProgramFolder(QString());
            tavil::shared::InstalaVerificacaoSegredosGravados({});
            tavil::shared::ConexaoPrincipal = nullptr;
        }
    } volta;
    TConfigCertificado c;
    c.repositorio = 1;
    // No file is needed at this path, since the save is called without the validation that looks
    // for it.
    c.caminho = QStringLiteral("/tmp/a1.pfx");
    c.senha = QStringLiteral("senha-da-retaguarda");
    // the first station of the installation makes the key at its first save
    tavil::platform::setProgramFolder(primeira.path());
    ASSERT_TRUE(GravaConfigCertificado(conexao(), QStringLiteral("NFE"), c, QString()));
    // The stored text is kept so that the refused save can be shown to have left this row as it
    // was.
    const QString gravado = valor(QStringLiteral("NFE-CERT-SENHA"));
    ASSERT_TRUE(gravado.startsWith(tavil::shared::kMarcaSegredo));

    // From here the database holds a marked secret, but the current program folder has no key
    // file.
    tavil::platform::setProgramFolder(segunda.path());
    c.senha = QStringLiteral("senha-do-caixa");
    try {
        GravaConfigCertificado(conexao(), QStringLiteral("NFE"), c, QString());
        // Marks the test failed without leaving it, so the checks on the key file and the stored
        // row still run.
        ADD_FAILURE() << "saved without the installation's key";
    } catch (const tavil::platform::ESegredo &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("tavil-banco.key"))) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("docs/secrets.md"))) << e.mensagem().toStdString();
        // The message must name the folder where the key is expected, in the platform's own
        // separators, so the user knows where to copy it.
        EXPECT_TRUE(e.mensagem().contains(QDir::toNativeSeparators(segunda.path())));
    }
    EXPECT_FALSE(QFile::exists(segunda.filePath(QStringLiteral("tavil-banco.key"))));
    EXPECT_EQ(valor(QStringLiteral("NFE-CERT-SENHA")), gravado);

    // the key brought as docs/secrets.md says: the till's save reads at the first station
    const QString chave = segunda.filePath(QStringLiteral("tavil-banco.key"));
    ASSERT_TRUE(QFile::copy(primeira.filePath(QStringLiteral("tavil-banco.key")), chave));
    ASSERT_TRUE(QFile::setPermissions(chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // This repeats the save that was refused, with the same password; only the key file has been
    // added.
    ASSERT_TRUE(GravaConfigCertificado(conexao(), QStringLiteral("NFE"), c, QString()));
    // Reading from the first station proves both work with the same key: a password written under
    // another key would not come back as typed.
    tavil::platform::setProgramFolder(primeira.path());
    EXPECT_EQ(LeConfigCertificado(conexao(), QStringLiteral("NFE")).senha, QStringLiteral("senha-do-caixa"));
}

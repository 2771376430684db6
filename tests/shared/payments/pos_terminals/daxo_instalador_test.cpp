#include <QDir>
#include <QFile>

#include "daxo_test_apoio.h"
#include "shared/payments/pos_terminals/daxo_instalador.h"

using namespace tavil;
using shared::pos::BaixaInstaladorDaxo;
using shared::pos::ConfigInstaladorDaxo;
using shared::pos::TProgressoDownload;

namespace {

class InstaladorDaxo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(instalador.servidor.isRunning());
        platform::setProgramFolder(pasta.path());
    }
    void TearDown() override { platform::setProgramFolder(QString()); }
    QString destino() const { return QDir(pasta.path()).filePath(QStringLiteral("Instalador_Daxo.exe")); }
    static QByteArray conteudoDe(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir pasta;
    test::InstaladorDaxoStandIn instalador{700 * 1024};
};

TEST(InstaladorDaxoTextos, ProgressInKilobytesMegabytesAndGigabytes)
{
    struct Caso
    {
        qint64 recebidos, total;
        QString texto;
    };
    const qint64 kb = 1024;
    const std::vector<Caso> casos{
        {1536, 3072, "Baixando o instalador do Daxo (1,500 KBs | 50,00%)"},
        {1023 * kb, 2046 * kb, "Baixando o instalador do Daxo (1023,000 KBs | 50,00%)"},
        {1536 * kb, 4608 * kb, "Baixando o instalador do Daxo (1,500 MBs | 33,33%)"},
        {3 * kb * kb * kb, 3 * kb * kb * kb, "Baixando o instalador do Daxo (3,000 GBs | 100,00%)"},
        {512, 0, "Baixando o instalador do Daxo (0,500 KBs | 0,00%)"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(shared::pos::TextoProgressoDownload(c.recebidos, c.total), c.texto);
    EXPECT_EQ(shared::pos::URL_InstaladorDaxo(QStringLiteral("downloads.exemplo:8443")),
              QStringLiteral("https://downloads.exemplo:8443/Prod/"
                             "?channel=latest&path=uploads/daxo&exe=exe-server&os=win32"));
}

TEST_F(InstaladorDaxo, ARedirectedDownloadIsWrittenWholeWithItsProgress)
{
    instalador.configura(pasta.path(), true);
    const auto config = ConfigInstaladorDaxo();
    EXPECT_EQ(config.host, QStringLiteral("127.0.0.1:") + QString::number(instalador.servidor.port()));
    QFile velho(destino());
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("antigo");
    velho.close();

    std::vector<qint64> inicios;
    qint64 ultimo = 0;
    int fins = 0;
    TProgressoDownload progresso{[&](qint64 total) { inicios.push_back(total); },
                                 [&](qint64 recebidos) { ultimo = recebidos; }, [&] { ++fins; }};
    EXPECT_EQ(BaixaInstaladorDaxo(config, destino(), progresso), QString());
    EXPECT_EQ(conteudoDe(destino()), instalador.conteudo);
    EXPECT_EQ(inicios, std::vector<qint64>{instalador.conteudo.size()});
    EXPECT_EQ(ultimo, instalador.conteudo.size());
    EXPECT_EQ(fins, 1);
    const auto pedidos = instalador.servidor.requests();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].path, "/Prod/");
    EXPECT_EQ(pedidos[0].query, "channel=latest&path=uploads/daxo&exe=exe-server&os=win32");
    EXPECT_EQ(pedidos[0].header("Accept"), "*/*");
    EXPECT_TRUE(pedidos[0].header("Accept-Encoding").contains("gzip"));
    EXPECT_EQ(pedidos[1].path, "/uploads/daxo.exe");
}

TEST_F(InstaladorDaxo, AFailedDownloadLeavesNoFile)
{
    for (const auto &c : test::InstaladorDaxoStandIn::Falhas()) {
        SCOPED_TRACE(c.status);
        instalador.prepara(pasta.path(), c);
        int fins = 0;
        const QString erro =
            BaixaInstaladorDaxo(ConfigInstaladorDaxo(), destino(), {{}, {}, [&] { ++fins; }});
        EXPECT_TRUE(erro.startsWith(c.erro)) << erro.toStdString();
        EXPECT_FALSE(QFile::exists(destino()));
        EXPECT_EQ(fins, 1);
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("tavil.ini")});
    }
}

} // namespace

// The tax-authority stand-in as a program of the build tree, for walking the NF-e road by hand against
// 127.0.0.1: it writes the files an installation points at (the services table, the authority's
// certificate, an A1 certificate the stand-in accepts) and answers until it is stopped (Ctrl+C).
#include <csignal>
#include <cstdio>

#include <pthread.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

using tavil::test::SefazStandIn;
using tavil::test::TestPki;

namespace {

bool grava(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo) == conteudo.size();
}

} // namespace

int main(int argc, char **argv)
{
    // The stop signals wait for the main thread (the server's threads never take them).
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sefaz-standin"));
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(
        QStringLiteral("Serviços de NF-e de homologação simulados em 127.0.0.1 (somente para testes)."));
    opcoes.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta dos arquivos gerados."),
                                   QStringLiteral("pasta"), QStringLiteral("sefaz-standin"));
    const QCommandLineOption porta(QStringLiteral("porta"), QStringLiteral("Porta em 127.0.0.1 (0: livre)."),
                                   QStringLiteral("porta"), QStringLiteral("8443"));
    const QCommandLineOption cnpj(QStringLiteral("cnpj"), QStringLiteral("CNPJ do certificado A1 gerado."),
                                  QStringLiteral("cnpj"), QStringLiteral("11222333000181"));
    const QCommandLineOption senha(QStringLiteral("senha"), QStringLiteral("Senha do certificado A1 gerado."),
                                   QStringLiteral("senha"), QStringLiteral("senha-de-teste"));
    const QCommandLineOption uf(QStringLiteral("uf"), QStringLiteral("UF dos serviços."),
                                QStringLiteral("uf"), QStringLiteral("SP"));
    // The build folder is the program's parent; the shared folder is named from there.
    const QString schemasPadrao = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
                                      .filePath(QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4"));
    const QCommandLineOption schemas(QStringLiteral("schemas"), QStringLiteral("Pasta dos schemas da NF-e."),
                                     QStringLiteral("pasta"), QDir::cleanPath(schemasPadrao));
    opcoes.addOptions({pasta, porta, cnpj, senha, uf, schemas});
    opcoes.process(app);

    const QString saida = QFileInfo(opcoes.value(pasta)).absoluteFilePath();
    if (!QDir().mkpath(saida)) {
        std::fprintf(stderr, "Não foi possível criar a pasta %s\n", qPrintable(saida));
        return 1;
    }
    TestPki pki;
    SefazStandIn sefaz(pki, QFileInfo(opcoes.value(schemas)).absoluteFilePath(), opcoes.value(porta).toInt());
    if (!sefaz.isRunning()) {
        std::fprintf(stderr, "Não foi possível atender em 127.0.0.1:%s\n", qPrintable(opcoes.value(porta)));
        return 1;
    }
    const QString servicos = QDir(saida).filePath(QStringLiteral("FscNFeServicos.ini"));
    const QString ca = QDir(saida).filePath(QStringLiteral("ca.pem"));
    const QString pfx = QDir(saida).filePath(QStringLiteral("certificado-a1.pfx"));
    QFile caOrigem(sefaz.caFile());
    if (!caOrigem.open(QIODevice::ReadOnly) || !grava(ca, caOrigem.readAll()) ||
        !grava(servicos, sefaz.servicesIni(opcoes.value(uf).toUpper()).toUtf8()) ||
        !TestPki::writePfx(pki.client(opcoes.value(cnpj)), opcoes.value(senha), pfx)) {
        std::fprintf(stderr, "Não foi possível gravar os arquivos em %s\n", qPrintable(saida));
        return 1;
    }
    std::printf("Serviços de NF-e simulados em %s\n", qPrintable(sefaz.url(QString())));
    std::printf("Tabela de serviços: %s\nCertificado da autoridade: %s\nCertificado A1 (%s): %s\n",
                qPrintable(servicos), qPrintable(ca), qPrintable(opcoes.value(cnpj)), qPrintable(pfx));
    std::printf("Ctrl+C encerra.\n");
    std::fflush(stdout);

    int sinal = 0;
    sigwait(&sinais, &sinal);
    std::printf("Encerrado.\n");
    return 0;
}

// The tax-authority stand-in as a program of the build tree, for walking the NF-e and NFC-e road by hand
// against 127.0.0.1: it writes the files an installation points at (the services table, the authority's
// certificate, an A1 certificate the stand-in accepts) and answers until it is stopped (Ctrl+C). The test
// authority (ca.pem, ca-chave.pem) and the A1 certificate are kept in the folder and used again by the next
// start there, so what was signed before a restart still verifies after it.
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
using tavil::test::TestCertificate;
using tavil::test::TestPki;

namespace {

bool grava(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo) == conteudo.size();
}

QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The authority kept in `pasta` by an earlier start, or a new one written there (its key readable by the
// owner only).
TestCertificate autoridade(const QString &pasta, bool &nova)
{
    const QString certificado = QDir(pasta).filePath(QStringLiteral("ca.pem"));
    const QString chave = QDir(pasta).filePath(QStringLiteral("ca-chave.pem"));
    TestCertificate ca{le(chave), le(certificado)};
    nova = !ca.isValid();
    if (nova) {
        ca = TestPki().authority();
        QFile::remove(chave);
        QFile f(chave);
        if (!f.open(QIODevice::WriteOnly) ||
            !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            f.write(ca.keyPEM) != ca.keyPEM.size() || !grava(certificado, ca.certificatePEM))
            return {};
    }
    return ca;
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
    bool novaAutoridade = false;
    const TestCertificate ca = autoridade(saida, novaAutoridade);
    if (!ca.isValid()) {
        std::fprintf(stderr, "Não foi possível gravar a autoridade de teste em %s\n", qPrintable(saida));
        return 1;
    }
    const TestPki pki(ca);
    SefazStandIn sefaz(pki, QFileInfo(opcoes.value(schemas)).absoluteFilePath(), opcoes.value(porta).toInt());
    if (!sefaz.isRunning()) {
        std::fprintf(stderr, "Não foi possível atender em 127.0.0.1:%s\n", qPrintable(opcoes.value(porta)));
        return 1;
    }
    const QString servicos = QDir(saida).filePath(QStringLiteral("FscNFeServicos.ini"));
    const QString arquivoCa = QDir(saida).filePath(QStringLiteral("ca.pem"));
    const QString pfx = QDir(saida).filePath(QStringLiteral("certificado-a1.pfx"));
    // The A1 certificate of an earlier start is kept (the installation points at it) while the authority is.
    const bool novoA1 = novaAutoridade || !QFileInfo::exists(pfx);
    if (!grava(servicos, sefaz.servicesIni(opcoes.value(uf).toUpper()).toUtf8()) ||
        (novoA1 && !TestPki::writePfx(pki.client(opcoes.value(cnpj)), opcoes.value(senha), pfx))) {
        std::fprintf(stderr, "Não foi possível gravar os arquivos em %s\n", qPrintable(saida));
        return 1;
    }
    std::printf("Serviços de NF-e simulados em %s\n", qPrintable(sefaz.url(QString())));
    std::printf("Tabela de serviços: %s\nCertificado da autoridade: %s\nCertificado A1 (%s): %s\n",
                qPrintable(servicos), qPrintable(arquivoCa), qPrintable(opcoes.value(cnpj)), qPrintable(pfx));
    std::printf(novaAutoridade ? "Autoridade de teste nova.\n"
                               : "Autoridade de teste e certificado A1 da partida anterior mantidos.\n");
    std::printf("Ctrl+C encerra.\n");
    std::fflush(stdout);

    int sinal = 0;
    sigwait(&sinais, &sinal);
    std::printf("Encerrado.\n");
    return 0;
}

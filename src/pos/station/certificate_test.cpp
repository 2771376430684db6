#include "pos/station/certificate_test.h"

#include <exception>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

bool TesteCertificadoAplicavel(platform::db::Connection &conexao, const QString &uf, const QString &cnpj)
{
    if (uf.trimmed() != QLatin1String("SC"))
        return false;
    const QString repositorio =
        shared::LeParametro(conexao, QStringLiteral("NFCE-CERT-REPOSITORIO")).trimmed();
    if (repositorio == QLatin1String("0") &&
        shared::LeParametro(conexao, QStringLiteral("NUMCERTIFICADO") + shared::SomenteNumeros(cnpj))
            .trimmed()
            .isEmpty())
        return false;
    if (repositorio == QLatin1String("1") &&
        shared::LeParametro(conexao, QStringLiteral("NFCE-CERT-CAMINHO")).trimmed().isEmpty())
        return false;
    return true;
}

TResultadoTesteCertificado ExecutaTesteCertificado(const TAssinaArquivoTeste &assina, QString *erro)
{
    if (!assina)
        return TResultadoTesteCertificado::NaoExecutado;
    QTemporaryDir pasta; // mode 0700, removed with its files whatever happens
    if (!pasta.isValid())
        return TResultadoTesteCertificado::OutraFalha;
    const QString texto = QDir(pasta.path()).filePath(QStringLiteral("1.txt"));
    const QString xml = QDir(pasta.path()).filePath(QStringLiteral("1.xml"));
    QFile arquivo(texto);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write("1") != 1)
        return TResultadoTesteCertificado::OutraFalha;
    arquivo.close();
    try {
        assina(texto, xml);
    } catch (const std::exception &e) {
        const QString mensagem = QString::fromUtf8(e.what());
        if (erro)
            *erro = mensagem;
        QFile::remove(texto);
        QFile::remove(xml);
        return mensagem.contains(QLatin1String("dgstSHA256")) ? TResultadoTesteCertificado::FalhaDigest
                                                              : TResultadoTesteCertificado::OutraFalha;
    }
    QFile::remove(texto);
    QFile::remove(xml);
    return TResultadoTesteCertificado::Assinado;
}

QString PerguntaCertificadoIncorreto(const QString &erro)
{
    return QStringLiteral(
               "Certificado instalado incorretamente \rOs arquivos do PAF-NFCe não vão ser gerados \r") +
           erro + QStringLiteral("\r") + QStringLiteral("Deseja buscar ajuda acessando o site da Quenbar?");
}

QString ArtigoCertificado()
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("CFE"), QStringLiteral("ARTIGO_CERTIFICADO"))
        .trimmed();
}

} // namespace tavil::pos

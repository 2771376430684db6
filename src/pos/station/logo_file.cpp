#include "pos/station/logo_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace tavil::pos {

namespace {

bool mesmoConteudo(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    return fa.readAll() == fb.readAll();
}

} // namespace

TCopiaLogo CopiaLogo(const QString &origem, const QString &pastaPrograma, const QString &logoAtual,
                     QString *nome)
{
    const QFileInfo info(origem);
    const QString sufixo = info.suffix().toLower();
    static const QStringList aceitos = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("png")};
    if (!info.isFile() || !aceitos.contains(sufixo))
        return TCopiaLogo::NaoImagem;
    QImageReader leitor(origem);
    const QByteArray formato = leitor.format();
    if (formato.isEmpty() || !leitor.canRead())
        return TCopiaLogo::NaoImagem;
    if (nome)
        *nome = info.fileName();
    const QString destino = QDir(pastaPrograma).filePath(info.fileName());
    const QFileInfo alvo(destino);
    if (alvo.exists() && alvo.canonicalFilePath() == info.canonicalFilePath())
        return TCopiaLogo::Copiada;
    if (alvo.exists()) {
        if (mesmoConteudo(origem, destino))
            return TCopiaLogo::Copiada;
        if (logoAtual.trimmed().compare(info.fileName(), Qt::CaseInsensitive) != 0 || !alvo.isFile())
            return TCopiaLogo::NomeOcupado;
    }
    QFile entrada(origem);
    QSaveFile saida(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly))
        return TCopiaLogo::FalhaCopia;
    const QByteArray bytes = entrada.readAll();
    if (saida.write(bytes) != bytes.size() || !saida.commit())
        return TCopiaLogo::FalhaCopia;
    return TCopiaLogo::Copiada;
}

QString MensagemCopiaLogo(TCopiaLogo resultado)
{
    switch (resultado) {
    case TCopiaLogo::Copiada:
        return QString();
    case TCopiaLogo::NaoImagem:
        return QStringLiteral("O arquivo selecionado não é uma imagem (bmp, jpg, jpeg ou png).");
    case TCopiaLogo::NomeOcupado:
        return QStringLiteral("Já existe outro arquivo com esse nome no diretório do sistema. Renomeie a "
                              "imagem e selecione-a novamente.");
    case TCopiaLogo::FalhaCopia:
        break;
    }
    return QStringLiteral("Não foi possível copiar a imagem selecionada para o diretório do sistema. Verifique "
                          "se o arquivo encontra-se em uso e se as permissões de cópia/gravação estão "
                          "definidas.");
}

} // namespace tavil::pos

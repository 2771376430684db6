/*
 * Turns a secret into the text stored in the database and back, choosing the way back by the
 * marker in front of the stored text. ProtegeSegredo writes one form; LeSegredo tries each marker
 * in turn and hands back a text that has none. The check set through
 * InstalaVerificacaoSegredosGravados is shared by the whole process, so it has to be in place
 * before the first write on a station that lacks the key file.
 */
#include "shared/routines/text/stored_secret.h"

#include <QDir>
#include <QFileInfo>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/crypto/secret_cipher.h"

namespace tavil::shared {

namespace {

const QString kFormaIni = QStringLiteral("GCM:");

TBancoTemSegredos &verificacaoInstalada()
{
    // Built on the first call, so code that runs before main can install a check without depending
    // on the order of static objects.
    static TBancoTemSegredos verifica;
    return verifica;
}

} // namespace

void InstalaVerificacaoSegredosGravados(TBancoTemSegredos verifica)
{
    verificacaoInstalada() = std::move(verifica);
}

QString ArquivoChaveSegredos()
{
    return QDir(platform::programFolder()).filePath(kArquivoChaveSegredos);
}

QString ProtegeSegredo(const QString &segredo, const TBancoTemSegredos &bancoTemSegredos)
{
    if (segredo.isEmpty())
        return {};
    const QString arquivo = ArquivoChaveSegredos();
    // With the file present the database is not asked. An empty argument falls back to the
    // installed check, and with neither the save goes on to the cipher call.
    if (!QFileInfo::exists(arquivo)) {
        const TBancoTemSegredos &verifica = bancoTemSegredos ? bancoTemSegredos : verificacaoInstalada();
        if (verifica && verifica())
            throw platform::ESegredo(
                QStringLiteral(
                    "Esta estação não tem o arquivo %1, a chave dos segredos desta instalação, e o banco de "
                    "dados já guarda segredos cifrados com ela: o segredo não foi gravado. Copie o arquivo "
                    "%1 "
                    "da pasta do programa de uma estação que lê os segredos para a pasta do programa desta "
                    "estação (%2), só legível pelo usuário dos programas (veja docs/secrets.md), e grave de "
                    "novo.")
                    .arg(kArquivoChaveSegredos, QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath())));
    }
    const QString cifrado = platform::CifraSegredoArquivo(segredo, arquivo);
    // The cut drops the four characters of kFormaIni by length, so "GCM:abc" is stored as
    // "#GCM#abc"; LeSegredo swaps them back.
    return kMarcaSegredo + cifrado.mid(kFormaIni.size());
}

bool SegredoProtegido(const QString &armazenado)
{
    return armazenado.startsWith(kMarcaSegredo);
}

QString LeSegredo(const QString &armazenado)
{
    if (SegredoProtegido(armazenado)) {
        const QString arquivo = ArquivoChaveSegredos();
        return platform::DecifraSegredoArquivo(
            kFormaIni + armazenado.mid(kMarcaSegredo.size()), arquivo,
            QStringLiteral("A chave dos segredos desta instalação não está nesta estação: copie o arquivo %1 "
                           "da estação que atualizou o banco de dados para a pasta do programa (%2).")
                .arg(kArquivoChaveSegredos, QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath())),
            QStringLiteral(
                "Não foi possível decifrar um segredo gravado no banco de dados: o arquivo %1 desta "
                "estação não é o da instalação. Copie-o da estação que atualizou o banco de dados.")
                .arg(QDir::toNativeSeparators(arquivo)));
    }
    if (armazenado.startsWith(kMarcaSegredoEmbaralhado))
        return platform::DesembaralhaTexto(armazenado.mid(kMarcaSegredoEmbaralhado.size()));
    if (armazenado.startsWith(kFormaIni)) {
        // Caught and raised again with the same type, so callers handle one exception while the
        // message speaks of the database.
        try {
            return platform::DecifraSegredoIni(armazenado, {}, {});
        } catch (const platform::ESegredo &) {
            throw platform::ESegredo(
                QStringLiteral("Não foi possível decifrar um segredo gravado no banco de "
                               "dados com a chave de configuração desta estação."));
        }
    }
    return armazenado;
}

QString LeSenhaParametro(const QString &armazenado)
{
    // The '#' test covers both "#GCM#" and "#EMB#"; kFormaIni needs its own test because it starts
    // with a letter.
    if (armazenado.isEmpty() || armazenado.startsWith(QLatin1Char('#')) || armazenado.startsWith(kFormaIni))
        return LeSegredo(armazenado);
    return platform::DesembaralhaTexto(armazenado);
}

} // namespace tavil::shared

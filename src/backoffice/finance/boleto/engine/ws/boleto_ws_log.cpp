/*
 * Chooses the log file of the bank interfaces, masks secrets and appends stamped lines.
 * RegistraLogBoletoWS masks the text first, offers it to the component's hook and then lets the
 * hook or the level decide whether EscreveLinhaLogBoletoWS writes it. Folder or file failures are
 * passed over in silence, so logging does not stop a send.
 */
#include "backoffice/finance/boleto/engine/ws/boleto_ws_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "backoffice/finance/boleto/engine/boleto.h"
#include "platform/core/cp1252.h"

namespace tavil::backoffice::boleto {

namespace {

const QString kNomePadraoLog = QStringLiteral("ArqBoletoWS.log");

} // namespace

QString CaminhoLogBoletoWS(TFscBoleto &boleto, bool criaPasta)
{
    TFscArquivos &arquivos = boleto.Configuracoes().Arquivos;
    const QString pasta = arquivos.PathGravarRegistro.trimmed();
    if (criaPasta && arquivos.LogNivel != TNivelLog::logNenhum && !pasta.isEmpty() && !QDir(pasta).exists()) {
        // Only a folder created here is restricted to its owner; an existing one keeps its
        // permissions.
        if (QDir().mkpath(pasta))
            QFile::setPermissions(pasta,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (arquivos.NomeArquivoLog.isEmpty())
        arquivos.NomeArquivoLog = kNomePadraoLog;
    // Tested again because mkpath may have failed. Only the file-name part is joined: "x/y.log"
    // lands in the folder as "y.log".
    if (!pasta.isEmpty() && QDir(pasta).exists())
        return QDir(pasta).filePath(QFileInfo(arquivos.NomeArquivoLog).fileName());
    return arquivos.NomeArquivoLog;
}

QString MascaraSegredosBoletoWS(const QString &texto)
{
    // The colon allowed before the name catches a first header glued to its label, as in
    // "Header:Authorization: ...". The value is masked up to the end of the line.
    static const QRegularExpression cabecalho(
        QStringLiteral("(^|[\\s\":])(Authorization|x-api-key|token|client_id)(\\s*:[ \\t]*)[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    static const QRegularExpression campo(
        QStringLiteral("(^|[&?:\\s])(password|client_secret|client_id|access_token|refresh_token)=[^&\\s]*"),
        QRegularExpression::MultilineOption);
    // An escaped character is consumed as a pair, so an escaped quote inside a value does not end
    // the mask early. Only string values match.
    static const QRegularExpression membro(
        QStringLiteral("\"(access_token|refresh_token|chaveTransacao|token|password|client_secret)\"(\\s*):"
                       "(\\s*)\"(?:[^\"\\\\]|\\\\.)*\""));
    QString resultado = texto;
    resultado.replace(cabecalho, QStringLiteral("\\1\\2\\3***"));
    resultado.replace(campo, QStringLiteral("\\1\\2=***"));
    resultado.replace(membro, QStringLiteral("\"\\1\"\\2:\\3\"***\""));
    return resultado;
}

void RegistraLogBoletoWS(TFscBoleto &boleto, const QString &caminho, const QString &texto, TNivelLog nivel)
{
    if (nivel == TNivelLog::logNenhum)
        return;
    // The round trip through Windows-1252 gives the hook the same characters the file will hold.
    const QString linha = platform::fromCp1252(platform::toCp1252(MascaraSegredosBoletoWS(texto)));
    TFscArquivos &arquivos = boleto.Configuracoes().Arquivos;
    bool tratado = false;
    if (arquivos.OnGravarLog)
        arquivos.OnGravarLog(linha, tratado);
    // A hook that sets `tratado` gets the line written even when the configured level is too low
    // for it.
    if (tratado || static_cast<int>(arquivos.LogNivel) >= static_cast<int>(nivel))
        EscreveLinhaLogBoletoWS(boleto, caminho, linha);
}

void EscreveLinhaLogBoletoWS(TFscBoleto &boleto, const QString &caminho, const QString &texto)
{
    if (caminho.isEmpty())
        return;
    QFile arquivo(caminho);
    // The permissions apply only when this call creates the file.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    const QString carimbo = boleto.Agora().toDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz"));
    // A text of several lines gets one stamp, at its start.
    arquivo.write(platform::toCp1252(carimbo + QStringLiteral(" - ") + texto + QStringLiteral("\r\n")));
}

} // namespace tavil::backoffice::boleto

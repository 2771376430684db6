/*
 * Records WhatsApp messages as rows for a separate service to send, and finds the number an
 * employee sends from. EnfileiraMensagemWhatsApp checks the numbers, then brings the attachment
 * into the messaging folder, and inserts the row last, so a refused message leaves no row behind.
 * Problems the user can correct are shown at once; the caller sees only true or false.
 * NumeroRemetenteFuncionario can supply the sender number beforehand.
 */
#include "shared/routines/messaging/whatsapp_queue.h"

#include "shared/routines/messaging/messenger_queue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"

namespace tavil::shared {

using platform::MessageKind;
using platform::db::Query;

namespace {

void informa(const QString &texto)
{
    MostraMensagem(texto, MessageKind::Information);
}

// The file's place in the messaging folder, copied there when it is elsewhere; empty (the user told) when
// the folder is missing or the copy failed.
QString arquivoNaPastaDoWhatsApp(platform::db::Connection &conexao, const QString &caminho)
{
    // The folder is read from the parameters for each attachment, so a changed setting applies to
    // the next message. isDir is false both for a path that does not exist and for one that names
    // a file.
    const QString pasta = LeParametro(conexao, kParamMessengerPasta).trimmed();
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        informa(QStringLiteral(
            "O diretório padrão para arquivos do WhatsApp não está configurado ou não existe! Verifique!"));
        return QString();
    }
    // An empty result is the sign of a failed copy; otherwise it is the path that goes into the
    // row.
    const QString destino = CopiaParaPastaMessenger(pasta, caminho);
    const bool copiado = !destino.isEmpty();
    if (!copiado) {
        informa(QStringLiteral(
            "Não foi possível salvar o arquivo no diretório padrão para arquivos do WhatsApp. Verifique!"));
        return QString();
    }
    return destino;
}

} // namespace

bool EnfileiraMensagemWhatsApp(const TParametroMessenger &parametro, platform::db::Transaction *transacao)
{
    if (parametro.numeroOrigem.isEmpty()) {
        informa(QStringLiteral("Número de Origem não informado para envio de mensagens no WhatsApp!"));
        return false;
    }
    if (parametro.numeroDestino.isEmpty()) {
        informa(QStringLiteral("Número de Destino não informado para envio de mensagens no WhatsApp!"));
        return false;
    }
    const QString origem = FormataNumeroWhatsApp(parametro.numeroOrigem, QStringLiteral("+55")).trimmed();
    const QString destino = FormataNumeroWhatsApp(parametro.numeroDestino, QString()).trimmed();

    // The folder parameter is read on the same connection that takes the insert, which is the
    // transaction's own when the caller gives one.
    platform::db::Connection &conexao = transacao ? transacao->connection() : ConexaoOuPrincipal(nullptr);
    QString arquivo;
    if (!parametro.caminhoArquivo.isEmpty()) {
        arquivo = arquivoNaPastaDoWhatsApp(conexao, parametro.caminhoArquivo);
        // The user has already been told why, so no second message is shown; the message is not
        // queued without its file.
        if (arquivo.isEmpty())
            return false;
    }
    try {
        Query insert(conexao,
                     QStringLiteral("insert into TB_MENSAGENS_MESSENGER (NUMERO_ORIGEM, NUMERO_DESTINO, "
                                    "MENSAGEM, ID_FUNCIONARIO, STATUS, CAMINHO_ARQUIVO) values (:ORIGEM, "
                                    ":DESTINO, :MENSAGEM, :FUNCIONARIO, 'PENDENTE', :ARQUIVO)"),
                     transacao);
        insert.param(QStringLiteral("ORIGEM")).setString(origem);
        insert.param(QStringLiteral("DESTINO")).setString(destino);
        insert.param(QStringLiteral("MENSAGEM")).setTextBlob(parametro.mensagem);
        insert.param(QStringLiteral("FUNCIONARIO")).setInteger(parametro.idFuncionario);
        // A message without a file stores NULL, not an empty string, in CAMINHO_ARQUIVO.
        if (arquivo.isEmpty())
            insert.param(QStringLiteral("ARQUIVO")).setNull();
        else
            insert.param(QStringLiteral("ARQUIVO")).setString(arquivo);
        insert.execute();
    } catch (const platform::db::DbError &) {
        // Only database errors become false; other exceptions pass to the caller. The caller's
        // transaction is neither committed nor rolled back here, so after a false the caller
        // decides what happens to the rows inserted earlier.
        return false;
    }
    return true;
}

QString NumeroRemetenteFuncionario(int idFuncionario, platform::db::Connection *conexao)
{
    platform::db::Connection &c = ConexaoOuPrincipal(conexao);
    // In SQL, joining with a NULL gives NULL, so coalesce keeps one half when the other is
    // missing. With both missing the result is a single blank, which the trim below reduces to
    // empty.
    Query query(c, QStringLiteral(
                       "select coalesce(tf.ddd_empresarial, '') || ' ' || coalesce(tf.fone_empresarial, '') "
                       "as numero_origem from tb_funcionario tf where tf.id_funcionario = :ID"));
    query.param(QStringLiteral("ID")).setInteger(idFuncionario);
    query.open();
    // An unknown employee gives no row and is treated like one without a number: both fall through
    // to the default sender.
    const QString numero = query.eof() ? QString() : query.field(0).asString().trimmed();
    if (!numero.isEmpty())
        return numero;
    return LeParametro(c, QStringLiteral("MESSENGER_NUM_PADRAO"));
}

} // namespace tavil::shared

/*
 * Asks about large files first, then writes the supplier's XML to TB_ARQUIVOS with one statement
 * that updates the row of the same DESCRICAO or inserts a new one. The write runs on a local
 * transaction that is committed before the function returns.
 */
#include "backoffice/documents/purchase/imports/arquivo_xml_compra.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

bool GravaArquivoXmlCompra(platform::db::Connection &conexao, const QString &chave, const QByteArray &arquivo,
                           const QString &aviso, bool verificado)
{
    // Integer division drops the remainder: 102399 bytes give 99 and pass without a question,
    // 102400 give 100 and ask. The question comes before the transaction is opened, so none is
    // held while the user decides.
    const qint64 kb = arquivo.size() / 1024;
    if (kb >= KBytesConfirmaGravacaoXml &&
        shared::CaixaMensagem(QStringLiteral("Tamanho do arquivo %1 KB\r\rConfirma a gravação?").arg(kb),
                              QStringLiteral("Armazenamento de arquivo XML"),
                              platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
            platform::AnswerYes)
        return false;
    platform::db::Transaction t(conexao);
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "update or insert into TB_ARQUIVOS (ARQUIVO, DESCRICAO, DTHR_UPLOAD, AVISO, VERIFICADO) "
            "values (:ARQUIVO, :DESCRICAO, current_timestamp, :AVISO, :VERIFICADO) "
            "matching (DESCRICAO)"),
        &t);
    q.param(QStringLiteral("ARQUIVO")).setBlob(arquivo);
    q.param(QStringLiteral("DESCRICAO")).setString(chave);
    q.param(QStringLiteral("VERIFICADO")).setString(verificado ? QStringLiteral("S") : QStringLiteral("N"));
    if (aviso.isEmpty())
        q.param(QStringLiteral("AVISO")).setNull();
    else
        q.param(QStringLiteral("AVISO")).setTextBlob(aviso);
    q.execute();
    t.commit();
    return true;
}

} // namespace tavil::backoffice

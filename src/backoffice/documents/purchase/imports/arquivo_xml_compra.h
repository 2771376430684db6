#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The copy of a supplier's XML kept with the purchase (TB_ARQUIVOS, one row per access key).
namespace tavil::backoffice {

// A file of this many whole kilobytes or more is stored only when the user confirms.
constexpr qint64 KBytesConfirmaGravacaoXml = 100;

// Stores `arquivo` byte for byte under the access key `chave`, with the server's date and time, the
// intake's warning (`aviso`, NULL when empty) and whether the intake verified it as the issuer's authorised
// document (VERIFICADO 'S' or 'N'); a row of the same key is replaced. From 100 KB on, asks
// "Tamanho do arquivo N KB\r\rConfirma a gravação?" (No by default) through the message hook. Its own
// transaction, committed here. True when stored; false when the user declined. A database failure raises.
bool GravaArquivoXmlCompra(platform::db::Connection &conexao, const QString &chave, const QByteArray &arquivo,
                           const QString &aviso = {}, bool verificado = false);

} // namespace tavil::backoffice

#pragma once

#include <vector>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// "Pesquisa de XMLs de notas de compra": the supplier NF-e XML files kept in TB_ARQUIVOS for the purchases
// entered in a period, saved as files for the accountant.
namespace tavil::backoffice {

struct TXmlCompra
{
    bool marcado = false;
    QString chave;
    QString fornecedor; // trade name, or the name when it has none
    QDate entrada;
    QByteArray arquivo;
};

// Purchases entered between the two dates (inclusive) whose access key has a stored file; cancelled ("C")
// and voided ("X") purchases are left out.
std::vector<TXmlCompra> PesquisaXmlCompras(platform::db::Connection &conexao, const QDate &inicio,
                                           const QDate &fim);

// The folder the files go to: the setting PASTA_XML_COMPRA, or "Compra/XML/" under the local data folder.
QString PastaXmlCompras(platform::db::Connection &conexao);

// Writes every ticked row as "<key>-nfe.xml" inside `pasta` (created when missing; an existing file is
// replaced). Only a key of 44 digits names a file: other rows are skipped and their keys listed in
// `ignoradas`. Returns the files written. A file that cannot be written raises.
QStringList SalvaXmlCompras(const std::vector<TXmlCompra> &linhas, const QString &pasta,
                            QStringList *ignoradas = nullptr);
// "Arquivos salvos em " + folder.
QString MensagemXmlSalvos(const QString &pasta);

} // namespace tavil::backoffice

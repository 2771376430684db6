#pragma once

// The NFC-e of a period as the fiscal register's J1 lists them: each sale of model 65 entered in the
// register of issued documents (V_CUPOM_PAF_J1, module 5), with its amounts, its kind of issue, its key and
// the customer's document, and whether the register's control key of the row still matches; and what the
// authorised NFC-e of a period add up to per customer's CPF/CNPJ.

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// One listed NFC-e: the sale's key, its issue date, the amounts (0 when empty), the kind of issue ("1"
// normal, "2" contingency), the access key, number, series and customer's CPF/CNPJ as the register holds
// them (untrimmed), and whether the row's control key matches.
struct TDocumentoJ1Venda
{
    qint64 id = 0;
    QDate emissao;
    platform::Currency subTotal, desconto, acrescimo, totalLiquido;
    QString tipoDocumento, chaveAcesso, numero, serie, cpfCnpj;
    bool chaveValida = false;
};

// The NFC-e issued from `inicio` to `fim`, by date, kind of issue, series, number and key.
std::vector<TDocumentoJ1Venda> DocumentosJ1NFCe(platform::db::Connection &conexao, const QDate &inicio,
                                                const QDate &fim);

// The total of a customer document's authorised NFC-e (0 when none of them has one), the document as the
// customer's record holds it.
struct TTotalCpfCnpjVenda
{
    QString cpfCnpj;
    platform::Currency total;
};

// The authorised NFC-e issued from `inicio` to `fim` summed by their customers' CPF/CNPJ, by document; a
// customer without one is left out. A `cpfCnpj` not empty takes only that document (compared as stored).
std::vector<TTotalCpfCnpjVenda> TotaisNFCePorCpfCnpj(platform::db::Connection &conexao, const QDate &inicio,
                                                     const QDate &fim, const QString &cpfCnpj);

} // namespace tavil::pos

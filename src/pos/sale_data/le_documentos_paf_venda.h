#pragma once

// The NFC-e of a period as the fiscal register's J1 lists them: each sale of model 65 entered in the
// register of issued documents (V_CUPOM_PAF_J1, module 5), with its amounts, its kind of issue, its key and
// the customer's document, and whether the register's control key of the row still matches.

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

} // namespace tavil::pos

#pragma once

#include <functional>

#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// The final statuses of an NFC-e as its document row holds them (status_documento_venda.h), from which the
// issued-sales window and the cash closing build their filters; and the stock held by documents issued in
// offline contingency, which move stock only when authorised (funcoes_nfce_estoque.cpp).
class TFuncoesNFCe
{
public:
    static QStringList getStatusNFCe_Autorizada();          // "100"
    static QStringList getStatusNFCe_Cancelada();           // "101", "135", "151"
    static QStringList getStatusNFCe_InutilizadaDenegada(); // "102", "110", "301", "302", "303"

    // Quantity of product `iid_identificador` sold in contingency documents not yet authorised, denied,
    // voided or cancelled (sales with status "E"); 0 when none.
    static platform::Currency Qtde_Contingencia(platform::db::Connection &c, int iid_identificador);
    // The stock check of a sale (a sale converted from managerial coupons passes): True when every product
    // has stock for all its items. Otherwise `falta` gets the refusal text (with `sMsgInicial` before it)
    // and, with `avisa`, it beeps three times and shows it.
    static bool ValidarEstoqueItens(platform::db::Connection &c, int iid_nfvenda, const QString &sMsgInicial,
                                    QString *falta = nullptr, bool avisa = true);
};

// The sound of the stock refusal (three beeps); replaceable, so tests count instead of hearing it. Without
// one installed the beep is silent.
using TBipe = std::function<void(int hertz, int milissegundos)>;
void DefineBipe(TBipe bipe);
void Bipa(int hertz, int milissegundos);

} // namespace tavil::pos

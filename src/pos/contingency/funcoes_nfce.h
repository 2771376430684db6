#pragma once

#include <functional>

#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// The production of a composed product for a stock shortage (the sale screen's composition picker, when the
// station produces compositions automatically): true when the production was carried out.
using TProduzComposicao = std::function<bool(int idIdentificador, platform::Currency quantidade)>;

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
    // The stock check of a sale (a sale converted from managerial coupons, or one that begins with a CFOP
    // 5949 shipment of the benefit tied to an NFC-e receivable, passes): True when every item's quantity (at
    // the quantity decimals) with the other items of its product fits the product's stock plus what taking
    // its compositions apart yields. Otherwise `falta` gets the refusal text (with `sMsgInicial` before it)
    // and, with `avisa`, it beeps three times and shows it. With `produz`, a short item first asks to produce
    // its quantity less the product's stock; a production carried out clears the shortage.
    static bool ValidarEstoqueItens(platform::db::Connection &c, int iid_nfvenda, const QString &sMsgInicial,
                                    QString *falta = nullptr, bool avisa = true,
                                    const TProduzComposicao &produz = {});
};

// The sound of the stock refusal (three beeps); replaceable, so tests count instead of hearing it. Without
// one installed the beep is silent.
using TBipe = std::function<void(int hertz, int milissegundos)>;
void DefineBipe(TBipe bipe);
void Bipa(int hertz, int milissegundos);

} // namespace tavil::pos

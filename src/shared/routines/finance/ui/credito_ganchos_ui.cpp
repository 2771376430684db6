/*
 * Hands two callbacks to the credit routines, so that they can print a receipt or ask for a PIX
 * key without knowing the windows; nothing is shown until a routine calls one.
 */
#include "shared/routines/finance/ui/credito_ganchos_ui.h"

#include <memory>

#include <QApplication>

#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/ui/chave_pix_form.h"
#include "shared/routines/finance/ui/recibo_credito_cliente.h"

namespace tavil::shared {

void InstalaGanchosCredito()
{
    static std::unique_ptr<TdmRelReciboCredCli> dmRelReciboCredCli;
    InstalaImpressaoReciboCredito([](const ReciboCredito &r) {
        // Built at the first receipt, not at installation, because its constructor lays out both
        // reports.
        if (!dmRelReciboCredCli)
            dmRelReciboCredCli = std::make_unique<TdmRelReciboCredCli>();
        dmRelReciboCredCli->imprimeRecibo(r.reimpressao, r.NFCompra, r.valorcredito, r.valordebito, r.cliente,
                                          r.obs);
    });
    InstalaEscolhaChavePix([](int idConta, QString &idBankAccount) {
        TFApresentaChavePIX janela(QApplication::activeWindow());
        janela.id_conta = idConta;
        // Cancelling leaves idBankAccount as the caller had it.
        if (janela.exec() != QDialog::Accepted)
            return false;
        idBankAccount = janela.id_accountbank;
        return true;
    });
}

} // namespace tavil::shared

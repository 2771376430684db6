#pragma once

#include "backoffice/reports/accounts/purchase_invoice_sheet.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Visualização da Nota Fiscal de Compra": the purchase invoice `iIDNFCompra` (the purchase-invoice browse's
// "Visualizar" sets it) with the sections ticked in the list and "Resumir informações dos itens", both kept
// per user.
class TformRelNFCompraFichaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDNFCompra MEMBER iIDNFCompra)
public:
    explicit TformRelNFCompraFichaFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    int iIDNFCompra = 0;
    ListaInformacoesRelatorio lista; // chklbInformacoes, chbxMarcarDesmarcar
    QCheckBox *chkItemResumo;
    TDadosFichaNFCompra Dados;

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace tavil::backoffice

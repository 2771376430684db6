#pragma once

#include "backoffice/reports/commercial/invoice_sheet.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Visualização da Nota Fiscal de Venda": the record sheet of the sale invoice `iIDNFVenda` (the sale-invoice
// browse's "Visualizar" sets it), the full layout with the sections ticked in the list or, with "Visualização
// Resumida", the summary shaped like a DANFE. The list and the two boxes are kept per user.
class TformRelNFVendaFichaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDNFVenda MEMBER iIDNFVenda)
public:
    explicit TformRelNFVendaFichaFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    int iIDNFVenda = 0;
    ListaInformacoesRelatorio lista;
    QCheckBox *chkItemResumo;
    QCheckBox *chkFormataDanfe;

    const TDadosFichaNFVenda &Dados() const { return m_dados; }
    TOpcoesFichaNFVenda Opcoes() const;

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void chkFormataDanfeClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TDadosFichaNFVenda m_dados;
};

} // namespace tavil::backoffice

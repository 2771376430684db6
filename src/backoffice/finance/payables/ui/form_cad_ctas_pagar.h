#pragma once

#include <optional>

#include "backoffice/finance/payables/conta_pagar.h"
#include "backoffice/finance/receivables/ui/form_cad_conta.h"

class QRadioButton;

namespace tavil::backoffice {

// "Cadastro de Contas a Pagar": a payable typed by hand (Tag 0), the change of the browse row's payable (1),
// a scheduled payable turned into a payable (11) or the browse row's fixed bill's occurrence made a payable
// (20; idConta is then the fixed bill's id). A successful save closes with 1; a refused one keeps the dialog
// on the record and in the mode it had before OK.
class TFormCadCtasPagar : public TFormCadConta
{
    Q_OBJECT
public:
    explicit TFormCadCtasPagar(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    QRadioButton *rbAPagar;
    QRadioButton *rbAgendada;
    QPushButton *BitBtnCentrodeCustos;
    QPushButton *btnNovoFornecedor;
    QPushButton *spdbtnParcelasFechar;

    // The cost-centre split (cdsCC).
    shared::TRateioCentroCustos cdsCC;
    // Shows the cost-centre dialog on the split (TFNFCompraCentroCustos by default; tests replace it).
    std::function<void(int idContaPlano, platform::Currency total, shared::TRateioCentroCustos &rateio)>
        mostraCentroCustos;

    void FormShow() override;
    void AtualizaBotoes() override;
    void BitBtnOKClick();
    void BitBtnCentrodeCustosClick();
    void BitBtnParcelasAdicionaisClick();
    void btnNovoFornecedorClick();
    void TipoContaClick();
    bool CentroCustosPermitido() const;
    contas::TContaPagar Registro() const;

protected:
    void PanelDocumentoExit() override;
    void PanelContraparteExit() override;
    void PanelPlanoContaExit() override;

private:
    std::optional<contas::TContaPagar> m_carregada;
    contas::TContaPagar m_registro;
    int m_ctaCompraMerc = 0;
};

} // namespace tavil::backoffice

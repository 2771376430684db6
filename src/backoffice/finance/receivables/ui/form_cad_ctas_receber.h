#pragma once

#include <optional>

#include "backoffice/finance/receivables/conta_receber.h"
#include "backoffice/finance/receivables/ui/form_cad_conta.h"

namespace tavil::backoffice {

// "Cadastro de Contas a Receber": a receivable typed by hand (Tag 0) or the change of the browse row's
// receivable (Tag 1, idConta). A successful save closes with 1; a refused one keeps the dialog on the record
// and in the mode it had before OK.
class TFormCadCtasReceber : public TFormCadConta
{
    Q_OBJECT
public:
    explicit TFormCadCtasReceber(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    QPushButton *btnNovoCadastro;
    QPushButton *btnAlterarCadastro;
    QComboBox *dblTipoCliente;
    QComboBox *dblStatus;
    QLineEdit *DT_STATUS;
    QLineEdit *NSU_CARTAO;
    QLabel *LabelPortador;

    // The credit-limit dialog of shared limits (TFormLimiteCredito by default; tests replace it).
    std::function<contas::TRespostaLimite(platform::Currency valor, const QString &cpfCnpj, int idCliente)>
        dialogoLimite;
    // The use at the other companies (the relay by default).
    std::function<platform::Currency(const QString &cpfCnpj)> limiteExterno;

    int iID_CTAPLA_ORIGEM = 0;
    int iContaAnterior = 0;
    int idcliente = 0;

    void FormShow() override;
    void AtualizaBotoes() override;
    void BitBtnOKClick();
    void BitBtnParcelasAdicionaisClick();
    void btnAlterarCadastroClick();
    void btnNovoCadastroClick();
    void VerificaBoletoTransmitido();
    // The record as the controls hold it.
    contas::TContaReceber Registro() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void PanelDocumentoExit() override;
    void PanelContraparteExit() override;
    void PanelPlanoContaExit() override;

private:
    void CarregaListas();
    void CarregaConta();
    void AplicaMelhorVencimento();
    void DT_STATUSExit();

    std::optional<contas::TContaReceber> m_carregada;
    contas::TContaReceber m_registro; // what the dialog holds beyond its controls
    int m_ctaVendaMerc = 0;
    QString m_vctoDiaUtil;
};

} // namespace tavil::backoffice

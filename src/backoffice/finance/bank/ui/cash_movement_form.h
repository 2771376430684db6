#pragma once

#include <vector>

#include "backoffice/finance/bank/bank_movements.h"
#include "backoffice/finance/bank/cash_movement.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace tavil::backoffice {

// "Cadastro de Movimento" / "Lançamento no caixa": a pair of daily rows between two chart accounts (with
// the bank movements of its bank sides). The opener sets `iid_movto` (0: new), `iid_movto_vinc`, `sTipoMov`,
// `bmovimento_caixa` and the cash account `iContaIntegracaoCAIXA`. An unchanged OK closes with Cancel; a
// failed save keeps the window open with the entry.
class TFormCadMovimento : public shared::TFPadraoFormGeral
{
    Q_OBJECT
    Q_PROPERTY(int iid_movto MEMBER iid_movto)
    Q_PROPERTY(int iid_movto_vinc MEMBER iid_movto_vinc)
    Q_PROPERTY(QString sTipoMov MEMBER sTipoMov)
    Q_PROPERTY(bool bmovimento_caixa MEMBER bmovimento_caixa)
    Q_PROPERTY(int iContaIntegracaoCAIXA MEMBER iContaIntegracaoCAIXA)
public:
    explicit TFormCadMovimento(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    int iid_movto = 0;
    int iid_movto_vinc = 0;
    QString sTipoMov;
    bool bmovimento_caixa = false;
    int iContaIntegracaoCAIXA = 0;

    QLineEdit *edtData;
    QLineEdit *edtDataReal;
    QGroupBox *rgTipo;
    QRadioButton *rdbEntrada;
    QRadioButton *rdbSaida;
    QLabel *lblContaEntrada;
    QComboBox *cbbContaEntrada;
    QLabel *lblHistoricoEntrada;
    QLineEdit *edtHistoricoEntrada;
    QLabel *lblContaSaida;
    QComboBox *cbbContaSaida;
    QLineEdit *edtHistoricoSaida;
    QLineEdit *edtValor;
    QTableWidget *grdContas;          // the result of an account search
    QLineEdit *edtCNPJ;               // never shown
    QCheckBox *chkDepNaoIdentificado; // never shown

    void FormShow() override;
    void btngravarClick() override;
    void FormKeyDown(QKeyEvent *event) override;

    TMovimentoCaixa Movimento() const;
    void AtualizaBotaoOk();
    // Leaving an account combo with text: an exact description selects it, other text searches.
    void SaiDaConta(QComboBox *combo);
    void EscolheDaGrade(int linha);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::db::Connection &conexao() const;
    void preencheContas(QComboBox *combo);
    void valorSaiu();

    platform::db::Connection *m_conexao;
    std::vector<TContaOferecida> m_contas;
    std::vector<TContaOferecida> m_achadas;
    QComboBox *m_pesquisando = nullptr;
    TMovimentoCaixa m_foto; // the snapshot taken when shown
};

} // namespace tavil::backoffice

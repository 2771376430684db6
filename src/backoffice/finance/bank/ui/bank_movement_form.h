#pragma once

#include <optional>
#include <vector>

#include "backoffice/finance/bank/bank_movements.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace tavil::backoffice {

// "Movimentação da Conta": a cheque, deposit, withdrawal or transfer entered by hand (property "Tag" 0), or
// the change of one (1). The opener sets the selected movement (`idMovimentoSelecionado`, its account
// `idContaSelecionada`) and the account in use (`iContaEmUso`, 0 when the browse shows every account).
// OK is enabled while CamposPreenchidos holds; a failed save keeps the window open with the entry.
class TFormCadMovBancario : public shared::TFPadraoFormGeral
{
    Q_OBJECT
    Q_PROPERTY(int idMovimentoSelecionado MEMBER idMovimentoSelecionado)
    Q_PROPERTY(int idContaSelecionada MEMBER idContaSelecionada)
    Q_PROPERTY(int iContaEmUso MEMBER iContaEmUso)
public:
    explicit TFormCadMovBancario(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    int idMovimentoSelecionado = 0;
    int idContaSelecionada = 0;
    int iContaEmUso = 0;
    qint16 idFuncionario = 0;

    QComboBox *cbbConta;
    QRadioButton *rdbCheque;
    QRadioButton *rdbDeposito;
    QRadioButton *rdbtransferencia;
    QRadioButton *rdbSaque;
    QStackedWidget *pgcTipos;
    QComboBox *cbbPagarPara;      // cheque
    QLineEdit *edtPreDatada;      // cheque
    QComboBox *cbbDe;             // deposit
    QComboBox *cbbParaConta;      // transfer: bank accounts
    QComboBox *cbbPagarParaSaque; // withdrawal
    QLineEdit *edtEmissao;
    QLineEdit *edtRecPagto;
    QLineEdit *edtHistorico;
    QLineEdit *edtValor;

    void FormShow() override;
    void btngravarClick() override;
    void FormKeyDown(QKeyEvent *event) override;

    // The entry as the controls hold it.
    TMovimentoBancario Movimento() const;
    TTipoMovimento Tipo() const;
    void AtualizaBotaoOk();
    void EscolheTipo(TTipoMovimento tipo);
    void edtEmissaoExit();
    void edtPreDatadaExit();
    void edtHistoricoExit();
    void edtValorExit();
    void ContaTransferenciaEscolhida(QComboBox *escolhido);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::db::Connection &conexao() const;
    QComboBox *contrapartida() const;
    QDate ultimaConciliacao() const;

    platform::db::Connection *m_conexao;
    std::optional<TMovimentoBancario> m_gravado; // the stored movement being changed
    bool m_fechando = false;
};

} // namespace tavil::backoffice

#pragma once

#include <functional>
#include <vector>

#include "backoffice/finance/bank/bank_accounts.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace tavil::backoffice {

// "Cadastro de Contas Bancárias": a new account (tag 0) or the account `idConta` (tag 1, read from the
// property "Tag" and the property "idConta" the opener sets). OK is enabled while ValidaCadastroBanco
// holds; the save is one transaction (with the unlinking of instalment plans when asked).
class TFormCadBancos : public shared::TFPadraoFormGeral
{
    Q_OBJECT
    Q_PROPERTY(int idConta MEMBER idConta)
public:
    explicit TFormCadBancos(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    int idConta = 0;

    QLineEdit *edtDescricao;
    QLineEdit *edtBanco;
    QToolButton *btnModoPesquisa;
    QAction *actCampoInteiro;
    QAction *actComecandoCom;
    QAction *actContendo;
    QTableWidget *grdBancos;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QComboBox *cbbContaPlano;
    QPushButton *btnCadastrarPlano;
    QCheckBox *chkAtivo;
    QCheckBox *chkHabilitarRecebimento;
    QLineEdit *edtSaldoTalao;
    QLineEdit *edtSaldoBanco;
    QLineEdit *edtSaldoReal;
    QLineEdit *edtUltimaConciliacao;
    QLabel *lblAgente;
    QLineEdit *edtAgente;
    QToolButton *btnModoAgente;
    QCheckBox *chkNomeFantasia; // "Procurar pelo Nome Fantasia"
    QTableWidget *grdAgentes;
    QPushButton *btnConfPix;

    // The supervisor's password before unlinking instalment plans (replaceable for tests).
    std::function<bool()> solicitaSupervisor;

    void FormShow() override;
    void btngravarClick() override;
    void btnCancelarClick() override;
    void FormKeyDown(QKeyEvent *event) override;
    void edtBancoEnter();
    void edtBancoExit();
    void grdBancosEscolhe(int linha);
    void edtAgenteEnter();
    void edtAgenteExit();
    void grdAgentesEscolhe(int linha);
    TModoPesquisa ModoPesquisaAgente() const { return m_modoAgente; }
    // The employee's saved mode of the module in use, else the setting TIPO_PESQUISA.
    TModoPesquisa ModoPesquisaInicial() const;
    void cbbContaPlanoChange();
    void edtDescricaoExit();
    void btnCadastrarPlanoClick();
    void btnConfPixClick();
    void AtualizaBotaoGravar();
    void CarregaContasPlano();
    TModoPesquisa ModoPesquisa() const { return m_modo; }
    void DefineModoPesquisa(TModoPesquisa modo);
    // The account as the controls hold it.
    TContaBancaria ContaDosControles() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::db::Connection &conexao() const;
    void tomaBanco(const TBanco &banco);
    void tomaAgente(const TAgenteFinanceiro &agente);
    void abreGrade(QTableWidget *grade, QWidget *sob, int largura);

    platform::db::Connection *m_conexao;
    TContaBancaria m_conta;
    bool m_novo = true;
    TModoPesquisa m_modo = TModoPesquisa::ComecandoCom;
    std::vector<TBanco> m_bancos;
    TModoPesquisa m_modoAgente = TModoPesquisa::ComecandoCom;
    std::vector<TAgenteFinanceiro> m_agentes;
};

} // namespace tavil::backoffice

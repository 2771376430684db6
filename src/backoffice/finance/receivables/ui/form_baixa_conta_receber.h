#pragma once

#include <QDialog>

#include "backoffice/finance/receivables/baixa_contas.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

// The write-off window ("Baixa de Conta a Receber Incobrável" / "Baixa de Conta a Pagar"): the account typed by
// its document (Enter or Down searches it, Esc clears the box and closes, a blank one closes) and written off by
// "OK", or every account marked in the browse by "Baixar contas selecionadas". The rules live in
// baixa_contas.h; the supervisor's password is asked through `senha` (SolicitaSenhaSupervisor by default) and
// the duplicate documents through the duplicate picker (`escolhe`).
namespace tavil::backoffice {

class TFormBaixaContaReceber : public QDialog
{
    Q_OBJECT
public:
    TFormBaixaContaReceber(contas::TModoBaixa modo, int contaDespesasCobranca, int idFuncionario,
                           platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    contas::TBaixaContas::SenhaSupervisor senha;
    contas::TBaixaContas::EscolheConta escolhe;

    // The account shown (iID_CtaRec / iID_CtaPag), 0 when none.
    int idConta() const { return m_conta.id; }

    QLineEdit *EditDocumento, *EditNome, *EditValor, *EditVencimento;
    QLabel *LabelNome;
    QPushButton *BitBtnOK, *BitBtnBaixarSelecionadas, *BitBtnCancelar;

    void EditDocumentoExit();
    void BitBtnOKClick();
    void BitBtnBaixarSelecionadasClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void limpa();
    void reinicia();

    contas::TBaixaContas m_baixa;
    contas::TContaBaixa m_conta;
};

// Installs the window in the form registry ("TFormBaixaContaReceber") and the browse actions "Baixa" of the
// receivables (MenuItemBaixaCtaReceberClick) and the payables (Baixarconta1Click): the window is shown modally
// and the browse's list refreshed when it closes.
void InstalaFormularioBaixaContas();

} // namespace tavil::backoffice

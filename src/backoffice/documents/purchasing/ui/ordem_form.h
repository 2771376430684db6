#pragma once

#include <functional>
#include <vector>

#include "backoffice/documents/purchasing/ordem_dados.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::report {
class Report;
}

namespace tavil::backoffice::purchasing {

class TFormCompra_Ordem_Edicao;

// "Ordem de Compra": one purchase order — supplier with its credit limit, buyer, payment condition,
// freight, total discount, delivery term and date kept in step, status, notes and the lines typed in
// TFormCompra_Ordem_Edicao; "OK" writes header and lines in one transaction and closes. "Imprimir",
// "E-mail" and "WhatsApp" save first, then preview, e-mail or queue the order, and close.
class TFormCompra_Ordem : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    TFormCompra_Ordem(platform::db::Connection &conexao, int idFuncionario, QWidget *parent = nullptr);

    QLineEdit *edtOrdem, *edtData, *edtHora, *edtLimite, *edtFrete, *edtDescontoTotal, *edtPrazo;
    QComboBox *dblFornecedor, *dblComprador, *dblParcela, *dblStatus;
    QDateEdit *dtpEntrega;
    QPlainTextEdit *memoObs;
    QLineEdit *edtProdutos, *edtDescontoItens, *edtTotal;
    QTableWidget *gridItens;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnEmail, *btnImprimir, *btnWhatsApp;

    // Set by the opener before the dialog is shown: the order (0 or less: a new one), the order to copy,
    // or the supplier and lines handed over by the offer analysis.
    int iOrdem_Clonar = 0;
    void DefineOrdemAnalise(int idFornecedor, const std::vector<TItemOrdem> &linhas);

    // How the item dialog runs (tests drive it); the result of exec().
    std::function<int(TFormCompra_Ordem_Edicao &)> ExecutaDialogoItem;
    // How the order's report is shown (the preview by default).
    std::function<void(platform::report::Report &)> MostraRelatorio;
    // The server's date and time (read from the database by default).
    std::function<QDateTime()> Agora;

    const TOrdemCompra &Ordem() const { return m_ordem; }
    const std::vector<TItemOrdem> &Itens() const { return m_itens; }

    void FormShow() override;
    void btngravarClick() override;
    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnEmailClick();
    void btnWhatsAppClick();
    // Recomputes and shows the totals; false when the total discount leaves no positive total.
    bool CalculaTotais();
    // The checks and the writing of "OK" without closing; true when written.
    bool Grava();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaTela();
    void mostraItens(int atual = -1);
    int indiceAtual() const;
    void habilita();
    void fornecedorMudou();
    void prazoMudou();
    void dataEntregaMudou();
    void copiaDoDialogo(TFormCompra_Ordem_Edicao &dialogo, TItemOrdem &linha);

    platform::db::Connection &m_conexao;
    int m_idFuncionario;
    TOrdemCompra m_ordem;
    std::vector<TItemOrdem> m_itens;
    std::vector<TFornecedorAtivo> m_fornecedores;
    int m_fornecedorAnalise = 0;
    std::vector<TItemOrdem> m_linhasAnalise;
    bool m_ajustandoData = false;
};

} // namespace tavil::backoffice::purchasing

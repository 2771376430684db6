#pragma once

#include <functional>
#include <vector>

#include "backoffice/documents/purchasing/cotacao_dados.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::report {
class Report;
}

namespace tavil::backoffice::purchasing {

class TFormCompra_Orcamento_Edicao;
class TFREstoque_pesquisa;

// "Cotação de compra": the quotation's header with its reply limit, the items (typed, or from the stock
// frame with a suggested quantity) and the suppliers asked (by hand, the items' preferred suppliers or
// their purchase history). "OK" writes what changed in one transaction, stays open and enables
// "Imprimir": the request to the supplier current in the list.
class TFormCompra_cotacao : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    TFormCompra_cotacao(platform::db::Connection &conexao, int idFuncionario, QWidget *parent = nullptr);

    QLineEdit *edtCodigo, *edtData, *edtHora, *edtDataLimite, *edtHoraLimite;
    QPlainTextEdit *memoTitulo, *memoObs;
    QTableWidget *gridItens, *gridFornecedores;
    QPushButton *btnIncluirItem, *btnAlterarItem, *btnExcluirItem;
    QComboBox *dblFornecedor;
    QPushButton *btnSelecionar, *btnExcluirFornecedor, *btnPreferenciais, *btnHistorico, *btnEnviarEmail,
        *btnEmailTodos, *btnImprimir;
    TFREstoque_pesquisa *FREstoque_pesquisa1;

    std::function<int(TFormCompra_Orcamento_Edicao &)> ExecutaDialogoItem;
    std::function<void(platform::report::Report &)> MostraRelatorio;
    std::function<QDateTime()> Agora;

    const TCotacaoCompra &Cotacao() const { return m_cotacao; }

    void FormShow() override;
    void btngravarClick() override;
    void btnIncluirItemClick();
    void btnAlterarItemClick();
    void btnExcluirItemClick();
    void btnSelecionarClick();
    void btnExcluirFornecedorClick();
    void btnPreferenciaisClick();
    void btnHistoricoClick();
    void btnImprimirClick();
    // Appends an item with the product and quantity given.
    void IncluiProduto(const TProdutoEstoque &produto, int quantidade);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaTela();
    void mostraItens(int atual = -1);
    void mostraFornecedores(int atual = -1);
    int itemAtual() const;
    int fornecedorAtual() const;
    void habilita();
    void adicionaPropostos(const std::vector<TFornecedorProposto> &lista);

    platform::db::Connection &m_conexao;
    int m_idFuncionario;
    TCotacaoCompra m_cotacao;
    std::vector<TProdutoEstoque> m_produtos;
    bool m_gravada = false;
};

} // namespace tavil::backoffice::purchasing

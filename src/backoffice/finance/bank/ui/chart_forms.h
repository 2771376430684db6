#pragma once

#include <optional>

#include <QString>

#include "backoffice/finance/bank/chart_of_accounts.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavil::backoffice {

// Base of the tree registrations: the tree `tv` with "Incluir" and "Excluir" on the left, the detail
// panel on the right with OK at its lower right. Each node keeps its record's id (Qt::UserRole) and
// shows the description; the selected node is bold and underlined; Delete runs "Excluir"; nodes are not
// dragged.
class TFormPadrao_TreeView : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFormPadrao_TreeView(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QTreeWidget *tv;
    QPushButton *btnIncluir;
    QPushButton *btnExcluir;
    QWidget *PanelDetalhe;

    // The id kept by the node; 0 for none.
    static int IdContaDoNo(const QTreeWidgetItem *no);
    // Adds a node under `pai` (top level when null) keeping the id.
    QTreeWidgetItem *AdicionaNo(QTreeWidgetItem *pai, int id, const QString &texto);

    virtual void tvChange(QTreeWidgetItem *no) = 0;
    virtual void btnIncluirClick() = 0;
    virtual void btnExcluirClick() = 0;
    void FormKeyDown(QKeyEvent *event) override;

private:
    void marcaSelecionado(QTreeWidgetItem *atual, QTreeWidgetItem *anterior);
};

// "Cadastro de Plano de Contas": the five-level chart loaded lazily, the analytic accounts edited,
// added, deleted and linked to cost centres.
class TFormCadPlanoContas : public TFormPadrao_TreeView
{
    Q_OBJECT
public:
    explicit TFormCadPlanoContas(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    // "DISPONIBILIDADES" selects the first child of the first top-level account once loaded.
    QString sindex;

    QMenuBar *MainMenu;
    QLineEdit *edtIdentificador;
    QLineEdit *edtCodigoConta;
    QLineEdit *edtDescricao;
    QComboBox *cbbCodigoSped;
    QLabel *lblReferencialVazio;
    QComboBox *cbbPlanoInterno;
    QCheckBox *chkAtivo;
    QComboBox *cbbCentroCusto;
    QPushButton *btnAdicionaCentroCusto;
    QListWidget *lstCentrosCusto;

    void FormShow() override;
    void tvChange(QTreeWidgetItem *no) override;
    void btnIncluirClick() override;
    void btnExcluirClick() override;
    void btngravarClick() override;
    void btnAdicionaCentroCustoClick();
    void lstCentrosCustoExclui();
    void PlanosInternoClick();
    void CarregaCentrosCusto();
    void CarregaPlanosInternos();

    // The account being edited (a new one after "Incluir").
    const std::optional<TContaPlano> &ContaAtual() const { return m_conta; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::db::Connection &conexao() const;
    void mostraConta(const TContaPlano &conta);
    void habilitaEdicao(bool analitica);
    void recarregaFilhos(QTreeWidgetItem *no);

    platform::db::Connection *m_conexao;
    std::optional<TContaPlano> m_conta;
    bool m_referencialCarregado = false;
};

// "Plano de contas interno": the store's own account codes in a grid with a record panel.
class TFormCadPlanoContasInterno : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFormCadPlanoContasInterno(QWidget *parent = nullptr,
                                        platform::db::Connection *conexao = nullptr);

    QTableWidget *grdPlanos;
    QPushButton *btnIncluir;
    QPushButton *btnAlterar;
    QPushButton *btnExcluir;
    QWidget *PanelRegistro;
    QLineEdit *edtCodigo;
    QLineEdit *edtDescricao;
    QCheckBox *chkAtivo;
    QPushButton *btnOKRegistro;
    QPushButton *btnCancelarRegistro;

    void FormShow() override;
    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnOKRegistroClick();
    void btnCancelarRegistroClick();
    void CarregaLista();

private:
    platform::db::Connection &conexao() const;
    void abrePainel(const TPlanoInterno &plano);

    platform::db::Connection *m_conexao;
    std::vector<TPlanoInterno> m_planos;
    TPlanoInterno m_editado;
};

} // namespace tavil::backoffice

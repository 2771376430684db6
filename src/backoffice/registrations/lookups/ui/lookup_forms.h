#pragma once

#include <QStringList>

#include "backoffice/registrations/lookups/small_registrations.h"
#include "shared/routines/ui/padrao_cadastro_grid.h"

class QCheckBox;
class QComboBox;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

// The small registrations on the grid base: each loads its list, checks and writes through the
// widget-free routines, and refuses deletions of rows in use.
namespace tavil::backoffice {

// What the six share: the list reloaded on the same row and the end of the panel's "OK".
class TCadastroGridSimples : public shared::TFormPadraoCadastroGrid
{
    Q_OBJECT
public:
    using TFormPadraoCadastroGrid::TFormPadraoCadastroGrid;
    void FormShow() override;
    void BitBtnAlterarClick() override;
    virtual void CarregaLista(int linha) = 0;

protected:
    bool Inserindo() const;
    int Codigo() const;
    // Shows a refusal and focuses its control; true when there was one.
    bool Recusa(const TFalhaRegistro &falha);
    // Closes the panel through the base, drops the pending row and reloads.
    void Conclui(int linha);
};

class TFormCadCentroCusto : public TCadastroGridSimples
{
    Q_OBJECT
public:
    explicit TFormCadCentroCusto(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QLineEdit *edtCodigo;
    QCheckBox *chkAtivo;
    QTableWidget *DBGridPlanoContas;
    QLabel *LabelDescricao;
    void FormCreate() override;
    void BitBtnIncluirClick() override;
    void DBGridCadastroDblClick() override;
    void BitBtnOKFichaClick() override;
    void CarregaLista(int linha) override;
    void CarregaPlanoContasCentroCusto(int idCC);

private:
    QString m_statusAnterior;
};

class TFormCadCategoriaCliente : public TCadastroGridSimples
{
    Q_OBJECT
public:
    explicit TFormCadCategoriaCliente(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QComboBox *dblTabelaPreco;
    void FormCreate() override;
    void BitBtnIncluirClick() override;
    void DBGridCadastroDblClick() override;
    void BitBtnOKFichaClick() override;
    void BitBtnExcluirClick() override;
    void CarregaLista(int linha) override;
    void AjustaFichaCategoria();
};

class TFormCadConvenios : public TCadastroGridSimples
{
    Q_OBJECT
public:
    explicit TFormCadConvenios(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QLineEdit *edtDesconto;
    // "Imprimir" and its pop-up: the agreements report for the current agreement or for all of them (once
    // the report is installed) and the list as an HTML page.
    QPushButton *BitBtnImprimir;
    QMenu *PMImprimir;
    QAction *RelatorioConvenio, *RelatorioTodosConvenios, *ImprimirRelacaoConvenios;
    void FormCreate() override;
    void BitBtnIncluirClick() override;
    void DBGridCadastroDblClick() override;
    void BitBtnOKFichaClick() override;
    void BitBtnExcluirClick() override;
    void CarregaLista(int linha) override;
    void PMImprimirPopup();
    // Opens the agreements report with its condition on the agreement key (" = <key>" or "> 0").
    void AbreRelatorioConvenios(const QString &condicao);
    void ImprimirRelacaoConveniosClick();
};

// Sectors, job titles and discount descriptions.
class TFormCadRegistroSimples : public TCadastroGridSimples
{
    Q_OBJECT
public:
    TFormCadRegistroSimples(const TRegistroSimples &registro, const QString &titulo, const QString &classe,
                            QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    void FormCreate() override;
    void BitBtnIncluirClick() override;
    void BitBtnOKFichaClick() override;
    void BitBtnExcluirClick() override;
    void CarregaLista(int linha) override;

private:
    const TRegistroSimples &m_registro;
};

class TFormCadSetores : public TFormCadRegistroSimples
{
    Q_OBJECT
public:
    explicit TFormCadSetores(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
};
class TFormCadCargos : public TFormCadRegistroSimples
{
    Q_OBJECT
public:
    explicit TFormCadCargos(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
};
class TFormCadDescrDescontos : public TFormCadRegistroSimples
{
    Q_OBJECT
public:
    explicit TFormCadDescrDescontos(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
};

// Installs the six windows in the form registry under their class names.
void InstalaCadastrosAuxiliares();

} // namespace tavil::backoffice

#pragma once

#include <QDialog>

#include "backoffice/registrations/products/product_catalogues.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTabBar;
class QTableWidget;

namespace tavil::backoffice {

// The small registrations of the product form's look-ups: a list, an edit panel and the buttons
// "Incluir", "Alterar", "Excluir" and "OK". The rules are those of product_catalogues.h; a refusal shows
// its message and keeps the panel open.
class TFormCadCatalogo : public QDialog
{
    Q_OBJECT
public:
    QTableWidget *grid = nullptr;
    QWidget *PanelFicha = nullptr;
    QLineEdit *KvDBEditDescricao = nullptr;
    QPushButton *BitBtnIncluir = nullptr, *BitBtnAlterar = nullptr, *BitBtnExcluir = nullptr,
                *BitBtnOKFicha = nullptr, *BitBtnCancelarFicha = nullptr;
    int UltCod_Inserido = 0;

    void BitBtnIncluirClick();
    void BitBtnAlterarClick();
    // True when the row was stored (the panel closes).
    bool BitBtnOKFichaClick();
    void BitBtnExcluirClick();

protected:
    TFormCadCatalogo(platform::db::Connection &conexao, const QString &titulo, QWidget *parent);
    // Fills the list; the first column holds the key.
    virtual void carrega() = 0;
    virtual TResultadoCadastro grava(int &id) = 0;
    virtual TResultadoCadastro exclui(int id, const QString &descricao) = 0;
    virtual void abreFicha(int id) { (void)id; }
    // The question before a row goes ("Excluir o cadastro: " + description + "? ").
    virtual QString perguntaExclusao(const QString &descricao) const;
    void linhas(const QList<QStringList> &conteudo);
    bool mostra(const TResultadoCadastro &r);
    int chaveAtual() const;
    QLayout *layoutFicha() const;

    platform::db::Connection &m_conexao;
    int m_idEditado = 0;
};

// "Cadastro de Grupos do Estoque". With `aIncluir` the form starts a new group as it is shown.
class TFormCadGrupos : public TFormCadCatalogo
{
    Q_OBJECT
public:
    explicit TFormCadGrupos(platform::db::Connection &conexao, QWidget *parent = nullptr);
    bool aIncluir = false;

protected:
    void carrega() override;
    TResultadoCadastro grava(int &id) override;
    TResultadoCadastro exclui(int id, const QString &descricao) override;
    void showEvent(QShowEvent *e) override;
};

// "Cadastro de SubGrupos do Estoque", with the group look-up and, beside it, the group registration (opened
// on a new group; the look-up is read again when it closes).
class TfrmCadSubGrupos : public TFormCadCatalogo
{
    Q_OBJECT
public:
    explicit TfrmCadSubGrupos(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QComboBox *dblbGrupo = nullptr;
    QPushButton *btnUni_medidaIncluir = nullptr;
    void carregaGrupos();
    void btnUni_medidaIncluirClick();

protected:
    void carrega() override;
    TResultadoCadastro grava(int &id) override;
    TResultadoCadastro exclui(int id, const QString &descricao) override;
    void abreFicha(int id) override;
};

// "Grade": one grid level (1 "Cor", 2 "Tamanho") with its "Ativo" box.
class TFormCadGrade : public TFormCadCatalogo
{
    Q_OBJECT
public:
    TFormCadGrade(platform::db::Connection &conexao, int nivel, QWidget *parent = nullptr);
    QCheckBox *DBCheckBoxStatus = nullptr;

protected:
    void carrega() override;
    TResultadoCadastro grava(int &id) override;
    TResultadoCadastro exclui(int id, const QString &descricao) override;
    void abreFicha(int id) override;
    // "Excluir " + description + " ? ".
    QString perguntaExclusao(const QString &descricao) const override;

private:
    int m_nivel;
};

// "Cadastro de Grade": the two grid levels side by side, "Cor" (level 1) and "Tamanho" (level 2), each with
// its list, edit panel and buttons.
class TFormCadGradeNiveis : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCadGradeNiveis(platform::db::Connection &conexao, QWidget *parent = nullptr);
    TFormCadGrade *cores = nullptr, *tamanhos = nullptr;
};

// "Unidades de Medida" and their conversion factors, with the simulator.
class TFormCadUni_Medidas : public QDialog
{
    Q_OBJECT
    // The unit registered last (read by the openers that reach the form through the form registry).
    Q_PROPERTY(QString snovaunidade MEMBER snovaunidade)
public:
    explicit TFormCadUni_Medidas(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QTableWidget *grid = nullptr;
    // "Unidades de Medida" (converter 1) and "Fatores de Conversão" (any other converter) over the list, and
    // "Exibir Inativas" (the list shows active units only while it is clear).
    QTabBar *tbUnidades = nullptr;
    QCheckBox *chkExibirInativas = nullptr;
    QLineEdit *edtUnidade = nullptr, *edtDescricao = nullptr, *edtConversor = nullptr;
    // The export unit of a plain unit (converter 1), with its information button.
    QLineEdit *edtUnidadeEx = nullptr;
    QWidget *pnlUnidadeEx = nullptr;
    QComboBox *cbOperacao = nullptr;
    QCheckBox *chkAtivo = nullptr, *chkVendaFracionada = nullptr;
    // The edit panel under the list, hidden until "Incluir" or "Alterar" opens it, with its "OK" and
    // "Cancelar"; the buttons of the list; the hint under the conversion-factor tab.
    QWidget *pnlFicha = nullptr;
    QPushButton *BitBtnIncluir = nullptr, *BitBtnAlterar = nullptr, *BitBtnExcluir = nullptr,
                *btnSimular = nullptr, *BitBtnOKFicha = nullptr, *BitBtnCancelarFicha = nullptr;
    QLabel *lblDicaFatores = nullptr;
    QString snovaunidade;
    // Set by the opener: the form opens on "Fatores de Conversão".
    bool bFocarFatores = false;

    void carrega();
    // A new unit (multiply, converter 1, active, fractional sale) in the panel, the list locked.
    void BitBtnIncluirClick();
    // The current unit in the panel: a unit used by sale, purchase or coupon items (told so) keeps its
    // code, description, operation and converter; any other keeps its code; "UN" stays active.
    void BitBtnAlterarClick();
    // The panel's "OK": saves (a new unit or the change) and closes the panel when saved.
    void BitBtnOKFichaPainelClick();
    void BitBtnCancelarFichaClick();
    bool BitBtnOKFichaClick(bool nova);
    void BitBtnExcluirClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    // F1 opens the help topic; Enter moves on except on buttons and the list; Up and Down move between
    // the edits.
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void abrePainel();
    void mostraLinhaAtual();
    platform::db::Connection &m_conexao;
    bool m_nova = false;
    bool m_aberto = false;
    // The row each tab showed last (-1: none yet) and the tab shown.
    int m_linhaDaAba[2] = {-1, -1};
    int m_aba = 0;
};

// "Simulador de Fator de Conversão".
class TFSimulaFatorConversao : public QDialog
{
    Q_OBJECT
public:
    TFSimulaFatorConversao(int iOperacao, Currency cConversor, QWidget *parent = nullptr);
    QLineEdit *edtQtdComprada = nullptr, *edtCustoCompra = nullptr, *edtQtdConvertida = nullptr,
              *edtCustoFator = nullptr;
    QLabel *lblFator = nullptr;
    void calcula();

private:
    int m_operacao;
    Currency m_conversor;
};

// "Locais do Estoque": the registry of stock locations (description and "Ativo").
class TformCadastroLocaisEstoque : public TFormCadCatalogo
{
    Q_OBJECT
public:
    explicit TformCadastroLocaisEstoque(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QCheckBox *cbAtivo = nullptr;

protected:
    void carrega() override;
    TResultadoCadastro grava(int &id) override;
    TResultadoCadastro exclui(int id, const QString &descricao) override;
    void abreFicha(int id) override;
};

} // namespace tavil::backoffice
